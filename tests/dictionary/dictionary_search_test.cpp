// The two-way search on small dictionaries: what the lists, the window rows
// and the boxes hold after typing, the wanted sense, the shortening of a text
// nothing begins with, and tables that break the order the search relies on.
#include "dictionary_fixture.h"

#include "dictionary/dictionary_forms.h"

#include <QElapsedTimer>

#include <random>

namespace {

using namespace dictionary_test;
using Side = Dictionary_Side;

const QStringList Animals = {
    "en hund||hunden, hundar|koira|eläin|1|1|1",
    "hunden|en hund|||määräinen muoto||2|0",
    "hundar|en hund||koirat|monikko||3|0",
    "en katt||katten, katter|kissa|eläin|2|4|1",
    "ett hus||huset, hus|talo||3|5|1",
    "ett mål||målet, mål|maali|urheilu|4|6|1",
    "ett mål||målet, mål|ateria|ruoka|5|6|1",
    "vacker||vackert, vackra|kaunis|adjektiivi||7|1",
    "snygg||snyggt, snygga|kaunis|||8|1",
    "fin||fint, fina|kaunis|||9|1",
    "en bok||boken, böcker|kirja||6|10|1",
    "böcker|en bok||kirjat|monikko||11|0",
    "det regnar|||sataa|sää||12|1",
    "ett par skor|||kengät|||13|1",
    "att läsa||läser, läste, läst|lukea|verbi||14|1",
    "läser|att läsa|||preesens||15|0",
    "ett äpple||äpplet, äpplen|omena||7|16|1",
    "en åker||åkern, åkrar|pelto||8|17|1",
    "och|||ja|||18|1",
};

class DictionarySearch : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    Load(Animals);
    ASSERT_EQ(Ini_Dictionary, 1);
    Dictionary_Window.ReDim(0, 14);
  }
  Fake_View view;
};

TEST(DictionarySearchMiddle, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(Search_Middle(1, 4), 2);
  EXPECT_EQ(Search_Middle(2, 5), 4);
  EXPECT_EQ(Search_Middle(1, 3), 2);
}

TEST_F(DictionarySearch, SortedByTheProgramsKeyAndArticleList) {
  // "det", "ett par" and "att" are article-list words: the entries sort by the rest,
  // and å, ä, ö after z.
  QStringList order;
  for (int p = 1; p <= Dictionary_Entry_Count; ++p) order << Dictionary_Entries[p].Foreign_Word;
  EXPECT_EQ(order.indexOf("läser"), order.indexOf("att läsa") + 1) << order.join(", ").toStdString();
  EXPECT_LT(order.indexOf("det regnar"), order.indexOf("ett par skor"));
  EXPECT_LT(order.indexOf("ett par skor"), order.indexOf("snygg"));
  EXPECT_LT(order.indexOf("vacker"), order.indexOf("en åker"));
  EXPECT_LT(order.indexOf("en åker"), order.indexOf("ett äpple"));
}

TEST_F(DictionarySearch, FinnishTypingFillsTheListAndTheRows) {
  struct Case {
    const char* typed;
    const char* box;         // what the box holds afterwards
    const char* first_item;  // first list item
    int items;
  } cases[] = {
      {"koira", "koira", "koira", 8},
      {"KOIRA", "KOIRA", "koira", 8},
      {"koirx", "koir", "koira", 8},       // x continues no word: taken back
      {"kaunis", "kaunis", "kaunis", 13},  // three entries, one row
      {"a", "a", "ateria", 13},           // the first Finnish word: row 0 is no entry
      {"talo", "talo", "talo", 1},        // near the end of the index: a short list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    view.Type(Side::Finnish, QString());
    view.Type(Side::Finnish, QString::fromUtf8(c.typed));
    EXPECT_EQ(view.text[0], QString::fromUtf8(c.box));
    ASSERT_FALSE(view.items[0].isEmpty());
    EXPECT_EQ(view.items[0].first(), QString::fromUtf8(c.first_item));
    EXPECT_EQ(view.items[0].size(), c.items) << view.items[0].join(", ").toStdString();
    EXPECT_EQ(view.selected[0], 0);
    EXPECT_EQ(view.colour[0], Box_Active_Colour);
    EXPECT_EQ(view.colour[1], Box_Idle_Colour);
    EXPECT_EQ(Dictionary_Window[14], 0);
  }
}

TEST_F(DictionarySearch, FinnishRowsNameTheEntriesAndTheOneBefore) {
  view.Type(Side::Finnish, QStringLiteral("kau"));
  const QStringList rows = Window_Words(true);
  EXPECT_EQ(rows[0], QStringLiteral("ja"));
  EXPECT_EQ(rows[1], QStringLiteral("kaunis"));
  // The shared row keeps the last of the three; the match itself is the first.
  QStringList kaunis;
  for (int p = 1; p <= Dictionary_Word_Index.UBound(); ++p)
    if (Dictionary_Entries[Dictionary_Word_Index[p]].Finnish_Word == u"kaunis") kaunis << QString::number(Dictionary_Word_Index[p]);
  ASSERT_EQ(kaunis.size(), 3);
  EXPECT_EQ(First_Match_Entry, kaunis.first().toInt());
  EXPECT_EQ(Dictionary_Window[1], kaunis.last().toInt());
  EXPECT_EQ(rows[2], QStringLiteral("kengät"));
  // "a" matches the first index position: row 0 is position 0, no entry.
  view.Type(Side::Finnish, QStringLiteral("a"));
  EXPECT_EQ(Dictionary_Window[0], 0);
}

TEST_F(DictionarySearch, ATextNothingBeginsWithEmptiesTheBoxAndKeepsTheList) {
  view.Type(Side::Finnish, QStringLiteral("kissa"));
  const QStringList before = view.items[0];
  view.Type(Side::Finnish, QStringLiteral("qq"));
  EXPECT_EQ(view.text[0], QString());
  EXPECT_EQ(view.items[0], before);
  EXPECT_EQ(view.search.Box_Switch_Allowed, -1);
  view.Type(Side::Foreign, QStringLiteral("xyz"));
  EXPECT_EQ(view.text[1], QString());
}

TEST_F(DictionarySearch, APastedTextIsShortenedQuicklyToAHundredCharactersAndBelow) {
  QElapsedTimer t;
  t.start();
  view.Type(Side::Foreign, QStringLiteral("hund") + QString(5000, u'x'));
  EXPECT_EQ(view.text[1], QStringLiteral("hund"));
  view.Type(Side::Finnish, QStringLiteral("koira") + QString(5000, u'z'));
  EXPECT_EQ(view.text[0], QStringLiteral("koira"));
  EXPECT_LT(t.elapsed(), 500);
}

TEST_F(DictionarySearch, SwedishTypingFillsTheListAndTheRows) {
  struct Case {
    const char* typed;
    const char* box;
    const char* first_item;
  } cases[] = {
      {"hund", "hund", "en hund, hunden, hundar"},     // without its article
      {"en hund", "en hund", "en hund, hunden, hundar"},  // with it: compared whole
      {"  Hund ", "  Hund ", "en hund, hunden, hundar"},
      {"hunden", "hunden", "en hund, hunden, hundar"},  // a form: its base form's region
      {"läser", "läser", "att läsa, läser, läste, läst"},
      {"böcker", "böcker", "en bok, boken, böcker"},
      {"regnar", "regnar", "det regnar"},
      {"det regnar", "det regnar", "det regnar"},
      {"skor", "skor", "ett par skor"},
      {"mål", "mål", "ett mål, målet, mål"},
      {"hundz", "hund", "en hund, hunden, hundar"},
      {"åk", "åk", "en åker, åkern, åkrar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    view.Type(Side::Foreign, QString());
    view.Type(Side::Foreign, QString::fromUtf8(c.typed));
    EXPECT_EQ(view.text[1], QString::fromUtf8(c.box));
    ASSERT_FALSE(view.items[1].isEmpty());
    EXPECT_EQ(view.items[1].first(), QString::fromUtf8(c.first_item)) << view.items[1].join(" / ").toStdString();
    EXPECT_EQ(view.selected[1], 0);
    EXPECT_EQ(view.colour[1], Box_Active_Colour);
    EXPECT_EQ(view.colour[0], Box_Idle_Colour);
    EXPECT_FALSE(view.items[1].contains(QStringLiteral("hunden")));  // forms make no row
    EXPECT_EQ(Dictionary_Window[14], 0);
  }
}

TEST_F(DictionarySearch, SwedishListEndsAtTheTablesEndAndRowZeroIsTheEntryBefore) {
  view.Type(Side::Foreign, QStringLiteral("ö"));  // nothing: taken back
  EXPECT_EQ(view.text[1], QString());
  view.Type(Side::Foreign, QStringLiteral("äpple"));
  EXPECT_EQ(view.items[1], QStringList{QStringLiteral("ett äpple, äpplet, äpplen")});
  EXPECT_EQ(Dictionary_Window[0], Position_Of(QStringLiteral("en åker")));
  EXPECT_EQ(First_Match_Entry, Position_Of(QStringLiteral("ett äpple")));
  EXPECT_EQ(Dictionary_Window[2], 0);
  // The first entry: row 0 is position 0.
  view.Type(Side::Foreign, QString());
  view.Type(Side::Foreign, QStringLiteral("bok"));
  EXPECT_EQ(Dictionary_Window[0], 0);
  EXPECT_EQ(view.items[1].size(), 13);
}

TEST_F(DictionarySearch, AFormsEntriesGoToTheMatchListWithTheListFlag) {
  QString word = QStringLiteral("hund");
  ASSERT_TRUE(view.search.hae_vieras_sanastosta(word, -1));
  // The run after the entry before it: the word itself and its forms.
  ASSERT_EQ(Foreign_Match_List.UBound(), 3);
  EXPECT_EQ(Dictionary_Entries[Foreign_Match_List[1]].Foreign_Word, QStringLiteral("en hund"));
  EXPECT_EQ(Dictionary_Entries[Foreign_Match_List[2]].Foreign_Word, QStringLiteral("hundar"));
  EXPECT_EQ(Dictionary_Entries[Foreign_Match_List[3]].Foreign_Word, QStringLiteral("hunden"));
  word = QStringLiteral("hunden");
  ASSERT_TRUE(view.search.hae_vieras_sanastosta(word, 0));  // no jump without the flag
  EXPECT_EQ(First_Match_Entry, Position_Of(QStringLiteral("hunden")));
}

TEST_F(DictionarySearch, TheWantedSenseSteersTheFirstTenSearches) {
  // Homographs: one row, unless a wanted Finnish word tells them apart.
  QString word = QStringLiteral("mål");
  view.search.hae_vieras_sanastosta(word, -1);
  EXPECT_EQ(view.items[1].count(QStringLiteral("ett mål, målet, mål")), 1);
  // The hunt goes back from the hit, so it finds the first of the two.
  Wanted_Finnish_Word = QStringLiteral("Maali");
  word = QStringLiteral("mål");
  view.search.hae_vieras_sanastosta(word, -1);
  EXPECT_EQ(view.items[1].count(QStringLiteral("ett mål, målet, mål")), 2);
  EXPECT_EQ(Dictionary_Entries[First_Match_Entry].Finnish_Word, QStringLiteral("maali"));
  EXPECT_EQ(Foreign_Match_List.UBound(), 0);  // the wanted road collects nothing

  // A wanted word not near the hit: searched again without it, not the table's start.
  Wanted_Finnish_Word = QStringLiteral("kala");
  word = QStringLiteral("vacker");
  view.search.hae_vieras_sanastosta(word, -1);
  EXPECT_TRUE(Wanted_Finnish_Word.isEmpty());
  EXPECT_EQ(view.items[1].first(), QStringLiteral("vacker, vackert, vackra"));

  // A wanted base form that is an entry: its own region.
  Wanted_Base_Form = QStringLiteral("en bok");
  word = QStringLiteral("och");
  view.search.hae_vieras_sanastosta(word, -1);
  EXPECT_TRUE(Wanted_Base_Form.isEmpty());
  EXPECT_EQ(view.items[1].first(), QStringLiteral("en bok, boken, böcker"));

  // The eleventh search of an opening no longer looks at the wanted word.
  Foreign_Search_Calls = 10;
  Wanted_Finnish_Word = QStringLiteral("ateria");
  word = QStringLiteral("mål");
  view.search.hae_vieras_sanastosta(word, -1);
  EXPECT_TRUE(Wanted_Finnish_Word.isEmpty());
  EXPECT_EQ(view.items[1].count(QStringLiteral("ett mål, målet, mål")), 1);
}

TEST_F(DictionarySearch, LookUpFindsWithoutFillingAndRedrawsAPendingFrame) {
  view.search.Window_Redraw_Pending = -1;
  QString word = QStringLiteral("  HUND");
  EXPECT_TRUE(view.search.LöytyyköSanastosta(word));
  EXPECT_EQ(word, QStringLiteral("hund"));
  EXPECT_EQ(view.frame_redraws, 1);
  EXPECT_EQ(view.search.Window_Redraw_Pending, 0);
  word = QStringLiteral("zebra");
  EXPECT_FALSE(view.search.LöytyyköSanastosta(word));
  EXPECT_TRUE(view.items[1].isEmpty());
  EXPECT_EQ(Foreign_Search_Calls, 2);
}

TEST_F(DictionarySearch, EnterAndTheBoxesSwitchColoursAndEmptyTheOther) {
  view.Type(Side::Foreign, QStringLiteral("katt"));
  view.Type(Side::Finnish, QStringLiteral("kissa"));
  EXPECT_EQ(view.text[1], QString());  // the Finnish side empties the Swedish box
  view.Type(Side::Foreign, QStringLiteral("bok"));
  EXPECT_EQ(view.text[0], QStringLiteral("kissa"));  // the Swedish side keeps the Finnish text
  EXPECT_EQ(view.colour[0], Box_Idle_Colour);
}

// Tables that break the order the search relies on: no crash, no hang.
TEST_F(DictionarySearch, ShuffledAndTinyTablesEndEverySearch) {
  std::mt19937 random(7);
  const QStringList probes = {"a", "hund", "en hund", "mål", "k", "ö", "det", "zz", "ett par", "kau", "ä", " "};
  for (int round = 0; round < 30; ++round) {
    std::shuffle(Dictionary_Entries.begin() + 1, Dictionary_Entries.end(), random);
    std::shuffle(Dictionary_Word_Index.begin() + 1, Dictionary_Word_Index.end(), random);
    if (round == 20) {
      Dictionary_Entries.ReDim_Preserve(1);
      Dictionary_Entry_Count = 1;
      Dictionary_Word_Index.ReDim(0, 1);
      Dictionary_Word_Index[1] = 1;
      Dictionary_Window.ReDim(0, 14);
    }
    for (const QString& p : probes) {
      Foreign_Search_Calls = 0;
      Wanted_Finnish_Word = round % 3 == 0 ? QStringLiteral("kaunis") : QString();
      Wanted_Base_Form = round % 4 == 0 ? QStringLiteral("en hund") : QString();
      view.Type(Side::Foreign, QString());
      view.Type(Side::Foreign, p);
      view.Type(Side::Finnish, QString());
      view.Type(Side::Finnish, p);
      for (int r = 0; r <= 14; ++r) EXPECT_TRUE(Dictionary_Entries.In_Range(Dictionary_Window[r]));
    }
  }
}

}  // namespace
