/*
 * Builds a learner's diploma as an image in a picture box, shows it in a modal window and prints
 * it. Form_Load sizes the window to the screen, adds up the finished exercises of the current
 * course and draws the name and the text lines, each in the largest font that fits. Mouse events
 * of the close and print boxes reach the window through eventFilter, which passes them to the
 * MouseDown and MouseUp methods; these redraw the frame's button states and act on release.
 * Printing reuses the image already drawn, so Form_Load has to come first.
 */
#include "menu/report_window.h"

#include "frame/window_kinds.h"
#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "frame/dialog_frame.h"
#include "frame/pdf_output.h"
#include "menu/menu_window_seams.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;

// The diploma's name, of its print job and of its PDF file.
const QString Diploma_Name = QStringLiteral("Kivo-Lumora diplomi");

// The default learner's diploma is for anyone: it carries no name.
bool Carries_Name(const QString& learnerName) { return learnerName != u"Oletus"; }

// The buttons are bit values, 1, 2 and 4; any other button gives 0.
int Vb_Button(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

// A sum of bits: Shift is 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5.
int Vb_Shift(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

double Rounded(double v) { return platform::Round(v); }

}  // namespace

// The boxes are children of the window, which deletes them. Nothing is drawn on the diploma yet;
// that is left to Form_Load.
frmRaportti::frmRaportti(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRaportti"));
  Aid_Window(*this);
  setWindowTitle(Product_Title);
  picTausta = new platform::PictureBox(this);
  picTausta->setObjectName(QStringLiteral("picTausta"));
  IM_poistu = new platform::PictureBox(this);
  IM_poistu->setObjectName(QStringLiteral("IM_poistu"));
  IM_poistu->Set_ScaleMode(platform::PictureBox::Pixels);
  Im_Tulosta = new platform::PictureBox(this);
  Im_Tulosta->setObjectName(QStringLiteral("Im_Tulosta"));
  Im_Tulosta->Set_ScaleMode(platform::PictureBox::Pixels);
  IM_poistu->installEventFilter(this);
  Im_Tulosta->installEventFilter(this);
}

// Defined here, where QPrinter is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
frmRaportti::~frmRaportti() = default;

std::int16_t frmRaportti::TulostusPainike() { return Ini_Printing == 1 ? -1 : 0; }

// The printer is made at the first call and kept, so the orientation set at loading still holds
// when the print button is used.
QPrinter& frmRaportti::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// Back and play are passed as 2, not offered, so only the states of close and print vary in this
// window.
void frmRaportti::Draw_Frame(int close, int print) { Seam_Draw_Dialog_Frame(close, 2, 2, 0, *this, print); }

// The close and print boxes lie over their drawn buttons, the print box only where printing is offered.
void frmRaportti::Place_Boxes() {
  // As a button state 0 means normal and 2 not offered, the reverse of a true or false reading of
  // TulostusPainike.
  const std::int16_t print = TulostusPainike() ? 0 : 2;
  Place_Dialog_Frame_Boxes(*this, Dialog_Frame_Buttons(size(), 0, 2, 2, 0, print));
  Im_Tulosta->setVisible(print == 0);
}

void frmRaportti::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Place_Boxes();
  Draw_Frame(0, TulostusPainike() ? 0 : 2);
}

void frmRaportti::Form_Load() {
  const int p = TulostusPainike() ? 0 : 2;
  Place_Boxes();
  Draw_Frame(0, p);
  if (Printer().pageLayout().orientation() == QPageLayout::Landscape) Printer().setPageOrientation(QPageLayout::Portrait);

  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->geometry().height() : 768;
  // Nine tenths of the screen height, with the width 0.707 of that: a screen 1000 pixels high
  // gives a window of about 636 by 900. Without a screen, 768 is taken as the height.
  const double heightTwips = screenHeight * kTwips * 0.9;
  const double widthTwips = heightTwips * 0.707;
  resize(platform::Twips_To_Pixels(widthTwips), platform::Twips_To_Pixels(heightTwips));
  // Qt holds back the resize event of a window that is not shown yet, so the boxes and the frame
  // are brought to the new size here.
  Place_Boxes();
  Draw_Frame(0, p);

  // Colours are numbers with red in the lowest byte, so 255 is pure red.
  picTausta->Set_BackColor(255);
  // Fills the window except for the strip at the bottom, which is left free for the frame's
  // buttons.
  picTausta->Move_Twips(0, 0, width() * kTwips, height() * kTwips - Seam_Dialog_Strip_Height() * kTwips);
  Load_Package_Picture(picTausta, Picture_Folder + QStringLiteral("muu.kiz"), 0, QStringLiteral("Diplomi1.jpg"), 1, -1);
  picTausta->Set_ForeColor(0);
  picTausta->Set_FontName(QStringLiteral("Arial"));

  if (Carries_Name(Learner_Data.Learner_Name)) Draw_Diploma_Name();

  // An exercise counts as done once it has been finished, whatever its score.
  count_ = 0;
  sum_ = 0;
  // With a course outside the table nothing is counted, and the diploma gets the text for no
  // exercises done.
  if (Current_Course >= 1 && Current_Course <= CourseExerciseTable::kCourses) {
    for (int k = 1; k <= 60; ++k) {
      // Splits the running number into section and place, 20 to a section: k = 20 gives section 1,
      // place 20, and k = 41 gives section 3, place 1.
      const int s = (k - 1) / 20 + 1, q = (k - 1) % 20 + 1;
      const int n = Course_Exercise_Array(Current_Course, s, q).Number;
      const auto& attempts = Learner_Data.Exercise_Attempts;
      if (!attempts.In_Range(n) || attempts[n] == 0) continue;
      const auto& scores = Learner_Data.Exercise_Scores;
      // A finished exercise without a score entry adds 0 but still counts, which lowers the mean.
      sum_ += scores.In_Range(n) ? scores[n] : 0;
      ++count_;
    }
  }
  const QString course = QStringLiteral("ohjelmasta ") + QString::number(Current_Course) + QStringLiteral(". kurssista");
  // With nothing done there is nothing to grade: the diploma says so.
  if (count_ == 0) {
    lines_ = QStringList{QStringLiteral("ei ole vielä tehnyt"), Product_Title, course,
                         QStringLiteral("yhtään harjoitusta.")};
  } else {
    lines_ = QStringList{QStringLiteral("on suorittanut"), Product_Title, course,
                         QString::number(count_) + QStringLiteral(" harjoitusta ja saanut "),
                         QStringLiteral("arvosanan"), Report_Grade(count_, sum_)};
  }
  Draw_Diploma_Lines(lines_);
  picTausta->Refresh();
}

QString frmRaportti::Print_Document_Name(const QString& learnerName) {
  return Carries_Name(learnerName) && !learnerName.isEmpty() ? Diploma_Name + QStringLiteral(" \u2013 ") + learnerName
                                                              : Diploma_Name;
}

// The mean is rounded to a whole number before it is graded: 3 exercises with a sum of 230 give
// 77. A count of 0 gives the grade for 0 and avoids the division.
QString frmRaportti::Report_Grade(std::int16_t count, double sum) {
  const double mean = count != 0 ? platform::Round(sum / count) : 0;
  return Seam_Grade_For_Value(static_cast<std::int32_t>(mean));
}

// Takes the upper left corner of the text in twips. Qt draws from the baseline, so the font's
// ascent is added to y. The text goes into the box's stored image, which is also what gets
// printed.
void frmRaportti::Text_Out(double xTwips, double yTwips, const QString& text) {
  QImage& image = picTausta->hdc();
  QPainter p(&image);
  p.setFont(picTausta->Draw_Font());
  p.setPen(platform::From_Bgr(picTausta->ForeColor()));
  const QFontMetricsF m(picTausta->Draw_Font(), &image);
  const double x = Rounded(xTwips / kTwips), y = Rounded(yTwips / kTwips);
  p.drawText(QPointF(x, y + m.ascent()), text);
}

void frmRaportti::Draw_Diploma_Name() {
  platform::PictureBox& pic = *picTausta;
  const QString name = Learner_Data.Learner_Name;
  const double W = pic.ScaleWidth(), H = pic.ScaleHeight();
  pic.Set_FontSize(100);
  for (;;) {
    const double x = Rounded((W - pic.TextWidth(name)) / 2);
    const bool fits = x >= W / 3.9 && x + pic.TextWidth(name) <= W / 1.33 && pic.TextHeight(name) < H * 0.09;
    // True once another step would fall below the floor, so size 8 is still tried and the loop is
    // sure to end.
    const bool floor = pic.FontSize() - 2 < Diploma_Font_Floor;
    if (fits || floor) {
      QString shown = name;
      if (!fits) {
        // At the smallest size a name still too wide is cut short with an ellipsis.
        const QFontMetricsF m(pic.Draw_Font(), &pic.hdc());
        // The font metrics measure in pixels, so the width allowed in twips is converted.
        shown = m.elidedText(name, Qt::ElideRight, (W / 1.33 - W / 3.9) / kTwips);
      }
      const double sx = Rounded((W - pic.TextWidth(shown)) / 2);
      // The name's lower edge sits just above 46 % of the height. Draw_Diploma_Lines starts below
      // the same mark, so the two keep clear of each other.
      const double y = Rounded(H * 0.46 - pic.TextHeight(shown) - pic.Height() * 0.005);
      Text_Out(sx, y, shown);
      nameFontSize_ = pic.FontSize();
      return;
    }
    pic.Set_FontSize(pic.FontSize() - 2);
  }
}

// Finds one size for all the lines first and draws them afterwards, since a line that fails the
// test changes the font for the whole block.
void frmRaportti::Draw_Diploma_Lines(const QStringList& lines) {
  platform::PictureBox& pic = *picTausta;
  const double W = pic.ScaleWidth(), H = pic.ScaleHeight();
  const int last = static_cast<int>(lines.size()) - 1;
  if (last < 0) return;
  pic.Set_FontSize(36);
  for (;;) {
    // Noted before the pass, so a pass that only reaches the floor on its way is followed by one
    // measured wholly at that size.
    const bool atFloor = pic.FontSize() <= Diploma_Font_Floor;
    bool all = true;
    double y = Rounded(H * 0.46 + pic.TextHeight(lines[0]));
    for (int i = 0; i <= last; ++i) {
      const double x = Rounded((W - pic.TextWidth(lines[i])) / 2);
      // Each line has to stay within the middle 60 % of the width, and the block above 72 % of the
      // height.
      const bool fits = x > W * 0.2 && x + pic.TextWidth(lines[i]) < W * 0.8 && y + pic.TextHeight(lines[last]) < H * 0.72;
      if (!fits) {
        all = false;
        // The font shrinks in the middle of the pass, so the positions found so far mix sizes and
        // the pass has to be repeated. Six failing lines take it from 36 to 24 in one pass.
        pic.Set_FontSize(std::max(Diploma_Font_Floor, pic.FontSize() - 2));
      } else if (i < last) {
        y = Rounded(y + pic.TextHeight(lines[i + 1]));
      }
    }
    // Below the smallest size the lines are drawn as they come.
    if (all || atFloor) break;
  }
  linesFontSize_ = pic.FontSize();
  double y = Rounded(H * 0.46 + pic.TextHeight(lines[0]));
  for (int i = 0; i <= last; ++i) {
    pic.Set_FontBold(i == 1);
    const double x = Rounded((W - pic.TextWidth(lines[i])) / 2);
    Text_Out(x, y, lines[i]);
    if (i < last) y = Rounded(y + pic.TextHeight(lines[i + 1]));
  }
}

void frmRaportti::Free_Print_Copy() { Print_Copy_DC = QImage(); }

// The copy held from the last print is dropped as soon as the button goes down, whether or not the
// window then closes.
void frmRaportti::IM_poistu_MouseDown(int, int, double, double) {
  Free_Print_Copy();
  Draw_Frame(1, TulostusPainike() ? 0 : 2);
}

void frmRaportti::IM_poistu_MouseUp(int, int, double x, double y) {
  Draw_Frame(0, TulostusPainike() ? 0 : 2);
  // Moving off the box before letting go cancels the closing. Both the point and the box's size
  // are in twips.
  if (x >= 0 && x <= IM_poistu->Width() && y >= 0 && y <= IM_poistu->Height()) done(0);
}

void frmRaportti::Im_Tulosta_MouseDown(int, int, double, double) {
  if (!TulostusPainike()) return;
  Draw_Frame(0, 1);
}

void frmRaportti::Im_Tulosta_MouseUp(int, int, double, double) {
  if (!TulostusPainike()) return;
  Draw_Frame(0, 0);
  QPrinter& printer = Printer();
  Use_Pdf_Without_Printer(printer, Diploma_Name + QStringLiteral(".pdf"));
  // Before the dialog, which offers the name for a print into a file.
  printer.setDocName(Print_Document_Name(Learner_Data.Learner_Name));
  // The diploma is a single page, so the range is set to page 1 before the dialog opens.
  printer.setFromTo(1, 1);
  if (!platform::Current_Dialogs().Print_Dialog(printer, QStringLiteral("Tulosta"), this)) return;
  // The picture is stretched over the page's full width and height in printer pixels, whatever its
  // own proportions.
  Print_Report_Picture(*picTausta, 0, 0, printer.width(), printer.height());
}

QImage frmRaportti::Copy_Picture_To_Memory(platform::PictureBox& pic) {
  const int w = platform::Twips_To_Pixels(pic.Width()), h = platform::Twips_To_Pixels(pic.Height());
  // At least one pixel each way, because a painter cannot work on an empty image.
  QImage copy(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  copy.fill(Qt::black);
  QPainter p(&copy);
  p.drawImage(0, 0, pic.Image());
  return copy;
}

// Moves the box's drawn image into its picture, prints that, and then rebuilds the image from a
// copy. The rectangle is in pixels of the page. AutoRedraw is on meanwhile and goes back to its
// old value whether or not the printer could be opened.
void frmRaportti::Print_Report_Picture(platform::PictureBox& pic, int x, int y, int w, int h) {
  const bool keep = pic.AutoRedraw();
  pic.Set_AutoRedraw(true);
  QString error;
  QPainter page;
  if (!page.begin(&Printer())) {
    error = QStringLiteral("Tulostinta ei saatu käyttöön.");
  } else {
    Free_Print_Copy();
    // Taken before the box is changed, as this copy is what the image is restored from below.
    Print_Copy_DC = Copy_Picture_To_Memory(pic);
    pic.Set_Picture_From_Image();
    page.setRenderHint(QPainter::SmoothPixmapTransform);
    page.drawImage(QRect(x, y, w, h), pic.Picture());
    // A failed end is only noted here, so that the box is restored before the message stops the
    // user.
    if (!page.end()) error = QStringLiteral("Tulostus epäonnistui.");
    QPainter back(&pic.hdc());
    back.fillRect(QRect(QPoint(0, 0), pic.Image().size()), platform::From_Bgr(pic.BackColor()));
    back.drawImage(0, 0, Print_Copy_DC);
    back.end();
    pic.Refresh();
  }
  pic.Set_AutoRedraw(keep);
  if (!error.isEmpty())
    platform::Message_Box(error, platform::MsgButtons::Ok, platform::MsgIcon::None, QStringLiteral("Printer Error!"), this);
}

void frmRaportti::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(60, 70, 110));
}

bool frmRaportti::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if ((watched == IM_poistu || watched == Im_Tulosta) && (press || release)) {
    auto* m = static_cast<QMouseEvent*>(event);
    const int b = Vb_Button(m->button()), s = Vb_Shift(m->modifiers());
    // Converted to twips, the unit of the boxes' Width and Height that the release is checked
    // against.
    const double x = m->position().x() * kTwips, y = m->position().y() * kTwips;
    if (watched == IM_poistu) press ? IM_poistu_MouseDown(b, s, x, y) : IM_poistu_MouseUp(b, s, x, y);
    else press ? Im_Tulosta_MouseDown(b, s, x, y) : Im_Tulosta_MouseUp(b, s, x, y);
    // The event ends here and the box does not handle it as well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Show_Report_Window() {
  frmRaportti window;
  // The constructor does not load, so without this call the window would open with no diploma
  // drawn.
  window.Form_Load();
  Run_Aid_Window(window);
}
