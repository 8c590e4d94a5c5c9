/*
 * Loads, shows and keeps one modal box whose two pictures and four enciphered texts come from a
 * package file. Show_About_Box makes the box on first use and runs Form_Load, which fetches the
 * pictures, then the texts, then cuts the button faces out of the pictures and selects section 0;
 * a text that cannot be read drops the box again. Mouse events of the child boxes reach the
 * handlers through eventFilter. The handlers share selected_ for the lit section and dragX_,
 * dragY_ for a drag's press point. Closing only hides the box, so the next opening skips the load.
 */
#include "menu/about_box.h"

#include "frame/window_kinds.h"
#include "content/package_file.h"
#include "content/package_pictures.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/package_file_names.h"
#include "frame/wait_window.h"
#include "platform/cipher.h"
#include "platform/vb.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <memory>

namespace {

// Bounds the retries in Hae_tekstit for a text that was read but deciphers to nothing; without it
// that loop might not end.
constexpr int kAttemptLimit = 50;

// The buttons add up as bits, so a move with left and right held gives 3, and the drag handlers
// pick out the left one with & 1.
int Vb_Button(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

QString About_Package() { return Package_File_Path(QString::fromLatin1(About_Package_Name)); }

// The loaded box. A box still loaded when the program's statics go is left
// to the process end: its application object is gone by then.
struct Kept_Box {
  std::unique_ptr<frmTietoja_ohjelmasta> box;
  ~Kept_Box() {
    if (!QCoreApplication::instance()) (void)box.release();
  }
};

std::unique_ptr<frmTietoja_ohjelmasta>& Box() {
  static Kept_Box kept;
  return kept.box;
}

}  // namespace

// A name wins over the number passed in: intNRO is overwritten with the slot found, even if the
// read after it fails. Slots count from 1, so an empty name with intNRO 0 gives empty bytes. A
// VbError from the package routines ends the same way, and the caller cannot tell the causes
// apart.
QByteArray Lue_tiedosto_paketista(std::int16_t& intNRO, const QString& strNimi, const QString& strPakettitiedosto) {
  QString package = strPakettitiedosto.isEmpty() ? About_Package() : strPakettitiedosto;
  if (package.isEmpty() || !Path_Exists(package, 1)) return {};
  try {
    if (!strNimi.isEmpty()) {
      const Package_Name_Match match = Find_Package_Name(Read_Package_Index(package), strNimi, false);
      if (match.state != Package_Name_Match::Found) return {};
      intNRO = match.slot;
    }
    if (intNRO < 1 || intNRO > Package_Slot_Count(package)) return {};
    return Read_Package_Entry(package, intNRO);
  } catch (const platform::VbError&) {
    return {};
  }
}

// Works relative to the screen's corner. A screen 768 high and a window 359 high at top 400 with
// dy 50 would end at 809, so top becomes 409 and dy 0. The top and left checks must come second: a
// window 900 high is first put at -132 and only then brought back to 0.
QPoint Tutki_formin_sijainti(const QRect& window, const QRect& screen, int dx, int dy) {
  int top = window.top() - screen.top(), left = window.left() - screen.left();
  const int h = window.height(), w = window.width();
  if (top + dy + h > screen.height()) top = screen.height() - h, dy = 0;
  if (top + dy < 0) top = 0, dy = 0;
  if (left + dx + w > screen.width()) left = screen.width() - w, dx = 0;
  if (left + dx < 0) left = 0, dx = 0;
  return {screen.left() + left + dx, screen.top() + top + dy};
}

frmTietoja_ohjelmasta::frmTietoja_ohjelmasta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTietoja_ohjelmasta"));
  Aid_Window(*this);
  setWindowTitle(QStringLiteral("Tietoja ohjelmasta"));
  setFixedSize(About_Width, About_Height);

  PicTausta2 = new platform::PictureBox(this);
  PicTausta2->setObjectName(QStringLiteral("PicTausta2"));
  PicTausta2->Set_ScaleMode(platform::PictureBox::Pixels);
  PicTausta2->hide();
  PicTausta = new platform::PictureBox(this);
  PicTausta->setObjectName(QStringLiteral("PicTausta"));
  PicTausta->Set_ScaleMode(platform::PictureBox::Pixels);
  // The boxes have no handlers of their own here; this filter is what brings their mouse events to
  // the dialog.
  PicTausta->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    // The buttons are children of the background, so their geometry is also their place in its
    // picture, which Copy_Face relies on.
    PicNappi[i] = new platform::PictureBox(PicTausta);
    PicNappi[i]->setObjectName(QStringLiteral("PicNappi%1").arg(i));
    PicNappi[i]->Set_ScaleMode(platform::PictureBox::Pixels);
    PicNappi[i]->setGeometry(About_Section_Buttons[i]);
    PicNappi[i]->setCursor(Qt::PointingHandCursor);
    PicNappi[i]->installEventFilter(this);
  }
  PicExit = new platform::PictureBox(PicTausta);
  PicExit->setObjectName(QStringLiteral("PicExit"));
  PicExit->Set_ScaleMode(platform::PictureBox::Pixels);
  PicExit->setGeometry(About_Exit_Button);
  PicExit->setCursor(Qt::PointingHandCursor);
  PicExit->installEventFilter(this);
  PicTX = new platform::PictureBox(PicTausta);
  PicTX->setObjectName(QStringLiteral("PicTX"));
  PicTX->hide();
  // Element 0 is there from the start; the others come with the texts.
  TX[0] = new platform::TextControl(PicTausta);
  TX[0]->setObjectName(QStringLiteral("TX0"));
  // Without focus in the text, Return, Space and Escape go to the dialog's keyPressEvent.
  TX[0]->setFocusPolicy(Qt::NoFocus);
  // Comes last because it touches the backgrounds, PicNappi[0] and PicTX. Qt holds back a hidden
  // window's resize event until it is shown, so the first layout is asked for here.
  Form_Resize();
}

frmTietoja_ohjelmasta::~frmTietoja_ohjelmasta() = default;

// The pictures must be in before the faces are cut from them, and the texts before a section is
// selected. Both ways out restore the override cursor once, since Qt stacks these cursors. On
// failure the exit handler is called with point 0, 0, which counts as inside the button and so
// hides the box.
bool frmTietoja_ohjelmasta::Form_Load() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Hae_kuvat();
  if (!Hae_tekstit()) {
    QApplication::restoreOverrideCursor();
    PicExit_MouseUp(1, 0, 0, 0);
    return false;
  }
  Draw_About_Button_Faces();
  selected_ = 0;
  PicNappi_MouseDown(0, 1, 0, 0, 0);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  QApplication::restoreOverrideCursor();
  return true;
}

void frmTietoja_ohjelmasta::showEvent(QShowEvent* event) {
  // The plain arrow whenever the box comes up.
  setCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

void frmTietoja_ohjelmasta::Hae_kuvat() {
  const QString package = About_Package();
  Load_Package_Picture(PicTausta, package, 0, QString::fromLatin1(About_Normal_Picture), 1, -1);
  Load_Package_Picture(PicTausta2, package, 0, QString::fromLatin1(About_Highlight_Picture), 1, -1);
}

// Skips elements not made yet. Hae_tekstit calls it once all four controls are there and before a
// text is loaded into them.
void frmTietoja_ohjelmasta::TX_asetukset() {
  for (platform::TextControl* tx : TX) {
    if (!tx) continue;
    tx->SetPageWidth(6804);
    tx->SetPageHeight(16839.9);
    tx->SetPageMarginL(283.5);
    tx->SetPageMarginR(283.5);
    tx->SetPageMarginT(283.5);
    tx->SetPageMarginB(850.5);
    tx->SetFormatSelection(true);
    tx->SetViewMode(0);
    tx->SetEditMode(2);
  }
}

bool frmTietoja_ohjelmasta::Hae_tekstit() {
  Wait_Dialog.Set_Min(0);
  Wait_Dialog.Set_Max(100);
  Wait_Dialog.Set_arvo(0);
  Wait_Dialog.Set_Kehote(QStringLiteral("Odota hetki..."));
  Wait_Dialog.Set_Selite(QStringLiteral("Luetaan tiedot"));
  Wait_Dialog.Näytä();
  // Lets the wait window paint itself before the reading keeps the event loop busy.
  QCoreApplication::processEvents();
  for (int i = 1; i < 4; ++i) {
    // Controls from an earlier call are kept, so a repeated call makes no second set.
    if (TX[i]) continue;
    Wait_Dialog.Set_arvo(static_cast<std::int16_t>(Wait_Dialog.arvo() + 10));
    TX[i] = new platform::TextControl(PicTausta);
    TX[i]->setObjectName(QStringLiteral("TX%1").arg(i));
    TX[i]->setFocusPolicy(Qt::NoFocus);
  }
  Form_Resize();
  TX_asetukset();

  bool ok = true;
  int attempts = 0;  // shared by the texts until one of them gives up
  for (int i = 0; i < 4 && ok; ++i) {
    Wait_Dialog.Set_arvo(static_cast<std::int16_t>(Wait_Dialog.arvo() + 10));
    const QString name = QString::fromLatin1(About_Text_Files[i]);
    // Three ways out: an unreadable entry fails the whole load, a deciphered text is loaded
    // hidden, and a text that keeps deciphering to nothing is given up. Giving up leaves ok true,
    // so the box still opens with that section blank.
    for (;;) {
      std::int16_t number = 0;
      QByteArray text = Lue_tiedosto_paketista(number, name, QString());
      if (text.isEmpty()) {
        Append_Run_Log(QStringLiteral("Tietoja ohjelmasta: tekstiä \"%1\" ei voitu lukea paketista \"%2\".")
                           .arg(name, About_Package()));
        ok = false;
        break;
      }
      platform::PuraSalaus(text);
      if (!text.isEmpty()) {
        TX[i]->Load(text, 5);
        TX[i]->hide();
        break;
      }
      // The count carries over: 20 empty results for one text leave the next one 30 before it is
      // given up.
      if (++attempts >= kAttemptLimit) {
        attempts = 0;
        break;
      }
    }
  }
  Wait_Dialog.Set_arvo(100);
  if (ok) {
    TX[0]->show();
    TX[0]->raise();
  }
  Wait_Dialog.Set_Näkyvissä(false);
  return ok;
}

void frmTietoja_ohjelmasta::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Form_Resize();
}

// The texts start under the buttons, at 8 + 36 = 44, and are 359 - 70 = 289 high, which leaves 26
// pixels of background below them. Called before and after the last three controls are made, hence
// the null test.
void frmTietoja_ohjelmasta::Form_Resize() {
  PicTX->hide();
  PicTausta->setGeometry(0, 0, width(), height());
  PicTausta2->setGeometry(0, 0, width(), height());
  const int top = PicNappi[0]->y() + PicNappi[0]->height();
  for (platform::TextControl* tx : TX) {
    if (!tx) continue;
    tx->setGeometry(10, top, width() - 20, height() - 70);
    tx->SetZoomFactor(100);
  }
}

// Both backgrounds cover the whole window, so the button's own geometry names the part of the
// picture under it: section 1 takes 100 by 36 pixels from (115, 8). The painter must end before
// the drawn image is taken over as the button's picture.
void frmTietoja_ohjelmasta::Copy_Face(platform::PictureBox& button, const platform::PictureBox& from) {
  QImage& face = button.hdc();
  QPainter p(&face);
  p.drawImage(QPoint(0, 0), from.Image(), button.geometry());
  p.end();
  button.Set_Picture_From_Image();
  button.Refresh();
}

void frmTietoja_ohjelmasta::Draw_About_Button_Faces() {
  for (platform::PictureBox* b : PicNappi) Copy_Face(*b, *PicTausta);
  Copy_Face(*PicExit, *PicTausta);
}

// The old face is put back before the new one is lit; the other way round, pressing the section
// already selected would leave it unlit. TX[index] is used unchecked at the end, so Hae_tekstit
// must have made the controls first.
void frmTietoja_ohjelmasta::PicNappi_MouseDown(int index, int, int, double, double) {
  if (index < 0 || index > 3) return;
  Copy_Face(*PicNappi[selected_], *PicTausta);
  Copy_Face(*PicNappi[index], *PicTausta2);
  selected_ = static_cast<std::int16_t>(index);
  for (int i = 0; i < 4; ++i)
    if (TX[i]) TX[i]->setVisible(i == index);
  TX[index]->raise();
  PicTX->hide();
}

void frmTietoja_ohjelmasta::PicExit_MouseDown(int, int, double, double) { Copy_Face(*PicExit, *PicTausta2); }

// Qt sends the release to the box that was pressed, even when the pointer has left it, so letting
// go outside cancels the exit. With a 30 pixel button, x = 30 is outside and y = 30 inside.
void frmTietoja_ohjelmasta::PicExit_MouseUp(int, int, double x, double y) {
  Copy_Face(*PicExit, *PicTausta);
  // Pixels of the button: its right edge is outside, its bottom edge inside.
  // Hiding ends the modal showing; the box stays loaded.
  if (x >= 0 && x < PicExit->width() && y >= 0 && y <= PicExit->height()) hide();
}

// The codes of Return, Space and Escape act as a release at the button's corner.
void frmTietoja_ohjelmasta::Form_KeyPress(int keyAscii) {
  if (keyAscii == 13 || keyAscii == 32 || keyAscii == 27) PicExit_MouseUp(1, 0, 0, 0);
}

void frmTietoja_ohjelmasta::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: Form_KeyPress(13); break;
    case Qt::Key_Space: Form_KeyPress(32); break;
    case Qt::Key_Escape: Form_KeyPress(27); break;
    default: break;
  }
  // QDialog's own key handling is not called, so Escape closes by the exit button's path and not
  // through reject().
  event->accept();
}

void frmTietoja_ohjelmasta::picTausta_MouseDown(int button, int, double x, double y) {
  if (!(button & 1)) return;
  dragX_ = static_cast<std::int32_t>(platform::Round(x));
  dragY_ = static_cast<std::int32_t>(platform::Round(y));
}

// Below 1 means no drag: 0 before the first press, -1 after a release. The window follows the
// pointer, so each move holds only the distance still to go: pressed at (50, 60) and now at (57,
// 58), it shifts by (7, -2), and the pointer is over (50, 60) again.
void frmTietoja_ohjelmasta::picTausta_MouseMove(int button, int, double x, double y) {
  if (!(button & 1) || dragX_ < 1 || dragY_ < 1) return;
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const int dx = static_cast<int>(platform::Round(x)) - dragX_, dy = static_cast<int>(platform::Round(y)) - dragY_;
  move(Tutki_formin_sijainti(frameGeometry(), area, dx, dy));
}

void frmTietoja_ohjelmasta::picTausta_MouseUp(int, int, double, double) { dragX_ = dragY_ = -1; }

bool frmTietoja_ohjelmasta::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
    return QDialog::eventFilter(watched, event);
  auto* m = static_cast<QMouseEvent*>(event);
  // A move event has no button of its own, so the held buttons are taken instead.
  const int button = Vb_Button(type == QEvent::MouseMove ? m->buttons() : m->button());
  const double x = m->position().x(), y = m->position().y();
  const bool press = type == QEvent::MouseButtonPress, release = type == QEvent::MouseButtonRelease;
  if (watched == PicTausta) {
    if (press) picTausta_MouseDown(button, 0, x, y);
    else if (release) picTausta_MouseUp(button, 0, x, y);
    else picTausta_MouseMove(button, 0, x, y);
    return true;
  }
  if (watched == PicExit) {
    if (press) PicExit_MouseDown(button, 0, x, y);
    else if (release) PicExit_MouseUp(button, 0, x, y);
    return true;
  }
  for (int i = 0; i < 4; ++i)
    if (watched == PicNappi[i]) {
      if (press) PicNappi_MouseDown(i, button, 0, x, y);
      return true;
    }
  return QDialog::eventFilter(watched, event);
}

frmTietoja_ohjelmasta* Loaded_About_Box() { return Box().get(); }

void Unload_About_Box() { Box().reset(); }

// The box is stored before Form_Load runs, so a failed load has to unload it; otherwise the next
// call would show a half-filled box.
void Show_About_Box() {
  if (!Box()) {
    Box() = std::make_unique<frmTietoja_ohjelmasta>();
    if (!Box()->Form_Load()) {
      Unload_About_Box();
      return;
    }
  }
  Run_Aid_Window(*Box());
}
