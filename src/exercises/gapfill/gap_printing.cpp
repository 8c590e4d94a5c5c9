/*
 * Prints the laid-out text through a Print_Writer, followed by the gaps' prompts or options as a
 * document of their own. Print_Gap_Text sets margins and view for the job, sends the pages by the
 * print mode, sets the control back for the screen and then calls the list printers.
 * Qt_Print_Writer starts a document at the first Print or Device call and holds a page break back
 * until something more is drawn. Positions are kept in twips and turned into device dots when
 * drawing.
 */
#include "exercises/gapfill/gap_printing.h"

#include "core/learner_data.h"
#include "exercise/exercise_data.h"
#include "exercises/gapfill/gapfill_data.h"
#include "exercises/gapfill/hint_boxes.h"
#include "exercises/gapfill/option_labels.h"
#include "frame/pdf_output.h"
#include "platform/label.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinter>

#include <exception>

namespace {

// The lists stand this far in from the paper's edges, twips.
constexpr double kListMargin = 1152;
constexpr double kTwipsPerInch = 1440;

// A step that fails is passed over and the print goes on with the next.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    // Catches what derives from std::exception; anything else thrown leaves the print.
    Append_Run_Log(QStringLiteral("Aukkotehtävän tulostus: ohitettu vaihe: %1").arg(QString::fromUtf8(e.what())));
  }
}

// Mode 1 takes the item's own prompt, the other modes the hint box's text. A gap without an item
// gives an empty string, which Print_Prompt_List skips.
QString Prompt_Of(int gap, std::int16_t mode) {
  if (mode == 1) {
    const Gap_Item* item = Gap_Item_Of(gap);
    return item ? platform::Trim(item->Gap_Prompt) : QString();
  }
  return Hint_Box_Text(gap, mode);
}

}  // namespace

// --- The printer over QPrinter ---

Qt_Print_Writer::Qt_Print_Writer(QPrinter& printer, double pageWidth, double pageHeight) : printer_(printer) {
  // Full page and zero margins put the painter's origin at the paper's corner, so kListMargin
  // alone sets the lists in from the edge.
  printer_.setFullPage(true);
  // A size of zero or less leaves the printer's own paper as it is.
  if (pageWidth > 0 && pageHeight > 0)
    printer_.setPageSize(
        QPageSize(QSizeF(pageWidth / kTwipsPerInch, pageHeight / kTwipsPerInch), QPageSize::Inch));
  printer_.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Print_Gap_Text's loops repeat the pages for the copies; a higher count here would multiply
  // them again.
  printer_.setCopyCount(1);
  // Stays empty when the output is no PDF, and that switches the renaming of later documents off.
  if (printer_.outputFormat() == QPrinter::PdfFormat) firstFile_ = printer_.outputFileName();
}

Qt_Print_Writer::~Qt_Print_Writer() {
  // The painter has to end while the printer still exists; printer_ is a reference, so the
  // caller's printer must outlive this object.
  End_Doc();
  if (!firstFile_.isEmpty()) printer_.setOutputFileName(firstFile_);  // the next print starts from the first name
}

bool Qt_Print_Writer::Begin() {
  if (painter_.isActive()) {
    // A new page is begun only when something is drawn on it: no empty page at the end.
    if (pendingPage_) {
      pendingPage_ = false;
      printer_.newPage();
      x_ = 0;
      y_ = kListMargin;
      midLine_ = false;
    }
    return true;
  }
  ++documents_;
  // The name must be set before painter_.begin opens the output. documents_ is already raised, so
  // the first document asks for number 1.
  if (!firstFile_.isEmpty()) printer_.setOutputFileName(Numbered_Pdf_Path(firstFile_, documents_));
  printer_.setDocName(Gap_Print_Document_Name);
  if (!painter_.begin(&printer_)) throw std::runtime_error("the printer does not start");
  x_ = 0;
  y_ = kListMargin;
  midLine_ = false;
  return true;
}

// Device dots per twip: at 600 dots an inch, 600 / 1440 = 0.417.
double Qt_Print_Writer::Per_Twip() const { return printer_.resolution() / kTwipsPerInch; }

void Qt_Print_Writer::Print(const QString& text, bool endLine) {
  Begin();
  painter_.setFont(font_);
  const QFontMetricsF m(font_, &printer_);
  const double lineHeight = m.height() / Per_Twip();
  // A point is 20 twips: a page 842 points high gives 16840, and lines must then end by 16840 -
  // 1152 = 15688.
  const double pageHeight = printer_.pageLayout().fullRectPoints().height() * 20.0;
  // The page breaks only at the start of a line; a piece that continues a line stays beside the
  // one before it. New_Page just marks the break, and the second Begin makes it and resets y_.
  if (!midLine_ && y_ + lineHeight > pageHeight - kListMargin) {
    New_Page();
    Begin();
  }
  // Empty text draws nothing but still opens the document and, with endLine, moves down one line.
  // drawText wants the baseline, hence the ascent added to the line's top.
  if (!text.isEmpty()) {
    const double s = Per_Twip();
    painter_.drawText(QPointF((kListMargin + x_) * s, y_ * s + m.ascent()), text);
  }
  if (endLine) {
    x_ = 0;
    y_ += lineHeight;
    midLine_ = false;
  } else {
    x_ += m.horizontalAdvance(text) / Per_Twip();
    midLine_ = true;
  }
}

void Qt_Print_Writer::Set_Font(const QString& name, double points) {
  font_ = QFont(name);
  font_.setPointSizeF(points > 0 ? points : 12);
}

QPainter* Qt_Print_Writer::Device() {
  Begin();
  return &painter_;
}

// Two calls in a row make one break, and without an open document the call does nothing.
void Qt_Print_Writer::New_Page() {
  if (painter_.isActive()) pendingPage_ = true;
}

// Font and document count live on; the print head is reset when the next document begins.
void Qt_Print_Writer::End_Doc() {
  pendingPage_ = false;
  if (painter_.isActive()) painter_.end();
}

bool Qt_Print_Writer::Print_Range(platform::TextControl& text, const QString& documentName, int first, int last,
                                  int copies) {
  // The control paints on the same printer, so the writer's own document must be closed first.
  End_Doc();
  ++documents_;
  if (!firstFile_.isEmpty()) printer_.setOutputFileName(Numbered_Pdf_Path(firstFile_, documents_));
  return text.PrintPages(printer_, documentName, first, last, copies);
}

// --- The print ---

void Print_Gap_Text(platform::TextControl& text, Print_Writer& printer, const Option_Labels& options, int first,
                    int last, int copies, int printMode) {
  long savedLeft = 0;
  bool marginsSet = false;
  Step([&] {
    text.SetPageMarginT(2.5 * 576);
    savedLeft = platform::CLng(text.PageMarginL());
    text.SetPageMarginL(savedLeft - text.PageMarginR());
    // Set last, so a failed read of the left margin never leads to savedLeft's starting 0 being
    // written back.
    marginsSet = true;
  });
  const auto pageView = [&] {
    text.SetViewMode(2);
    text.Reformat();
  };
  const auto page = [&](int p) {
    // Asked for anew for each page, because Device is where a pending page break is carried out.
    text.SetPrintDevice(printer.Device());
    text.PrintPage(p);
  };
  // Copies outside, pages inside: several copies come out collated.
  const auto pagesInOneDocument = [&] {
    // For pages 3 to 4 in two copies the order is 3, 4, 3, 4. A page that fails is passed over and
    // the rest still print.
    printer.Print(QString());
    for (int c = 1; c <= copies; ++c)
      for (int p = first; p <= last; ++p) {
        Step([&] { page(p); });
        printer.New_Page();
      }
    printer.End_Doc();
  };
  const auto documentPerPage = [&] {
    for (int c = 1; c <= copies; ++c)
      for (int p = first; p <= last; ++p) {
        Step([&] {
          printer.Print(QString());
          page(p);
        });
        // A step of its own, so a page that failed still closes its document and the next page
        // does not land in it.
        Step([&] { printer.End_Doc(); });
      }
  };
  Step([&] {
    // Modes 0 and 3 are modes 4 and 2 with the page view set first. An unknown mode prints no
    // pages, yet the lists still follow.
    switch (printMode) {
      case 0: pageView(); pagesInOneDocument(); break;
      case 1: printer.Print_Range(text, Gap_Print_Document_Name, first, last, copies); break;
      case 2: documentPerPage(); break;
      case 3: pageView(); documentPerPage(); break;
      case 4: pagesInOneDocument(); break;
      default: break;
    }
  });
  text.SetPrintDevice(nullptr);
  Step([&] {
    text.SetPageMarginT(576);
    if (text.ViewMode() == 2) text.SetViewMode(0);
    if (marginsSet) text.SetPageMarginL(savedLeft);
  });
  if (Gap_Mode != 5 && Gap_Mode != 6 && Gap_Mode != 9) Step([&] { Print_Prompt_List(printer); });
  if (Gap_Mode == 6) Step([&] { Print_Option_List(printer, options); });
  Step([&] { printer.End_Doc(); });
}

void Print_Prompt_List(Print_Writer& printer) {
  bool started = false;
  for (int i = 1; Open_Gap_List.Allocated() && i <= Open_Gap_List.UBound(); ++i) {
    const int g = Open_Gap_List[i];
    // The printed number is the place in the list, so a skipped gap leaves a hole: with the second
    // closed, the lines run 1, 3.
    if (!Gap_Fields.In_Range(g) || g == 0 || Gap_Fields[g].Closed != 0) continue;
    const QString prompt = Prompt_Of(g, Gap_Mode);
    if (prompt.isEmpty()) continue;
    if (!started) printer.End_Doc();  // the list is a document of its own
    started = true;
    printer.Set_Font(QStringLiteral("Arial"), Gap_Fields[g].Font_Size);
    printer.Print(QString::number(i) + QStringLiteral(". ") + prompt);
  }
}

void Print_Option_List(Print_Writer& printer, const Option_Labels& options) {
  printer.End_Doc();
  printer.Print(QString());
  int question = 0, previous = 0;
  // A new number starts whenever the gap changes, so the options must come grouped by gap: gaps 4,
  // 4, 9 give question 1 with two options, a blank line, then question 2.
  for (const platform::Label* o : options.Options) {
    const int t = Option_Gap(*o);
    if (t != previous) {
      if (previous > 0) printer.Print(QString());
      ++question;
      printer.Set_Font(QStringLiteral("Arial"), 12);
      printer.Print(QString::number(question) + QStringLiteral(". "), false);
      previous = t;
    }
    // Puts the first option beside the number and the others straight below it.
    printer.Set_CurrentX(400);
    printer.Print(o->Caption());
  }
}
