// The dictionary's start-up loaders: the character-order table behind the
// sort key, the two word files written and read back, and the warning that
// switches the dictionary off.
#include "dictionary/dictionary_data.h"

#include "core/program_settings.h"
#include "platform/ansi.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

class DictionaryData : public ::testing::Test {
 protected:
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
  dir.Write(QStringLiteral("chrqal.brx"),
            Alphabet_File_Bytes({QStringLiteral("a=b=c"), QStringLiteral("=x"), QStringLiteral("ab=x"),
                                 QStringLiteral("å= aa "), QStringLiteral("ö=y"), QStringLiteral("ö=zz")}));
  Load_Alphabet();
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'a')].Text, QStringLiteral("x"));  // "ab=x" flags a
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'b')].Replace, 0);             // "a=b=c" is ignored
  EXPECT_EQ(Alphabet_Table[platform::Ansi_Code(u'å')].Text, QStringLiteral(" aa "));  // kept as read
  // Replacements trimmed in the key, a later line for a character wins.
  EXPECT_EQ(Collation_Key(QStringLiteral("båt")), QStringLiteral("baat"));
  EXPECT_EQ(Collation_Key(QStringLiteral("hav")), QStringLiteral("hxv"));
  EXPECT_EQ(Collation_Key(QStringLiteral("åö")), QStringLiteral("aazz"));
}

TEST_F(DictionaryData, WordFilesReadBackAsWritten) {
  platform::VbArray<Dictionary_Entry> entries(0, 2);
  entries[1] = {QStringLiteral("en hund"), QStringLiteral("hund"), QString(), QStringLiteral("koira"), QString(),
                QStringLiteral("1"), QStringLiteral("7"), true};
  entries[2] = {QStringLiteral("hunden"), QStringLiteral("hund"), QString(), QStringLiteral("koira"),
                QStringLiteral("määräinen"), QString(), QStringLiteral("7"), false};
  platform::VbArray<std::int16_t> index(0, 2);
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
  cut.chop(3);
  dir.Write(QStringLiteral("qalsanastoINDEX.vek"), cut);
  dialogs.Answer_All(platform::MsgResult::Ok);
  Load_Word_Index();
  Load_Foreign_Words();  // missing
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
  for (const auto& [lower, upper] : {std::pair{65540, 65540}, std::pair{1, 2}, std::pair{0, 32768}}) {
    platform::VbArray<Dictionary_Entry> entries(lower, upper);
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(entries));
    Ini_Dictionary = 1;
    Dictionary_Entry_Count = 0;
    Load_Foreign_Words();
    EXPECT_EQ(Ini_Dictionary, 0) << lower << ".." << upper;
    EXPECT_EQ(Dictionary_Entry_Count, 0) << lower << ".." << upper;
  }
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 3u);
}

}  // namespace
