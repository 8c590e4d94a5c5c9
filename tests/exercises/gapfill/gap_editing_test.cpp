// Editing a gap as a child does, with real key and mouse events on the text
// where the caret stands: Delete, Backspace, a selection typed over, and the
// verdict of the next Enter on exactly the letters left in the gap.
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "frame/bar_tables.h"
#include "gap_keys.h"
#include "gap_screen_fixture.h"
#include "menu/sample_learner.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"
#include "support/key_script.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GapEditing : public Gap_Screen_Test {
 protected:
  void SetUp() override {
    Start_Course();
    Score_Items = {};
  }
  void TearDown() override { Close_Screen(); }
  void Open() { Gap_Screen_Test::Open(5, 6, 1, QStringLiteral("5. Hej!")); }
};

// A row: the keys and clicks in the second gap ("är"), the letters the gap
// then holds, and what the Enter after them says. "@n" is the position n
// characters into the gap (its opening frame at @0).
struct Edit_Row {
  const char* keys;
  const char* after;
  const char* verdict;  // "right", "wrong" or "none" (not judged)
};

TEST_F(GapEditing, EditsOfAWrongAnswerAreJudgedAsTheChildSeesThem) {
  const Edit_Row rows[] = {
      {"xr{Enter}{Home}{Del}{Del}är", "är", "right"},       // Delete at the start
      {"äxr{Enter}{Home}{Right}{Del}", "är", "right"},      // in the middle
      {"ärx{Enter}{End}{Left}{Del}", "är", "right"},        // at the end
      {"ärx{Enter}{End}{Del}", "ärx", "wrong"},             // before the closing frame: nothing goes
      {"ärx{Enter}{End}{Bksp}", "är", "right"},
      {"xyz{Enter}{Home}{S-End}är", "är", "right"},         // a selection typed over
      {"xyz{Enter}{End}{S-Home}{Del}är", "är", "right"},    // a selection deleted
      {"xr{Enter}{click:@2}{Bksp}ä", "är", "right"},        // the caret placed by a click
      {"{paste:är}", "", "none"},                           // pasting is not typing in a gap
      {"{C-s}{Home}{Del}är", "är", "right"},
  };
  for (const Edit_Row& row : rows) {
    SCOPED_TRACE(row.keys);
    delete screen.data();
    Score_Items = {};
    Open();
    screen->activateWindow();
    T().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &T(); }, 2000));
    test_support::Play_Script("{Tab}");
    const int g = Active_Gap;
    ASSERT_EQ(g, Open_Gap_List[2]);
    QString keys = QString::fromUtf8(row.keys);
    static const QRegularExpression at(QStringLiteral("@(\\d+)"));
    for (auto m = at.match(keys); m.hasMatch(); m = at.match(keys))
      keys.replace(m.capturedStart(), m.capturedLength(), QString::number(Gap_Fields[g].Start + m.captured(1).toLong()));
    test_support::Play_Script(keys);
    EXPECT_EQ(Normalise_Gap_Answer(Gap(g)), QString::fromUtf8(row.after));
    EXPECT_TRUE(Gap(g).startsWith(Gap_Mark) && Gap(g).endsWith(Gap_Mark)) << "the gap keeps its frame";
    const int tries = Score_Items[0].Wrong_Tries;
    test_support::Play_Script("{Enter}");
    const char* verdict = Gap_Fields[g].Answered_Right == -1 ? "right"
                          : Score_Items[0].Wrong_Tries > tries ? "wrong"
                                                                : "none";
    EXPECT_STREQ(verdict, row.verdict);
  }
}

}  // namespace
