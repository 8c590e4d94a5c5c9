#include "platform/rtf.h"
#include "platform/text_control.h"
#include "platform/key_codes.h"
#include "support/temp_folder.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTest>

using namespace platform;

namespace {

QByteArray Png(int w, int h) { return test_support::Solid_Picture_File(w, h, Qt::blue, "PNG"); }

// "Det {gap} är {gap2} bra." with two fields and a picture object after them.
QByteArray Sample_Text() {
  return "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24 "
         "Det {\\field{\\*\\fldinst{A1}}{\\fldrslt katt}} \\'e4r "
         "{\\field{\\*\\fldinst{A2}\\lumgroup1024}{\\fldrslt hund}} och "
         "{\\field{\\*\\fldinst{A3}}{\\fldrslt bra}}.\\par "
         "{\\object\\lumtype2{\\*\\objname Talo}}<MARK> slut}";
}

struct Log {
  std::vector<std::string> events;
  void Attach(TextControl& t) {
    QObject::connect(&t, &TextControl::Change, [this, &t] {
      events.push_back("change:" + std::to_string(t.TextLength()) + "@" + std::to_string(t.SelStart()));
    });
    QObject::connect(&t, &TextControl::PosChange, [this, &t] {
      events.push_back("sel:" + std::to_string(t.SelStart()) + "+" + std::to_string(t.SelLength()));
    });
  }
};

}  // namespace

TEST(TextControl, FindSelectsAndReplacementTakesTheFormatOfTheMarker) {
  TextControl t;
  t.Load(Sample_Text());
  EXPECT_EQ(t.Text(), QString::fromUtf8("Det katt är hund och bra.\n\uFFFC<MARK> slut"));
  EXPECT_EQ(t.Find("<MARK>", 0), 27);
  EXPECT_EQ(t.SelText(), "<MARK>");
  EXPECT_EQ(t.Find("<MARK>", 28), -1);
  EXPECT_EQ(t.Find("är", 0), 9);
  EXPECT_EQ(t.Find("ÄR", 0), -1);  // case as given

  t.Find("<MARK>", 0);
  t.SetFormatSelection(true);
  t.SetForeColor(0x0000FF);  // red as &HBBGGRR
  t.SetFontBold(true);
  t.SetSelText("Oikea vastaus");
  EXPECT_EQ(t.SelStart(), 40);
  EXPECT_EQ(t.SelLength(), 0);
  t.SetSelStart(27);
  t.SetSelLength(13);
  EXPECT_EQ(t.SelText(), "Oikea vastaus");
  EXPECT_EQ(t.ForeColor(), 0x0000FF);
  EXPECT_TRUE(t.FontBold());
  // SelStart keeps the length where the text allows; the text end cuts it.
  t.SetSelStart(40);
  EXPECT_EQ(t.SelLength(), 5);
  t.SetSelStart(0);
  EXPECT_EQ(t.SelLength(), 5);

  // With FormatSelection off the format reaches the whole text.
  t.SetFormatSelection(false);
  t.SetFontSize(9);
  t.SetFormatSelection(true);
  t.SetSelStart(44);
  t.SetSelLength(1);
  EXPECT_EQ(t.FontSize(), 9);

  // Background of the selection, and its removal.
  t.SetSelStart(0);
  t.SetSelLength(3);
  t.SetTextBkColor(0xFFC0C0);
  EXPECT_EQ(t.TextBkColor(), 0xFFC0C0);
  t.RemoveSelectionBackground();
  EXPECT_EQ(t.TextBkColor(), -1);
  EXPECT_EQ(t.SelText(), "Det");
}

TEST(TextControl, FieldWalksAfterEdits) {
  TextControl t;
  t.Load(Sample_Text());
  // Group 0 holds the first and third field, group 1024 the second.
  const int a = t.FieldNext(0, 0);
  const int c = t.FieldNext(a, 0);
  const int b = t.FieldNext(0, 1024);
  EXPECT_EQ(t.FieldNext(c, 0), 0);
  EXPECT_EQ(t.FieldNext(b, 1024), 0);
  t.SetFieldCurrent(c);
  EXPECT_EQ(t.FieldStart(), 22);
  EXPECT_EQ(t.FieldEnd(), 24);
  EXPECT_EQ(t.FieldData(c), "A3");
  EXPECT_EQ(t.FieldData(b), "A2");

  // A longer text in the first field moves the later ones.
  t.SetFieldCurrent(a);
  t.SetFieldText(QString::fromUtf8("\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0"));
  EXPECT_EQ(t.FieldText(), QString::fromUtf8("\u00A0\u00A0\u00A0\u00A0\u00A0\u00A0"));
  t.SetFieldCurrent(c);
  EXPECT_EQ(t.FieldStart(), 24);

  // Deleting the text around a field, then the field itself.
  t.SetSelStart(0);
  t.SetSelLength(4);
  t.SetSelText("");
  t.SetFieldCurrent(a);
  EXPECT_EQ(t.FieldStart(), 1);
  t.SetFieldCurrent(b);
  ASSERT_TRUE(t.FieldDelete(false));
  EXPECT_EQ(t.FieldCurrent(), 0);
  EXPECT_EQ(t.FieldNext(0, 1024), 0);
  EXPECT_EQ(t.FieldNext(a, 0), c);
  EXPECT_FALSE(t.Text().contains("hund"));
  t.SetFieldCurrent(c);
  ASSERT_TRUE(t.FieldDelete(true));
  EXPECT_TRUE(t.Text().contains("bra"));
  EXPECT_EQ(t.FieldNext(a, 0), 0);

  // Typing over a whole field keeps the field; emptying it removes it.
  t.SetFieldCurrent(a);
  t.SetSelStart(t.FieldStart() - 1);
  t.SetSelLength(t.FieldEnd() - t.FieldStart() + 1);
  t.SetSelText("x");
  EXPECT_EQ(t.FieldCurrent(), a);
  EXPECT_EQ(t.FieldText(), "x");
  t.SetFieldText("");
  EXPECT_EQ(t.FieldCurrent(), 0);
  EXPECT_EQ(t.FieldNext(0, 0), 0);

  // A new field in place of a marker, with its data and kind.
  t.Find("<MARK>", 0);
  const int n = t.FieldInsert("<MARK>");
  EXPECT_EQ(t.FieldCurrent(), n);
  t.SetFieldKind(n, 2);
  t.SetFieldData(n, "tieto");
  t.SetFieldLinkText(n, "linkki");
  t.SetFieldText("uusi");
  EXPECT_EQ(t.FieldKind(n), 2);
  EXPECT_EQ(t.FieldData(n), "tieto");
  EXPECT_EQ(t.FieldLinkText(n), "linkki");
  // ... and the formatted text keeps it.
  TextControl u;
  u.Load(t.Save());
  const int m = u.FieldNext(0, 0);
  u.SetFieldCurrent(m);
  EXPECT_EQ(u.FieldText(), "uusi");
  EXPECT_EQ(u.FieldData(m), "tieto");
  EXPECT_EQ(u.FieldLinkText(m), "linkki");
  EXPECT_EQ(u.FieldKind(m), 2);
}

TEST(TextControl, ChangeRunsInsideTheEditBeforeTheSelectionMoves) {
  TextControl t;
  t.Load(Sample_Text());
  Log log;
  log.Attach(t);
  t.SetSelStart(4);
  t.SetSelText("en ");
  t.SetFieldCurrent(t.FieldNext(0, 0));
  t.SetFieldText("ko");
  t.SetSelText("");  // nothing selected, nothing written: still an edit
  const std::vector<std::string> expected = {"sel:4+0", "change:41@7", "sel:7+0", "change:39@7", "change:39@7"};
  EXPECT_EQ(log.events, expected);
  // A key typed in edit mode 0 goes through the key press first.
  log.events.clear();
  int seen = 0;
  QObject::connect(&t, &TextControl::KeyPress, [&](int& ascii) { seen = ascii; });
  t.SetSelStart(0);
  QTest::keyClick(&t, Qt::Key_X);
  EXPECT_EQ(seen, 'x');
  EXPECT_TRUE(t.Text().startsWith("xDet"));
  // The screen may swallow it, and edit mode 2 locks the text.
  QObject::connect(&t, &TextControl::KeyPress, [](int& ascii) { if (ascii == 'y') ascii = 0; });
  QTest::keyClick(&t, Qt::Key_Y);
  t.SetEditMode(2);
  QTest::keyClick(&t, Qt::Key_Z);
  EXPECT_TRUE(t.Text().startsWith("xDet"));
  t.SetEditMode(0);
  QTest::keyClick(&t, Qt::Key_Backspace);
  EXPECT_TRUE(t.Text().startsWith("Det"));
}

TEST(TextControl, HomeKeyGoesToTheStartOfTheCaretsLine) {
  TextControl t;
  t.resize(400, 300);
  t.Load("{\\rtf1 first line\\par second line}");
  t.SetSelStart(15);
  EXPECT_EQ(t.CurrentInputPosition()[1], 2);
  EXPECT_EQ(t.CurrentInputPosition()[2], 5);
  t.MoveToLineStart();
  EXPECT_EQ(t.SelStart(), 11);
  t.SetSelStart(5);
  QTest::keyClick(&t, Qt::Key_Home);
  EXPECT_EQ(t.SelStart(), 0);
  EXPECT_EQ(t.CurrentInputPosition()[1], 1);
}

TEST(TextControl, ZoomScalesTheTextHeightWithoutALayoutOfItsOwn) {
  TextControl t;
  t.resize(300, 200);
  t.SetPageWidth(4500);  // 300 pixels
  QByteArray rtf = "{\\rtf1\\fs24 ";
  for (int i = 0; i < 40; ++i) rtf += "Rad nummer " + QByteArray::number(i) + "\\par ";
  t.Load(rtf + "}");
  const long h100 = t.TextHeight();
  EXPECT_GT(h100, 40 * 200);  // forty lines of at least 200 twips
  t.SetZoomFactor(50);
  EXPECT_NEAR(t.TextHeight(), h100 / 2, 2);
  t.SetZoomFactor(200);
  EXPECT_NEAR(t.TextHeight(), h100 * 2, 2);
  t.SetZoomFactor(5);
  EXPECT_EQ(t.ZoomFactor(), 10);
  t.SetZoomFactor(100);

  // Scrolling is in twips of the text as shown, held within the text.
  t.SetScrollPosY(1500);
  EXPECT_EQ(t.ScrollPosY(), 1500);
  t.SetScrollPosY(100000000);
  EXPECT_EQ(t.ScrollPosY(), h100 - 200 * 15);
  EXPECT_EQ(t.ScrollRangeY(), t.ScrollPosY()) << "the scroll range ends where the text can scroll to";
  t.SetScrollPosY(-5);
  EXPECT_EQ(t.ScrollPosY(), 0);
  t.resize(300, 5000);  // taller than the text: nothing to scroll
  EXPECT_EQ(t.ScrollRangeY(), 0);
  t.resize(300, 200);

  // Lines, the caret and the character at a point agree with each other.
  t.SetSelStart(15);  // line 2 begins at 14
  const QPoint caret = t.CaretPosition();
  const auto [top, height] = t.LineGeometry(2);
  EXPECT_EQ(caret.y(), top);
  EXPECT_GT(height, 10);
  EXPECT_EQ(t.CharacterAt((caret.x() + 2) * 15, (top + height / 2) * 15), 15);
  EXPECT_LT(t.CharacterAt(290 * 15, (top + height / 2) * 15), 0);  // right of the line's end
}

TEST(TextControl, ObjectsAreWalkedByTypeAndTakeTheirPicture) {
  TextControl t;
  t.Load("{\\rtf1 a{\\object\\lumtype2{\\*\\objname Talo}}b{\\object\\lumtype1\\lumkind3{\\*\\objname Kissa}}c"
         "{\\object\\lumtype2{\\*\\objname Puu}}}");
  const int first = t.ObjectNext(0, 0);
  const int second = t.ObjectNext(0, first);
  const int third = t.ObjectNext(0, second);
  EXPECT_EQ(t.ObjectNext(0, third), 0);
  EXPECT_EQ(t.ObjectNext(2, first), third);
  EXPECT_EQ(t.ObjectNext(1, 0), second);
  t.SetObjectCurrent(second);
  EXPECT_EQ(t.ObjectName(), "Kissa");
  EXPECT_EQ(t.ObjectKind(), 3);
  EXPECT_EQ(t.ObjectPosition(), 3);

  t.SetObjectCurrent(first);
  ASSERT_TRUE(t.SetObjectPicture(Png(30, 20)));
  EXPECT_EQ(t.ObjectSize(), QSize(30, 20));
  t.SetObjectScaleX(50);
  EXPECT_EQ(t.ObjectSize(), QSize(15, 20));
  EXPECT_DOUBLE_EQ(t.ObjectScaleX(), 50);

  int error = 0;
  QObject::connect(&t, &TextControl::Error, [&](int number, const QString&, bool&) { error = number; });
  t.SetObjectCurrent(third);
  EXPECT_FALSE(t.SetObjectPicture("not a picture"));
  EXPECT_EQ(error, 57);

  // The picture goes with the formatted text.
  TextControl u;
  u.Load(t.Save());
  u.SetObjectCurrent(u.ObjectNext(2, 0));
  EXPECT_EQ(u.ObjectName(), "Talo");
  EXPECT_EQ(u.ObjectSize(), QSize(15, 20));
}

TEST(TextControl, PrintsPagesToPdf) {
  test_support::TempFolder folder;
  TextControl t;
  t.SetPageWidth(11906);
  t.SetPageHeight(16838);
  for (auto m : {&TextControl::SetPageMarginL, &TextControl::SetPageMarginT, &TextControl::SetPageMarginR,
                 &TextControl::SetPageMarginB})
    (t.*m)(864);
  QByteArray rtf = "{\\rtf1\\fs24 ";
  for (int i = 0; i < 150; ++i) rtf += "Rad " + QByteArray::number(i) + " med lite text\\par ";
  t.Load(rtf + "}");
  const int pages = t.PageCount();
  ASSERT_GE(pages, 3);

  // One page into a painter of the caller's.
  QImage page(794, 1123, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter p(&page);
    EXPECT_TRUE(t.Draw_Page(p, 2));
    EXPECT_FALSE(t.Draw_Page(p, pages + 1));
  }
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);
  // The margins stay white.
  for (int y = 0; y < 50; ++y) EXPECT_EQ(page.pixel(300, y), qRgb(255, 255, 255));

  // A page range in copies as a document of its own.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.File("sivut.pdf"));
  ASSERT_TRUE(t.PrintPages(printer, "Lumora teksti", 2, 3, 2));
  QFile pdf(folder.File("sivut.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 4);
  EXPECT_FALSE(t.PrintPages(printer, "x", 4, 2, 1));
}

TEST(TextControl, WindowShowsTheSampleTextWithFieldsAndPictureAndPrintsIt) {
  test_support::TempFolder folder;
  // The sample is made the way the course builder makes texts: in a document, then written.
  QTextDocument source;
  QTextCursor c(&source);
  QTextCharFormat plain;
  plain.setFontPointSize(14);
  c.insertText(QString::fromUtf8("Min katt heter "), plain);
  QTextCharFormat field = plain;
  field.setProperty(Field_Id, 1);
  field.setProperty(Field_Data, "A1");
  field.setForeground(QColor(0, 0, 255));
  c.insertText(QString::fromUtf8("\u00A0Misse\u00A0"), field);
  c.insertText(QString::fromUtf8(". Hon är svart."), plain);
  c.insertBlock();
  QTextImageFormat picture;
  const QByteArray png = Png(60, 40);
  picture.setName("p");
  picture.setProperty(Object_Id, 1);
  picture.setProperty(Object_Name, "Katt");
  picture.setProperty(Object_Type, 2);
  picture.setProperty(Picture_Bytes, png);
  picture.setProperty(Picture_Format, QString("png"));
  picture.setWidth(60);
  picture.setHeight(40);
  c.insertText(QString(QChar::ObjectReplacementCharacter), picture);
  const QByteArray rtf = Write_Rtf(source);

  QWidget window;
  window.resize(500, 300);
  TextControl t(&window);
  t.setGeometry(0, 0, 500, 300);
  t.SetPageWidth(7500);
  t.Load(rtf);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(t.FieldData(t.FieldNext(0, 0)), "A1");
  t.SetObjectCurrent(t.ObjectNext(0, 0));
  EXPECT_EQ(t.ObjectName(), "Katt");
  const QRect r = t.ObjectRect(t.ObjectCurrent());
  EXPECT_EQ(r.size(), QSize(60, 40));
  const QImage shot = t.grab().toImage();
  EXPECT_EQ(shot.pixelColor(r.center()), QColor(Qt::blue));
  t.SetZoomFactor(200);
  EXPECT_EQ(t.grab().toImage().pixelColor(t.ObjectRect(t.ObjectCurrent()).center()), QColor(Qt::blue));
  t.SetZoomFactor(100);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.File("sample.pdf"));
  ASSERT_TRUE(t.PrintPages(printer, "Lumora teksti", 1, t.PageCount(), 1));
  QFile pdf(folder.File("sample.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.contains("/Subtype /Image"));  // the picture reached the page

  // The rich-text box's limit on typing.
  t.SetMaxLength(t.TextLength());
  t.SetSelStart(0);
  QTest::keyClick(&t, Qt::Key_Q);
  EXPECT_EQ(t.Text().left(3), "Min");
}

namespace {

TEST(TextControlFixes, CtrlLetterReachesTheKeyPressAsItsControlCode) {
  struct Case { Qt::KeyboardModifiers mods; int key; int ascii; };
  for (const Case c : {Case{Qt::ControlModifier, Qt::Key_S, 19}, {Qt::ControlModifier, Qt::Key_O, 15},
                       {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C, 3}, {Qt::NoModifier, Qt::Key_S, 's'}}) {
    platform::TextControl t;
    t.SetText(QStringLiteral("ab"));
    int seen = 0;
    QObject::connect(&t, &platform::TextControl::KeyPress, [&](int& a) { seen = a; });
    QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.key == Qt::Key_S && c.mods == Qt::NoModifier ? "s" : "");
    QCoreApplication::sendEvent(&t, &press);
    EXPECT_EQ(seen, c.ascii) << c.key;
    EXPECT_EQ(platform::Vb_Key_Ascii(&press), c.ascii) << c.key;
    if (c.ascii < 32) {
      EXPECT_EQ(t.Text(), "ab");  // a control code is no text
    }
  }
}

TEST(TextControlFixes, FontSizeGivenToAnEmptyTextHolds) {
  platform::TextControl t;
  t.SetFormatSelection(false);
  t.SetFontSize(30);
  t.SetFormatSelection(true);
  t.SetText(QStringLiteral("Hej"));
  t.SetSelStart(0);
  t.SetSelLength(1);
  EXPECT_EQ(t.FontSize(), 30);
}

TEST(TextControlFixes, HiddenControlLaysOutAtItsPresentWidth) {
  platform::TextControl t;
  t.SetText(QString(QStringLiteral("ord ")).repeated(200));
  t.resize(800, 200);
  t.show();
  const long wide = t.TextHeight();
  t.hide();
  t.resize(200, 200);
  EXPECT_GT(t.TextHeight(), wide * 2);
}

}  // namespace

namespace {

TEST(TextControlFixes, FieldIdsComeBackFromTheFormattedText) {
  platform::TextControl t;
  t.Load("{\\rtf1\\ansi A {\\field{\\*\\fldinst{#7}\\lumid7 }{\\fldrslt x}} B {\\field{\\*\\fldinst{#3}\\lumid3 }{\\fldrslt y}}"
         " {\\field{\\*\\fldinst{#0}}{\\fldrslt z}}}",
         5);
  EXPECT_EQ(t.FieldNext(0, 0), 7);
  EXPECT_EQ(t.FieldNext(7, 0), 3);
  const int third = t.FieldNext(3, 0);
  EXPECT_NE(third, 0);
  EXPECT_NE(third, 7);
  EXPECT_NE(third, 3);
  EXPECT_EQ(t.FieldData(3), "#3");
  platform::TextControl back;
  back.Load(t.Save(5), 5);
  EXPECT_EQ(back.FieldNext(0, 0), 7);
  EXPECT_EQ(back.FieldNext(7, 0), 3);
}

}  // namespace

TEST(TextControl, TheWholeBoxTakesItsBackColour) {
  TextControl box;
  box.resize(120, 40);
  box.SetText(QStringLiteral("Hej"));
  EXPECT_EQ(box.BackColor(), 0xFFFFFF);
  box.SetBackColor(0x8000);
  // The corner far from the text shows the box's colour.
  EXPECT_EQ(box.grab().toImage().pixelColor(110, 35), QColor(0, 128, 0));
  box.SetBackColor(0xFFFFFF);
  EXPECT_EQ(box.grab().toImage().pixelColor(110, 35), QColor(Qt::white));
}

// The marks of a judgement are shown but are not the learner's: the learner's
// text leaves them out, the length limit does not count them, and letters typed
// next to them are the learner's own, in the box's typed colour.
TEST(TextControl, MarksOfAJudgementAreShownButNotTheLearners) {
  TextControl box;
  box.SetText(QStringLiteral("gr_n* "));
  for (const auto& [at, standsFor] : {std::pair{2, " "}, {4, ""}, {5, ""}}) {
    box.SetSelStart(at);
    box.SetSelLength(1);
    box.SetSelMark(true, QString::fromLatin1(standsFor));
  }
  box.SetSelLength(0);
  EXPECT_EQ(box.Text(), "gr_n* ");
  EXPECT_EQ(box.Learner_Text(), "gr n");
  EXPECT_EQ(box.Learner_Length(), 4);
  box.SetMaxLength(5);
  box.SetTypedColor(0xFF0000);
  box.show();
  box.setFocus();
  box.SetSelStart(box.TextLength());
  QTest::keyClicks(&box, "tx");  // the limit counts the learner's letters: one more goes in
  EXPECT_EQ(box.Text(), "gr_n* t");
  EXPECT_EQ(box.Learner_Text(), "gr nt");
  EXPECT_EQ(box.ForeColor(), 0xFF0000) << "typed in the typed colour";
  box.SetSelStart(2);  // a letter typed over the "_" is the learner's
  box.SetSelLength(1);
  QKeyEvent o(QEvent::KeyPress, 0xD6, Qt::NoModifier, QStringLiteral("ö"));
  QCoreApplication::sendEvent(&box, &o);
  EXPECT_EQ(box.Learner_Text(), "grönt");
  box.SetText(QStringLiteral("*"));
  EXPECT_EQ(box.Learner_Text(), "*") << "a new text has no marks";
}

// Cut, copy and paste as in any text box; a paste is typed letter by letter
// through the key filter of the screen.
TEST(TextControl, CutCopyAndPasteGoThroughTheKeyFilter) {
  TextControl box;
  box.show();
  box.setFocus();
  QObject::connect(&box, &TextControl::KeyPress, [](int& k) {
    if (k == 'x') k = 0;  // the screen's filter drops x
  });
  QGuiApplication::clipboard()->setText(QStringLiteral("axb\nc"));
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), "ab c");
  box.SetSelStart(0);
  box.SetSelLength(2);
  QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), " c");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "ab");
  box.SetSelStart(2);
  QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box.Text(), " cab");
  box.SetEditMode(2);  // a locked box takes no paste
  QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.Text(), " cab");
}
