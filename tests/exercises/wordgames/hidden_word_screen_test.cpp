// The hidden-word screen in the running program: exercise 7 opened from the
// sample course's main menu, laid out, played with the mouse and the keys to
// the deferred close, its result stored and saved.
#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "exercise/frm_apu.h"
#include "exercise/score_items.h"
#include "exercises/wordgames/hidden_word_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QTest>
#include <QTimer>

namespace {

using test_support::Flush_Deletes;

class HiddenWordScreen : public test_support::Sample_Program_Test {
 protected:
  frmPaavalikko* Start_At_Section_One() {
    frmPaavalikko* menu = Sample_Program_Test::Start_At_Section_One();
    // The grid is drawn at random; one pinned draw keeps every run on the same grid.
    platform::Generator().Seed(20261227);
    return menu;
  }
};

QPoint Cell_Centre(const frmPiilosana& s, int column, int row) {
  return QPoint(static_cast<int>(s.box->Scale_X_To_Pixels(Cell_Size * (column + 0.5))),
                static_cast<int>(s.box->Scale_Y_To_Pixels(Cell_Size * (row + 0.5))));
}

void Press_Cell(frmPiilosana& s, int column, int row) {
  QTest::mousePress(s.box, Qt::LeftButton, {}, Cell_Centre(s, column, row));
  QTest::mouseRelease(s.box, Qt::LeftButton, {}, Cell_Centre(s, column, row));
}

// The keyboard cursor walked with Right to the cell, then Enter.
void Enter_Cell_By_Keys(frmPiilosana& s, int column, int row) {
  for (int i = 0; i < Grid_Columns * Grid_Rows && (Cursor_Column != column || Cursor_Row != row); ++i)
    QTest::keyClick(&s, Qt::Key_Right);
  QTest::keyClick(&s, Qt::Key_Return);
}

void Last_Letter(const HiddenWord& w, int& column, int& row) {
  const int n = static_cast<int>(w.Search_Form.size()) - 1;
  column = w.Start_Column - 1 + (w.Direction == 2 ? n : 0);
  row = w.Start_Row - 1 + (w.Direction == 4 ? n : 0);
}

TEST_F(HiddenWordScreen, ExerciseSevenFromTheMenuPlayedByMouseAndKeysToItsStoredResult) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen_After_Help<frmPiilosana>(*menu, 7, QStringLiteral("frmPiilosana"), [&](frmPiilosana* s) {
    // The screen help has come and gone; the grid and the hints take input again.
    EXPECT_TRUE(s->box->isEnabled());
    EXPECT_TRUE(s->LB_vihjesana[0]->isEnabled());
    // Course 1: 11 x 11, the grid square and inside the sign, one shown hint per word, label 0 underlined.
    EXPECT_EQ(Grid_Columns, 11);
    EXPECT_EQ(s->kuva.size(), 121);
    EXPECT_EQ(s->box->width(), s->box->height());
    EXPECT_TRUE(s->Ikyltti->geometry().contains(s->box->geometry()));
    ASSERT_EQ(Hidden_Word_Count, 8);
    for (int k = 0; k < Hidden_Word_Count; ++k) {
      EXPECT_TRUE(s->LB_vihjesana[k]->isVisible());
      EXPECT_EQ(s->LB_vihjesana[k]->Caption(), Hidden_Words[k].Translation);
      EXPECT_EQ(s->LB_vihjesana[k]->FontUnderline(), k == 0);
    }

    // A knight's move is a wrong try of the current word; then every word but
    // the last by the mouse, the last by the keys.
    // The grid is drawn at random: the move ends on a cell that starts no
    // word, since pressing a word's first letter begins a new marking instead.
    int knightColumn = -1, knightRow = -1;
    for (int row = 0; row + 2 < Grid_Rows && knightColumn < 0; ++row)
      for (int column = 0; column + 1 < Grid_Columns && knightColumn < 0; ++column)
        if (Grid_Cell(column, row)->Cover_Mask != 0 && Grid_Cell(column + 1, row + 2)->Cover_Mask != 0 &&
            Grid_Cell(column + 1, row + 2)->Start_Mask == 0)
          knightColumn = column, knightRow = row;
    ASSERT_GE(knightColumn, 0);
    Press_Cell(*s, knightColumn, knightRow);
    Press_Cell(*s, knightColumn + 1, knightRow + 2);
    EXPECT_EQ(Wrong_Selection_Count, 1);
    if (Selection_Start != -1) QTest::keyClick(s, Qt::Key_Escape);
    EXPECT_EQ(Selection_Start, -1);
    for (int k = 0; k < Hidden_Word_Count; ++k) {
      const HiddenWord w = Hidden_Words[k];
      int lastColumn = 0, lastRow = 0;
      Last_Letter(w, lastColumn, lastRow);
      if (k + 1 < Hidden_Word_Count) {
        Press_Cell(*s, w.Start_Column - 1, w.Start_Row - 1);
        Press_Cell(*s, lastColumn, lastRow);
      } else {
        Enter_Cell_By_Keys(*s, w.Start_Column - 1, w.Start_Row - 1);
        Enter_Cell_By_Keys(*s, lastColumn, lastRow);
      }
      EXPECT_EQ(Found_Word_Count, k + 1) << w.Search_Form.toStdString();
      EXPECT_EQ(s->LB_vihjesana[k]->ForeColor(), Found_Colour);
      EXPECT_TRUE(s->LB_vihjesana[k]->Caption().contains(w.Word_Text));
    }
    for (platform::ImageControl* image : s->kuva) EXPECT_TRUE(image->isVisible());
    EXPECT_TRUE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  }, [&](frmPiilosana& screen) { return screen.Grid_Painted == -1; });  // returns when the deferred close has unloaded the screen
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmPiilosana")));
  EXPECT_EQ(run.messages, 2) << "the screen help once, the final feedback once";
  const double score = Learner_Data.Exercise_Scores[7];
  EXPECT_GT(score, 0);
  EXPECT_LT(score, 100) << "the wrong try cost something";
  Expect_Saved_Score(7, score);
}

TEST_F(HiddenWordScreen, ExerciseThreeHundredSevenWithTheHelpViewAndBackSavesOnce) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  menu->ppPalaa();  // back to the course menu, then course 6, section 1
  menu->btnLuokka_Click(6);
  menu->Nappain_MouseReleased(5);
  int helpViews = 0;
  // The help view is closed with its own button as soon as it shows.
  QTimer helpCloser;
  QObject::connect(&helpCloser, &QTimer::timeout, [&] {
    frmApu* w = frmApu::Loaded();
    if (!w || !w->isVisible() || w->property("seen").toBool()) return;
    w->setProperty("seen", true);
    ++helpViews;
    const QPoint inside(w->IM_poistu->width() / 2, w->IM_poistu->height() / 2);
    QTest::mousePress(w->IM_poistu, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(w->IM_poistu, Qt::LeftButton, {}, inside);
  });
  helpCloser.start(50);
  const int attemptsBefore = Learner_Data.Exercise_Attempts.In_Range(307) ? Learner_Data.Exercise_Attempts[307] : 0;
  const Screen_Run run = Play_Screen_After_Help<frmPiilosana>(*menu, 7, QStringLiteral("frmPiilosana"), [&](frmPiilosana* s) {
    EXPECT_EQ(Grid_Columns, 13);
    EXPECT_EQ(s->kuva.size(), 169);
    EXPECT_GE(Hidden_Word_Count, 12);  // of fourteen travel words
    // One word found, then the help view with a first letter marked: the
    // marking is dropped and the cursor stands on the current word's first letter.
    const HiddenWord w = Hidden_Words[0];
    int lastColumn = 0, lastRow = 0;
    Last_Letter(w, lastColumn, lastRow);
    Press_Cell(*s, w.Start_Column - 1, w.Start_Row - 1);
    Press_Cell(*s, lastColumn, lastRow);
    ASSERT_EQ(Found_Word_Count, 1);
    const HiddenWord& current = Hidden_Words[Active_Hint_Number - 1];
    Press_Cell(*s, current.Start_Column - 1, current.Start_Row - 1);
    ASSERT_NE(Selection_Start, -1);
    QMetaObject::invokeMethod(s, "ppApunaytto");
    EXPECT_EQ(helpViews, 1);
    EXPECT_EQ(Selection_Start, -1);
    EXPECT_EQ(Cursor_Column, current.Start_Column - 1);
    EXPECT_EQ(Cursor_Row, current.Start_Row - 1);
    EXPECT_EQ(Score_Items[Active_Hint_Number].Help_Uses, 1);
    // Back: the exercise closes once, however often it is asked.
    QMetaObject::invokeMethod(s, "ppPalaa");
    QMetaObject::invokeMethod(s, "ppPalaa");
  }, [&](frmPiilosana& screen) { return screen.Grid_Painted == -1; });
  EXPECT_TRUE(run.played);
  Flush_Deletes();
  EXPECT_FALSE(Loaded_Exercise_Screen(QStringLiteral("frmPiilosana")));
  EXPECT_FALSE(frmNappikuvat::Instance().Lopetuskello.Enabled());
  EXPECT_EQ(Learner_Data.Exercise_Attempts[307], attemptsBefore + 1);
  EXPECT_GT(Learner_Data.Exercise_Scores[307], 0);
}

}  // namespace
