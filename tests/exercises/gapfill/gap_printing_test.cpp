// Printing a gap text: the documents each print mode sends, the prompt and
// option lists after the pages, the text's set-up put back, and the PDF files
// a print without a printer leaves in the Documents folder.
#include "exercises/gapfill/gap_printing.h"
#include "exercises/gapfill/option_labels.h"
#include "frame/pdf_output.h"
#include "gap_fixture.h"
#include "platform/label.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

// Records what the print asks of the printer; each document's page images.
class Recording_Printer : public Print_Writer {
 public:
  // The log that the tests compare: calls in their order, with "start" where a document opens and
  // "end" where it closes. The last "start" therefore marks the beginning of the last document.
  QStringList calls;
  // One entry for each document opened; a document that only prints lines keeps an empty list of
  // pages.
  std::vector<std::vector<QImage>> documents;
  // Paints on the newest image in documents. It must be reset before another image is added, since
  // a growing vector can move the image from under it.
  std::unique_ptr<QPainter> painter;

  // A trailing ";" in the log means that the line goes on, as in "print 1. ;", where the option
  // follows on the same line.
  void Print(const QString& text, bool endLine) override {
    Start();
    calls << QStringLiteral("print %1%2").arg(text, endLine ? QString() : QStringLiteral(";"));
  }
  void Set_Font(const QString& name, double points) override { calls << QStringLiteral("font %1 %2").arg(name).arg(points); }
  void Set_CurrentX(double twips) override { calls << QStringLiteral("x %1").arg(twips); }
  // The page is made on the first request and kept until New_Page or End_Doc, so a page that
  // nothing draws on leaves no image.
  QPainter* Device() override {
    Start();
    if (!painter) {
      documents.back().emplace_back(300, 400, QImage::Format_RGB32);
      documents.back().back().fill(Qt::white);
      painter = std::make_unique<QPainter>(&documents.back().back());
    }
    return painter.get();
  }
  void New_Page() override {
    calls << QStringLiteral("new page");
    painter.reset();
  }
  void End_Doc() override {
    // Ending when nothing is open leaves no trace, so the number of "end" entries never passes the
    // number of documents.
    if (!open) return;
    open = false;
    painter.reset();
    calls << QStringLiteral("end");
  }
  // Opens no document here, so a print that goes through this call adds nothing to Documents().
  bool Print_Range(platform::TextControl&, const QString&, int first, int last, int copies) override {
    calls << QStringLiteral("range %1-%2 x%3").arg(first).arg(last).arg(copies);
    return true;
  }
  int Documents() const { return static_cast<int>(calls.count(QStringLiteral("start"))); }

 private:
  // Reached from Print and Device alone: a font or x setting on its own does not open a document.
  void Start() {
    if (open) return;
    open = true;
    documents.emplace_back();
    calls << QStringLiteral("start");
  }
  bool open = false;
};

// Three paragraphs of page breaks apart: three pages that look different.
const char* kLongText = R"({"kind": "tht", "number": 5,
  "text": ["Jag [heter] Emma.", "Vi [har] en hund.", "Max [tycker] om att leka."],
  "gaps": [{"box": "nimeni on"}, {"box": ""}, {"box": "pitää"}]})";

class GapPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    gap_test::Load(w, gap_test::Record_Of(kLongText), 0);
    platform::TextControl& t = w.control;
    t.SetPageWidth(12038.4);
    t.SetPageHeight(17107.2);
    t.SetPageMarginL(1152);
    t.SetPageMarginR(576);
    t.SetPageMarginT(576);
    t.SetPageMarginB(576);
    // Every paragraph on a page of its own.
    QTextCursor c(t.Document());
    QTextBlockFormat broken;
    broken.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Moves past the first block, which already stands at the top of page one, so only the later
    // ones get the break.
    c.movePosition(QTextCursor::NextBlock);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.mergeBlockFormat(broken);
  }
  gap_test::Fake_Gap_Window w;
  Option_Labels options;
};

TEST_F(GapPrinting, EachPrintModeSendsItsDocumentsCopiesCollated) {
  ASSERT_EQ(w.control.PageCount(), 3);
  struct Case {
    int mode;
    int documents;  // of the text pages, before the prompt list's own
  };
  // Pages 2 to 3 in two copies make four pages: modes 2 and 3 send four documents, 0 and 4 put all
  // four in one, 1 hands the job to Print_Range, and 7 prints no text page. The prompt list
  // follows in every case.
  for (const Case c : {Case{0, 1}, Case{2, 4}, Case{3, 4}, Case{4, 1}, Case{1, 0}, Case{7, 0}}) {
    SCOPED_TRACE(c.mode);
    Recording_Printer p;
    Print_Gap_Text(w.control, p, options, 2, 3, 2, c.mode);
    // The prompt list is the last document: gaps 1 and 3 have prompts, 2 none.
    ASSERT_GE(p.Documents(), 1);
    EXPECT_EQ(p.Documents(), c.documents + 1);
    const QStringList tail = p.calls.mid(p.calls.lastIndexOf(QStringLiteral("start")));
    EXPECT_EQ(tail.filter(QStringLiteral("print ")),
              (QStringList{QStringLiteral("print 1. nimeni on"), QStringLiteral("print 3. pitää")}));
    if (c.mode == 1) EXPECT_TRUE(p.calls.contains(QStringLiteral("range 2-3 x2")));
    else EXPECT_EQ(p.calls.filter(QStringLiteral("range")).size(), 0);
    // The text's set-up as it was.
    EXPECT_EQ(w.control.PageMarginL(), 1152);
    EXPECT_EQ(w.control.PageMarginT(), 576);
    EXPECT_EQ(w.control.ViewMode(), 0);
    if (c.mode == 2 || c.mode == 3) {
      // Pages 2, 3, 2, 3: each a document of its own.
      ASSERT_GE(p.documents.size(), 4u);
      for (int d = 0; d < 4; ++d) ASSERT_EQ(p.documents[d].size(), 1u);
      // Collated copies repeat the whole run, so the first and third documents match. The unequal
      // pair below shows that the match does not come from blank pages.
      EXPECT_EQ(p.documents[0][0], p.documents[2][0]);
      EXPECT_EQ(p.documents[1][0], p.documents[3][0]);
      EXPECT_NE(p.documents[0][0], p.documents[1][0]);
    }
    if (c.mode == 0 || c.mode == 4) {
      EXPECT_EQ(p.documents[0].size(), 4u);  // four pages in one document
    }
  }
}

TEST_F(GapPrinting, TheOptionListStandsEachGapsOptionsUnderItsNumber) {
  Gap_Mode = 6;
  // Declared before the labels, so that it outlives the children made on it.
  QWidget column;
  // The number before ";" names the gap that the option belongs to; mid(2) below drops it, so
  // "1;a" is captioned "x) a".
  const char* tags[] = {"1;a", "1;b", "2;c", "2;d", "2;e"};
  std::vector<std::unique_ptr<platform::Label>> labels;
  for (const char* tag : tags) {
    labels.push_back(std::make_unique<platform::Label>(&column));
    labels.back()->Tag = QString::fromLatin1(tag);
    labels.back()->Set_Caption(QStringLiteral("x) ") + QString::fromLatin1(tag).mid(2));
    options.Options.push_back(labels.back().get());
  }
  Recording_Printer p;
  Print_Gap_Text(w.control, p, options, 1, 1, 1, 2);
  const QStringList tail = p.calls.mid(p.calls.lastIndexOf(QStringLiteral("start")));
  // The gap's number does not end its line, and x then moves to 400, so the options stand in a
  // column beside it.
  EXPECT_EQ(tail, (QStringList{"start", "print ", "font Arial 12", "print 1. ;", "x 400", "print x) a", "x 400",
                               "print x) b", "print ", "font Arial 12", "print 2. ;", "x 400", "print x) c", "x 400",
                               "print x) d", "x 400", "print x) e", "end"}));
  // The fixture's list outlives the local labels, so its raw pointers are dropped before the
  // labels are deleted.
  options.Options.clear();
}

TEST_F(GapPrinting, WithoutAPrinterEachDocumentIsAPdfFileOfItsOwn) {
  test_support::TempFolder dir;
  EXPECT_EQ(Numbered_Pdf_Path(dir.File(QStringLiteral("Kivo-Lumora tehtävä.pdf")), 3),
            dir.File(QStringLiteral("Kivo-Lumora tehtävä (3).pdf")));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.File(QStringLiteral("teksti.pdf")));
  {
    Qt_Print_Writer writer(printer, w.control.PageWidth(), w.control.PageHeight());
    // Two pages in mode 2 make two documents and the prompt list a third, hence three files and no
    // fourth.
    Print_Gap_Text(w.control, writer, options, 1, 2, 1, 2);
    EXPECT_EQ(writer.Documents(), 3);
  }
  for (const char* name : {"teksti.pdf", "teksti (2).pdf", "teksti (3).pdf"}) {
    QFile f(dir.File(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    EXPECT_TRUE(f.readAll().startsWith("%PDF")) << name;
  }
  EXPECT_FALSE(QFile::exists(dir.File(QStringLiteral("teksti (4).pdf"))));
  // Read once the writer is gone: the numbered names of the later documents must not stay on the
  // caller's printer.
  EXPECT_EQ(printer.outputFileName(), dir.File(QStringLiteral("teksti.pdf")));
}

}  // namespace
