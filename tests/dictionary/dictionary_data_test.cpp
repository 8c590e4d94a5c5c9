// The dictionary's start-up loaders: the character-order table behind the
// sort key, the two word files written and read back, and the warning that
// switches the dictionary off.
#include "dictionary/dictionary_data.h"

#include "core/program_settings.h"
#include "platform/ahead_pool.h"
#include "platform/ansi.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

// Runs the loaders against files in a temporary folder and then checks the global tables, the
// recorded boxes and Ini_Dictionary. The tests write bytes made by the program's own writers, some
// of them cut or altered, and the loaders find them through Data_Folder and Product_Code. The
// tables are globals that outlast a test, so what one test loads is still there for the next
// unless it is emptied or replaced. The scripted dialogs answer the warnings and keep their texts
// for the checks.
class DictionaryData : public ::testing::Test {
 protected:
  // Ini_Dictionary has to start at 1: a failed load sets it to 0, and that value would otherwise
  // carry over into the next test.
  void SetUp() override {
    Data_Folder = dir.Path();
    Product_Code = QStringLiteral("qal");
    Ini_Dictionary = 1;
    Alphabet_Table = {};
  }
  void TearDown() override { Alphabet_Table = {}; }
  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
};

TEST_F(DictionaryData, WithoutACharacterOrderFileEveryWordIsItsOwnKey) {
  Load_Alphabet();
  EXPECT_EQ(Collation_Key(QStringLiteral("Åsa")), QStringLiteral("Åsa"));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

TEST_F(DictionaryData, CharacterOrderLinesAndTheKeyTheyGive) {
  // A longer left side counts by its first character, so "ab=x" gives a its x and leaves b without
  // a replacement.
  dir.Write(QStringLiteral("chrqal.brx"),
            Alphabet_File_Bytes({QStringLiteral("a=b=c"), QStringLiteral("=x"), QStringLiteral("ab=x"),
                                 QStringLiteral("å= aa "), QStringLiteral("ö=y"), QStringLiteral("ö=zz")}));
  Load_Alphabet();
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'a')].Text, QStringLiteral("x"));  // "ab=x" flags a
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'b')].Replace, 0);             // "a=b=c" is ignored
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'å')].Text, QStringLiteral(" aa "));  // kept as read
  // Replacements trimmed in the key, a later line for a character wins.
  EXPECT_EQ(Collation_Key(QStringLiteral("båt")), QStringLiteral("baat"));
  // Replaced text is not looked up again: å became "aa" above and stayed so although a has its own
  // replacement x, while the plain a of "hav" does turn into x.
  EXPECT_EQ(Collation_Key(QStringLiteral("hav")), QStringLiteral("hxv"));
  EXPECT_EQ(Collation_Key(QStringLiteral("åö")), QStringLiteral("aazz"));
}

TEST_F(DictionaryData, WordFilesReadBackAsWritten) {
  // Position 0 stays blank because words and index count from 1. The two entries leave different
  // fields empty and differ in the flag, so a reader that lost its place in the bytes would give a
  // mismatch.
  platform::VbArray<Dictionary_Entry> entries(0, 2);
  entries[1] = {QStringLiteral("en hund"), QStringLiteral("hund"), QString(), QStringLiteral("koira"), QString(),
                QStringLiteral("1"), QStringLiteral("7"), true};
  entries[2] = {QStringLiteral("hunden"), QStringLiteral("hund"), QString(), QStringLiteral("koira"),
                QStringLiteral("määräinen"), QString(), QStringLiteral("7"), false};
  platform::VbArray<std::int16_t> index(0, 2);
  // The index swaps the positions, 1 to 2 and 2 to 1, so values that were merely counted up would
  // fail the check below.
  index[1] = 2;
  index[2] = 1;
  dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(entries));
  dir.Write(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(index));
  Load_Word_Index();
  Load_Foreign_Words();
  EXPECT_EQ(Dictionary_Entry_Count, 2);
  EXPECT_EQ(Dictionary_Entries[2], entries[2]);  // empty texts read as empty, the next field right after
  EXPECT_EQ(Dictionary_Entries[1], entries[1]);
  EXPECT_EQ(Dictionary_Word_Index[1], 2);
  EXPECT_EQ(Ini_Dictionary, 1);
}

TEST_F(DictionaryData, AMissingOrDamagedWordFileWarnsAndSwitchesTheDictionaryOff) {
  platform::VbArray<std::int16_t> index(0, 3);
  QByteArray cut = Word_Index_File_Bytes(index);
  // The last three bytes go, so the file ends before the values its bounds call for.
  cut.chop(3);
  dir.Write(QStringLiteral("qalsanastoINDEX.vek"), cut);
  dialogs.Answer_All(platform::MsgResult::Ok);
  Load_Word_Index();
  Load_Foreign_Words();  // missing
  // Stops at a wrong count, since the lines below index both boxes. Two are expected: the second
  // loader reports its own file although the first failure came before it.
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 2u);
  const auto& first = dialogs.Shown_Boxes()[0];
  EXPECT_EQ(first.title, QStringLiteral("Sanakirjan latausvirhe"));
  EXPECT_EQ(first.icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(first.text, QStringLiteral("Virhe ladattaessa sanakirjan tietoja tiedostosta:\r\n") + dir.Path() +
                            QStringLiteral("qalsanastoINDEX.vek\r\n\r\nSanakirja ei ole käytettävissä.\r\n"
                                           "Kopioi em. tiedosto CD:ltä tai asenna ohjelma uudestaan."));
  EXPECT_TRUE(dialogs.Shown_Boxes()[1].text.contains(QStringLiteral("qalsanastoVieras.vek")));
  EXPECT_EQ(Ini_Dictionary, 0);
}

TEST_F(DictionaryData, EntryBoundsOutsideSixteenBitsAreADamagedFile) {
  dialogs.Answer_All(platform::MsgResult::Ok);
  // 65540 is 65536 + 4 and would pass for 4 if cut to sixteen bits; 32768 is one above the signed
  // limit and would turn into -32768. The pair 1, 2 fits in sixteen bits but is refused for its
  // lower bound, which has to be 0.
  for (const auto& [lower, upper] : {std::pair{65540, 65540}, std::pair{1, 2}, std::pair{0, 32768}}) {
    platform::VbArray<Dictionary_Entry> entries(lower, upper);
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(entries));
    // Both values are set anew each round, as the failure before left the switch at 0 and an
    // earlier load may have left a count.
    Ini_Dictionary = 1;
    Dictionary_Entry_Count = 0;
    Load_Foreign_Words();
    EXPECT_EQ(Ini_Dictionary, 0) << lower << ".." << upper;
    EXPECT_EQ(Dictionary_Entry_Count, 0) << lower << ".." << upper;
  }
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 3u);
}

// The start-up reads and checks the foreign-word file on a worker before its
// status line; the status line tells what a read of its own would tell, also
// for a file changed after the worker read it and for another data folder.
TEST_F(DictionaryData, AFileCheckedAheadTellsWhatTheStatusLineWould) {
  platform::VbArray<Dictionary_Entry> entries(0, 2);
  entries[1] = {QStringLiteral("en hund"), {}, {}, QStringLiteral("koira"), {}, {}, QStringLiteral("7"), true};
  entries[2] = {QStringLiteral("en katt"), {}, {}, QStringLiteral("kissa"), {}, {}, QStringLiteral("8"), true};
  const QByteArray good = Foreign_Words_File_Bytes(entries);
  // Five bytes short, so the beginning of the file still reads like the good one and only its end
  // gives it away.
  const QByteArray damaged = good.left(good.size() - 5);
  test_support::TempFolder other;
  dir.Write(QStringLiteral("qalsanastoVieras.vek"), good);
  other.Write(QStringLiteral("qalsanastoVieras.vek"), damaged);
  QThread::msleep(2100);  // at rest, as an installed course is
  dialogs.Answer_All(platform::MsgResult::Ok);
  struct Case {
    const char* what;
    QString ahead_in, loaded_in;
    bool rewrite;  // the file written anew (damaged) between the two
    bool told;
  };
  // The last two cases catch a result reused too freely: the worker has seen a sound file, but the
  // file to be loaded is damaged, once because the folder differs and once because the contents
  // do.
  const Case cases[] = {
      {"a sound file", dir.Path(), dir.Path(), false, false},
      {"a damaged file", other.Path(), other.Path(), false, true},
      {"another folder at the status line", dir.Path(), other.Path(), false, true},
      {"the file damaged after the worker read it", dir.Path(), dir.Path(), true, true},
  };
  for (const Case& c : cases) {
    Ini_Dictionary = 1;
    // Emptied so that entries from the case before cannot pass for a successful load.
    Dictionary_Entries.Erase();
    Dictionary_Entry_Count = 0;
    const std::size_t before = dialogs.Shown_Boxes().size();
    Data_Folder = c.ahead_in;
    Check_Foreign_Words_Ahead();
    // The folder changes right after the call, with no wait, so the worker's check has to hold for
    // the folder it was started with.
    Data_Folder = c.loaded_in;
    if (c.rewrite) {
      // The worker must have finished before the file is replaced; otherwise it could read the
      // damaged bytes itself and the case would no longer test a stale result.
      platform::Wait_For_Work_Ahead();
      dir.Write(QStringLiteral("qalsanastoVieras.vek"), damaged);
    }
    Start_Loading_Foreign_Words();
    // The warning has to be there when the call returns, before anything waits for the dictionary.
    // Boxes add up over the cases, hence the comparison with the earlier count.
    ASSERT_EQ(dialogs.Shown_Boxes().size(), before + (c.told ? 1 : 0)) << c.what;
    if (c.told) {
      EXPECT_TRUE(dialogs.Shown_Boxes().back().text.contains(c.loaded_in + QStringLiteral("qalsanastoVieras.vek")))
          << c.what;
      EXPECT_EQ(Ini_Dictionary, 0) << c.what;
    } else {
      // The table may still be filling after the start call, so the count and the entries are read
      // only after this wait.
      Wait_For_Dictionary();
      EXPECT_EQ(Dictionary_Entry_Count, 2) << c.what;
      EXPECT_EQ(Dictionary_Entries[2], entries[2]) << c.what;
      EXPECT_EQ(Ini_Dictionary, 1) << c.what;
    }
  }
}

}  // namespace

// Word files the searches could not trust: one warning for the failing file,
// its table not taken, the dictionary off; start-up goes on.
TEST_F(DictionaryData, WordFilesThatBreakTheTablesShapeAreNotTaken) {
  // Filling starts at 1 even when the lower bound is 0, so position 0 stays blank; bounds 0, 0
  // therefore give a table without a single word.
  auto entries = [](int lower, int upper) {
    platform::VbArray<Dictionary_Entry> e(lower, upper);
    for (int p = std::max(lower, 1); p <= upper; ++p) e[p].Foreign_Word = QStringLiteral("ord%1").arg(p);
    return e;
  };
  // The upper bound follows from the number of values: index(0, {0, 2, 1}) runs from 0 to 2,
  // index(1, {1, 2}) from 1 to 2.
  auto index = [](int lower, std::initializer_list<std::int16_t> values) {
    platform::VbArray<std::int16_t> i(lower, lower + static_cast<int>(values.size()) - 1);
    int p = lower;
    for (std::int16_t v : values) i[p++] = v;
    return i;
  };
  struct Case {
    const char* what;
    platform::VbArray<Dictionary_Entry> words;
    platform::VbArray<std::int16_t> order;
    const char* failing;  // the file named by the one warning; "" for none
  } cases[] = {
      {"sound", entries(0, 2), index(0, {0, 2, 1}), ""},
      {"words from 1", entries(1, 2), index(0, {0, 2, 1}), "qalsanastoVieras.vek"},
      {"no words", entries(0, 0), index(0, {0, 1}), "qalsanastoVieras.vek"},
      {"index from 1", entries(0, 2), index(1, {1, 2}), "qalsanastoINDEX.vek"},
      {"empty index", entries(0, 2), index(0, {0}), "qalsanastoINDEX.vek"},
      {"index value 0", entries(0, 2), index(0, {0, 0, 1}), "qalsanastoINDEX.vek"},
      {"index past the end", entries(0, 2), index(0, {0, 3, 1}), "qalsanastoINDEX.vek"},
      {"negative index value", entries(0, 2), index(0, {0, -1}), "qalsanastoINDEX.vek"},
      {"more than 16 bits", entries(0, 32768), index(0, {0, 1}), "qalsanastoVieras.vek"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A script for each round, so its boxes count from zero and exactly one warning can be asked
    // for.
    test_support::ScriptedDialogs boxes;
    boxes.Answer_All(platform::MsgResult::Ok);
    Ini_Dictionary = 1;
    Dictionary_Entries.Erase();
    Dictionary_Entry_Count = 0;
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(c.words));
    dir.Write(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(c.order));
    // Dictionary_Entry_Count is still 0 while the index loads, so it cannot yet show that the
    // value 3 lies past two entries. The one warning must name the index file all the same.
    Load_Word_Index();
    Load_Foreign_Words();
    const QString failing = QString::fromUtf8(c.failing);
    if (failing.isEmpty()) {
      EXPECT_TRUE(boxes.Shown_Boxes().empty());
      EXPECT_EQ(Ini_Dictionary, 1);
      continue;
    }
    ASSERT_EQ(boxes.Shown_Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Shown_Boxes()[0].text.contains(dir.Path() + failing));
    EXPECT_EQ(Ini_Dictionary, 0);
    // The index is not erased before a round, so a table left from an earlier round would show up
    // here.
    if (failing.contains(u"INDEX")) EXPECT_TRUE(Dictionary_Word_Index.Empty());
    else EXPECT_TRUE(Dictionary_Entries.Empty());
  }
}

// Damaged bytes never crash or hang a loader: each either loads a sound table or
// warns, the load made at the first use as the whole load.
TEST_F(DictionaryData, DamagedWordFilesWarnOrLoadSoundTables) {
  platform::VbArray<Dictionary_Entry> entries(0, 3);
  for (int p = 1; p <= 3; ++p) entries[p] = {QStringLiteral("ord%1").arg(p), {}, {}, QStringLiteral("sana"), {}, {}, {}, true};
  platform::VbArray<std::int16_t> order(0, 3);
  for (int p = 1; p <= 3; ++p) order[p] = static_cast<std::int16_t>(p);
  const QByteArray words = Foreign_Words_File_Bytes(entries), index = Word_Index_File_Bytes(order);
  dialogs.Answer_All(platform::MsgResult::Ok);
  // A fixed seed repeats the same damage in every run, so a round number in a failure message is
  // enough to find the case again.
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 300; ++round) {
    QByteArray w = words, i = index;
    // Odd rounds damage the words, even ones the index. With three kinds of damage the pairs
    // repeat every six rounds, so 300 rounds give each pair 50 times.
    QByteArray& bad = round % 2 ? w : i;
    // The cut leaves between 0 and size - 1 bytes, so at least one is lost. The four random bytes
    // may hit the text of a word or repeat the old value, which is why a round may also load well.
    switch (round % 3) {
      case 0: bad.truncate(static_cast<int>(next() % bad.size())); break;
      case 1: for (int k = 0; k < 4; ++k) bad[next() % bad.size()] = static_cast<char>(next() >> 16); break;
      default: bad[2 + next() % 8] = static_cast<char>(0xFF); break;
    }
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), w);
    dir.Write(QStringLiteral("qalsanastoINDEX.vek"), i);
    // The load made at the first use warns where the whole load does, never later.
    Ini_Dictionary = 1;
    Dictionary_Entries.Erase();
    Dictionary_Entry_Count = 0;
    Load_Word_Index();
    Start_Loading_Foreign_Words();
    // Box count and switch are noted before the wait; the wait may change neither, or a warning
    // would reach the user in the middle of a search.
    const std::size_t told = dialogs.Shown_Boxes().size();
    const std::int16_t started = Ini_Dictionary;
    Wait_For_Dictionary();
    ASSERT_EQ(dialogs.Shown_Boxes().size(), told) << "round " << round;
    ASSERT_EQ(Ini_Dictionary, started) << "round " << round;
    const auto first_use = Dictionary_Entries;
    // A failed start left 0 here, so the switch goes back to 1 for the whole load to reach its own
    // verdict.
    Ini_Dictionary = 1;
    Load_Word_Index();
    Load_Foreign_Words();
    ASSERT_EQ(Ini_Dictionary, started) << "round " << round;
    if (Ini_Dictionary == 1) {
      ASSERT_TRUE(first_use.Items() == Dictionary_Entries.Items()) << "round " << round;
    }
    if (Ini_Dictionary == 1) {
      ASSERT_EQ(Dictionary_Entries.LBound(), 0);
      ASSERT_GE(Dictionary_Entry_Count, 1);
      // Each index value must name an entry from 1 to the count, because the searches use it
      // directly as a position in Dictionary_Entries.
      for (int p = 1; p <= Dictionary_Word_Index.UBound(); ++p) {
        ASSERT_GE(Dictionary_Word_Index[p], 1);
        ASSERT_LE(Dictionary_Word_Index[p], Dictionary_Entry_Count);
      }
    }
  }
}
