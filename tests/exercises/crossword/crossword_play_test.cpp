#include "exercises/crossword/crossword_play.h"

#include "core/display_settings.h"
#include "crossword_fixture.h"
#include "exercise/score_items.h"
#include "exercises/crossword/crossword_board.h"
#include "platform/key_toggles.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace crossword;
using namespace crossword_test;

namespace {

class Recording_Surface : public Crossword_Surface {
 public:
  void Draw_Crossword() override { ++crossword_draws; }
  void Show_Progress(std::int16_t item) override { progress.push_back(item); }
  void Play_Word(std::int16_t clip) override { played.push_back(clip); }
  void Finish_Crossword() override { ++finished; }
  void AsetaINFO() override { ++info_lines; }
  int crossword_draws = 0, finished = 0, info_lines = 0;
  std::vector<std::int16_t> progress, played;
};

class Caps : public platform::KeyToggles {
 public:
  bool Caps_Lock_On() const override { return on; }
  bool on = false;
};

// HÄST across from the top left, SOL down through its S, BLÅ across through
// SOL's L:
//   H Ä S T
//   . . O .
//   . B L Å
class CrosswordPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Set_Key_Toggles(&caps);
    Load_Words({{"häst", "hevonen", {}, 0, {}, "11"}, {"sol", "aurinko", {}, 0, {}, "12"}, {"blå", "sininen", {}, 0, {}, "13"}});
    Board_From({{1, 1, 1, 2}, {2, 3, 1, 1}, {3, 2, 3, 2}});
    Reset_Word_Solved();
    Alusta_harjoitus_uudestaan();
    Typed_Since_Check = 0;
    Pending_Key_Set = 0;
    Cursor_Col = 0;
    Cursor_Row = 0;
    Cursor_Across = 1;
    Display_Settings.Sound_Settings.Feedback_Sounds = 1;
    surface = Recording_Surface{};
  }
  void TearDown() override { platform::Set_Key_Toggles(nullptr); }

  // Tokens: "x" types the character, "k39" a key (with "/2" its shift state),
  // "^S" Ctrl and a letter, "enter".
  void Play(const QString& script) {
    for (const QString& t : script.split(u' ', Qt::SkipEmptyParts)) {
      if (t == u"enter") {
        Form_KeyDown(13, 0, surface);
        Form_KeyPress(13, surface);
      } else if (t.startsWith(u'^')) {
        const int letter = t[1].unicode();
        Form_KeyDown(letter, 2, surface);
        Form_KeyPress(letter - 64, surface);
      } else if (t.size() > 1 && t.startsWith(u'k')) {
        const QStringList parts = t.mid(1).split(u'/');
        const int code = parts[0].toInt(), shift = parts.size() > 1 ? parts[1].toInt() : 0;
        Form_KeyDown(code, shift, surface);
        if (code == 8 || code == 9) Form_KeyPress(code, surface);
      } else {
        Form_KeyDown(t[0].toUpper().unicode(), 0, surface);
        Form_KeyPress(platform_code(t[0]), surface);
      }
    }
  }
  static int platform_code(QChar c) { return c.unicode() == u' ' ? 32 : static_cast<int>(c.unicode()); }

  static QString Row(int row) {
    QString s;
    for (int c = 0; c <= 3; ++c) {
      const auto& cell = Crossword_Grid(c, row);
      s += cell.Solution.isEmpty() ? QStringLiteral("#") : cell.Shown.isEmpty() ? QStringLiteral(".") : cell.Shown;
    }
    return s;
  }
  static QString Colours(int row) {
    QString s;
    for (int c = 0; c <= 3; ++c) {
      const std::int32_t colour = Crossword_Grid(c, row).Colour;
      s += Crossword_Grid(c, row).Solution.isEmpty() ? u'#' : colour == Right_Colour ? u'G' : colour == Wrong_Colour ? u'R' : u'b';
    }
    return s;
  }

  Caps caps;
  Recording_Surface surface;
};

}  // namespace

TEST_F(CrosswordPlay, KeysMoveTypeAndBlank) {
  struct Case {
    const char* script;
    int col, row, across;
    const char* row0;
    const char* row2;
    int typed;
  };
  const Case cases[] = {
      {"h ä", 2, 0, 1, "HÄ..", "#...", 2},
      {"h a s t x", 3, 0, 1, "HASX", "#...", 4},         // the last cell is typed over, the cursor stays
      {"k40", 0, 0, 1, "....", "#...", 0},               // no letter cell below
      {"k39 k39 k40", 2, 1, 0, "....", "#...", 0},       // down turns the direction
      {"h k37 k46", 0, 0, 1, " ...", "#...", 1},         // Delete blanks and keeps the cursor
      {"h ä k8", 1, 0, 1, "H ..", "#...", 2},            // Backspace steps back and blanks that cell
      {"k8", 0, 0, 1, "....", "#...", 0},                // nothing before the first cell
      {"k39 k40/2", 1, 2, 1, "....", "#...", 0},         // Ctrl+Down passes the empty cell
      {"k40/2", 0, 0, 1, "....", "#...", 0},             // nothing below
      {"k35", 3, 0, 1, "....", "#...", 0},               // End
      {"k35 k36", 0, 0, 1, "....", "#...", 0},           // Home
      {"k9", 2, 0, 0, "....", "#...", 0},                // Tab: the next word
      {"k9/1", 1, 2, 1, "....", "#...", 0},              // Shift+Tab from slot 0 wraps to the last word
      {"k9 k9 k9", 0, 0, 1, "....", "#...", 0},          // and Tab past the last to slot 0
      {"^S ^C ^O ^A", 3, 0, 1, "ßÇŒ.", "#...", 3},       // Ctrl+A types nothing
      {"k39 k39 k39 k40/2 b", 3, 2, 1, "....", "#..B", 1},  // from T down to Å; typing at the word's end
  };
  for (const Case& c : cases) {
    SetUp();
    Play(QString::fromUtf8(c.script));
    EXPECT_EQ(Cursor_Col, c.col) << c.script;
    EXPECT_EQ(Cursor_Row, c.row) << c.script;
    EXPECT_EQ(Cursor_Across, c.across) << c.script;
    EXPECT_EQ(Row(0), QString::fromUtf8(c.row0)) << c.script;
    EXPECT_EQ(Row(2), QString::fromUtf8(c.row2)) << c.script;
    EXPECT_EQ(Typed_Cell_Count, c.typed) << c.script;
  }
}

TEST_F(CrosswordPlay, TypedLettersAreUpperCaseInTheLetterColourAndListedOnce) {
  Play(QString::fromUtf8("ä k37 ä"));
  EXPECT_EQ(Crossword_Grid(0, 0).Shown, QString::fromUtf8("Ä"));
  EXPECT_EQ(Crossword_Grid(0, 0).Colour, Letter_Colour);
  EXPECT_EQ(Typed_Cell_Count, 1);
  EXPECT_EQ(Typed_Cells[0], 0);
  EXPECT_EQ(Typed_Since_Check, -1);
  // Caps Lock and Shift do not change what Ctrl+C types: it is written in upper case.
  caps.on = true;
  Form_KeyDown(67, 3, surface);
  Form_KeyPress(3, surface);
  EXPECT_EQ(Crossword_Grid(1, 0).Shown, QString::fromUtf8("Ç"));
}

TEST_F(CrosswordPlay, OnlySpacesTypedMakeEnterDoNothing) {
  Play("k39");
  Form_KeyPress(32, surface);
  EXPECT_EQ(Crossword_Grid(1, 0).Shown, " ");
  EXPECT_EQ(Typed_Cell_Count, 1);
  Play("enter");
  EXPECT_EQ(surface.info_lines, 0);
  EXPECT_EQ(Typed_Cell_Count, 1);
}

TEST_F(CrosswordPlay, TheCheckJudgesScoresAndMovesOn) {
  // A where Ä stands is wrong; the S at the crossing scores for both words.
  Play("h a s t enter");
  EXPECT_EQ(Colours(0), "GRGG");
  EXPECT_EQ(Right_Count, 1 + 2 + 1);
  EXPECT_EQ(Wrong_Count, 1);
  EXPECT_EQ(Solved_Count, 3);
  EXPECT_EQ(Score_Items[4].Earned, Score_Items[4].Available);  // across item of the crossing
  EXPECT_GT(Score_Items[5].Earned, 0.0f);                      // and its down item
  EXPECT_EQ(Score_Items[2].Wrong_Tries, 1);
  EXPECT_EQ(Cursor_Col, 1);  // back on the entry word's first cell that is not right
  EXPECT_EQ(Cursor_Row, 0);
  EXPECT_TRUE(surface.played.empty());
  EXPECT_EQ(Typed_Cell_Count, 0);
  EXPECT_EQ(Typed_Since_Check, 0);
  EXPECT_EQ(surface.info_lines, 1);
  // A second Enter without typing does nothing.
  Play("enter");
  EXPECT_EQ(surface.info_lines, 1);
  // A right cell is not typed over, listed or judged again, but the cursor moves on.
  Play("k36 x");
  EXPECT_EQ(Crossword_Grid(0, 0).Shown, "H");
  EXPECT_EQ(Typed_Cell_Count, 0);
  EXPECT_EQ(Cursor_Col, 1);
}

TEST_F(CrosswordPlay, ASolvedWordSpeaksAndTheCursorGoesToTheNextOpenWord) {
  Play(QString::fromUtf8("h ä s t enter"));
  ASSERT_EQ(surface.played.size(), 1u);
  EXPECT_EQ(surface.played[0], 11);
  EXPECT_TRUE(Word_Is_Solved(0));
  // SOL: its S is right, so the cursor stops on the O below it.
  EXPECT_EQ(Cursor_Col, 2);
  EXPECT_EQ(Cursor_Row, 1);
  EXPECT_EQ(Cursor_Across, 0);

  SetUp();
  Display_Settings.Sound_Settings.Feedback_Sounds = 0;
  Play(QString::fromUtf8("h ä s t enter"));
  EXPECT_TRUE(surface.played.empty());
}

TEST_F(CrosswordPlay, CellsOfTwoLinesPlayNoSound) {
  Cursor_Col = 2, Cursor_Row = 0, Cursor_Across = 0;
  Play("s o l");  // SOL, down
  Cursor_Col = 3, Cursor_Row = 2, Cursor_Across = 0;  // the Å: its column differs
  Form_KeyPress(0xE5, surface);
  Cursor_Col = 2, Cursor_Row = 1, Cursor_Across = 0;
  Form_KeyPress(13, surface);
  EXPECT_EQ(Crossword_Grid(3, 2).Colour, Right_Colour);
  EXPECT_TRUE(surface.played.empty());
}

TEST_F(CrosswordPlay, TheLastRightCellFinishesOnce) {
  Play(QString::fromUtf8("h ä s t enter o l enter"));
  EXPECT_EQ(surface.finished, 0);
  Cursor_Col = 1, Cursor_Row = 2, Cursor_Across = 1;
  Play(QString::fromUtf8("b l å enter"));
  EXPECT_EQ(Solved_Count, Cell_Count);
  EXPECT_EQ(surface.finished, 1);
  Crossword_Grid(1, 2).Colour = Letter_Colour;  // even with something typed again
  Play("b enter");
  EXPECT_EQ(surface.finished, 1);
  EXPECT_NEAR(Score_Items[0].Earned, 100.0f, 0.01f);
}

TEST_F(CrosswordPlay, TypingDirectionAtCrossings) {
  struct Case {
    int col, row;
    bool across_solved, down_solved;
    int across;
  };
  // (2,0): the start of SOL, crossing HÄST. (2,2): inside SOL, crossing BLÅ.
  const Case cases[] = {
      {2, 0, false, false, 0}, {2, 0, false, true, 1}, {2, 0, true, false, 0}, {2, 0, true, true, 0},
      {2, 2, false, false, 1}, {2, 2, false, true, 1}, {2, 2, true, false, 0}, {2, 2, true, true, 1},
      {0, 0, false, false, 1}, {2, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    const auto& cell = Crossword_Grid(c.col, c.row);
    Reset_Word_Solved();
    if (cell.Across_Word != No_Word && c.across_solved) Word_Solved[cell.Across_Word] = -1;
    if (cell.Down_Word != No_Word && c.down_solved) Word_Solved[cell.Down_Word] = -1;
    Cursor_Col = static_cast<std::int16_t>(c.col), Cursor_Row = static_cast<std::int16_t>(c.row);
    Choose_Typing_Direction(-1, surface);
    EXPECT_EQ(Cursor_Across, c.across) << c.col << "," << c.row << " " << c.across_solved << c.down_solved;
  }
  EXPECT_EQ(surface.crossword_draws, 0);
  Choose_Typing_Direction(0, surface);
  EXPECT_EQ(surface.crossword_draws, 1);
}

TEST_F(CrosswordPlay, SolvedWordsNeedEveryLetterRight) {
  const auto show = [](int col, int row, const char* s) { Crossword_Grid(col, row).Shown = QString::fromUtf8(s); };
  show(0, 0, "h"), show(1, 0, "ä"), show(2, 0, "s"), show(3, 0, "x");  // one wrong
  show(2, 1, "o"), show(2, 2, "l");                                  // SOL in small letters
  show(1, 2, "B");                                                   // BLÅ with an empty cell
  Mark_Solved_Words();
  EXPECT_FALSE(Word_Is_Solved(0));
  EXPECT_TRUE(Word_Is_Solved(1));
  EXPECT_FALSE(Word_Is_Solved(2));
  show(3, 0, "t");
  show(2, 0, "");
  Mark_Solved_Words();
  EXPECT_FALSE(Word_Is_Solved(0));
  EXPECT_TRUE(Word_Is_Solved(1));  // never back to unsolved
  EXPECT_EQ(Word_Score_Items(1), (std::vector<std::int16_t>{5, 6, 8}));
  EXPECT_EQ(Word_Score_Items(2), (std::vector<std::int16_t>{3, 7, 10}));
  EXPECT_TRUE(Word_Score_Items(No_Word).empty());
}

TEST_F(CrosswordPlay, WordStatesAndHintSlots) {
  // Pictures for HÄST, SOL and BLÅ.
  Placed_Words[0].Picture_Number = 501;
  Placed_Words[1].Picture_Number = 502;
  Placed_Words[2].Picture_Number = 503;
  EXPECT_EQ(Word_State(0), 2);
  Crossword_Grid(0, 0).Colour = Wrong_Colour;
  EXPECT_EQ(Word_State(0), 3);
  for (int c = 0; c < 4; ++c) Crossword_Grid(c, 0).Colour = Right_Colour;
  EXPECT_EQ(Word_State(0), 1);
  EXPECT_EQ(Word_State(1), 3);  // its S is right, the rest untouched

  platform::VbArray<Hint_Slot> hint(1, 24);
  hint[1].Visible = hint[2].Visible = true;
  auto loads = Place_Hint_Pictures(hint, 1);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].Slot, 1);
  EXPECT_EQ(loads[0].Picture, 502);  // the active word first
  EXPECT_EQ(loads[1].Picture, 501);  // then the other words in slot order
  EXPECT_EQ(Place_Hint_Pictures(hint, 1).size(), 0u);  // already shown
  EXPECT_EQ(Hint_Slot_Of(hint, 0), 2);
  // BLÅ needs a slot: HÄST is solved, so its slot is reused before SOL's.
  loads = Place_Hint_Pictures(hint, 2);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].Slot, 2);
  EXPECT_EQ(hint[2].Tag, "2");
  // No active word: nothing changes.
  EXPECT_EQ(Place_Hint_Pictures(hint, No_Active_Word).size(), 0u);
}

TEST_F(CrosswordPlay, ThirtyPicturedWordsFillTwentyFourSlotsInSlotOrder) {
  for (int k = 0; k < 30; ++k) {
    Placed_Words[k].Word = QStringLiteral("AB");
    Placed_Words[k].Picture_Number = static_cast<std::int16_t>(500 + k);
  }
  platform::VbArray<Hint_Slot> hint(1, 24);
  for (auto& h : hint) h.Visible = true;
  const auto loads = Place_Hint_Pictures(hint, 7);
  ASSERT_EQ(loads.size(), 24u);
  EXPECT_EQ(loads[0].Picture, 507);
  EXPECT_EQ(loads[1].Picture, 500);
  EXPECT_EQ(loads[7].Picture, 506);
  EXPECT_EQ(loads[8].Picture, 508);
  EXPECT_EQ(loads[23].Picture, 523);
}
