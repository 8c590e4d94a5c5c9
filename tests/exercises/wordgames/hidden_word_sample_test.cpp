// Sample exercise 7 built into a grid and played to the end through the
// found-word check: one wrong try, every word at its place, the deferred close.
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "exercises/wordgames/hidden_word_generator.h"
#include "hidden_word_fixture.h"
#include "platform/services.h"
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "platform/optical_volumes.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/sample_course.h"

#include <gtest/gtest.h>

namespace {

TEST(HiddenWordSample, ExerciseSevenPlaysToTheDeferredClose) {
  test_support::ScriptedDialogs dialogs;  // no box is expected
  const QString course = test_support::Shared_Sample_Course();
  Data_Folder = course + QStringLiteral("data/");
  Exercise_Folder = course + QStringLiteral("tehtavat/");
  Product_Code = QStringLiteral("qal");
  Sound_Folder = Sound_Stem_Folder = course + QStringLiteral("aanet/");
  Sound_Folder_2 = course + QStringLiteral("aanet2/");
  platform::Set_Optical_Volume_Lister([] { return QStringList(); });
  test_support::FakeAudioEngine audio;
  Load_Sound_Clip_Tables(1);
  Load_Excluded_Words();
  Current_Exercise_Number = 7;
  Current_Course = 1;
  ASSERT_TRUE(Load_Eat_File(3) || Load_Exercise_File(QStringLiteral("007.eat")));

  Set_Hidden_Word_Colours();
  Load_Hidden_Words();
  ASSERT_EQ(Hidden_Words.Count(), 8);
  const std::int16_t side = Hidden_Word_Grid_Side(Current_Course);
  Allocate_Letter_Grid(side);
  Gen_Side_Columns = Gen_Side_Rows = side;
  platform::Generator().Seed(7);
  Generate_Hidden_Word_Grid();
  ASSERT_EQ(Hidden_Words.Count(), 8);  // eight short colours fit 11 x 11
  Hidden_Word_Count = static_cast<std::int16_t>(Hidden_Words.Count());
  Fill_Letter_Grid();
  Weight_Hidden_Word_Scores();
  Selection_Start = -1;
  Found_Word_Count = Wrong_Selection_Count = 0;
  Next_Open_Word_Number = Active_Hint_Number = 1;
  Underlined_Hint_Index = 0;
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);

  hidden_word_test::Recording_View view;
  // A knight's move first: a wrong try charged to the first word.
  hidden_word_test::Mark(view, 0, 0, 1, 2);
  EXPECT_EQ(Score_Items[1].Wrong_Tries, 1);

  for (int k = 0; k < Hidden_Word_Count; ++k) {
    const HiddenWord& w = Hidden_Words[k];
    const int length = static_cast<int>(w.Search_Form.size());
    const int c = w.Start_Column - 1, r = w.Start_Row - 1;
    hidden_word_test::Mark(view, c, r, w.Direction == 2 ? c + length - 1 : c, w.Direction == 4 ? r + length - 1 : r);
    EXPECT_EQ(Found_Word_Count, k + 1) << w.Search_Form.toStdString();
    EXPECT_EQ(Score_Items[k + 1].Earned, Score_Items[k + 1].Available);
    EXPECT_TRUE(view.captions.at(k).startsWith(w.Translation + QStringLiteral("\n  ") + w.Word_Text));
    EXPECT_EQ(frmNappikuvat::Instance().Lopetuskello.Enabled(), k + 1 == Hidden_Word_Count);
  }
  EXPECT_EQ(Wrong_Selection_Count, 1);
  EXPECT_TRUE(view.calls.contains(QStringLiteral("all images")));
  // Every word cell is uncovered; the fillers stay.
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c) {
      const std::int32_t mask = Letter_Grid(c, r).Cover_Mask;
      EXPECT_TRUE(mask == 0 || mask == Filler_Mask) << c << "," << r;
    }
  // The first word's score is less by the penalty of its wrong try.
  float earned = 0;
  for (int k = 1; k <= Hidden_Word_Count; ++k) earned += Score_Items[k].Earned;
  EXPECT_FLOAT_EQ(Score_Items[0].Earned, earned);
  frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
  Stop_Playback();
  platform::Set_Optical_Volume_Lister({});
}

}  // namespace
