/*
 * Checks the RTF reader and writer by turning short RTF strings into a QTextDocument and asking
 * the document for its text and formats. Plain gives the text, Format_At the format of one
 * character, and Describe flattens a document into a string so that two can be compared. Expected
 * positions count characters from zero, with a paragraph end or an embedded object taking one
 * place, so the tests settle the text before they index formats by position.
 */
#include "platform/rtf.h"
#include "support/picture_file.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace platform;

namespace {

// Selects the whole document and returns it as one string. Qt gives a paragraph end as U+2029,
// which becomes "|" here, while a line break inside a paragraph stays U+2028. The const_cast is
// there because QTextCursor takes a non-const document; the cursor just selects and changes
// nothing.
QString Plain(const QTextDocument& doc) {
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  QString s = c.selectedText();
  s.replace(QChar::ParagraphSeparator, QChar('|'));
  return s;
}

QTextCharFormat Format_At(const QTextDocument& doc, int pos) {
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  // A cursor reports the format of the character before it, so the cursor must stand one past the
  // wanted character. For pos 0 it stands at 1 and reports the first character.
  c.setPosition(pos + 1);
  return c.charFormat();
}

QByteArray Png_Bytes(int w, int h, QColor colour) { return test_support::Solid_Picture_File(w, h, colour, "PNG"); }

// Everything a formatted character can carry, for comparing two documents.
QString Describe(const QTextDocument& doc) {
  QString out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    out += QStringLiteral("[a%1 l%2 r%3 f%4]").arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
               .arg(bf.leftMargin()).arg(bf.rightMargin()).arg(bf.textIndent());
    // A fragment is a run of characters with one format, so a format change in the middle of a
    // word shows up as a separate entry.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat c = f.charFormat();
      // Each arg call fills the lowest place marker left, so the order of the calls must follow
      // the numbers. The fragment's text goes in last, so a percent sign in it can't be taken for
      // a marker by a later call. Colours that aren't set print "-", which keeps them apart from
      // an explicit black.
      out += QStringLiteral("<%1 %2 b%3 i%4 u%5/%6 fg%7 bg%8 F%9:%10:%11:%12:%13 O%14:%15:%16:%17 P%18 %19x%20>%21")
                 .arg(c.fontFamilies().toStringList().join(','))
                 .arg(c.fontPointSize())
                 .arg(c.fontWeight() >= QFont::DemiBold)
                 .arg(c.fontItalic())
                 .arg(int(c.underlineStyle()))
                 .arg(c.boolProperty(Underline_Style_2))
                 .arg(c.hasProperty(QTextFormat::ForegroundBrush) ? c.foreground().color().name() : QString("-"))
                 .arg(c.hasProperty(QTextFormat::BackgroundBrush) ? c.background().color().name() : QString("-"))
                 .arg(c.intProperty(Field_Id) ? 1 : 0)  // ids are given anew on reading
                 .arg(c.intProperty(Field_Kind))
                 .arg(c.intProperty(Field_Group))
                 .arg(c.stringProperty(Field_Data))
                 .arg(c.stringProperty(Field_Link))
                 .arg(c.stringProperty(Object_Name))
                 .arg(c.intProperty(Object_Type))
                 .arg(c.intProperty(Object_Kind))
                 .arg(c.stringProperty(Object_Data))
                 .arg(QString::fromLatin1(c.property(Picture_Bytes).toByteArray().toHex().left(16)))
                 .arg(c.isImageFormat() ? c.toImageFormat().width() : 0)
                 .arg(c.isImageFormat() ? c.toImageFormat().height() : 0)
                 .arg(f.text());
    }
  }
  return out;
}

}  // namespace

TEST(Rtf, ReadsTheControlWordsOfTheDialect) {
  struct Case {
    const char* rtf;
    const char* text;  // "|" for a paragraph end
  };
  const Case cases[] = {
      {R"({\rtf1\ansi hello})", "hello"},
      {R"({\rtf1 a\par b\line c\tab d})", "a|b\u2028c\td"},
      {R"({\rtf1 \'e4\'f6 \u8364? \uc0\u8364 x})", "äö € €x"},
      {R"({\rtf1 \\ \{ \} a\~b})", "\\ { } a\u00A0b"},
      {R"({\rtf1 a{\b b{\i c}}d})", "abcd"},
      {R"({\rtf1 a\unknownword7 b{\*\mystery hidden}c})", "abc"},
      {R"({\rtf1 {\stylesheet{\s0 Normal;}}text{\info{\title x}}})", "text"},
      {R"({\rtf1 broken {\b group)", "broken group"},
      {R"({\rtf1 stray}}} closing)", "stray"},
      {R"({\rtf1 a{\b b}} c})", "ab"},
      {R"({\rtf1 \u-3912?})", "\uF0B8"},
      {"plain \xe4 text\r\nline", "plain ä text|line"},
  };
  for (const auto& c : cases) {
    QTextDocument doc;
    Read_Rtf(QByteArray(c.rtf), doc);
    EXPECT_EQ(Plain(doc), QString::fromUtf8(c.text)) << c.rtf;
  }
}

// Covers the units and the scope of formats. Indents are twips at 15 to a pixel, so \li300 gives
// 20, \ri150 gives 10 and \fi-75 gives -5. Font sizes are half points, so \fs36 gives 18. The
// empty first entry of the colour table is index 0, which makes red 1 and blue 2.
TEST(Rtf, CharacterAndParagraphFormats) {
  QTextDocument doc;
  Read_Rtf(R"({\rtf1\ansi\ansicpg1252\deff1{\fonttbl{\f0\fnil Times;}{\f1\fswiss Arial;}})"
           R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
           R"(\pard\qc\li300\ri150\fi-75 a{\b\i\ul\cf1\cb2\fs36\f0 b}\uldb c\ulnone d\plain e\par)"
           R"(\pard\qr f\highlight1 g})", doc);
  ASSERT_EQ(Plain(doc), "abcde|fg");
  const QTextCharFormat a = Format_At(doc, 0), b = Format_At(doc, 1), c = Format_At(doc, 2);
  EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{"Arial"});  // \deff
  // No \fs applies to this character, so the reader's default size of 12 points shows.
  EXPECT_EQ(a.fontPointSize(), 12);
  EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{"Times"});
  EXPECT_TRUE(b.fontWeight() >= QFont::Bold && b.fontItalic());
  EXPECT_EQ(b.underlineStyle(), QTextCharFormat::SingleUnderline);
  EXPECT_EQ(b.foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(b.background().color(), QColor(0, 0, 255));
  EXPECT_EQ(b.fontPointSize(), 18);
  EXPECT_TRUE(c.boolProperty(Underline_Style_2));
  EXPECT_FALSE(c.fontWeight() >= QFont::Bold);  // the group ended
  EXPECT_EQ(Format_At(doc, 3).underlineStyle(), QTextCharFormat::NoUnderline);
  EXPECT_FALSE(Format_At(doc, 4).hasProperty(QTextFormat::ForegroundBrush));
  const QTextBlockFormat p1 = doc.begin().blockFormat(), p2 = doc.begin().next().blockFormat();
  EXPECT_EQ(p1.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(p1.leftMargin(), 20);
  EXPECT_EQ(p1.rightMargin(), 10);
  EXPECT_EQ(p1.textIndent(), -5);
  EXPECT_EQ(p2.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // The second \pard clears the indents of the first paragraph; without that reset the 20 would
  // carry over.
  EXPECT_EQ(p2.leftMargin(), 0);
  // The paragraph end holds position 5, so "f" is 6 and "g" is 7. The number after \highlight
  // looks up the same colour table as \cf and \cb.
  EXPECT_EQ(Format_At(doc, 7).background().color(), QColor(255, 0, 0));
}

TEST(Rtf, FieldsAndObjects) {
  const QByteArray png = Png_Bytes(4, 3, Qt::green);
  const QByteArray rtf = "{\\rtf1 x{\\field{\\*\\fldinst{A#1;2}\\lumkind2\\lumgroup1024{\\*\\lumlink go}}"
                         "{\\fldrslt gap}}y{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt }}"
                         "{\\object\\objw300\\objh150\\lumtype1\\lumkind5{\\*\\objname Kuva7}{\\*\\objdata 0102}"
                         "{\\result{\\pict\\pngblip\\picwgoal600\\pichgoal450 " + png.toHex() + "}}}"
                         "{\\pict\\jpegblip 00ff}z}";
  QTextDocument doc;
  Read_Rtf(rtf, doc);
  // Later positions rest on this text: "gap" is 1 to 3, "y" is 4, the object is 5 and the bare
  // picture is 6. The second field has an empty result and so takes no position.
  ASSERT_EQ(Plain(doc), QString("xgapy\uFFFC\uFFFCz"));
  const QTextCharFormat g = Format_At(doc, 1);
  EXPECT_EQ(g.intProperty(Field_Id), 1);
  // The last letter of "gap" carries the same id as the first, which is what marks the characters
  // as one field.
  EXPECT_EQ(Format_At(doc, 3).intProperty(Field_Id), 1);
  EXPECT_EQ(g.stringProperty(Field_Data), "A#1;2");
  EXPECT_EQ(g.intProperty(Field_Kind), 2);
  EXPECT_EQ(g.intProperty(Field_Group), 1024);
  EXPECT_EQ(g.stringProperty(Field_Link), "go");
  EXPECT_FALSE(Format_At(doc, 4).hasProperty(Field_Id));  // the empty field shows nothing
  const QTextImageFormat o = Format_At(doc, 5).toImageFormat();
  ASSERT_TRUE(o.isValid());
  EXPECT_EQ(o.stringProperty(Object_Name), "Kuva7");
  EXPECT_EQ(o.intProperty(Object_Type), 1);
  EXPECT_EQ(o.intProperty(Object_Kind), 5);
  // The picture asks for 600 by 450 twips, which is 40 by 30 pixels; the object's own 300 by 150
  // would have given 20 by 10.
  EXPECT_EQ(o.width(), 40);  // the picture's goal size, not the object's
  EXPECT_EQ(o.height(), 30);
  EXPECT_EQ(o.property(Picture_Bytes).toByteArray(), png);
  // The decoded image is kept as a document resource under the format's name, apart from the raw
  // file bytes in Picture_Bytes.
  EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, QUrl(o.name())).value<QImage>().isNull());
  // A broken picture still stands as an object, without an image.
  const QTextImageFormat broken = Format_At(doc, 6).toImageFormat();
  EXPECT_TRUE(broken.hasProperty(Object_Id));
  EXPECT_TRUE(doc.resource(QTextDocument::ImageResource, QUrl(broken.name())).value<QImage>().isNull());
}

// Reads a document that mixes the features, writes it, reads the result and compares the two
// documents. Comparing with the first input would not do, since the same document can be spelled
// in RTF in many ways.
TEST(Rtf, WhatTheWriterWroteReadsBackTheSame) {
  const QByteArray png = Png_Bytes(5, 5, Qt::red);
  QTextDocument doc;
  Read_Rtf("{\\rtf1\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl;\\red0\\green128\\blue0;}"
           "\\pard\\qj\\li720 Hej {\\b\\cf1 p\\'e5} dig{\\i\\f1\\fs20 \\{x\\}\\\\}\\tab t\\par"
           "\\pard\\qc {\\field{\\*\\fldinst{k\\'e4y}\\lumkind1{\\*\\lumlink L}}{\\fldrslt\\ul \\~\\~gap\\~}} "
           "\\u1046? \\uldb dd\\line next\\par"
           "{\\object\\lumtype2\\lumkind0{\\*\\objname Talo}{\\*\\lumdata d}{\\result{\\pict\\pngblip\\picwgoal150\\pichgoal150 " +
               png.toHex() + "}}}\\cb1 end}",
           doc);
  const QByteArray written = Write_Rtf(doc);
  QTextDocument again;
  Read_Rtf(written, again);
  EXPECT_EQ(Describe(again).toStdString(), Describe(doc).toStdString()) << written.constData();
  // A second write must give the same bytes as the first, so saving a document repeatedly doesn't
  // make it drift.
  EXPECT_EQ(Write_Rtf(again).toStdString(), written.toStdString());
}

TEST(Rtf, EscapeForTemplates) {
  EXPECT_EQ(Rtf_Escape(QString::fromUtf8("a\\b{c}ä€\u0416\r\nx")), QByteArray("a\\\\b\\{c\\}\\'e4\\'80\\u1046?\\par x"));
  QTextDocument doc;
  Read_Rtf("{\\rtf1 " + Rtf_Escape(QString::fromUtf8("{<VIHJE>}\\ä")) + "}", doc);
  EXPECT_EQ(Plain(doc), QString::fromUtf8("{<VIHJE>}\\ä"));
}

namespace {

// Braces inside a picture don't start a new one: the kind, size and hex data from inner groups all
// add to the picture around them, which yields one object character.
TEST(Rtf, GroupsNestedInAPictureAddToIt) {
  const QByteArray png = Png_Bytes(4, 3, Qt::green).toHex();
  struct Case { const char* what; QByteArray rtf; QString text; bool image; };
  const Case cases[] = {
      {"data split over groups",
       "{\\rtf1 a{\\pict{\\pngblip}{\\picwgoal60}{" + png.left(20) + "}" + png.mid(20) + "}b}", "a\uFFFCb", true},
      {"hex in a bare nested group", "{\\rtf1{\\pict{ffd8}}}", "\uFFFC", false},
      {"a picture word in a nested group", "{\\rtf1{\\pict{\\jpegblip}}}", "\uFFFC", false},
      {"a group under a group under a picture", "{\\rtf1 x{\\pict\\pngblip{{{" + png + "}}}}y}", "x\uFFFCy", true},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    Read_Rtf(c.rtf, doc);
    EXPECT_EQ(Plain(doc), c.text) << c.what;
    // Plain swaps one character for one, so an index in its string is also a position in the
    // document.
    const int at = static_cast<int>(Plain(doc).indexOf(QChar(0xFFFC)));
    const QTextImageFormat f = Format_At(doc, at).toImageFormat();
    EXPECT_EQ(!doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>().isNull(), c.image) << c.what;
  }
}

}  // namespace
