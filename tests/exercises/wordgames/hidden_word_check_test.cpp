// The found-word check as one table of markings on a small grid: what each
// marking scores, says, counts and uncovers, and where it leaves the cursor.
#include "content/sound_queue.h"
#include "exercise/score_items.h"
#include "hidden_word_fixture.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using hidden_word_test::Mark;
using hidden_word_test::Recording_View;

// 13 x 13: KATT across at (1,1), HAND down through its A, ATT across at (7,8).
// KATT's letters also stand free on row 6 and, against ATT, on row 8:
// K at (6,8) reads KATT rightwards over ATT, "...ATTAK" read leftwards from (11,8).
void Build() {
  hidden_word_test::Build_Grid(13, {{"KATT", 1, 1, 2}, {"HAND", 2, 0, 4}, {"ATT", 7, 8, 2}},
                               {{QStringLiteral("KATT"), {1, 6}}, {QStringLiteral("K"), {6, 8}},
                                {QStringLiteral("AK"), {10, 8}}});
}

struct Marking {
  int c1, r1, c2, r2;
};

struct Case {
  const char* name;
  std::vector<Marking> before;  // found first, each at its own place
  Marking marking;
  QString message;  // a part of the one box shown, empty for none
  int found, wrong;
  bool first_letter_kept;
  std::function<void(const Recording_View&)> more;
};

const QString kBefore = QStringLiteral("jo aikaisemmin");
const QString kOverlap = QStringLiteral("päällekkäin toisen sanan kanssa.  Merkitsen");

bool Shown(const Recording_View& v, int column, int row) {
  return std::count(v.shown_images.begin(), v.shown_images.end(), 13 * row + column) == 1;
}

// KATT found where it stands: its cells uncovered but the one HAND shares.
void Expect_Katt_Found_In_Place(const Recording_View& v) {
  EXPECT_EQ(Letter_Grid(1, 1).Cover_Mask, 0);
  EXPECT_EQ(Letter_Grid(1, 1).Start_Mask, 0);
  EXPECT_EQ(Letter_Grid(4, 1).End_Mask, 0);
  EXPECT_EQ(Letter_Grid(2, 1).Cover_Mask, 2);
  EXPECT_TRUE(Shown(v, 1, 1) && Shown(v, 3, 1) && Shown(v, 4, 1));
  EXPECT_FALSE(Shown(v, 2, 1));
  EXPECT_EQ(Score_Items[1].Earned, Score_Items[1].Available);
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, 100.0f / 3);
  EXPECT_EQ(v.colours.at(0), Found_Colour);
  EXPECT_EQ(v.captions.at(0), QStringLiteral("sana 0\n  en katt kattn"));
  // The next open word is current and underlined.
  EXPECT_EQ(Active_Hint_Number, 2);
  EXPECT_TRUE(v.underlined.at(1));
  EXPECT_FALSE(v.underlined.at(0));
}

void Expect_Wrong_Try_On_Current_Word(const Recording_View& v) {
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);
  EXPECT_EQ(Score_Items[0].Earned, 0);
  EXPECT_TRUE(v.shown_images.empty());
  EXPECT_EQ(v.calls, (QStringList{"info", QStringLiteral("progress %1 %1").arg(100.0f / 3)}));
}

TEST(HiddenWordCheck, MarkingsAndWhatTheyDo) {
  const std::vector<Case> cases = {
      {"own place", {}, {1, 1, 4, 1}, {}, 1, 0, false, Expect_Katt_Found_In_Place},
      {"reversed", {}, {4, 1, 1, 1}, {}, 0, 1, true, Expect_Wrong_Try_On_Current_Word},
      {"not straight", {}, {1, 1, 3, 2}, {}, 0, 1, true, Expect_Wrong_Try_On_Current_Word},
      {"letters of no word", {}, {0, 0, 0, 5}, {}, 0, 1, true, Expect_Wrong_Try_On_Current_Word},
      {"found before", {{1, 1, 4, 1}}, {1, 1, 4, 1}, kBefore, 1, 0, true,
       [](const Recording_View& v) {
         EXPECT_TRUE(v.calls.isEmpty());
         EXPECT_EQ(Score_Items[0].Wrong_Tries, 0);
       }},
      {"found before, elsewhere", {{1, 1, 4, 1}}, {1, 6, 4, 6}, kBefore, 1, 0, true,
       [](const Recording_View& v) { EXPECT_TRUE(v.shown_images.empty()); }},
      {"conflict in the same direction", {}, {6, 8, 9, 8}, kOverlap, 1, 0, false, Expect_Katt_Found_In_Place},
      {"conflict in the opposite direction", {}, {11, 8, 8, 8}, kOverlap, 1, 0, false, Expect_Katt_Found_In_Place},
      {"a free place: the word moves there", {}, {1, 6, 4, 6}, {}, 1, 0, false,
       [](const Recording_View& v) {
         const HiddenWord& w = Hidden_Words[0];
         EXPECT_EQ(std::tuple(w.Start_Column, w.Start_Row, w.Direction), std::tuple(2, 7, 2));
         // Its old cells of no other word stay drawn as fillers; the crossing keeps HAND's bit.
         EXPECT_EQ(Letter_Grid(1, 1).Cover_Mask, Filler_Mask);
         EXPECT_EQ(Letter_Grid(4, 1).Cover_Mask, Filler_Mask);
         EXPECT_EQ(Letter_Grid(2, 1).Cover_Mask, 2);
         EXPECT_EQ(Letter_Grid(1, 1).Start_Mask, 0);
         EXPECT_EQ(Letter_Grid(4, 1).End_Mask, 0);
         for (int c = 1; c <= 4; ++c) {
           EXPECT_EQ(Letter_Grid(c, 6).Cover_Mask, 0);
           EXPECT_TRUE(Shown(v, c, 6));
         }
         EXPECT_EQ(v.shown_images.size(), 4u);
         EXPECT_FLOAT_EQ(Score_Items[0].Earned, 100.0f / 3);
       }},
      {"a word crossing a found one", {{1, 1, 4, 1}}, {2, 0, 2, 3}, {}, 2, 0, false,
       [](const Recording_View& v) {
         EXPECT_EQ(Letter_Grid(2, 1).Cover_Mask, 0);
         EXPECT_TRUE(Shown(v, 2, 1));
         EXPECT_EQ(Active_Hint_Number, 3);
       }},
      {"the last word", {{1, 1, 4, 1}, {2, 0, 2, 3}}, {7, 8, 9, 8}, {}, 3, 0, false,
       [](const Recording_View& v) {
         EXPECT_TRUE(v.calls.contains(QStringLiteral("all images")));
         EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
         EXPECT_FLOAT_EQ(Score_Items[0].Earned, 100.0f);
         EXPECT_EQ(Active_Hint_Number, 3);  // kept when no word is open
       }},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScriptedDialogs dialogs;
    Build();
    frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
    Recording_View view;
    for (const Marking& m : c.before) Mark(view, m.c1, m.r1, m.c2, m.r2);
    ASSERT_EQ(dialogs.Shown_Boxes().size(), 0u);
    view = Recording_View{};
    if (!c.message.isEmpty()) dialogs.Answer(platform::MsgResult::Ok);
    Mark(view, c.marking.c1, c.marking.r1, c.marking.c2, c.marking.r2);

    if (c.message.isEmpty()) {
      EXPECT_TRUE(dialogs.Shown_Boxes().empty());
    } else {
      ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
      EXPECT_TRUE(dialogs.Shown_Boxes()[0].text.contains(c.message));
      EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Löysit oikean sanan!"));
      EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, platform::MsgIcon::Information);
    }
    EXPECT_EQ(Found_Word_Count, c.found);
    EXPECT_EQ(Wrong_Selection_Count, c.wrong);
    EXPECT_EQ(Selection_Start, c.first_letter_kept ? Cell_Code(c.marking.c1, c.marking.r1) : -1);
    if (c.more) c.more(view);
  }
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
}

TEST(HiddenWordCheck, AFindRedrawsTheFirstCellAndMovesTheCursorOffUncoveredCells) {
  test_support::ScriptedDialogs dialogs;
  Build();
  Recording_View view;
  Cursor_Column = 4;  // on KATT's last letter, which the find uncovers
  Cursor_Row = 1;
  Mark(view, 1, 1, 4, 1);
  // The first marked cell in its normal look, then the cursor on the next cell still drawn.
  EXPECT_EQ(view.calls.first(), QStringLiteral("cell 1,1 letter"));
  EXPECT_EQ(view.calls.last(), QStringLiteral("cursor 5,1 letter"));
  EXPECT_EQ(Cursor_Column, 5);
  EXPECT_EQ(Cursor_Row, 1);
}

TEST(HiddenWordCheck, TheCursorWrapsFromTheLastCellAndStaysWhenNothingIsLeft) {
  for (const bool oneCellLeft : {true, false}) {
    SCOPED_TRACE(oneCellLeft ? "one filler left" : "nothing left");
    test_support::ScriptedDialogs dialogs;
    hidden_word_test::Build_Grid(3, {{"AB", 0, 0, 2}});
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if ((r || c > 1) && !(oneCellLeft && c == 0 && r == 1)) Letter_Grid(c, r).Cover_Mask = 0;
    Recording_View view;
    Cursor_Column = 2;
    Cursor_Row = 2;
    Mark(view, 0, 0, 1, 0);
    EXPECT_EQ(Found_Word_Count, 1);
    EXPECT_EQ(Cursor_Column, oneCellLeft ? 0 : 2);
    EXPECT_EQ(Cursor_Row, oneCellLeft ? 1 : 2);
  }
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
}

TEST(HiddenWordCheck, ARecordOutsideTheGridChangesNothingOutsideIt) {
  test_support::ScriptedDialogs dialogs;
  // A word whose record runs past the right edge, as a damaged place would.
  hidden_word_test::Build_Grid(5, {{"ABC", 0, 0, 2}, {"XYZW", 3, 2, 2}});
  Letter_Grid(0, 4).Letter = QStringLiteral("X");
  Letter_Grid(1, 4).Letter = QStringLiteral("Y");
  Letter_Grid(2, 4).Letter = QStringLiteral("Z");
  Letter_Grid(3, 4).Letter = QStringLiteral("W");
  Recording_View view;
  Mark(view, 0, 4, 3, 4);  // moves it: its old cells outside are left alone
  EXPECT_EQ(Found_Word_Count, 1);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(Letter_Grid(5, i), GridCell{});
}

}  // namespace
