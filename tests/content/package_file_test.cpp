#include "content/package_file.h"
#include "content/package_writer.h"
#include "platform/vb.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <QtEndian>

using platform::VbError;

namespace {

Package_Source_Entry E(const char* path, const char* bytes) { return {QString::fromLatin1(path), QByteArray(bytes)}; }

}  // namespace

TEST(PackageFile, EntriesReadBackWithTheirExtents) {
  test_support::TempFolder tmp;
  // Slot 2 is empty: entry 1 ends where entry 3 begins; the last runs to the end.
  tmp.Write("p.kiz", Build_Package(QVector<std::optional<Package_Source_Entry>>{
                         E("c:\\kuvat\\a.jpg", "first"), std::nullopt, E("c:\\kuvat\\b.jpg", "second!"),
                         E("c:\\x\\last.bmp", "tail bytes")}));
  const QString p = tmp.File("p.kiz");
  EXPECT_EQ(Package_Slot_Count(p), 4);
  EXPECT_EQ(Read_Package_Entry(p, 1), QByteArray("first"));
  EXPECT_TRUE(Read_Package_Entry(p, 2).isEmpty());
  EXPECT_EQ(Read_Package_Entry(p, 3), QByteArray("second!"));
  EXPECT_EQ(Read_Package_Entry(p, 4), QByteArray("tail bytes"));
  EXPECT_TRUE(Read_Package_Entry(p, 5).isEmpty());  // beyond the table
  EXPECT_TRUE(Read_Package_Entry(p, 0).isEmpty());
  EXPECT_EQ(Read_Package_Index(p), QStringLiteral("c:\\kuvat\\a.jpg;1\nc:\\kuvat\\b.jpg;3\nc:\\x\\last.bmp;4"));
  EXPECT_EQ(Read_Package_Entry_Offset(p, 3), 6);
}

TEST(PackageFile, EntryBeforeOnlyEmptySlotsCannotBeRead) {
  test_support::TempFolder tmp;
  tmp.Write("p.kiz", Build_Package(QVector<std::optional<Package_Source_Entry>>{E("a", "xyz"), std::nullopt}));
  EXPECT_TRUE(Read_Package_Entry(tmp.File("p.kiz"), 1).isEmpty());
}

TEST(PackageFile, StartValuesAreStoredShiftedDown) {
  test_support::TempFolder tmp;
  tmp.Write("p.kiz", Build_Package_Raw({0x05050505, 0x05050505}, QStringLiteral("a;1"), QByteArray(20, 'x')));
  const QByteArray file = tmp.Read("p.kiz");
  // Slot 1: positions 1..4 shift by 1..4; slot 2 starts at table position 5.
  EXPECT_EQ(file.mid(8, 4), QByteArray("\x04\x03\x02\x01", 4));
  EXPECT_EQ(file.mid(12, 4), QByteArray("\x00\xFF\x05\x04", 4));
  EXPECT_EQ(Read_Package_Entry_Offset(tmp.File("p.kiz"), 1), 0x05050505);
  EXPECT_EQ(Read_Package_Entry_Offset(tmp.File("p.kiz"), 2), 0x05050505);
  // Byte values near the top wrap round.
  EXPECT_EQ(qFromLittleEndian<qint32>(Shifted_Start_Value(-1, 1).constData()), -1 - 0x04030201);
}

TEST(PackageFile, DamagedHeadersRaiseAndNeverCrash) {
  test_support::TempFolder tmp;
  QByteArray good = Build_Package(QVector<Package_Source_Entry>{E("a.jpg", "abcdef"), E("b.jpg", "ghij")});
  auto with = [&](qint32 p, qint32 d) {
    QByteArray b = good;
    qToLittleEndian<qint32>(p, b.data());
    qToLittleEndian<qint32>(d, b.data() + 4);
    return b;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"no start table (P = 9)", with(9, 30)},
      {"name list before the table", with(5, 30)},
      {"data before the name list", with(17, 17)},
      {"table past the end", with(0x7FFFFFF0, 0x7FFFFFFF)},
      {"header cut short", good.left(6)},
      {"empty file", QByteArray()},
  };
  for (const auto& c : cases) {
    tmp.Write("bad.kiz", c.bytes);
    const QString p = tmp.File("bad.kiz");
    EXPECT_THROW(
        {
          Package_Slot_Count(p);
          Read_Package_Index(p);
        },
        VbError)
        << c.what;
  }
  EXPECT_THROW(Package_Data_Start(tmp.File("missing.kiz")), VbError);

  // An entry that claims to run past the end of the file is a read error.
  QByteArray cut = good;
  cut.chop(3);
  tmp.Write("cut.kiz", cut);
  EXPECT_EQ(Read_Package_Entry(tmp.File("cut.kiz"), 1), QByteArray("abcdef"));
  EXPECT_EQ(Read_Package_Entry(tmp.File("cut.kiz"), 2), QByteArray("g"));
  QByteArray beyond = Build_Package_Raw({1, 0x7FFFFF00}, QStringLiteral("a;1\nb;2"), QByteArray("abc"));
  tmp.Write("beyond.kiz", beyond);
  EXPECT_THROW(Read_Package_Entry(tmp.File("beyond.kiz"), 1), VbError);
}

TEST(PackageFile, OpenReadBlockCodes) {
  test_support::TempFolder tmp;
  tmp.Write("f.bin", QByteArray("0123456789"));
  QByteArray block;
  EXPECT_EQ(Open_Read_Block(tmp.File("f.bin"), 2, 3, block), 0);
  EXPECT_EQ(block, QByteArray("234"));
  EXPECT_EQ(Open_Read_Block(tmp.File("nope.bin"), 0, 1, block), -4);
  EXPECT_EQ(Open_Read_Block(tmp.File("f.bin"), -1, 1, block), -5);
  EXPECT_EQ(Open_Read_Block(tmp.File("f.bin"), 0, -1, block), -6);
  EXPECT_EQ(Open_Read_Block(tmp.File("f.bin"), 8, 3, block), -8);
  EXPECT_TRUE(block.isEmpty());
}

// The first bytes of a package are read again only when the file changed: a
// file rewritten in place at once, with the same size, is still read anew.
TEST(PackageFile, BlocksOfAFileRewrittenInPlaceAreReadAnew) {
  test_support::TempFolder tmp;
  for (const char* bytes : {"0123456789", "abcdefghij", "ABCDEFGHIJ"}) {
    tmp.Write("f.bin", QByteArray(bytes));
    QByteArray block;
    ASSERT_EQ(Open_Read_Block(tmp.File("f.bin"), 1, 4, block), 0);
    EXPECT_EQ(block, QByteArray(bytes).mid(1, 4));
  }
  QByteArray block;
  ASSERT_TRUE(QFile::remove(tmp.File("f.bin")));
  EXPECT_EQ(Open_Read_Block(tmp.File("f.bin"), 1, 4, block), -4);
}

// A package at rest is looked at once for all its entries: every entry is
// found where the file's own reads find it, and a package written anew in
// place, with the same size, is read anew.
TEST(PackageFile, EntriesOfAPackageAtRestAreFoundAsItsReadsFindThem) {
  test_support::TempFolder tmp;
  const QString p = tmp.File("p.kiz");
  auto write = [&](const char* first) {
    tmp.Write("p.kiz", Build_Package(QVector<std::optional<Package_Source_Entry>>{
                           E("a.jpg", first), std::nullopt, E("b.jpg", "second!"), E("c.bmp", "tail bytes"),
                           std::nullopt}));
  };
  write("first");
  QThread::msleep(2100);  // at rest: neither written nor changed in the last two seconds
  for (std::int32_t slot = -1; slot <= 6; ++slot) {
    Package_Entry_Range kept, read;
    const bool found = Package_Entry_Range_Of(p, slot, kept);
    EXPECT_EQ(found, Package_Entry_Range_Of(p, slot, Package_Slot_Count(p), Package_Data_Start(p), read)) << slot;
    if (found) {
      EXPECT_TRUE(kept.position == read.position && kept.count == read.count) << slot;
    }
  }
  EXPECT_EQ(Read_Package_Entry(p, 1), QByteArray("first"));
  EXPECT_EQ(Read_Package_Entry(p, 3), QByteArray("second!"));
  EXPECT_TRUE(Read_Package_Entry(p, 4).isEmpty());  // only empty slots after it
  write("FIRST");
  EXPECT_EQ(Read_Package_Entry(p, 1), QByteArray("FIRST"));
}

TEST(PackageFile, NameMatching) {
  const QString list = QStringLiteral(
      "C:\\Kuvat\\Eläimet\\Katt.JPG;4\n"
      "c:\\kuvat\\kaksi.jpg;5;6\n"
      "c:\\muut\\katt.jpg;9\n"
      "ilman puolipistettä\n"
      "c:\\kuvat\\myohemmin.jpg;7");
  struct Case {
    const char* name;
    bool wholePath;
    Package_Name_Match::State state;
    int slot;
  };
  const Case cases[] = {
      {"katt.jpg", false, Package_Name_Match::Found, 4},          // case does not count, first match wins
      {"eläimet\\katt.jpg", true, Package_Name_Match::Found, 4},   // two components, whole-path form
      {"muut\\katt.jpg", true, Package_Name_Match::Found, 9},
      {"eläimet\\katt.jpg", false, Package_Name_Match::Stopped, 0},  // never matches a last component
      {"kaksi.jpg", false, Package_Name_Match::Found, 0},          // two ";": no entry
      {"myohemmin.jpg", false, Package_Name_Match::Stopped, 0},   // the line without ";" ends the search
      {"a\\b\\c\\d\\e.jpg", true, Package_Name_Match::Stopped, 0},
  };
  for (const auto& c : cases) {
    const auto m = Find_Package_Name(list, QString::fromUtf8(c.name), c.wholePath);
    EXPECT_EQ(m.state, c.state) << c.name;
    EXPECT_EQ(m.slot, c.slot) << c.name;
  }
  EXPECT_EQ(Find_Package_Name(QStringLiteral("a.jpg;1"), QStringLiteral("b.jpg"), false).state,
            Package_Name_Match::Not_Found);
  EXPECT_EQ(Find_Package_Name(QStringLiteral("a.jpg;12x"), QStringLiteral("a.jpg"), false).slot, 12);
}

namespace {

// The name search as the list's own rules put it, line by line and component
// by component: the reference the search is checked against.
Package_Name_Match Reference_Find(const QString& nameList, const QString& name, bool wholePath) {
  const QString sought = name.toLower();
  const QStringList soughtParts = sought.split(u'\\');
  for (const QString& line : nameList.split(QChar(10))) {
    const qsizetype semi = line.indexOf(u';');
    if (semi < 0) return {Package_Name_Match::Stopped, 0};
    const QStringList parts = line.left(semi).toLower().split(u'\\');
    bool match;
    if (wholePath) {
      if (soughtParts.size() > parts.size()) continue;
      match = parts.mid(parts.size() - soughtParts.size()).join(u'\\') == sought;
    } else {
      match = parts.last() == sought;
    }
    if (!match) continue;
    const QStringList fields = line.split(u';');
    if (fields.size() != 2) return {Package_Name_Match::Found, 0};
    const double value = platform::Val(fields[1]);
    if (value < -32768.5 || value >= 32767.5) return {Package_Name_Match::Found, 0};
    return {Package_Name_Match::Found, platform::CInt(value)};
  }
  return {Package_Name_Match::Not_Found, 0};
}

}  // namespace

// Random lists of folders and names, with lines of one ";", of two and of
// none, and letters whose lowering changes the text's length: the search finds
// what the reference finds.
TEST(PackageFile, NameSearchAgreesWithTheListRules) {
  const QStringList parts = {QStringLiteral("a"), QStringLiteral("B.jpg"), QStringLiteral("c:"), QStringLiteral("Äiti"),
                             QStringLiteral("İso"), QStringLiteral(""), QStringLiteral("kuvat"), QStringLiteral("b.JPG")};
  std::uint32_t state = 12345;
  auto next = [&state](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  auto path = [&](std::uint32_t most) {
    QStringList p;
    for (std::uint32_t i = 0, n = 1 + next(most); i < n; ++i) p << parts[next(parts.size())];
    return p.join(u'\\');
  };
  int found = 0;
  for (int round = 0; round < 2000; ++round) {
    QStringList lines;
    for (std::uint32_t i = 0, n = 1 + next(5); i < n; ++i) {
      const std::uint32_t kind = next(10);
      QString line = path(3);
      if (kind < 8) line += u';' + QString::number(next(40000));
      else if (kind == 8) line += QStringLiteral(";1;2");
      lines << line;
    }
    const QString list = lines.join(QChar(10)) + (next(4) == 0 ? QStringLiteral("\n") : QString());
    const QString name = path(2);
    for (bool whole : {false, true}) {
      const Package_Name_Match got = Find_Package_Name(list, name, whole);
      const Package_Name_Match want = Reference_Find(list, name, whole);
      found += want.state == Package_Name_Match::Found;
      ASSERT_EQ(got.state, want.state) << list.toStdString() << " / " << name.toStdString() << " " << whole;
      ASSERT_EQ(got.slot, want.slot) << list.toStdString() << " / " << name.toStdString() << " " << whole;
    }
  }
  EXPECT_GT(found, 400) << "the lists name what is sought often enough";
}
