// The look-ups other screens make without the window (sound number and
// fields of a Swedish word) and the entry line of the entry text control.
#include "dictionary_fixture.h"

#include "core/general_routines.h"
#include "dictionary/dictionary_services.h"
#include "platform/text_control.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace {

using namespace dictionary_test;

class DictionaryServices : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    Load({
        "en bil||bilen, bilar|auto||11|21|1",
        "bilen|en bil|||määräinen muoto||22|0",
        "glad||glatt, glada|iloinen|adjektiivi||23|1",
        "hus|||talo, rakennus||12|24|1",
        "hus|||toinen talo||13|25|1",
        "det regnar|||sataa|||26.5|1",
        "stor||stort, stora|iso|||99999|1",
        "åka||åker, åkte|matkustaa|||-3|1",
        "öga||ögat, ögon|silmä||14|27|1",
    });
  }
};

TEST_F(DictionaryServices, SoundNumberOfAWholeSwedishWord) {
  struct Case {
    const char* word;
    int sound;
  } cases[] = {
      {"en bil", 21},      // the first entry, found by the first test
      {"öga", 27},         // the last
      {"  En BIL ", 21},   // case and blanks do not matter
      {"bil", 21},         // stored only with its article: its sound all the same
      {"ett hus", 24},     // and an article the entry lacks
      {"bilen", 22},       // a form is an entry of its own
      {"hus", 24},         // two entries: the first in table order
      {"glad", 23},
      {"det regnar", 26},  // "26.5" rounds to the even 26
      {"stor", 0},         // beyond 16 bits counts as 0
      {"åka", -3},
      {"gla", 0},          // a beginning is no word
      {"zebra", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Foreign_Word_Sound_Number(QString::fromUtf8(c.word)), c.sound) << c.word;
}

TEST_F(DictionaryServices, FieldsOfAWholeSwedishWord) {
  const int hus = Position_Of(QStringLiteral("hus"));
  struct Case {
    const char* word;
    int selector;
    QString expected;
  } cases[] = {
      {"hus", 0, QStringLiteral("talo, rakennus")},
      {"hus", 1, QStringLiteral("talo, rakennus")},
      {"hus", 2, QStringLiteral("24")},
      {"hus", 3, QStringLiteral(" ") + QString::number(hus)},
      {"hus", 4, QStringLiteral("12")},
      {"hus", 5, QStringLiteral("True")},
      {"bilen", 5, QStringLiteral("False")},
      {"hus", 7, QString()},
      {"öga", 0, QStringLiteral("silmä")},
      {"EN BIL", 0, QStringLiteral("auto")},
      {"bil", 0, QString()},
      {"zebra", 0, QString()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find_Foreign_Word(QString::fromUtf8(c.word), c.selector), c.expected) << c.word << " " << c.selector;
}

TEST_F(DictionaryServices, NothingFoundInAnEmptyOrOneEntryTable) {
  Dictionary_Entries.ReDim(0, 0);
  Dictionary_Entry_Count = 0;
  EXPECT_EQ(Foreign_Word_Sound_Number(QStringLiteral("glad")), 0);
  EXPECT_EQ(Find_Foreign_Word(QStringLiteral("glad"), 0), QString());
  Dictionary_Entries.ReDim(0, 1);
  Dictionary_Entries[1] = Entry_From_Line("glad|||iloinen|||5|1");
  Dictionary_Entry_Count = 1;
  EXPECT_EQ(Foreign_Word_Sound_Number(QStringLiteral("glad")), 5);
  EXPECT_EQ(Find_Foreign_Word(QStringLiteral("glad"), 0), QStringLiteral("iloinen"));
  EXPECT_EQ(Find_Foreign_Word(QStringLiteral("gla"), 0), QString());
}

// Every word's sound and fields are found wherever it stands: in tables of
// every length up to 50 entries, sorted as the course writes them, reversed
// and shuffled, with words that share beginnings, articles and sort keys.
TEST_F(DictionaryServices, EveryWordIsFoundHoweverTheTableIsOrdered) {
  const QStringList words = {
      "en apa", "apelsin", "en bil", "bilen", "bok", "boken", "en bulle", "det", "det här", "en dörr",
      "ett ägg", "en älg", "fisk", "fiskar", "glad", "gladare", "en hund", "hunden", "hus", "huset",
      "här", "ett hår", "is", "en katt", "katten", "ett kök", "liten", "lilla", "en mamma", "mammor",
      "nej", "nu", "ett år", "åka", "åker", "öga", "ögon", "en öken", "det regnar", "rund",
      "en val", "ett val", "ett glas", "en glass", "kort", "ett kort", "en åker", "den där", "där", "ett tak"};
  for (int n = 1; n <= words.size(); ++n) {
    QList<Dictionary_Entry> entries;
    for (int i = 0; i < n; ++i)
      entries << Entry_From_Line(words[i] + QStringLiteral("|||fi %1|||%1|1").arg(i + 100));
    const Dictionary_Tables tables = Sorted_Dictionary_Tables(entries);
    const platform::VbArray<Dictionary_Entry>& sorted = tables.Entries;
    dir.Write(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(tables.Index));
    Load_Word_Index();
    platform::VbArray<Dictionary_Entry> reversed = sorted, shuffled = sorted;
    for (int p = 1; p <= n; ++p) reversed[p] = sorted[n + 1 - p];
    std::vector<int> at(static_cast<std::size_t>(n));
    std::iota(at.begin(), at.end(), 1);
    std::mt19937 random(static_cast<unsigned>(n));
    std::shuffle(at.begin(), at.end(), random);
    for (int p = 1; p <= n; ++p) shuffled[p] = sorted[at[static_cast<std::size_t>(p - 1)]];
    const char* names[] = {"sorted", "reversed", "shuffled"};
    int order = 0;
    for (const platform::VbArray<Dictionary_Entry>& table : {sorted, reversed, shuffled}) {
      dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(table));
      Load_Foreign_Words();
      const char* name = names[order++];
      for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(QStringLiteral("%1 of %2, %3").arg(words[i]).arg(n).arg(QLatin1String(name)).toStdString());
        EXPECT_EQ(Foreign_Word_Sound_Number(words[i]), i + 100);
        EXPECT_EQ(Foreign_Word_Sound_Number(QStringLiteral(" ") + words[i].toUpper()), i + 100);
        EXPECT_EQ(Find_Foreign_Word(words[i], 0), QStringLiteral("fi %1").arg(i + 100));
        // Without its article the word still has its sound, unless a word of its
        // own answers; of "en val" and "ett val" the first in the table does.
        const QString bare = Strip_Leading_Article(words[i], 99);
        if (bare != words[i] && !words.mid(0, n).contains(bare)) {
          int first = 1;
          while (Strip_Leading_Article(table[first].Foreign_Word, 99) != bare) ++first;
          EXPECT_EQ(Foreign_Word_Sound_Number(bare), table[first].Sound_Number.toInt());
        }
      }
    }
  }
}

class EntryLine : public DictionaryTest {
 protected:
  void SetUp() override {
    DictionaryTest::SetUp();
    control.resize(400, 23);
  }
  // The colour, boldness and field of the character at a position.
  struct Look {
    long colour;
    bool bold;
    int field;
  };
  Look At(long position) {
    control.SetSelStart(position);
    control.SetSelLength(1);
    return {control.ForeColor(), control.FontBold(), control.FieldAtPosition(position)};
  }
  long Where(const QString& text) const { return control.Text().indexOf(text); }

  test_support::FixedTextMeasure measure;
  platform::TextControl control;
  Measuring_Label label;
};

TEST_F(EntryLine, PartsInTheirColoursAndTheBaseFormAsALink) {
  Format_Dictionary_Entry(control, label, QStringLiteral("bilen"), QStringLiteral("auto £ vaunu"),
                          QStringLiteral("bilar"), QStringLiteral("en bil"), QStringLiteral("määräinen"), 7);
  EXPECT_EQ(control.Text(), QStringLiteral("Sana: bilen = auto  =  vaunu Lisätieto: määräinen Taivutus: bilar "
                                           "Perusmuoto: en bil"));
  using namespace entry_colours;
  struct Case {
    const char* text;
    long colour;
    bool bold;
  } cases[] = {
      {"Sana:", Label, false},       {"bilen", Word, true},       {"auto", Translation, true},
      {"vaunu", Translation, true},  {"Lisätieto", Label, false}, {"määräinen", Extra, true},
      {"Taivutus", Label, false},    {"bilar", Inflection, true}, {"Perusmuoto", Label, false},
      {"en bil", Base_Form, true},
  };
  for (const Case& c : cases) {
    const long p = Where(QString::fromUtf8(c.text));
    ASSERT_GE(p, 0) << c.text;
    const Look look = At(p);
    EXPECT_EQ(look.colour, c.colour) << c.text;
    EXPECT_EQ(look.bold, c.bold) << c.text;
  }
  // The "£" shows as a white, bold " = ".
  const Look joint = At(Where(QStringLiteral("  =  ")) + 2);
  EXPECT_EQ(joint.colour, Label);
  EXPECT_TRUE(joint.bold);
  // The base form is the only field: kind 1, its data the entry number.
  const int field = At(Where(QStringLiteral("en bil"))).field;
  ASSERT_NE(field, 0);
  EXPECT_EQ(control.FieldKind(field), 1);
  EXPECT_EQ(control.FieldData(field), QStringLiteral("7"));
  EXPECT_EQ(At(Where(QStringLiteral("bilar"))).field, 0);
}

TEST_F(EntryLine, MarkCharactersInTheDataAreShownAsTheyAre) {
  Format_Dictionary_Entry(control, label, QStringLiteral("a & b"), QStringLiteral("100 % $"), QString(),
                          QStringLiteral("#1"), QStringLiteral("¤"), 3);
  EXPECT_EQ(control.Text(), QStringLiteral("Sana: a & b = 100 % $ Lisätieto: ¤ Perusmuoto: #1"));
  EXPECT_EQ(At(Where(QStringLiteral("#1"))).colour, entry_colours::Base_Form);
  EXPECT_EQ(At(Where(QStringLiteral("100"))).colour, entry_colours::Translation);
  const QString longWord(150, u'k');
  Format_Dictionary_Entry(control, label, longWord, QStringLiteral("pitkä"), QString(), QString(), QString(), 3);
  EXPECT_EQ(control.Text(), QStringLiteral("Sana: ") + longWord + QStringLiteral(" = pitkä"));
}

TEST_F(EntryLine, EmptyPartsAreLeftOutWithTheirLabels) {
  Format_Dictionary_Entry(control, label, QStringLiteral("talo"), QStringLiteral("hus"), QString(), QString(),
                          QString(), 1);
  EXPECT_EQ(control.Text(), QStringLiteral("Sana: talo = hus"));
  Format_Dictionary_Entry(control, label, QStringLiteral("talo"), QString(), QString(), QString(), QString(), 1);
  EXPECT_EQ(control.Text(), QStringLiteral("Sana: talo"));
  Format_Dictionary_Entry(control, label, QString(), QString(), QString(), QString(), QString(), 1);
  EXPECT_EQ(control.Text(), QString());
}

TEST_F(EntryLine, TopHeightAndSizeFollowTheTextsLength) {
  // The fixed measure: a character is half the point size wide.
  struct Case {
    int characters;
    int top_px, height_px;
    double size;
    int scroll;
  } cases[] = {
      {60, 160, 23, 10, 0},   // 6 + 60 characters at 5 px fit 400 px
      {85, 161, 22, 8, 0},    // at 4 px they do on one line
      {150, 154, 32, 8, 0},   // two lines at 8 points
      {250, 154, 32, 8, 2},   // more than two
  };
  for (const Case& c : cases) {
    Format_Dictionary_Entry(control, label, QString(c.characters, u'a'), QString(), QString(), QString(), QString(), 1);
    EXPECT_EQ(control.y(), c.top_px) << c.characters;
    EXPECT_EQ(control.height(), c.height_px) << c.characters;
    control.SetSelStart(0);
    control.SetSelLength(1);
    EXPECT_EQ(control.FontSize(), c.size) << c.characters;
    EXPECT_EQ(control.property("ScrollBars").toInt(), c.scroll) << c.characters;
  }
}

}  // namespace
