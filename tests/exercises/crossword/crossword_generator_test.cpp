/*
 * Tests the generator from single steps up to whole layouts. Most early tests prepare a generator
 * by hand, call one step and read the coordinates or box it leaves in its members; the later ones
 * seed the random source and judge complete results. The work grid is larger than the finished
 * board, and words start near column 50, row 40, before the result is moved to begin at 1, 1. In
 * the placement, crossing and generation calls, -1 means success and 0 failure.
 */
#include "exercises/crossword/crossword_generator.h"

#include "crossword_fixture.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>

using namespace crossword;
using namespace crossword_test;

namespace {

// Starts the generation and then one attempt, the state the single-step tests need before they
// place or look up words.
std::unique_ptr<Crossword_Generator> New_Generator() {
  auto g = std::make_unique<Crossword_Generator>();
  g->Start_Generation();
  g->Start_Attempt();
  return g;
}

// Writes a word straight into the work grid and the box, as a placement would.
void Put(Crossword_Generator& g, const QString& word, int direction, int column, int row) {
  for (int i = 0; i < word.size(); ++i) {
    Work_Cell& cell = direction == 1 ? g.Cell(column, row + i) : g.Cell(column + i, row);
    cell.Letter = word[i];
    // Down adds 1 and across adds 2, so a cell used in both directions ends up with 3, the mark of
    // a crossing.
    cell.Mark = static_cast<std::int16_t>(cell.Mark + direction);
  }
  const int last_c = direction == 2 ? column + word.size() - 1 : column;
  const int last_r = direction == 1 ? row + word.size() - 1 : row;
  auto& b = g.Layout_Box;
  // Width 0 means nothing has been placed yet, so the first word alone defines the box. HUND down
  // from 50, 38 gives width 1, height 4 and the corner 50, 38.
  if (b.Width == 0) {
    b = {static_cast<std::int16_t>(last_c - column + 1), static_cast<std::int16_t>(last_r - row + 1),
         static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
    return;
  }
  // Grows the box to cover both the old area and the new word. Ends are worked out as first + size
  // - 1, and the sizes are then rebuilt from the new corners.
  const int fc = std::min<int>(b.First_Column, column), fr = std::min<int>(b.First_Row, row);
  const int ec = std::max<int>(b.First_Column + b.Width - 1, last_c), er = std::max<int>(b.First_Row + b.Height - 1, last_r);
  b = {static_cast<std::int16_t>(ec - fc + 1), static_cast<std::int16_t>(er - fr + 1), static_cast<std::int16_t>(fc),
       static_cast<std::int16_t>(fr)};
}

}  // namespace

TEST(CrosswordGenerator, PlacementTestCases) {
  struct Case {
    const char* name;
    const char* word;
    int direction, column, row;
    bool accepted;
  };
  // HUND stands down in column 50, rows 38 to 41.
  const Case cases[] = {
      {"crossing at its first letter", "HAT", 2, 50, 38, true},
      {"crossing at an inner letter", "AHA", 2, 49, 38, true},
      {"off the grid on the left", "HAT", 2, 0, 38, false},
      {"off the grid at the top", "AB", 1, 30, 0, false},
      {"past column 100", "HAT", 2, 98, 38, false},
      {"past row 80", "ABC", 1, 30, 78, false},
      {"filled cell after the word", "ABC", 1, 50, 35, false},
      {"filled cell before the word", "XY", 1, 50, 42, false},
      {"letter conflict", "HAT", 2, 50, 39, false},
      {"parallel neighbour", "AB", 1, 51, 38, false},
      {"touching the end of a word", "AB", 2, 50, 42, false},
      {"box 26 wide", "HABCDEFGHIJKLMNOPQRSTUVWXYZ", 2, 50, 38, false},
      {"box exactly 25 wide", "HABCDEFGHIJKLMNOPQRSTUVWX", 2, 50, 38, true},
  };
  // Each case gets a fresh grid, so an accepted word cannot affect the next one. For "filled cell
  // after the word", ABC takes rows 35 to 37 and row 38 already holds the H; for "letter
  // conflict", the H of HAT would fall on the U in row 39.
  for (const Case& c : cases) {
    auto g = New_Generator();
    Put(*g, "HUND", 1, 50, 38);
    const Layout_Box_Rect before = g->Layout_Box;
    const QString word = QString::fromUtf8(c.word);
    EXPECT_EQ(g->Test_Word_Placement(word, static_cast<std::int16_t>(c.direction), static_cast<std::int16_t>(c.column),
                                     static_cast<std::int16_t>(c.row)) == -1,
              c.accepted)
        << c.name;
    // A refused word must leave the box as it was, or later size checks would count an area that
    // no word covers.
    if (!c.accepted) {
      EXPECT_EQ(g->Layout_Box.Width, before.Width) << c.name;
      EXPECT_EQ(g->Layout_Box.First_Column, before.First_Column) << c.name;
    }
  }
}

TEST(CrosswordGenerator, AnInnerLetterMayNotLieBesideACrossing) {
  // A down word whose own cell is a crossing candidate (an across word passes
  // through it) but whose neighbour is a crossing cell.
  auto g = New_Generator();
  g->Cell(40, 30) = {QChar(u'X'), 2};
  g->Cell(41, 30) = {QChar(u'Y'), 3};
  g->Layout_Box = {2, 1, 40, 30};
  // From row 29 the X falls on row 30 as the middle letter and is refused. Starting at row 28
  // makes it the last letter, and the same cell is accepted.
  EXPECT_EQ(g->Test_Word_Placement("AXB", 1, 40, 29), 0);
  // The same cell as the word's last letter is allowed.
  EXPECT_EQ(g->Test_Word_Placement("ABX", 1, 40, 28), -1);
}

TEST(CrosswordGenerator, FirstWordAndCrossingCoordinates) {
  Load_Words({{"abcdefg", ""}, {"xcy", ""}});
  auto g = New_Generator();
  g->Place_First_Word(1, "abcdefg");
  const auto& first = g->Layout[1];
  // The word is centred on row 40: 7 / 2 is 3 in whole numbers, so it runs from row 37 to row 43
  // in column 50.
  EXPECT_EQ(first.Direction, 1);
  EXPECT_EQ(first.Column, 50);
  EXPECT_EQ(first.Row, 37);
  EXPECT_EQ(g->Layout_Box.Width, 1);
  EXPECT_EQ(g->Layout_Box.Height, 7);
  EXPECT_EQ(g->Layout_Box.First_Column, 50);
  EXPECT_EQ(g->Layout_Box.First_Row, 37);
  EXPECT_EQ(g->Letter(50, 43), u'g');

  // Second letter of the new word on the third letter of the down word.
  ASSERT_EQ(g->Find_Crossing(2, "xcy"), -1);
  // The c stands in row 39 of column 50 and is the second letter of xcy, so the new word starts
  // one column to the left. Find_Crossing only reports the place here; the word is not yet in the
  // layout.
  EXPECT_EQ(g->Direction, 2);
  EXPECT_EQ(g->Column, 49);
  EXPECT_EQ(g->Row, 39);

  // The same against an across word at column 40, row 30.
  auto h = New_Generator();
  Crossword_Layout_Word across;
  across.Direction = 2;
  across.Column = 40;
  across.Row = 30;
  across.Length = 5;
  across.Word = "abcde";
  Store_Word_Letters("abcde", across);
  h->Layout.ReDim(0, 1);
  h->Layout[1] = across;
  h->Word_Count = 1;
  Put(*h, "abcde", 2, 40, 30);
  ASSERT_EQ(h->Find_Crossing(2, "xcy"), -1);
  EXPECT_EQ(h->Direction, 1);
  // The c lies at column 40 + 2, and xcy starts one row above row 30.
  EXPECT_EQ(h->Column, 42);
  EXPECT_EQ(h->Row, 29);
}

TEST(CrosswordGenerator, ALongFirstWordStandsAcross) {
  const QString w24 = "abcdefghijklmnopqrstuvwx";
  Load_Words({{w24, ""}, {"xyx", ""}});
  auto g = New_Generator();
  g->Place_First_Word(1, w24);
  // 24 letters standing down would need more than the 23 rows a finished layout may have, so the
  // word lies across, centred on column 50.
  EXPECT_EQ(g->Layout[1].Direction, 2);
  EXPECT_EQ(g->Layout[1].Row, 40);
  EXPECT_EQ(g->Layout[1].Column, 50 - 12);
  // The shared x is the last letter of the long word, so a crossing there is enough.
  EXPECT_EQ(g->Find_Crossing(2, "xyx"), -1);  // something can still cross it
}

TEST(CrosswordGenerator, PicksSkipUnplaceableWordsAndReturnNothingWhenAllAreUsed) {
  Load_Words({{"a", ""}, {"abcdefghijklmnopqrstuvwxy", ""}, {"Katt (djur)", ""}, {"KATT", ""}, {"", ""}});
  auto g = New_Generator();
  platform::Generator().Seed(3);
  std::int16_t index = 0;
  const QString word = g->Pick_Random_Word(index);
  EXPECT_EQ(word, "Katt");  // cut before the remark; one-letter and 25-letter words never drawn
  EXPECT_TRUE(index == 3 || index == 4);
  g->Layout.ReDim(0, 1);
  // Entering the drawn word as placed is what rules out its other spelling, as the comparison
  // ignores case.
  g->Layout[1].Word = word;
  g->Word_Count = 1;
  // The other spelling is the same word; nothing else is left.
  EXPECT_EQ(g->Pick_Random_Word(index), "");
  EXPECT_EQ(g->Pick_Random_Word(index), "");
  // Every entry marked: still nothing (never a word drawn before).
  for (auto& m : g->Used_Marks) m = -1;
  // With no words counted as placed, only the marks can be the reason for the empty result.
  g->Word_Count = 0;
  EXPECT_EQ(g->Pick_Random_Word(index), "");
}

TEST(CrosswordGenerator, AQueuedWordIsNotPlacedWhenItsTwinWasPlacedMeanwhile) {
  Load_Words({{"ost", ""}, {"bil", ""}, {"tib", ""}, {" bil ", ""}});
  auto g = New_Generator();
  g->Place_First_Word(1, "ost");
  // ost and bil share no letter, so bil has to wait in the queue until tib brings an i and a b.
  EXPECT_EQ(g->Find_Crossing(2, "bil"), 0);
  g->Word_Queue.Push_Back(2);
  ASSERT_EQ(g->Find_Crossing(3, "tib"), -1);
  g->Append_Placed_Word(3, "tib");
  ASSERT_EQ(g->Find_Crossing(4, "bil"), -1);
  // Entry 4 is bil with blanks around it. Once it is placed, the queued entry 2 is the same word.
  g->Append_Placed_Word(4, "bil");
  g->Retry_Queued_Words();
  // The count stays at three and the queue is emptied, so the twin is dropped and not kept for
  // another try. An upper bound of 0 means empty, as entries count from 1.
  EXPECT_EQ(g->Word_Count, 3);
  EXPECT_EQ(g->Word_Queue.UBound(), 0);
}

TEST(CrosswordGenerator, StopsWhenSevenOfTenArePlaced) {
  Load_Words({{"katt", ""}, {"hatt", ""}, {"tak", ""}, {"kant", ""}, {"tand", ""},
              {"and", ""}, {"hand", ""}, {"kat", ""}, {"natt", ""}, {"tant", ""}});
  // Counted apart so that the test proves both ways of stopping occur among the 40 seeds: on the
  // first attempt and on a later one.
  int first_stops = 0, later_stops = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    platform::Generator().Seed(seed);
    auto g = std::make_unique<Crossword_Generator>();
    ASSERT_EQ(g->Generate_Crossword(), -1);
    // Every attempt draws from the whole list: a later one may reach the seven
    // that the first missed, and the generation stops there.
    if (g->Best_Count >= 7) {
      ++(g->Attempts_Made == 1 ? first_stops : later_stops);
    } else {
      // Below seven words nothing may end the generation early, so all five attempts must have
      // run.
      EXPECT_EQ(g->Attempts_Made, 5) << seed;
    }
  }
  EXPECT_GT(first_stops, 0);
  EXPECT_GT(later_stops, 0);
}

TEST(CrosswordGenerator, WordsWithoutCommonLettersKeepTheFirstAttemptsFirstWord) {
  // 70 two-letter words, no two sharing a letter: every attempt places one word.
  std::vector<Word_Spec> specs;
  for (int k = 0; k < 70; ++k) specs.push_back({QString(QChar(0x100 + 2 * k)) + QChar(0x101 + 2 * k), ""});
  Load_Words(specs);
  platform::Generator().Seed(11);
  auto probe = New_Generator();
  std::int16_t first = 0;
  probe->Pick_Random_Word(first);

  // The same seed repeats the same draws, so the probe's single pick tells which word the first
  // attempt opens with.
  platform::Generator().Seed(11);
  auto g = std::make_unique<Crossword_Generator>();
  ASSERT_EQ(g->Generate_Crossword(), -1);
  EXPECT_EQ(g->Attempts_Made, 5);
  ASSERT_EQ(Layout_Word_Count, 1);
  EXPECT_EQ(Crossword_Layout[1].Word_Index, first);  // later ties never replace it
  // The word stood in column 50 of the work grid, so this also checks the move to the corner.
  EXPECT_EQ(Crossword_Layout[1].Column, 1);
  EXPECT_EQ(Crossword_Layout[1].Row, 1);
  EXPECT_EQ(Crossword_Layout[1].Direction, 1);
}

TEST(CrosswordGenerator, NothingPlaceableGivesNoLayout) {
  Load_Words({{"a", ""}, {"", ""}, {"abcdefghijklmnopqrstuvwxyz", ""}});
  EXPECT_EQ(Generate_Crossword(), 0);
  EXPECT_EQ(Layout_Word_Count, 0);
  Load_Words({});
  EXPECT_EQ(Generate_Crossword(), 0);
}

// Every generated layout, over many lists and seeds, is a sound crossword.
TEST(CrosswordGenerator, LayoutsAreSoundOverManySeedsAndLists) {
  // A fixed seed for the lists, apart from the generator's own seed, keeps a failing run
  // repeatable.
  std::mt19937 rng(7);
  const QString letters = QStringLiteral("aaeeiioouyäöåbdfghjklmnprstv");
  for (int run = 0; run < 150; ++run) {
    std::vector<Word_Spec> specs;
    const int n = 1 + static_cast<int>(rng() % 45);
    for (int k = 0; k < n; ++k) {
      QString w;
      const int len = 1 + static_cast<int>(rng() % 12);
      // a, e, i and o stand twice in the letter string, so each comes up twice as often as a
      // letter listed once.
      for (int i = 0; i < len; ++i) w += letters[static_cast<int>(rng() % letters.size())];
      if (rng() % 10 == 0) w = w.toUpper();
      specs.push_back({w, ""});
    }
    Load_Words(specs);
    platform::Generator().Seed(run);
    // A list may hold nothing placeable, for example a single one-letter word, and then there is
    // no layout to check.
    if (Generate_Crossword() != -1) continue;
    ASSERT_GE(Layout_Word_Count, 1);
    ASSERT_LE(Layout_Word_Count, 35);
    // cell -> (letter, directions)
    std::map<std::pair<int, int>, std::pair<QChar, int>> cells;
    std::set<QString> seen;
    int max_c = 0, max_r = 0, min_c = 99, min_r = 99;
    for (int k = 1; k <= Layout_Word_Count; ++k) {
      const auto& r = Crossword_Layout[k];
      // Compared in lower case, because two spellings that differ only in capitals count as the
      // same word.
      ASSERT_TRUE(seen.insert(r.Word.toLower()).second) << "word twice: " << r.Word.toStdString();
      ASSERT_GE(r.Length, 2);
      for (int i = 0; i < r.Length; ++i) {
        const int c = r.Column + (r.Direction == 2 ? i : 0), y = r.Row + (r.Direction == 1 ? i : 0);
        min_c = std::min(min_c, c), min_r = std::min(min_r, y), max_c = std::max(max_c, c), max_r = std::max(max_r, y);
        // try_emplace leaves an occupied cell alone and returns the earlier entry, so the letter
        // and direction of the word that came first can be compared with this one.
        auto [it, fresh] = cells.try_emplace({c, y}, r.Letters[static_cast<std::size_t>(i)], r.Direction);
        if (!fresh) {
          ASSERT_EQ(it->second.first, r.Letters[static_cast<std::size_t>(i)]) << "crossing letters differ";
          ASSERT_NE(it->second.second, r.Direction) << "two words of one direction share a cell";
          // 3 marks a crossing, the same sum of 1 and 2 that the work grid uses.
          it->second.second = 3;
        }
      }
    }
    // Both minimums must be exactly 1: the layout touches the first column and the first row, with
    // no empty margin.
    EXPECT_EQ(min_c, 1);
    EXPECT_EQ(min_r, 1);
    EXPECT_LE(max_c, 25);
    EXPECT_LE(max_r, 23);
    // Gives 0 for an empty cell, 1 or 2 for a cell of one down or across word, and 3 for a
    // crossing.
    const auto dir_at = [&](int c, int y) {
      auto it = cells.find({c, y});
      return it == cells.end() ? 0 : it->second.second;
    };
    // Needs a second pass, because neighbours can only be judged once the cells of all words are
    // in the map.
    for (int k = 1; k <= Layout_Word_Count; ++k) {
      const auto& r = Crossword_Layout[k];
      const bool across = r.Direction == 2;
      // Ends are free, and no parallel word runs alongside.
      EXPECT_EQ(dir_at(r.Column - (across ? 1 : 0), r.Row - (across ? 0 : 1)), 0);
      EXPECT_EQ(dir_at(r.Column + (across ? r.Length : 0), r.Row + (across ? 0 : r.Length)), 0);
      for (int i = 0; i < r.Length; ++i) {
        const int c = r.Column + (across ? i : 0), y = r.Row + (across ? 0 : i);
        for (int side : {-1, 1}) {
          const int d = across ? dir_at(c, y + side) : dir_at(c + side, y);
          EXPECT_NE(d, r.Direction) << "parallel neighbour";
          // A filled cell beside the word is allowed only where another word passes through. With
          // HUND down and HAT across sharing the H, the A lies beside the H, and the H itself is
          // marked 3.
          if (d != 0) {
            EXPECT_EQ(dir_at(c, y), 3) << "touches a word off a crossing";
          }
        }
      }
    }
  }
}

// The sample course's crossword words over a thousand boards: each of the five
// attempts draws from the whole list, so a poor first attempt no longer leaves
// the others nothing to place.
TEST(CrosswordGenerator, TheSampleWordsMakeFullBoardsOverAThousandGenerations) {
  Load_Words({{"pojke", ""}, {"grabb", ""}, {"katt", ""}, {"t-shirt", ""}, {"säng", ""}, {"kök", ""}, {"stol", ""},
              {"bord", ""}, {"dörr", ""}, {"skola", ""}, {"bok", ""}, {"penna", ""}, {"lärare", ""}, {"tårta", ""}});
  // The map is ordered by word count, so its first key is the size of the poorest board.
  std::map<int, int> boards;  // placed words -> boards
  int total = 0;
  for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
    platform::Generator().Seed(seed);
    ASSERT_EQ(Generate_Crossword(), -1);
    ++boards[Layout_Word_Count];
    total += Layout_Word_Count;
  }
  std::string figures;
  for (const auto& [words, count] : boards) figures += std::to_string(words) + ":" + std::to_string(count) + " ";
  std::cout << "placed words over 1000 boards: mean " << total / 1000.0 << ", boards by count " << figures << "\n";
  // Every board holds at least the seven tenths at which the attempts stop.
  EXPECT_GE(boards.begin()->first, 10) << figures;
  // Over 1000 boards this asks for a mean of at least 12.5 of the 14 words.
  EXPECT_GE(total, 12500) << figures;
}
