#include "exercises/crossword/crossword_layout.h"

#include "crossword_fixture.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_data.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <random>

using namespace crossword;
using namespace crossword_test;

namespace {

// Opens a crossword as the screen does, up to the board; true when it can be played.
bool Open_Board() {
  if (Word_Count() == 0 || !Choose_Crossword_Layout()) return false;
  Reset_Board_Colours_And_Counters();
  Build_Placed_Words();
  Fill_Grid();
  return Board_Has_Score_Items();
}

}  // namespace

TEST(CrosswordStoredLayout, OneLetterWordsTakeTheStoredLayoutWithColumnsShifted) {
  // Nothing here can be generated; the stored lines match the list.
  Load_Words({{"A", "aa", {}, 0, QStringLiteral(" yksi ")}, {"b", "bee"}, {"C", "cee"}},
             QStringLiteral("1;a;1;3;4;2;0;0\n2;B;1;4;4;2;0;1\nx; c ;1;5;2;1;0;2\n"));
  ASSERT_TRUE(Open_Board());
  ASSERT_EQ(Layout_Word_Count, 3);
  EXPECT_EQ(Crossword_Layout[1].Clue, " yksi ");  // the second answer text, as stored
  EXPECT_EQ(Placed_Words[0].Column, 1);
  EXPECT_EQ(Placed_Words[0].Row, 4);
  EXPECT_EQ(Placed_Words[2].Column, 3);
  EXPECT_EQ(Placed_Words[2].Row, 2);
  EXPECT_EQ(Crossword_Grid(0, 3).Solution, "A");
  EXPECT_EQ(Crossword_Grid(2, 1).Solution, "C");
  EXPECT_EQ(Cell_Count, 3);
}

TEST(CrosswordStoredLayout, ALastLineWithoutItsLineFeedIsLost) {
  Load_Words({{"a", "aa"}, {"b", "bee"}}, QStringLiteral("1;a;1;1;1;2;0;0\n2;b;1;3;1;2;0;1"));
  ASSERT_TRUE(Open_Board());
  EXPECT_EQ(Layout_Word_Count, 1);
}

TEST(CrosswordStoredLayout, ABadLineMakesTheWholeLayoutUnusable) {
  const QString good = QStringLiteral("1;a;1;1;1;2;0;0\n");
  const char* bad[] = {
      "1;b;1;3;1;2;0\n",             // seven fields
      "1;b;1;x;1;2;0;1\n",           // column not a number
      "1;b;1;3;-1;2;0;1\n",          // a sign is no digit
      "1;b;1;3;1;3;0;1\n",           // direction 3
      "1;b;1;3;1;2;0;9\n",           // item past the list
      "1;x;1;3;1;2;0;1\n",           // word does not match
      "1;b;1;3;1;2;0; 1\n",          // blank before the digits
      "1;b;1;0;1;2;0;1\n",           // column 0
      "1;b;1;3;26;2;0;1\n",          // row 26 is off the board
      "1;b;1;40;1;2;0;1\n",          // 40 columns apart after the shift
      "1;a;1;1;1;2;0;0\n",           // the same cell across twice
      "1;b;1;1;1;1;0;1\n",           // another letter in the same cell
      "1;b;1;99999;1;2;0;1\n",       // a number far too long
      "\n",                          // an empty line
  };
  for (const char* line : bad) {
    Load_Words({{"a", ""}, {"b", ""}, {"cccccccccccccccccccccccccc", ""}}, good + QString::fromUtf8(line));
    EXPECT_FALSE(Choose_Crossword_Layout()) << line;
    EXPECT_EQ(Layout_Word_Count, 0) << line;
  }
  // A word of 26 letters cannot be stored.
  Load_Words({{"a", ""}, {"b", ""}, {"cccccccccccccccccccccccccc", ""}}, QStringLiteral("1;cccccccccccccccccccccccccc;26;1;1;2;0;2\n"));
  EXPECT_FALSE(Choose_Crossword_Layout());
}

TEST(CrosswordStoredLayout, MoreThanAHundredWordsAreRefused) {
  std::vector<Word_Spec> specs;
  QString text;
  for (int k = 0; k < 101; ++k) {
    specs.push_back({QStringLiteral("x"), ""});
    text += QStringLiteral("%1;x;1;%2;%3;2;0;%4\n").arg(k).arg(1 + 2 * (k % 13)).arg(1 + 2 * (k / 13)).arg(k);
  }
  Load_Words(specs, text);
  EXPECT_FALSE(Choose_Crossword_Layout());
  specs.pop_back();
  Load_Words(specs, text.left(text.lastIndexOf(u'\n', -2) + 1));
  EXPECT_TRUE(Choose_Crossword_Layout());
  EXPECT_EQ(Layout_Word_Count, 100);
}

TEST(CrosswordStoredLayout, TheWriterGivesBackTheGeneratedLayout) {
  Load_Words({{"katt", "kissa"}, {"hatt", "hattu"}, {"tak (på huset)", "katto"}, {"kant", "reuna"}, {"natt", "yö"}});
  platform::Generator().Seed(5);
  ASSERT_EQ(Generate_Crossword(), -1);
  const auto generated = Crossword_Layout;
  const int count = Layout_Word_Count;
  const QString text = Stored_Layout_Text(generated, count);
  ASSERT_TRUE(Read_Stored_Layout(text));
  ASSERT_EQ(Layout_Word_Count, count);
  for (int k = 1; k <= count; ++k) {
    EXPECT_EQ(Crossword_Layout[k].Word_Index, generated[k].Word_Index);
    EXPECT_EQ(Crossword_Layout[k].Column, generated[k].Column);
    EXPECT_EQ(Crossword_Layout[k].Row, generated[k].Row);
    EXPECT_EQ(Crossword_Layout[k].Direction, generated[k].Direction);
    EXPECT_EQ(Crossword_Layout[k].Word.toUpper(), generated[k].Word.toUpper());
  }
}

TEST(CrosswordStoredLayout, NoLayoutWhenNothingCanBePlayed) {
  Load_Words({{"katt", "", {}, 1}, {"hund", "", {}, 1}});
  EXPECT_FALSE(Open_Board());  // every item left out
  Load_Words({{"a", ""}, {"b", ""}});
  EXPECT_FALSE(Open_Board());  // unplaceable, nothing stored
  Load_Words({{"---", ""}, {"x", ""}}, QStringLiteral("1;---;3;1;1;2;0;0\n"));
  EXPECT_FALSE(Open_Board());  // every cell pre-shown: nothing to score
}

// Random word lists and stored texts: the model ends and stays inside its tables.
TEST(CrosswordStoredLayout, FuzzedListsAndLayoutsNeverBreakTheModel) {
  std::mt19937 rng(2024);
  const QString alphabet = QStringLiteral("ab;c\n-( )/ß0123456789ÄÖ");
  const auto random_text = [&](int max) {
    QString s;
    const int len = static_cast<int>(rng() % static_cast<unsigned>(max));
    for (int i = 0; i < len; ++i) s += alphabet[static_cast<int>(rng() % alphabet.size())];
    return s;
  };
  for (int run = 0; run < 400; ++run) {
    std::vector<Word_Spec> specs;
    const int n = static_cast<int>(rng() % 8);
    for (int k = 0; k < n; ++k) specs.push_back({random_text(30), random_text(5), {random_text(6)}});
    QString layout;
    const int lines = static_cast<int>(rng() % 6);
    for (int l = 0; l < lines; ++l) {
      if (rng() % 2) {
        layout += QStringLiteral("0;%1;0;%2;%3;%4;0;%5\n")
                      .arg(n > 0 ? specs[rng() % n].word : QString())
                      .arg(rng() % 30)
                      .arg(rng() % 30)
                      .arg(rng() % 3)
                      .arg(static_cast<int>(rng() % 10) - 1);
      } else {
        layout += random_text(40);
      }
    }
    Load_Words(specs, layout);
    platform::Generator().Seed(run);
    if (Open_Board()) {
      Lisää_indeksit();
      EXPECT_GT(Cell_Count, Solved_Count);
    }
  }
}
