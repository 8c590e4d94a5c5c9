/*
 * Shows a course's contents page in a modal window and prints it. Show_Program_Info_Window builds
 * the window and runs Form_Load, which sizes it to the screen, has täytä_ohjelmainfo read the
 * course's template and fill its placeholders, and loads the result as formatted text. The page
 * and the scroll bar drive each other, and scrollUpdate_ at -1 keeps a bar change made by the
 * program from scrolling the page back. Printing borrows the same text control: it switches
 * margins and view mode, prints, and goes back through Screen_Layout.
 */
#include "menu/contents_page.h"

#include "frame/window_kinds.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/menu_data.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "frame/dialog_frame.h"
#include "frame/pdf_output.h"
#include "menu/menu_window_seams.h"
#include "menu/report_window.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/dialogs.h"
#include "platform/rtf.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>

#include <cmath>

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;
// In twips, since Fitted_Zoom compares the width with that of the control in twips.
constexpr double kPageWidth = 12038.4, kPageHeight = 17107.2;
// The page's name, of its print job and of its PDF file.
const QString Contents_Name = QStringLiteral("Kivo-Lumora sisältö");

// The side margins add up to 1728 both on screen (1152 + 576) and in print (2 * 864), so the text
// column keeps its width of 10310.4 when the layout is switched. Change them together.
constexpr double kBindingMargin = 1152, kScreenMargin = 576, kPrintMargin = 864;

// Names and texts go into RTF source, where a bare backslash or brace would be read as markup.
QString Escaped(const QString& text) { return QString::fromLatin1(platform::Rtf_Escape(text)); }

// Blanks in front keep the numbers in line: 7 in width 3 becomes two blanks and 7. A longer number
// is not cut.
QString Padded(int value, int width) { return QString::number(value).rightJustified(width, u' '); }

// The plain text of a section's formatted ".jku" text; empty when it is missing.
QString Section_Text(int course, int section) {
  // Course 2, section 3 is read from 23.jku in the data folder.
  QString path = Data_Folder + QString::number(course) + QString::number(section) + QStringLiteral(".jku");
  if (!Path_Exists(path, 1)) return {};
  QByteArray buffer;
  if (!platform::PuraTekstinSalaus(path, QFileInfo(path).size(), buffer)) return {};
  // The document serves only to strip the formatting; the plain text is escaped again when it is
  // put into the page.
  QTextDocument doc;
  platform::Read_Rtf(buffer, doc);
  QString text = doc.toPlainText();
  text.replace(QChar::LineSeparator, u'\n');
  return text;
}

int Vb_Button(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }

}  // namespace

// Keeps the course within the table's range: 0 or a number past the last course gives course 1.
std::int16_t Contents_Course() {
  return Current_Course >= 1 && Current_Course <= CourseExerciseTable::kCourses ? Current_Course : std::int16_t{1};
}

// Exercise_Running_Number is given only the exercise, so the course and section are set in the
// globals Current_Course and Current_Section for the time of the loop. They must be put back on
// the way out, or the rest of the program would go on with the last section filled here.
// Placeholders of sections beyond the count are left in the text as they are.
QString Fill_Contents_Template(QString page) {
  const std::int16_t course = Contents_Course();
  const CourseRecord& record = Course_Table[course];
  // The course exercise table holds three sections a course.
  const int sections = std::min<int>(record.Section_Count, CourseExerciseTable::kSections);
  const std::int16_t keptSection = Current_Section, keptCourse = Current_Course;
  Current_Course = course;  // the running numbers count from the course shown
  for (int s = 1; s <= sections; ++s) {
    Current_Section = static_cast<std::int16_t>(s);
    const QString S = QString::number(s);
    page.replace(QStringLiteral("<luokka") + S + u'>', Escaped(record.Name));
    page.replace(QStringLiteral("#,"), QStringLiteral("  - "));
    page.replace(QStringLiteral("<jakso") + S + u'>', Escaped(record.Section_Names[s]));
    for (int e = 1; e <= CourseExerciseTable::kExercises; ++e) {
      // The closing bracket belongs to the search text: without it, exercise 1 of section 1 would
      // also match the start of "1_10>".
      const QString tail = S + u'_' + QString::number(e) + u'>';
      page.replace(QStringLiteral("<numero") + tail, Padded(e, 2));
      const std::int16_t n = Exercise_Running_Number(static_cast<std::int16_t>(e));
      page.replace(QStringLiteral("<juoksevanumero") + tail, Padded(n, 3));
      const ExerciseEntry& entry = Course_Exercise_Array(course, s, e);
      page.replace(QStringLiteral("<harjoitusnimi") + tail,
                   Escaped(entry.Name + QStringLiteral(" (") + entry.Type_Text + u')'));
    }
    page.replace(QStringLiteral("<jaksoinfo") + S + u'>', Escaped(Section_Text(course, s)));
  }
  Current_Section = keptSection;
  Current_Course = keptCourse;
  return page;
}

// Adds to the page it is given and does not clear it. The lines are joined with nothing between
// them, as line ends in RTF source make no paragraphs. Course 2 uses rapinfo2.poh.
void täytä_ohjelmainfo(QString& page) {
  platform::VbArray<QString> lines;
  Read_Program_Text_File(lines, 1, Data_Folder,
                         QStringLiteral("rapinfo%1.poh").arg(Contents_Course()));
  QString joined;
  for (long long i = lines.LBound(); i <= lines.UBound(); ++i) joined += lines[i];
  page += Fill_Contents_Template(joined);
}

// One step of the bar stands for 100 units of text height, so a height of 24000 gives a maximum of
// 240. The places that set the bar from ScrollPosY, and VScrollInfo_Change, use the same factor. A
// height that rounds to 0 leaves the bar as it was.
void PäivitäScrollipalkki(platform::TextControl& text, QScrollBar& bar) {
  const long m = static_cast<long>(platform::Round(text.TextHeight() / 100.0));
  if (m > 0 && bar.maximum() != m) {
    bar.setMaximum(static_cast<int>(m));
    bar.setSingleStep(10);
    bar.setPageStep(100);
  }
}

// Only ever shrinks, a percent at a time, and stops at 10. For a width of 9000 and a page of
// 12038, 75 percent needs 9029 and is too wide, while 74 needs 8908 and is returned.
int Fitted_Zoom(double widthTwips, double pageWidth, int zoom) {
  const long page = static_cast<long>(pageWidth);
  for (;;) {
    if (widthTwips >= std::lround(zoom / 100.0 * page)) return zoom;
    --zoom;
    if (zoom <= 10) return 10;
  }
}

frmOhjelmaInfo::frmOhjelmaInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOhjelmaInfo"));
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Ohjelman sisältö"));
  TxInfo = new platform::TextControl(this);
  TxInfo->setObjectName(QStringLiteral("TxInfo"));
  VScrollInfo = new QScrollBar(Qt::Vertical, this);
  VScrollInfo->setObjectName(QStringLiteral("VScrollInfo"));
  IM_poistu = new platform::PictureBox(this);
  IM_poistu->setObjectName(QStringLiteral("IM_poistu"));
  IM_poistu->Set_ScaleMode(platform::PictureBox::Pixels);
  Im_Tulosta = new platform::PictureBox(this);
  Im_Tulosta->setObjectName(QStringLiteral("Im_Tulosta"));
  Im_Tulosta->Set_ScaleMode(platform::PictureBox::Pixels);
  IM_poistu->installEventFilter(this);
  Im_Tulosta->installEventFilter(this);
  connect(VScrollInfo, &QScrollBar::valueChanged, this, [this] { VScrollInfo_Change(); });
  // A wheel on the page moves the bar along, without scrolling back.
  connect(TxInfo, &platform::TextControl::VScroll, this, [this] {
    // setValue sends valueChanged before it returns, so the flag has to be up just around that
    // call.
    scrollUpdate_ = -1;
    VScrollInfo->setValue(static_cast<int>(platform::Round(TxInfo->ScrollPosY() / 100.0)));
    scrollUpdate_ = 0;
  });
}

frmOhjelmaInfo::~frmOhjelmaInfo() = default;

// Made at the first print and kept, so settings chosen in the dialog last as long as the window.
QPrinter& frmOhjelmaInfo::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

// 0 draws the print button ready and 2 is the state without printing; the press handler passes 1
// itself.
int frmOhjelmaInfo::Print_State() const { return frmRaportti::TulostusPainike() ? 0 : 2; }

void frmOhjelmaInfo::Draw_Frame(int close, int print) { Seam_Draw_Dialog_Frame(close, 2, 2, 0, *this, print); }

// The exit and print boxes lie over their drawn buttons, the print box only where printing is offered.
void frmOhjelmaInfo::Place_Boxes() {
  Place_Dialog_Frame_Boxes(*this, Dialog_Frame_Buttons(size(), 0, 2, 2, 0, static_cast<std::int16_t>(Print_State())));
  Im_Tulosta->setVisible(Print_State() == 0);
}

void frmOhjelmaInfo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Place_Boxes();
  Draw_Frame(0, Print_State());
}

// Serves the first layout and also undoes the print layout, so a setting changed for printing must
// be set back here.
void frmOhjelmaInfo::Screen_Layout() {
  TxInfo->SetPageMarginL(kBindingMargin);
  TxInfo->SetPageMarginR(kScreenMargin);
  TxInfo->SetPageMarginB(kScreenMargin);
  TxInfo->SetPageMarginT(kScreenMargin);
  TxInfo->SetViewMode(0);
}

void frmOhjelmaInfo::Form_Load() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
  const int h = static_cast<int>(platform::Round(area.height() * 0.9));
  // A screen 1920 by 1080 gives a window 687 by 972, with a bar of 687 / 30 = 22 pixels and 665
  // left for the text.
  setFixedSize(static_cast<int>(platform::Round(h * 0.707)), h);
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);

  scrollUpdate_ = 0;
  Place_Boxes();
  Draw_Frame(0, Print_State());

  const int W = width(), H = height();
  const int bar = std::max(1, W / 30);
  const int textHeight = std::max(1, H - Seam_Dialog_Strip_Height());
  TxInfo->setGeometry(0, 0, W - bar, textHeight);
  VScrollInfo->setGeometry(W - bar, 0, bar, textHeight);
  TxInfo->SetEditMode(2);

  TxInfo->SetPageWidth(kPageWidth);
  TxInfo->SetPageHeight(kPageHeight);
  Screen_Layout();
  // Page size and view are set by now; the control's width in pixels is turned into twips to match
  // the page.
  TxInfo->SetZoomFactor(Fitted_Zoom(TxInfo->width() * kTwips, kPageWidth, TxInfo->ZoomFactor()));

  QString page;
  täytä_ohjelmainfo(page);
  TxInfo->Load(platform::Text_To_Ansi(page), 5);

  TxInfo->SetSelStart(0);
  TxInfo->SetSelLength(TxInfo->TextLength());
  // The old mode is saved and put back, so formatting the selection is on only for this font
  // change.
  const bool keep = TxInfo->FormatSelection();
  TxInfo->SetFormatSelection(true);
  TxInfo->SetFontSize(14);
  TxInfo->SetFormatSelection(keep);
  // The page always begins with one empty line.
  TxInfo->SetSelStart(0);
  TxInfo->SetSelLength(1);
  if (TxInfo->SelText() != QStringLiteral("\n")) {
    // With the selection empty the line is inserted; otherwise it would replace the first
    // character.
    TxInfo->SetSelLength(0);
    TxInfo->SetSelText(QStringLiteral("\n"));
  }
  TxInfo->SetSelStart(0);
  TxInfo->SetSelLength(0);

  // Must follow the font change and the added line, since both can alter the text height that the
  // bar's range comes from.
  PäivitäScrollipalkki(*TxInfo, *VScrollInfo);
  // The window is not shown yet, so an unguarded change would find the text invisible and hide the
  // bar.
  scrollUpdate_ = -1;
  TxInfo->Refresh();
  VScrollInfo->setValue(static_cast<int>(platform::Round(TxInfo->ScrollPosY() / 100.0)));
  scrollUpdate_ = 0;
  VScrollInfo->update();
}

void frmOhjelmaInfo::VScrollInfo_Change() {
  if (scrollUpdate_ == -1) return;
  if (!TxInfo->isVisible()) {
    VScrollInfo->hide();
    // Can send valueChanged and enter this method once more; the value is then 0 already, so it
    // stops there.
    VScrollInfo->setValue(0);
    return;
  }
  const long target = 100L * VScrollInfo->value();
  // Differences up to 250 are ignored: with the page at 1000, bar value 12 (1200) does nothing and
  // 13 (1300) scrolls.
  if (std::labs(TxInfo->ScrollPosY() - target) > 250) {
    TxInfo->SetScrollPosY(target);
    TxInfo->Refresh();
  }
}

void frmOhjelmaInfo::IM_poistu_MouseDown(int, int, double, double) { Draw_Frame(1, Print_State()); }

void frmOhjelmaInfo::IM_poistu_MouseUp(int, int, double x, double y) {
  Draw_Frame(0, Print_State());
  // A release off the box only redraws the button; done(0) ends the modal showing.
  if (x >= 0 && x <= IM_poistu->Width() && y >= 0 && y <= IM_poistu->Height()) done(0);
}

void frmOhjelmaInfo::Im_Tulosta_MouseDown(int, int, double, double) {
  if (!frmRaportti::TulostusPainike()) return;
  Draw_Frame(0, 1);
}

void frmOhjelmaInfo::Im_Tulosta_MouseUp(int, int, double, double) {
  if (!frmRaportti::TulostusPainike()) return;
  Draw_Frame(0, 0);
  QPrinter& printer = Printer();
  Use_Pdf_Without_Printer(printer, Contents_Name + QStringLiteral(".pdf"));
  // Before the dialog, which offers the name for a print into a file.
  printer.setDocName(Contents_Name);
  const int pages = TxInfo->PageCount();
  printer.setPrintRange(QPrinter::PageRange);
  // At least page 1, so that the range stays valid with a page count of 0.
  printer.setFromTo(1, std::max(1, pages));
  // Cancelling leaves here, before the margins are touched, so nothing has to be restored.
  if (!platform::Current_Dialogs().Print_Dialog(printer, QStringLiteral("Tulosta"), this)) return;
  int first = printer.fromPage(), last = printer.toPage();
  // Qt reports 0 when no range is set, which is taken as the whole text.
  if (first < 1 || last < 1) first = 1, last = pages;
  const int copies = std::max(1, printer.copyCount());

  TxInfo->SetPageMarginL(kPrintMargin);
  TxInfo->SetPageMarginT(kPrintMargin);
  TxInfo->SetPageMarginR(kPrintMargin);
  TxInfo->SetPageMarginB(kPrintMargin);
  TxInfo->SetViewMode(2);
  // The new margins and view have to be laid out before pages are picked from them.
  TxInfo->Reformat();
  Print_Pages(first, last, copies);
  Screen_Layout();
}

void frmOhjelmaInfo::Print_Pages(int first, int last, int copies) {
  QPrinter& printer = Printer();
  const QString& name = Contents_Name;
  // The copies are made by the loops or by PrintPages; a count left in the printer would multiply
  // them again.
  printer.setCopyCount(1);
  // Into a file every job would overwrite the one before: one document holds all.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    TxInfo->PrintPages(printer, name, first, last, copies);
    return;
  }
  // Each page goes out as its own call, set by set: 2 copies of pages 1 to 3 come as 1, 2, 3, 1,
  // 2, 3.
  for (int c = 1; c <= copies; ++c)
    for (int p = first; p <= last; ++p) TxInfo->PrintPages(printer, name, p, p, 1);
}

void frmOhjelmaInfo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(60, 70, 110));
}

bool frmOhjelmaInfo::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  if ((watched == IM_poistu || watched == Im_Tulosta) && (press || release)) {
    auto* m = static_cast<QMouseEvent*>(event);
    const int b = Vb_Button(m->button());
    // Qt gives pixels within the box, while the handlers take twips.
    const double x = m->position().x() * kTwips, y = m->position().y() * kTwips;
    if (watched == IM_poistu) press ? IM_poistu_MouseDown(b, 0, x, y) : IM_poistu_MouseUp(b, 0, x, y);
    else press ? Im_Tulosta_MouseDown(b, 0, x, y) : Im_Tulosta_MouseUp(b, 0, x, y);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Show_Program_Info_Window() {
  // The window lives only for this call, so each opening reads the template and the current course
  // afresh.
  frmOhjelmaInfo window;
  window.Form_Load();
  Run_Aid_Window(window);
}
