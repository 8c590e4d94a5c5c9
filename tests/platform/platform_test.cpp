/*
 * Pins down the platform helpers' exact results: text and number conversions, ciphers, record
 * bytes, ini and path lookup, checked saves and the instance lock. Tests that write files do so in
 * a TempFolder of their own, so they don't depend on one another's files. The record tests share
 * Inner and Outer, whose visit functions give the field order for writing and reading alike. Where
 * a result depends on a file's or folder's age, the test sets its time an hour back instead of
 * waiting, and clean-ups after a save are waited for before the folder is listed.
 */
#include "platform/ansi.h"
#include "platform/checked_save.h"
#include "platform/cipher.h"
#include "platform/file_identity.h"
#include "platform/ini_file.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/position_shift.h"
#include "platform/record_io.h"
#include "platform/vb.h"
#include "support/memory_bound.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <sys/time.h>
#include <QFile>
#include <QDir>

using namespace platform;

// The text must keep one character per byte, or positions and lengths taken from the bytes would
// no longer fit. Byte 0x80 becomes the euro sign and 0x92 a curly apostrophe, as in Windows-1252,
// while 0x81, which has no character there, keeps its own number so that it can be written back. A
// character outside the code page becomes a question mark, so that direction loses information.
TEST(Ansi, EveryByteSurvivesTheRoundTrip) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = Ansi_To_Text(all);
  EXPECT_EQ(text.size(), 256);
  EXPECT_EQ(Text_To_Ansi(text), all);
  EXPECT_EQ(text[0x80], QChar(0x20AC));
  EXPECT_EQ(text[0x92], QChar(0x2019));
  EXPECT_EQ(text[0x81], QChar(0x0081));
  EXPECT_EQ(Ansi_Code(QChar(0x00E4)), 0xE4);
  EXPECT_EQ(Text_To_Ansi(QString(QChar(0x4E00))), QByteArray("?"));
}

// CInt rounds a half to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Int goes down and Fix
// goes towards zero, which differ only below zero: -2.6 gives -3 and -2.
TEST(Vb, RoundingAndIntegerParts) {
  struct Case { double in; int cint; double intPart; double fix; };
  const Case cases[] = {{2.5, 2, 2, 2}, {3.5, 4, 3, 3}, {-2.5, -2, -3, -2}, {-2.6, -3, -3, -2}, {0.5, 0, 0, 0}, {1.4999, 1, 1, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(CInt(c.in), c.cint) << c.in;
    EXPECT_EQ(Int(c.in), c.intPart) << c.in;
    EXPECT_EQ(Fix(c.in), c.fix) << c.in;
  }
  // 0.125 and 0.375 are exact in binary, so these are true halves and show the rounding to even:
  // 12.5 hundredths go to 12, 37.5 to 38.
  EXPECT_DOUBLE_EQ(Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Round(0.375, 2), 0.38);
  EXPECT_THROW(CInt(32767.5), VbError);  // rounds to 32768
  // The range is checked after rounding: -32768.4 lies below the 16-bit range but rounds to its
  // lowest value, so it is accepted.
  EXPECT_EQ(CInt(-32768.4), -32768);
  EXPECT_THROW(To_Int16(40000), VbError);
  // 3.25 is also an exact half, so one decimal gives 3,2 and not 3,3; the separator is a comma.
  EXPECT_EQ(Format_Decimal_Fi(3.25, 1), QStringLiteral("3,2"));
}

// Spaces inside a number are skipped, so " 1 2 3" is 123, and reading stops at the first character
// that can't continue it. An exponent sign without digits is dropped: "1e" is 1. Hex of four
// digits is taken as a signed 16-bit number, so &HFFFF is -1 while &HFF stays 255. Text without a
// number gives 0, not an error.
TEST(Vb, ValReadsTheLeadingNumber) {
  struct Case { const char* in; double out; };
  const Case cases[] = {{"12 x=0", 12}, {" 1 2 3", 123}, {"-4.5e1z", -45}, {"abc", 0}, {"", 0},
                        {"&HFF", 255}, {"&HFFFF", -1}, {"&O17", 15}, {"3.1.2", 3.1}, {"7;", 7}, {"1e", 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.in)), c.out) << c.in;
  // Trim takes off spaces only; a tab at either end stops it, even with a space behind it.
  EXPECT_EQ(Trim(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
  EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}

TEST(Cipher, SubstitutionIsABijectionThatKeepsZeroAndLength) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  QByteArray enc = all;
  SalaaTeksti(enc);
  EXPECT_EQ(enc.size(), 256);
  EXPECT_EQ(enc[0], '\0');
  QByteArray sorted = enc;
  // char may be signed, which would put bytes 128 to 255 before 0; comparing them unsigned gives
  // the order of all. Equality then proves that every value occurs exactly once, so the
  // substitution can be undone.
  std::sort(sorted.begin(), sorted.end(), [](char a, char b) { return (unsigned char)a < (unsigned char)b; });
  EXPECT_EQ(sorted, all);
  for (int b = 1; b < 256; ++b) EXPECT_NE(enc[b], '\0');
  EXPECT_EQ(static_cast<unsigned char>(enc[2]), 98);  // (2-1)*97 mod 255 + 1
  PuraSalaus(enc);
  EXPECT_EQ(enc, all);
  EXPECT_EQ(PuraSalaus(SalaaTeksti(QStringLiteral("Hej på dig!"))), QStringLiteral("Hej på dig!"));
}

TEST(Cipher, WholeFileDecipher) {
  test_support::TempFolder dir;
  QByteArray plain("rad 1\r\nrad 2");
  QByteArray stored = plain;
  SalaaTeksti(stored);
  dir.Write("f.khk", stored);
  QByteArray buffer;
  // The caller states the length it expects. Asking for five bytes more than the file holds is
  // refused, as is a file that doesn't exist; neither gives a shortened result.
  ASSERT_TRUE(PuraTekstinSalaus(dir.File("f.khk"), stored.size(), buffer));
  EXPECT_EQ(buffer, plain);
  EXPECT_FALSE(PuraTekstinSalaus(dir.File("f.khk"), stored.size() + 5, buffer));
  EXPECT_FALSE(PuraTekstinSalaus(dir.File("none.khk"), 3, buffer));
}

TEST(PositionShift, WrapsAndUndoes) {
  EXPECT_EQ(Scramble_Text(QString()), QString());
  EXPECT_EQ(Unscramble_Text(QString()), QString());
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = Ansi_To_Text(all);
  // Both orders are checked, since text may be unscrambled that was never scrambled; over all 256
  // codes neither order may lose one to the wrap.
  EXPECT_EQ(Unscramble_Text(Scramble_Text(text, 0)), text);
  EXPECT_EQ(Scramble_Text(Unscramble_Text(text), 0), text);
  // Position 6 shifts by 6: code 252 wraps to 2. Position 1 shifts down by 1: code 0 wraps to 255.
  EXPECT_EQ(Ansi_Code(Scramble_Text(QString(5, QChar(u'a')) + Ansi_Char(252))[5]), 2);
  EXPECT_EQ(Ansi_Code(Unscramble_Text(QString(QChar(0)))[0]), 255);
  // With a start, the cycle continues from that offset: start 4, position 1 -> shift 5.
  EXPECT_EQ(Scramble_Text(QStringLiteral("a"), 4), QStringLiteral("f"));
  // The shift is the position modulo 7: positions 1 to 6 move a to b up to g, position 7 moves by
  // 0 and stays a, and position 8 starts again with b.
  EXPECT_EQ(Scramble_Text(QStringLiteral("aaaaaaaa"), 0), QStringLiteral("bcdefgab"));
}

namespace {
// The smallest element the array tests use: an empty name takes 2 bytes for its length and value
// takes 2, so no Inner is shorter than 4 bytes.
struct Inner {
  QString name;
  std::int16_t value = 0;
};
// One function serves the writer and the reader, which differ only in A. The order of the calls is
// the byte layout, so moving a line changes the format in both directions at once and a round trip
// alone would not notice.
template <class A>
void visit(A& a, Inner& r) {
  a.field(r.name);
  a.field(r.value);
}
// Holds one of each kind of field a record can have here: numbers, a flag, fixed text, arrays of
// records and of texts, and a grid. The offsets patched in the tests below count from its first
// field: id at 0, flag at 4, fixed at 6 and items at 10.
struct Outer {
  std::int32_t id = 0;
  bool flag = false;
  QString fixed;
  VbArray<Inner> items;
  VbArray<QString> words;
  VbArray2<std::int16_t> grid;
  double weight = 0;
};
template <class A>
void visit(A& a, Outer& r) {
  a.field(r.id);
  a.flag(r.flag);
  a.fixed_text(r.fixed, 4);
  a.field(r.items);
  a.field(r.words);
  a.field(r.grid);
  a.field(r.weight);
}
}  // namespace

TEST(RecordIo, RoundTripAndLayout) {
  Outer o;
  o.id = 0x01020304;
  o.flag = true;
  o.fixed = QStringLiteral("ab");
  // words is left without bounds on purpose, so that an array never dimensioned also goes through
  // the round trip.
  o.items.ReDim(1, 2);
  o.items[1] = {QStringLiteral("hå"), 7};
  o.items[2] = {QString(), -1};
  o.grid.ReDim(0, 1, 1, 2);
  o.grid(1, 2) = 9;
  o.weight = 2.5;
  const QByteArray bytes = Write_Record(o);
  // id, flag -1, fixed text padded with spaces, then the item array header.
  EXPECT_EQ(bytes.left(14), QByteArray::fromHex("04030201ffff" "61622020" "0100" "0200"));
  // The count 2 is four bytes wide, so its upper half comes first here, followed by the lower
  // bound 1.
  EXPECT_EQ(bytes.mid(14, 6), QByteArray::fromHex("0000" "01000000"));
  // The first element starts at 20: a 2-byte length, then "hå" in the ANSI code page, one byte per
  // letter.
  EXPECT_EQ(bytes.mid(20, 4), QByteArray::fromHex("020068e5"));
  Outer back;
  EXPECT_EQ(Read_Record(bytes, back), bytes.size());
  EXPECT_EQ(back.id, o.id);
  EXPECT_TRUE(back.flag);
  // The padding is not taken off when reading, so text shorter than its field comes back longer
  // than it was set. Writing it again still gives the same bytes, as the last check shows.
  EXPECT_EQ(back.fixed, QStringLiteral("ab  "));
  EXPECT_EQ(back.items[1].name, QStringLiteral("hå"));
  EXPECT_EQ(back.items[2].value, -1);
  EXPECT_FALSE(back.words.Allocated());
  EXPECT_EQ(back.grid(1, 2), 9);
  EXPECT_EQ(back.grid.LBound(2), 1);
  EXPECT_EQ(back.weight, 2.5);
  EXPECT_EQ(Write_Record(back), bytes);
}

TEST(RecordIo, DamagedRecordsAreReadErrorsNeverCrashes) {
  Outer o;
  o.items.ReDim(1, 3);
  const QByteArray bytes = Write_Record(o);
  // Every truncation fails cleanly.
  for (qsizetype n = 0; n < bytes.size(); ++n) {
    // n stops one short of the full size, so a record that lacks just its final byte must throw
    // too.
    Outer back;
    EXPECT_THROW(Read_Record(bytes.left(n), back), VbError) << n;
  }
  // A count far beyond the bytes left, a negative count, a bound that overflows.
  auto patched = [&](qsizetype at, const QByteArray& with) { QByteArray b = bytes; b.replace(at, with.size(), with); return b; };
  // Offset 10 holds the number of dimensions, 12 the count and 16 the lower bound. The patches put
  // in a count of INT32_MAX, a count of -1, a lower bound of INT32_MAX with three elements, and
  // seven dimensions where the field has one.
  for (const QByteArray& bad : {patched(12, QByteArray::fromHex("ffffff7f")), patched(12, QByteArray::fromHex("ffffffff")),
                                patched(16, QByteArray::fromHex("ffffff7f")), patched(10, QByteArray::fromHex("0700"))}) {
    Outer back;
    EXPECT_THROW(Read_Record(bad, back), VbError);
  }
  // Bytes after the record are left alone.
  Outer back;
  // The return value is the number of bytes used, so a caller can find what follows the record.
  EXPECT_EQ(Read_Record(bytes + QByteArray(10, 'x'), back), bytes.size());
}

// An array's bounds, the one below the first and the one past the last stay
// ints: a loop through the array and one step past it never overflows.
TEST(RecordIo, ArrayBoundsAtTheEndsOfTheIntRange) {
  struct Case {
    std::int32_t count, lower;
    bool reads;
  };
  constexpr std::int32_t Max = INT32_MAX, Min = INT32_MIN;
  // Both lower - 1 and upper + 1 must fit an int. One element at Max fails because one past it
  // overflows, but none at Max reads: its upper bound is Max - 1. At the other end, lower Min
  // fails even when empty, since Min - 1 doesn't exist, while Min + 1 is accepted.
  const Case cases[] = {{1, Max, false},    {0, Max, true},      {1, Max - 1, true}, {2, Max - 1, false},
                        {0, Min, false},    {1, Min + 1, true},  {0, Min + 1, true}, {3, -2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " from " + std::to_string(c.lower));
    QByteArray bytes = QByteArray::fromHex("0100");
    char raw[8];
    qToLittleEndian<std::int32_t>(c.count, raw);
    qToLittleEndian<std::int32_t>(c.lower, raw + 4);
    bytes.append(raw, 8);
    // The element bytes are supplied in full, so a case that throws does so for its bounds and not
    // for missing data.
    bytes += QByteArray(4 * c.count, '\0');
    VbArray<std::int32_t> back;
    RecordReader r(bytes);
    if (!c.reads) {
      EXPECT_THROW(r.field(back), VbError);
      continue;
    }
    ASSERT_NO_THROW(r.field(back));
    EXPECT_EQ(back.LBound(), c.lower);
    EXPECT_EQ(back.UBound(), static_cast<long long>(c.lower) + c.count - 1);
    EXPECT_EQ(back.Count(), c.count);
  }
  // The same holds for arrays made in memory, and for both dimensions of a grid.
  EXPECT_THROW(VbArray<int>(Max, Max), VbError);
  EXPECT_THROW(VbArray<int>(Min, Min), VbError);
  EXPECT_EQ(VbArray<int>(Max - 1, Max - 1).UBound(), Max - 1);
  EXPECT_THROW(VbArray2<int>(1, 1, Max, Max), VbError);
  VbArray<int> last(Max - 1, Max - 1);
  // The new upper bound, Max, is itself an int; it is refused because one past it is not.
  EXPECT_THROW(last.ReDim_Preserve(last.UBound() + 1), VbError);
}

TEST(RecordIo, CountsAreCheckedAgainstTheElementsSmallestSize) {
  // Each element takes at least 4 bytes (an empty text and a number): a count
  // of one element per byte left is refused before anything is allocated.
  Outer o;
  QByteArray bytes = Write_Record(o);
  const QByteArray rest(3'000'000, '\0');
  // Puts a one-dimensional header over bytes 10 to 19: count 3,000,000, lower bound 1. About as
  // many bytes follow, so a check of one byte per element would let it pass, though the elements
  // need at least 12,000,000.
  bytes.replace(10, 10, QByteArray::fromHex("0100") + QByteArray::fromHex("c0c62d00") + QByteArray::fromHex("01000000"));
  bytes += rest;
  const long growth = test_support::Peak_Memory_Growth([&] {
    Outer back;
    try {
      Read_Record(bytes, back);
    } catch (const VbError&) {
      return;
    }
    // Reached only when the damaged record was read without an error. An int is thrown so that it
    // can't be mistaken for the expected VbError.
    throw 1;
  });
  EXPECT_GE(growth, 0);
  EXPECT_LT(growth, 32);
  // A count that fits the smallest size still reads.
  o.items.ReDim(1, 500);
  Outer back;
  // Elements left at their defaults take exactly the 4-byte minimum, 2,000 bytes for 500, so a
  // stricter minimum could refuse a valid record.
  EXPECT_NO_THROW(Read_Record(Write_Record(o), back));
  EXPECT_EQ(back.items.UBound(), 500);
}

TEST(VbArrayTest, BoundsAreChecked) {
  VbArray<int> a(1, 3);
  EXPECT_EQ(a.LBound(), 1);
  EXPECT_EQ(a.UBound(), 3);
  a[3] = 5;
  EXPECT_THROW(a[0], VbError);
  EXPECT_THROW(a[4], VbError);
  a.ReDim_Preserve(5);
  EXPECT_EQ(a[3], 5);
  EXPECT_EQ(a.UBound(), 5);
  // An upper bound one below the lower one is a valid empty array; 3 to 1 is further apart and is
  // an error.
  VbArray<int> empty(0, -1);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_THROW(VbArray<int>(3, 1), VbError);
}

// Section and key names match in any letter case, and the first of two equal keys wins. Blanks
// around the value go first and then its quotes; the backslash before the closing quote is plain
// text and stays. A value longer than 254 characters is cut to that length, and a key is not
// looked for in other sections.
TEST(IniFileTest, ProfileStringRules) {
  const QByteArray text =
      "; comment\r\n[Yhteiset]\r\nData = \"../data\\\" \r\nKEY=first\r\nkey=second\r\n"
      "[ruotsi]\r\nTervetuloa=1\r\n[yhteiset]\r\nlate=x\r\n[Other]\r\nLong=" + QByteArray(300, 'a') + "\r\n";
  const IniFile ini = IniFile::Parse(text);
  EXPECT_EQ(ini.Value("YHTEISET", "data"), QStringLiteral("../data\\"));
  EXPECT_EQ(ini.Value("Yhteiset", "key"), QStringLiteral("first"));
  EXPECT_EQ(ini.Value("Ruotsi", "TERVETULOA"), QStringLiteral("1"));
  EXPECT_FALSE(ini.Value("Ruotsi", "Data").has_value());
  EXPECT_EQ(ini.Value("Other", "Long")->size(), 254);
  // A file that is not UTF-8 is read as ANSI.
  const IniFile ansi = IniFile::Parse("[a]\nk=\xe4\xe4ni\n");
  // 0xE4 opens a three-byte UTF-8 sequence, but the byte after it is no continuation byte, so the
  // text can't be UTF-8 and each byte is one ANSI letter.
  EXPECT_EQ(ansi.Value("a", "k"), QStringLiteral("ääni"));
  const IniFile utf8 = IniFile::Parse("[a]\nk=\xc3\xa4\xc3\xa4ni\n");
  EXPECT_EQ(utf8.Value("a", "k"), QStringLiteral("ääni"));
  EXPECT_EQ(Get_Private_Profile_String("a", "k", "unknown", "/nonexistent/x.ini"), QStringLiteral("unknown"));
}

// A file's identity changes with every write that a reader must see, and a
// value is read anew from a file rewritten in place at once.
TEST(IniFileTest, RewrittenFilesAreReadAnew) {
  test_support::TempFolder dir;
  const QString path = dir.File("a.ini");
  dir.Write("a.ini", "[a]\nk=1\n");
  const File_Identity first = File_Identity::Of(path);
  EXPECT_TRUE(first.file);
  // A second write could fall within the same timestamp tick, so a file this fresh can't yet be
  // trusted to show its next change by its identity.
  EXPECT_FALSE(first.Settled()) << "just written";
  EXPECT_EQ(File_Identity::Of(path), first);
  EXPECT_EQ(Get_Private_Profile_String("a", "k", "", path), QStringLiteral("1"));
  dir.Write("a.ini", "[a]\nk=2\n");  // the same size, in place
  EXPECT_EQ(Get_Private_Profile_String("a", "k", "", path), QStringLiteral("2"));
  // Written while a.ini still exists, so the two files must have different inodes; after the
  // removal the number could be reused.
  dir.Write("b.ini", "[a]\nk=3\n");
  // QFile::rename does not replace an existing file, so the old one has to go first.
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(dir.File("b.ini"), path));
  EXPECT_FALSE(File_Identity::Of(path) == first) << "another inode";
  EXPECT_EQ(Get_Private_Profile_String("a", "k", "", path), QStringLiteral("3"));
  ASSERT_TRUE(QFile::remove(path));
  EXPECT_FALSE(File_Identity::Of(path).file);
  EXPECT_EQ(Get_Private_Profile_String("a", "k", "none", path), QStringLiteral("none"));
}

TEST(Paths, CaseInsensitiveLookupAndNameChecks) {
  test_support::TempFolder dir;
  dir.Write("Data/Viestit.KHK", "x");
  // Backslashes become slashes and each part of the path takes the spelling found on disk. A path
  // that isn't found keeps the letters it was asked with, as the next lines show.
  EXPECT_EQ(Resolve_Path_Case(dir.Path() + "data\\viestit.khk"), dir.Path() + "Data/Viestit.KHK");
  EXPECT_EQ(Resolve_Path_Case(dir.Path() + "DATA/"), dir.Path() + "Data/");
  EXPECT_EQ(Resolve_Path_Case(dir.Path() + "none/x"), dir.Path() + "none/x");
  EXPECT_EQ(Resolve_Path_Case("D:\\aanet\\x.snd"), QStringLiteral("D:/aanet/x.snd"));
  EXPECT_TRUE(Is_Drive_Letter_Path("d:\\x"));
  EXPECT_EQ(With_Trailing_Slash("a\\b"), QStringLiteral("a/b/"));
  EXPECT_EQ(With_Trailing_Slash("a/"), QStringLiteral("a/"));
  for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x"}) EXPECT_FALSE(Is_Plain_File_Name(bad)) << bad;
  EXPECT_TRUE(Is_Plain_File_Name("oppilas 1.dat"));
  // A path is refused when it is absolute, names a drive or climbs above its start: a/../../x goes
  // down one folder and up two.
  for (const char* bad : {"/etc/x", "../x", "a/../../x", "C:\\x"}) EXPECT_FALSE(Is_Contained_Relative_Path(bad)) << bad;
  EXPECT_TRUE(Is_Contained_Relative_Path("sub\\file.dat"));
}

// A folder at rest is listed once for its letter cases; a name added, renamed
// or removed after that is seen at once, since the folder itself changes.
TEST(Paths, CaseLookupFollowsTheFolderAfterItsListing) {
  test_support::TempFolder dir;
  dir.Write("Oppilaat/Matti.usr", "x");
  const QString folder = dir.Path() + "Oppilaat";
  // Setting the time back makes the next change to the folder a clear jump to now; otherwise two
  // changes within one clock tick could look like none. The ASSERT inside leaves only this lambda,
  // not the test.
  const auto rest = [&] {  // the folder unchanged for an hour
    const timeval hourAgo{::time(nullptr) - 3600, 0};
    const timeval times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(::utimes(QFile::encodeName(folder).constData(), times), 0);
  };
  rest();
  const QString lower = dir.Path() + "oppilaat/";
  EXPECT_EQ(Resolve_Path_Case(lower + "MATTI.USR"), folder + "/Matti.usr");
  // A name not found is asked for before the file exists, so that the next lookup fails if the
  // earlier answer is kept too long.
  EXPECT_EQ(Resolve_Path_Case(lower + "liisa.usr"), lower + "liisa.usr");
  dir.Write("Oppilaat/LIISA.usr", "x");
  EXPECT_EQ(Resolve_Path_Case(lower + "liisa.usr"), folder + "/LIISA.usr");
  rest();
  ASSERT_TRUE(QFile::rename(folder + "/Matti.usr", folder + "/mATTI.usr"));
  // Asks with the exact old spelling, which a listing from before the rename would still confirm.
  EXPECT_EQ(Resolve_Path_Case(lower + "Matti.usr"), folder + "/mATTI.usr");
  rest();
  ASSERT_TRUE(QFile::remove(folder + "/LIISA.usr"));
  EXPECT_EQ(Resolve_Path_Case(lower + "liisa.usr"), lower + "liisa.usr");
}

// What a killed save left behind goes with the folder's first save of the run;
// a file of a save that may still be under way elsewhere stays.
TEST(CheckedSave, LeftOversOfKilledSavesAreCleanedOnceAndNeverAFreshOne) {
  test_support::TempFolder dir;
  dir.Write("old.usr", "old");
  dir.Write(".old.usr.tallennus-1a2b", "half");
  dir.Write(".other.dat.tallennus-77", "half");
  dir.Write(".old.usr.tallennus-3c4d", "under way");
  for (const char* name : {".old.usr.tallennus-1a2b", ".other.dat.tallennus-77"}) {
    QFile f(dir.File(name));
    // setFileTime works only on an open file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  const Save_Result saved = Save_File_Checked(dir.File("old.usr"), "new");
  EXPECT_TRUE(saved.ok) << saved.why.toStdString();
  // The clean-up may still be running when the save returns, so the folder is listed only after
  // this wait.
  Wait_For_Left_Over_Clean_Ups();
  EXPECT_EQ(dir.Read("old.usr"), "new");
  const QStringList left = QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  // The left-over of other.dat is gone too: the clean-up covers the folder, not just the file
  // being saved. The temporary file with a fresh time remains.
  EXPECT_EQ(left, (QStringList{".old.usr.tallennus-3c4d", "old.usr"}));
  // A second save neither lists the folder again nor leaves a file of its own.
  dir.Write(".old.usr.tallennus-5e6f", "half");
  EXPECT_TRUE(Save_File_Checked(dir.File("old.usr"), "newer").ok);
  Wait_For_Left_Over_Clean_Ups();
  // The three are old.usr and the two fresh temporary files, so the second save's own temporary
  // file is gone.
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
  EXPECT_EQ(dir.Read("old.usr"), "newer");
}

// A folder listed for its letter cases and unchanged since is not read again
// for the left-overs: its listing has every name.
TEST(CheckedSave, LeftOversAreFoundInTheKeptCaseListing) {
  test_support::TempFolder dir;
  dir.Write("old.usr", "old");
  for (const char* name : {".old.usr.TALLENNUS-1a2b", ".x.dat.tallennus-3c4d"}) {
    dir.Write(name, "half");
    QFile f(dir.File(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  }
  dir.Write(".old.usr.tallennus-5e6f", "under way");
  // Must come after the last write to the folder, as a later change would make the listing out of
  // date.
  EXPECT_EQ(Resolve_Path_Case(dir.File("OLD.USR")), dir.File("old.usr"));  // the folder listed
  QStringList names;
  ASSERT_TRUE(Kept_Folder_Names(dir.Path(), names));
  // The mark in the name is in capitals here, and the file must still be recognised as a left-over
  // and removed below.
  EXPECT_TRUE(names.contains(".old.usr.TALLENNUS-1a2b"));
  EXPECT_TRUE(Save_File_Checked(dir.File("old.usr"), "new").ok);
  Wait_For_Left_Over_Clean_Ups();
  EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList{".old.usr.tallennus-5e6f", "old.usr"}));
  EXPECT_FALSE(Kept_Folder_Names(dir.Path(), names)) << "the save changed the folder";
}

TEST(InstanceLockTest, SecondCopyIsRefused) {
  // Not passed to the lock, yet the lock's path must lie in it, so the folder has to exist before
  // Acquire is called.
  test_support::TempFolder dir;
  InstanceLock first;
  ASSERT_EQ(first.Acquire(), InstanceLock::Result::Acquired);
  EXPECT_TRUE(first.Path().startsWith(dir.Path()));
  // A second lock object in this process stands for a second copy.
  InstanceLock second;
  EXPECT_EQ(second.Acquire(), InstanceLock::Result::Another_Copy);
}

TEST(InstanceLockTest, TheFileOfACopyThatEndedDoesNotKeepTheNextOneOut) {
  test_support::TempFolder dir;
  {
    InstanceLock ended;
    // Leaving this block destroys the lock object, which gives up the lock but leaves its file.
    // The file's presence therefore says nothing about a running copy; only a lock held on it
    // does.
    ASSERT_EQ(ended.Acquire(), InstanceLock::Result::Acquired);
  }
  InstanceLock next;
  ASSERT_TRUE(QFile::exists(next.Path()));  // left behind, as by a copy that died
  EXPECT_EQ(next.Acquire(), InstanceLock::Result::Acquired);
  EXPECT_EQ(next.Acquire(), InstanceLock::Result::Acquired);  // a second call keeps the lock
  InstanceLock other;
  EXPECT_EQ(other.Acquire(), InstanceLock::Result::Another_Copy);
}

TEST(InstanceLockTest, ALockFolderThatCannotBeWrittenIsAFailureNotAnotherCopy) {
  test_support::TempFolder dir;
  dir.Write(QStringLiteral("kansio"), "not a folder");
  const QByteArray saved = qgetenv("LUMORA_LOCK_DIR");
  // The lock folder's path now names an ordinary file, so no lock file can be made inside it. The
  // caller must be able to tell this from a second copy.
  qputenv("LUMORA_LOCK_DIR", dir.File(QStringLiteral("kansio")).toLocal8Bit());
  InstanceLock lock;
  // EXPECT rather than ASSERT: an ASSERT that failed would return here and leave the changed
  // variable to the tests that follow.
  EXPECT_EQ(lock.Acquire(), InstanceLock::Result::Failed);
  qputenv("LUMORA_LOCK_DIR", saved);
}
