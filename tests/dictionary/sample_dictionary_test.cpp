// The sample course's dictionary: it loads without a warning, and every word
// of it is found both ways as a child would type it.
#include "dictionary_fixture.h"

#include "dictionary/dictionary_services.h"
#include "support/sample_course.h"

namespace {

using namespace dictionary_test;
using Side = Dictionary_Side;

int Position_Of(const QString& foreign) {
  for (int p = 1; p <= Dictionary_Entries.UBound(); ++p)
    if (Dictionary_Entries[p].Foreign_Word == foreign) return p;
  return 0;
}

TEST(SampleDictionary, LoadsAndFindsItsWordsBothWays) {
  test_support::ScriptedDialogs dialogs;
  const QString course = test_support::Shared_Sample_Course();
  Data_Folder = course + QStringLiteral("data/");
  Product_Code = QStringLiteral("qal");
  Ini_Dictionary = 1;
  Alphabet_Table = {};
  Load_Excluded_Words();
  Load_Alphabet();
  Load_Word_Index();
  Load_Foreign_Words();
  ASSERT_TRUE(dialogs.Shown_Boxes().empty());
  ASSERT_EQ(Ini_Dictionary, 1);
  ASSERT_GE(Dictionary_Entry_Count, 300);

  Fake_View view;
  for (int p = 1; p <= Dictionary_Entry_Count; ++p) {
    const Dictionary_Entry& e = Dictionary_Entries[p];
    SCOPED_TRACE(e.Foreign_Word.toStdString());
    // Each row-entry is listed when its word is typed, with or without its article.
    if (e.Own_Row) {
      Wanted_Finnish_Word.clear();
      Wanted_Base_Form.clear();
      view.Type(Side::Foreign, QString());
      view.Type(Side::Foreign, e.Foreign_Word);
      EXPECT_EQ(view.text[1], e.Foreign_Word);
      const QString item = e.Inflection.isEmpty() ? e.Foreign_Word : e.Foreign_Word + QStringLiteral(", ") + e.Inflection;
      EXPECT_TRUE(view.items[1].contains(item)) << view.items[1].join(QStringLiteral(" / ")).toStdString();
    }
    // Its sound and Finnish word as other screens ask for them (the first of
    // equal words answers), also for words that share a sort key ("här",
    // "det här"; "en val", "ett val").
    if (Position_Of(e.Foreign_Word) == p) {
      if (e.Sound_Number.toInt() != 0) {
        EXPECT_EQ(Foreign_Word_Sound_Number(e.Foreign_Word), e.Sound_Number.toInt());
      }
      EXPECT_EQ(Find_Foreign_Word(e.Foreign_Word, 0), e.Finnish_Word);
    }
    if (!e.Finnish_Word.isEmpty()) {
      view.Type(Side::Finnish, QString());
      view.Type(Side::Finnish, e.Finnish_Word);
      EXPECT_EQ(view.text[0], e.Finnish_Word);
      ASSERT_FALSE(view.items[0].isEmpty());
      EXPECT_EQ(view.items[0].first().toLower(), e.Finnish_Word.toLower());
    }
  }
}

}  // namespace
