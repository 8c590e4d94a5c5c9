/*
 * Shows a small wait window with texts, a progress bar and an animation, driven by clOdotusDlg.
 * That object holds the texts, value and range, and Form() makes the window when a call first
 * needs it. Avaa fills and shows the window; Lisää and Vaihda set the value and move the animation
 * on. Sulje deletes the window, and VaihdaArvo calls it when the value reaches the end and
 * suljeLopuksi_ is set.
 */
#include "frame/wait_window.h"
#include "frame/window_kinds.h"
#include "content/package_file.h"
#include "core/program_settings.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int Form_Width = 332, Form_Height = 133;
constexpr int Frame_Size = 64;

// A picture of the window's package; a null image when the package or the entry is missing.
QImage Package_Image(const QString& entry) {
  const QString package = Picture_Folder + Wait_Picture_Package;
  try {
    const Package_Name_Match m = Find_Package_Name(Read_Package_Index(package), entry, false);
    // A match in slot 0 is treated like a missing entry.
    if (m.state != Package_Name_Match::Found || m.slot == 0) return {};
    return QImage::fromData(Read_Package_Entry(package, m.slot));
  } catch (const platform::VbError&) {
    // The window works without its pictures.
    return {};
  }
}

}  // namespace

fOdotusProgress::fOdotusProgress(clOdotusDlg& owner)
    : QWidget(nullptr, Qt::Dialog), owner_(owner) {
  setObjectName(QStringLiteral("fOdotusProgress"));
  setWindowTitle(QStringLiteral("Odota hetki..."));
  Own_Frame_Window(*this);
  setFixedSize(Form_Width, Form_Height);
  background_ = Package_Image(Wait_Background_Entry);
  pcFrames = Package_Image(Wait_Frames_Entry);

  pbAni = new platform::PictureBox(this);
  pbAni->setObjectName(QStringLiteral("pbAni"));
  pbAni->Set_ScaleMode(platform::PictureBox::Pixels);
  pbAni->setGeometry(16, 16, Frame_Size, Frame_Size);
  lbKehoite = new QLabel(this);
  lbKehoite->setObjectName(QStringLiteral("lbKehoite"));
  QFont bold(QStringLiteral("MS Sans Serif"));
  bold.setPointSizeF(9.75);
  bold.setBold(true);
  lbKehoite->setFont(bold);
  lbKehoite->setGeometry(96, 20, 220, 22);
  lbSelite = new QLabel(this);
  lbSelite->setObjectName(QStringLiteral("lbSelite"));
  lbSelite->setWordWrap(true);
  lbSelite->setGeometry(96, 46, 220, 36);
  pbAika = new QProgressBar(this);
  pbAika->setObjectName(QStringLiteral("pbAika"));
  pbAika->setTextVisible(false);
  pbAika->setRange(0, 100);
  pbAika->setValue(0);
  pbAika->setGeometry(16, 96, 300, 18);
  // The labels lie over the background picture.
  for (QLabel* label : {lbKehoite, lbSelite}) label->setAttribute(Qt::WA_TranslucentBackground);

  // Needs the fixed size set above to find the centre; without a screen the window is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());

  // What the window does as it loads.
  owner_.suljeLopuksi_ = true;
  // Counts from 1 once running, so 0 means no step yet: the first KuvaTimer shows cell 0, although
  // cell 1 is drawn at loading.
  Animation_Frame = 0;
  Show_Cell(1);
}

fOdotusProgress::~fOdotusProgress() { Stop_Wait_Timer(); }

// The frames lie side by side in one picture, n counted from 0. A missing picture or an n out of
// range gives a null image, which Show_Cell skips.
QImage fOdotusProgress::Frame_Cell(int n) const {
  if (pcFrames.isNull() || n < 0 || n >= Wait_Frame_Count) return {};
  const int w = pcFrames.width() / Wait_Frame_Count;
  return pcFrames.copy(n * w, 0, w, pcFrames.height());
}

void fOdotusProgress::Show_Cell(int n) {
  QImage& hdc = pbAni->hdc();
  const QImage cell = Frame_Cell(n);
  if (cell.isNull()) return;
  QPainter p(&hdc);
  // Replaces the old pixels, transparency included, so the previous cell does not show through.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(hdc.rect(), cell);
}

void fOdotusProgress::KuvaTimer() {
  if (!owner_.Auki()) return;
  // Runs 1 to 8 and back to 1, which shows cells 0 to 7.
  Animation_Frame = Animation_Frame == 8 ? 1 : static_cast<std::int16_t>(Animation_Frame + 1);
  Show_Cell(Animation_Frame - 1);
  pbAni->Refresh();
  update();
}

void fOdotusProgress::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (background_.isNull()) p.fillRect(rect(), palette().window());
  else p.drawImage(0, 0, background_);
}

void fOdotusProgress::resizeEvent(QResizeEvent*) { update(); }

bool Stop_Wait_Timer() {
  // An id of 0 means that no timer is running, so a second call says false.
  if (Wait_Timer_Id == 0) return false;
  Wait_Timer_Id = 0;
  return true;
}

clOdotusDlg::~clOdotusDlg() {
  if (form_ && QCoreApplication::instance()) delete form_.data();
}

// Setters reach the window through here, so changing a text or the range on a closed object loads
// a window without showing it. The constructor also sets suljeLopuksi_ to true again.
fOdotusProgress& clOdotusDlg::Form() {
  if (!form_) {
    form_ = new fOdotusProgress(*this);
    // A window loaded again keeps the range the object holds.
    form_->pbAika->setRange(min_, std::max(min_, max_));
  }
  return *form_;
}

void clOdotusDlg::Unload_Form() {
  delete form_.data();
  // An unloaded window shows nothing.
  näkyvissä_ = false;
}

void clOdotusDlg::Clear_Fields() {
  kehote_.clear();
  selite_.clear();
  arvo_ = 0;
}

void clOdotusDlg::Set_Auki(bool open) {
  // Each -1 tells Avaa to leave that item as it is; the 1 lets nollaaLopuksi_ decide about
  // clearing.
  if (open) Avaa(QStringLiteral("-1"), QStringLiteral("-1"), -1, -1, QStringLiteral("-1"));
  else Sulje(1);
}

void clOdotusDlg::Set_Näkyvissä(bool shown) {
  if (shown) Näytä();
  else Piilota();
}

bool clOdotusDlg::Avaa(const QString& Kehote, const QString& Selite, std::int16_t prosenttia, std::int16_t Tyyli,
                       const QString& Käyttäjä) {
  if (auki_) return false;
  Form();
  const QString unchanged = QStringLiteral("-1");
  if (Selite != unchanged) VaihdaSelite(Selite);
  if (Kehote != unchanged) VaihdaKehote(Kehote);
  if (prosenttia != -1) VaihdaArvo(prosenttia);
  if (Käyttäjä != unchanged) VaihdaKäyttäjä(Käyttäjä);
  if (Tyyli != -1) VaihdaTyyli(Tyyli);
  Näytä();
  // Set last, so while the values above are applied Sulje finds nothing open and leaves the new
  // window alone.
  auki_ = true;
  return true;
}

bool clOdotusDlg::Sulje(std::int16_t nollaa) {
  // Turns 1 into -1 (clear the fields) or 0 (keep them).
  if (nollaa == 1) nollaa = nollaaLopuksi_ ? -1 : 0;
  if (!auki_) return false;
  if (nollaa == -1) Clear_Fields();
  Unload_Form();
  käyttäjä_ = QStringLiteral("Ei käyttäjää");
  auki_ = false;
  return true;
}

void clOdotusDlg::Lisää(std::int16_t pMuutos, const QString& pSelite) {
  // Added as long long, so the sum cannot wrap before To_Int16 gets it: 32767 + 1 arrives as
  // 32768.
  VaihdaArvo(platform::To_Int16(static_cast<long long>(arvo_) + pMuutos));
  if (pSelite != QLatin1String("-1")) VaihdaSelite(pSelite);
  // VaihdaArvo may have closed and deleted the window.
  if (form_) form_->KuvaTimer();
}

void clOdotusDlg::Vaihda(std::int16_t pMuutos, const QString& pSelite) {
  // Here pMuutos is the new value itself, not an amount to add.
  VaihdaArvo(pMuutos);
  if (pSelite != QLatin1String("-1")) VaihdaSelite(pSelite);
  if (form_) form_->KuvaTimer();
}

void clOdotusDlg::VaihdaSelite(const QString& text) {
  selite_ = text;
  Form().lbSelite->setText(text);
}

void clOdotusDlg::VaihdaKehote(const QString& text) {
  kehote_ = text;
  Form().lbKehoite->setText(text);
}

void clOdotusDlg::VaihdaTyyli(std::int16_t value) {
  if (value != 0 && value != 1) return;
  tyyli_ = value;
  // 0 shows the progress in blocks, 1 as one smooth bar.
  QProgressBar* bar = Form().pbAika;
  // Only records the choice; the look comes from the style sheet.
  bar->setProperty("Scrolling", value);
  bar->setStyleSheet(value == 0 ? QStringLiteral("QProgressBar::chunk { width: 8px; margin: 1px; }") : QString());
}

bool clOdotusDlg::VaihdaArvo(std::int16_t value) {
  QProgressBar* bar = Form().pbAika;
  const int low = bar->minimum(), high = bar->maximum();
  if (value < low) return false;
  // With a range of 0 to 100 and suljeLopuksi_ set, 100 closes the window and gives false. Without
  // it, 100 is shown and 101 is refused.
  if (value > high || (value == high && suljeLopuksi_)) {
    if (suljeLopuksi_) {
      // This can delete the window and its bar, so bar must not be used afterwards.
      Sulje(1);
      // Sulje clears nothing when the dialog is not open; this covers that case.
      if (nollaaLopuksi_) Clear_Fields();
    }
    return false;
  }
  bar->setValue(value);
  arvo_ = value;
  return true;
}

void clOdotusDlg::VaihdaMin(std::int16_t value) {
  min_ = value;
  // Qt raises the bar's maximum when the new minimum is above it, but max_ stays as it was; Form()
  // therefore takes the larger of the two for a new window.
  Form().pbAika->setMinimum(value);
}

void clOdotusDlg::VaihdaMax(std::int16_t value) {
  max_ = value;
  Form().pbAika->setMaximum(value);
}

void clOdotusDlg::Piilota() {
  // Hiding keeps the window and auki_, so Näytä can show the same window again.
  Stop_Wait_Timer();
  if (form_) form_->hide();
  näkyvissä_ = false;
}

void clOdotusDlg::Näytä() {
  Form().show();
  näkyvissä_ = true;
}
