// The shared general routines.
#include "core/general_routines.h"
#include "core/text_files.h"
#include "platform/ansi.h"
#include "platform/vb.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>


#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <limits>

using platform::VbArray;
using platform::VbError;

namespace {


// Copies the items into a plain list so they compare with a literal one. The array's bounds get
// lost here, so a test that cares about them has to check LBound or UBound itself.
QStringList Items(const VbArray<QString>& a) { return QStringList(a.Items().begin(), a.Items().end()); }

}  // namespace

TEST(ExerciseTypes, NumbersByName) {
  // Fills the shared table that both the bounds and the lookups below read, so it has to run
  // first.
  Init_Exercise_Types();
  EXPECT_EQ(Exercise_Type_Codes.LBound(), 1);
  EXPECT_EQ(Exercise_Type_Codes.UBound(), 18);
  struct Case { const char* name; int number; };
  // Names in small, capital and mixed letters are all found, Ä and Ö included. A space before or
  // after the name is not trimmed away: " Aukko" gives -1 although "aukko" gives 6. Since the
  // table starts at 1, -1 can't be mistaken for a number.
  const Case cases[] = {{"aukko", 6},  {"Osuma", 1},      {"SÄÄNTÖ", 10},          {"kumman kuulet", 14},
                        {"L/K YMMÄRTÄMINEN", 18},          {" Aukko", -1},          {"Aukko ", -1},
                        {"", -1},      {"Tuntematon", -1}};
  for (const Case& c : cases) EXPECT_EQ(Exercise_Type_Number(QString::fromUtf8(c.name)), c.number) << c.name;
}

TEST(SplitText, PiecesAtTheSeparator) {
  struct Case { QString text, separator; QStringList pieces; };
  // A separator at the end adds an empty last piece, so "yksi;kaksi;" makes three. Text of nothing
  // but spaces counts as empty and gives one empty piece, yet " ilman " keeps its spaces. The
  // separator is matched whole and by letter case: a lone line feed doesn't split at "\r\n", and
  // "aXbxc" splits at X but not at x.
  const Case cases[] = {
      {QStringLiteral("yksi;kaksi;"), QStringLiteral(";"), {QStringLiteral("yksi"), QStringLiteral("kaksi"), QString()}},
      {QStringLiteral("   "), QStringLiteral(";"), {QString()}},
      {QString(), QStringLiteral(";"), {QString()}},
      {QStringLiteral(" ilman "), QStringLiteral(";"), {QStringLiteral(" ilman ")}},
      {QStringLiteral("a\r\nb\nc\r\n"), QStringLiteral("\r\n"), {QStringLiteral("a"), QStringLiteral("b\nc"), QString()}},
      {QStringLiteral("aXbxc"), QStringLiteral("X"), {QStringLiteral("a"), QStringLiteral("bxc")}},
  };
  for (const Case& c : cases) {
    VbArray<QString> pieces;
    Split_Text(c.text, pieces, c.separator);
    EXPECT_EQ(pieces.LBound(), 0);
    EXPECT_EQ(Items(pieces), c.pieces) << c.text.toStdString();
  }
}

// Ten thousand separators make 10001 pieces, numbered 0 to 10000, which just fits. One separator
// more would need index 10001, and that raises the Subscript error instead of dropping the rest.
TEST(SplitText, AtMostTenThousandAndOnePieces) {
  VbArray<QString> pieces;
  Split_Text(QString(10000, u';'), pieces, QStringLiteral(";"));
  EXPECT_EQ(pieces.UBound(), 10000);
  try {
    Split_Text(QString(10001, u';'), pieces, QStringLiteral(";"));
    // Reached only if the call returns normally; without it a split that raised nothing would
    // pass.
    FAIL() << "no error";
  } catch (const VbError& e) {
    EXPECT_EQ(e.code(), VbError::Subscript);
  }
}

TEST(PathExists, FilesAndFolders) {
  test_support::TempFolder dir;
  dir.Write(QStringLiteral("Kansio/Tiedosto.txt"), "x");
  dir.Write(QStringLiteral("Kansio/.piilo"), "x");

  struct Case { QString path; std::int32_t mode; bool exists; QString after; };
  const QString base = dir.Path();
  // Mode 1 looks for a file and mode 2 for a folder, while mode 0 finds a folder written with a
  // closing backslash. The path is also rewritten, found or not: trimmed, with forward slashes,
  // and in mode 2 with a slash at its end. It keeps the caller's letter case even when the disk
  // has another. A hidden file counts as missing in mode 1, and a blank path becomes empty,
  // without a slash even in mode 2.
  const Case cases[] = {
      {QStringLiteral("  ") + base + QStringLiteral("Kansio/Tiedosto.txt "), 1, true, base + QStringLiteral("Kansio/Tiedosto.txt")},
      {base + QStringLiteral("kansio\\tiedosto.TXT"), 1, true, base + QStringLiteral("kansio/tiedosto.TXT")},
      {base + QStringLiteral("Kansio/.piilo"), 1, false, base + QStringLiteral("Kansio/.piilo")},
      {base + QStringLiteral("Kansio"), 1, false, base + QStringLiteral("Kansio")},
      {base + QStringLiteral("Kansio/Tiedosto.txt/"), 1, false, base + QStringLiteral("Kansio/Tiedosto.txt/")},
      {base + QStringLiteral("Kansio/puuttuu.txt"), 1, false, base + QStringLiteral("Kansio/puuttuu.txt")},
      {base + QStringLiteral("Kansio"), 2, true, base + QStringLiteral("Kansio/")},
      {base + QStringLiteral("KANSIO\\"), 0, true, base + QStringLiteral("KANSIO/")},
      {base + QStringLiteral("Kansio/Tiedosto.txt"), 2, false, base + QStringLiteral("Kansio/Tiedosto.txt/")},
      {QStringLiteral("D:\\Kurssi"), 2, false, QStringLiteral("D:/Kurssi/")},
      {QStringLiteral("   "), 1, false, QString()},
      {QStringLiteral("   "), 2, false, QString()},
  };
  for (const Case& c : cases) {
    // The call changes its argument, so each case works on a copy that can be compared with the
    // expected path afterwards.
    QString path = c.path;
    EXPECT_EQ(Path_Exists(path, c.mode), c.exists) << c.path.toStdString() << " mode " << c.mode;
    EXPECT_EQ(path, c.after) << c.path.toStdString();
  }
}

TEST(StripLeadingArticle, LongestListedGroupGoes) {
  // Every listed group has a line break on both sides, the first and last included, so a group can
  // be matched as a whole.
  Excluded_Words = QStringLiteral("\r\nen\r\nett\r\nett par\r\natt\r\n");
  struct Case { QString phrase; std::int16_t length; QString result; };
  // The phrase is trimmed, loses the longest listed group it starts with, and is then cut to the
  // length. "ett par skor" loses "ett par" and not just "ett", which leaves "skor". "enhet" stays,
  // since "en" is not a whole word there, and so does "ett", which has nothing after it. With
  // length 4, "en stor hund" becomes "stor hund" and then "stor".
  const Case cases[] = {
      {QStringLiteral("  ett par skor "), 50, QStringLiteral("skor")},
      {QStringLiteral("Ett äpple"), 50, QStringLiteral("äpple")},
      {QStringLiteral("att springa fort"), 50, QStringLiteral("springa fort")},
      {QStringLiteral("enhet"), 50, QStringLiteral("enhet")},
      {QStringLiteral("ett"), 50, QStringLiteral("ett")},
      {QStringLiteral("par skor"), 50, QStringLiteral("par skor")},
      {QStringLiteral("en stor hund"), 4, QStringLiteral("stor")},
      {QStringLiteral("en hund"), 0, QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(Strip_Leading_Article(c.phrase, c.length), c.result) << c.phrase.toStdString();
  EXPECT_THROW(Strip_Leading_Article(QStringLiteral("en hund"), -1), VbError);

  // With an empty list no word goes, but trimming and cutting still apply: the first six
  // characters of "en stor hund" are "en sto".
  Excluded_Words.clear();
  EXPECT_EQ(Strip_Leading_Article(QStringLiteral("  en stor hund "), 6), QStringLiteral("en sto"));
}

TEST(CharacterClasses, AccentedCapitalsAndApostrophes) {
  // These are ANSI codes, turned into characters by Ansi_Char. The codes outside the set are
  // mostly close neighbours of those inside: 191 lies just below 192, 198 and 199 between 197 and
  // 200, and 222 just above 221. The plain capital 65 and the small letters 224 and 228 don't
  // count either.
  const int inSet[] = {192, 195, 197, 200, 207, 209, 214, 217, 221};
  const int outOfSet[] = {65, 191, 198, 199, 208, 215, 216, 222, 224, 228};
  for (int c : inSet) EXPECT_TRUE(Is_Accented_Capital(QString(platform::Ansi_Char(c)))) << c;
  for (int c : outOfSet) EXPECT_FALSE(Is_Accented_Capital(QString(platform::Ansi_Char(c)))) << c;
  EXPECT_FALSE(Is_Accented_Capital(QString()));
  // The text must be exactly one character; two accented capitals fail just as the empty text
  // does.
  EXPECT_FALSE(Is_Accented_Capital(QStringLiteral("ÄÄ")));

  // Four look-alikes become the straight apostrophe, while the double quotes stay. The source text
  // must come out unchanged, unlike with Strip_End_Mark, which edits its argument.
  const QString text = QStringLiteral("it´s `a’ ‘b' ”c”");
  EXPECT_EQ(Normalise_Apostrophes(text), QStringLiteral("it's 'a' 'b' ”c”"));
  EXPECT_EQ(text, QStringLiteral("it´s `a’ ‘b' ”c”"));
}

TEST(FormatCode, FlagInBinaryDigits) {
  struct Case { int code, flag; const char* result; };
  // The code becomes its character, 99 giving c and 114 giving r, and the flag follows as three
  // binary digits: 5 is 101 and 2 is 010. A flag outside 0 to 7, such as 8 or -1, adds no digits
  // at all.
  const Case cases[] = {{99, 5, "#c101"}, {99, 0, "#c000"}, {99, 7, "#c111"}, {99, 2, "#c010"},
                        {99, 8, "#c"},    {99, -1, "#c"},   {114, 4, "#r100"}};
  for (const Case& c : cases) EXPECT_EQ(Format_Code(c.code, c.flag), QString::fromUtf8(c.result)) << c.code << "/" << c.flag;
}

TEST(FitFontSize, LargestSizeThatFits) {
  test_support::FixedTextMeasure measure;  // width 0.5 x size per character, height 1.25 x size
  const QString ten = QStringLiteral("kymmenen m");
  struct Case { std::int32_t width, height; std::int16_t smallest, largest, border; float size; };
  // A width or height of 0 sets no limit. Ten characters are 5 x size wide, so at width 96 size 19
  // still fits with 95, but a border of 1 leaves 94 and brings it down to 18. When both limits are
  // given the tighter one decides. The largest size is itself not reached, 10..12 giving 11,
  // unless it equals the smallest, as 20..20 gives 20.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 47},      // nothing is ever too big
      {100, 0, 0, 0, 0, 19},    // 20 points make exactly 100: too big
      {96, 0, 0, 0, 0, 19},
      {96, 0, 0, 0, 1, 18},     // the border takes two more
      {0, 20, 0, 0, 0, 15},     // 16 points are 20 high
      {100, 20, 0, 0, 0, 15},
      {1, 0, 0, 0, 0, 8},       // not even the smallest fits
      {0, 0, 10, 12, 0, 11},
      {0, 0, 20, 20, 0, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Fit_Font_Size(ten, QStringLiteral("Arial"), c.width, c.height, c.smallest, c.largest, c.border, 0, false),
              c.size)
        << c.width << "x" << c.height << " " << c.smallest << ".." << c.largest << " border " << c.border;
  EXPECT_EQ(fonttilabel.Caption, ten);
  EXPECT_EQ(fonttilabel.Font_Name, QStringLiteral("Arial"));
}

TEST(WordAtLabelPoint, WordUnderThePointOnEitherLine) {
  test_support::FixedTextMeasure measure;  // 10 points: 5 per character, 13 high
  Measuring_Label label;
  label.Font_Size = 10;
  label.Caption = QStringLiteral(" Den lilla katten sover gott. ");
  // The outer spaces of the caption don't count, so "Den" ends at 15 and "lilla" at 45, both ends
  // included. On the second line "katten" ends at 30 and "sover" at 60.
  label.Width = 60;   // "Den lilla" on the first line, "katten sover gott." on the second
  label.Height = 26;
  // Switched off first so that the check after the loop can see the routine switch it on.
  label.Auto_Size = false;
  struct Case { std::int32_t x, y; const char* word; };
  // A point past the end of the first line, as at 46,5, gives the first word of the second line.
  // Past the end of the second line there is no word. The full stop is left out of "gott".
  const Case cases[] = {
      {10, 5, "Den"},   {15, 5, "Den"},    {16, 5, "lilla"},  {45, 13, "lilla"}, {46, 5, "katten"},
      {10, 20, "katten"}, {31, 20, "sover"}, {70, 20, "gott"}, {100, 20, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Word_At_Label_Point(c.x, c.y, label), QString::fromUtf8(c.word)) << c.x << "," << c.y;
  EXPECT_TRUE(label.Auto_Size);
  EXPECT_EQ(lblAPU.Font_Size, 10);

  // A caption that fits on one line has no second line, whatever y is.
  label.Caption = QStringLiteral("Hej du");
  // Six characters are 30 wide and fit in 60. At x 26 the point is past "Hej", which ends at 15,
  // and y 40 lies even below the label.
  EXPECT_EQ(Word_At_Label_Point(26, 40, label), QStringLiteral("du"));
  label.Caption = QStringLiteral("Ensam!");
  // A caption without a space between words gives nothing, though the point is on its only word.
  EXPECT_EQ(Word_At_Label_Point(1, 1, label), QString());
}

TEST(StripEndMark, OneMarkFromTheEnd) {
  struct Case { const char* in; const char* out; };
  // Only the last character is looked at, so "hej!!" keeps one mark. A semicolon is no end mark,
  // and empty text stays empty.
  const Case cases[] = {{"hej!", "hej"}, {"va?", "va"}, {"ja.", "ja"}, {"nej,", "nej"},
                        {"hej!!", "hej!"}, {"hej;", "hej;"}, {"", ""}, {"!", ""}};
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.in);
    EXPECT_EQ(Strip_End_Mark(text), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(MousePointer, HourglassAndBackWithoutStacking) {
  Set_Screen_Mouse_Pointer(11);
  // Stops the test here when no cursor is set, since the next line reads through the pointer.
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Set_Mouse_Pointer(11);
  Set_Mouse_Pointer(3);
  // Qt stacks its override cursors. Three have been asked for by now, and a single 0 below must
  // clear them, so each call has to replace the former cursor and not pile up on it.
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
  Set_Screen_Mouse_Pointer(0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // A second 0 finds no cursor left to remove and must do no harm.
  Set_Screen_Mouse_Pointer(0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(KeyIsToggled, CapsLockFollowsTheKeyEvents) {
  QWidget target;  // keys go to widgets
  // Sends the press and the release directly to the widget. sendEvent returns after delivery, so
  // the key state can be checked straight after each call.
  auto press = [&](int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&target, &up);
  };
  // The remembered state may come from earlier key events; a small letter typed without Shift
  // settles it as off.
  press(Qt::Key_A, QStringLiteral("a"));
  EXPECT_FALSE(Key_Is_Toggled(20));
  press(Qt::Key_CapsLock, QString());
  EXPECT_TRUE(Key_Is_Toggled(20));
  // 144 is Num Lock in the Windows key codes and 20 is Caps Lock; toggling one must not show up in
  // the other.
  EXPECT_FALSE(Key_Is_Toggled(144));
  press(Qt::Key_CapsLock, QString());
  EXPECT_FALSE(Key_Is_Toggled(20));
  // Typed letters settle the state whatever happened before.
  press(Qt::Key_Adiaeresis, QStringLiteral("Ä"));
  EXPECT_TRUE(Key_Is_Toggled(20));
  // Shift turns the reading round: a capital with Shift means Caps Lock is off, and a small letter
  // with Shift means it is on.
  press(Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
  EXPECT_FALSE(Key_Is_Toggled(20));
  press(Qt::Key_B, QStringLiteral("b"), Qt::ShiftModifier);
  EXPECT_TRUE(Key_Is_Toggled(20));
  // A digit and a control character have no letter case to judge by, so the state stays as it was.
  press(Qt::Key_1, QStringLiteral("1"));
  press(Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  EXPECT_TRUE(Key_Is_Toggled(20));
  press(Qt::Key_CapsLock, QString());
  EXPECT_FALSE(Key_Is_Toggled(20));
}

TEST(AddToVariant, VariantSums) {
  struct Case { QVariant first, second, sum; };
  // Two strings are joined, but a string and a number are added, with either comma or point as the
  // decimal mark. An empty variant leaves the other value as it is. True counts as -1, so true + 1
  // is 0. A sum past the int range becomes a 64-bit number and doesn't wrap round.
  const Case cases[] = {
      {QVariant(2), QVariant(3), QVariant(5)},
      {QVariant(1.5), QVariant(2), QVariant(3.5)},
      {QVariant(QStringLiteral("1,5")), QVariant(1), QVariant(2.5)},
      {QVariant(QStringLiteral("yksi")), QVariant(1), QVariant()},  // no number: a Type mismatch
      {QVariant(QStringLiteral("2.5")), QVariant(1), QVariant(3.5)},
      {QVariant(QStringLiteral("ab")), QVariant(QStringLiteral("cd")), QVariant(QStringLiteral("abcd"))},
      {QVariant(), QVariant(7), QVariant(7)},
      {QVariant(7), QVariant(), QVariant(7)},
      {QVariant(true), QVariant(1), QVariant(0)},
      {QVariant(std::numeric_limits<int>::max()), QVariant(1), QVariant(static_cast<qlonglong>(std::numeric_limits<int>::max()) + 1)},
  };
  for (const Case& c : cases) {
    QVariant v = c.first;
    // An invalid sum marks a case that must raise an error; it is never compared as a result.
    if (!c.sum.isValid()) {
      EXPECT_THROW(Add_To_Variant(v, c.second), VbError);
      continue;
    }
    Add_To_Variant(v, c.second);
    EXPECT_EQ(v, c.sum) << c.first.toString().toStdString() << " + " << c.second.toString().toStdString();
  }
}
