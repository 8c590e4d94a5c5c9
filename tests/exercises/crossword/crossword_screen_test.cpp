// The crossword screen in the running program: opened from the sample course's
// main menu, solved with the keys, its result stored; and the screen's own
// roads (the failed load, the aids, the mouse) on the sample crossword.
#include "app/program_flow.h"
#include "app/app_fixture.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/exercise_screens.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "exercise/aid_window.h"
#include "exercise/exercise_end.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_drawing.h"
#include "frame/tooltip.h"
#include "platform/picture_box.h"
#include "frame/bar_tables.h"
#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_play.h"
#include "exercises/crossword/crossword_screen.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/record_io.h"
#include "platform/vb_timer.h"
#include "support/fake_audio.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/process_end.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

using namespace crossword;

namespace {

void Key(QWidget& w, Qt::Key key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&w, &press);
}

void Type(QWidget& w, QChar c) {
  const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(c.toUpper().unicode()) : static_cast<Qt::Key>(c.unicode());
  Key(w, key, QString(c));
}

// Types the rest of the word at the cursor and presses Enter, until the board is solved.
void Solve_With_Keys(QWidget& screen) {
  for (int guard = 0; guard < 200 && Solved_Count != Cell_Count; ++guard) {
    const Placed_Word* w = Word_In_Slot(Cursor_Word());
    ASSERT_NE(w, nullptr);
    int i = 0;
    while (i < w->Word.size() && (Letter_Column(*w, i) != Cursor_Col || Letter_Row(*w, i) != Cursor_Row)) ++i;
    for (; i < w->Word.size(); ++i) Type(screen, w->Word[i].toLower());
    Key(screen, Qt::Key_Return, QStringLiteral("\r"));
  }
}

class CrosswordScreen : public test_support::Sample_Program_Test {
 protected:
  void TearDown() override {
    Sample_Program_Test::TearDown();
    frmIsoristikko::Popup_Runner = nullptr;
  }
};

}  // namespace

TEST_F(CrosswordScreen, TheSampleCrosswordSolvedWithTheKeysStoresAFullResult) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  int clips_before = 0, words = 0;
  const Screen_Run run = Play_Screen<frmIsoristikko>(*menu, 12, QStringLiteral("frmIsoristikko"), [&](frmIsoristikko* s) {
    EXPECT_TRUE(s->isVisible());
    words = Placed_Word_Count();
    EXPECT_GE(words, 2);
    // The cursor starts on slot 0's first cell in its direction.
    EXPECT_EQ(Cursor_Col, Placed_Words[0].Column - 1);
    EXPECT_EQ(Cursor_Row, Placed_Words[0].Row - 1);
    EXPECT_EQ(Cursor_Across, Placed_Words[0].Direction == 0 ? 1 : 0);
    EXPECT_FALSE(s->LB_vihje->Caption().isEmpty());
    EXPECT_EQ(s->LB_vihje->Caption(), u' ' + Placed_Words[0].Clue);
    clips_before = static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size());
    Solve_With_Keys(*s);
    EXPECT_EQ(Solved_Count, Cell_Count);
    EXPECT_NEAR(Score_Items[0].Earned, 100.0f, 0.01f);
    // Enter after the end does nothing; the close comes 3 s after the last cell.
    Key(*s, Qt::Key_Return, QStringLiteral("\r"));
    time.Advance(3100);
  });
  ASSERT_TRUE(run.played);
  EXPECT_EQ(run.shown, 1);
  EXPECT_GE(run.messages, 1);  // the final feedback (after the screen help)
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_NEAR(Learner_Data.Exercise_Scores[12], 100.0, 0.01);
  EXPECT_GE(static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size()) - clips_before, words / 2)
      << "solved words are spoken";
  QFile file(Learner_Data_Path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  LearnerData stored;
  platform::Read_Record(file.readAll(), stored);
  EXPECT_NEAR(stored.Exercise_Scores[12], 100.0, 0.01);
}

TEST_F(CrosswordScreen, BackStoresTheAttemptAndTheAidsChargeTheCursorWord) {
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  test_support::ModalWindowWatch help(QStringLiteral("frmApu"));
  const Screen_Run run = Play_Screen<frmIsoristikko>(*menu, 12, QStringLiteral("frmIsoristikko"), [&](frmIsoristikko* s) {
    const std::vector<std::int16_t> items = Word_Score_Items(Cursor_Word());
    ASSERT_FALSE(items.empty());
    // Listening to an unsolved word charges every scored cell of it.
    const int clips = static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size());
    s->ppKuuntelu();
    for (std::int16_t item : items) EXPECT_EQ(Score_Items[item].Listen_Uses, 1);
    EXPECT_EQ(static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size()), clips + 1);
    // A right click beside the board offers the menu of the cursor word; the cursor
    // stays. Without a sound device the bar's listening is off, and so is the item.
    ASSERT_EQ(Bar_Buttons[6].State, -1);
    int menus = 0;
    frmIsoristikko::Popup_Runner = [&](QMenu&) {
      ++menus;
      EXPECT_EQ(s->mnuPOPUP_Sana_Kuuntele->text(), QStringLiteral("&Kuuntele sana"));
      EXPECT_TRUE(s->mnuPOPUP_Sana_Sanakirja->isEnabled());
      EXPECT_TRUE(s->mnuPOPUP_Sana_Apunaytto->isEnabled());
      EXPECT_FALSE(s->mnuPOPUP_Sana_Kuuntele->isEnabled());
      return s->mnuPOPUP_Sana_Kuuntele;
    };
    const std::int16_t col = Cursor_Col, row = Cursor_Row;
    s->pohja_MouseDown(2, 0, 10, 10);
    EXPECT_EQ(Cursor_Col, col);
    EXPECT_EQ(Cursor_Row, row);
    EXPECT_EQ(menus, 1);
    for (std::int16_t item : items) EXPECT_EQ(Score_Items[item].Listen_Uses, 1);
    // In test mode an unsolved word stays silent and unscored.
    Test_Mode = -1;
    s->ppKuuntelu();
    Test_Mode = 0;
    for (std::int16_t item : items) EXPECT_EQ(Score_Items[item].Listen_Uses, 1);
    // One word typed right, then Back: the attempt is stored with its points.
    const Placed_Word* word = Word_In_Slot(Cursor_Word());
    ASSERT_NE(word, nullptr);
    Key(*s, Qt::Key_Home);
    for (QChar c : word->Word) Type(*s, c.toLower());
    Key(*s, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_GT(Score_Items[0].Earned, 0.0f);
    s->ppPalaa();
  });
  EXPECT_EQ(run.shown, 1);
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(Learner_Data.Exercise_Attempts[12], 1);
  EXPECT_GT(Learner_Data.Exercise_Scores[12], 0.0);
  EXPECT_LT(Learner_Data.Exercise_Scores[12], 100.0);
}

TEST(CrosswordScreenLoad, ACrosswordWithoutWordsTellsTheLearnerAndNeverOpens) {
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer_All(platform::MsgResult::Ok);
  Exercise_Header header;
  header.Type_Name = QStringLiteral("Ristikko");
  header.Items.ReDim(0, 2);
  for (int i = 1; i <= 2; ++i) {
    header.Items[i].Parts.ReDim(0, 0);
    header.Items[i].Parts[0].Texts[1] = QStringLiteral("katt");
    header.Items[i].Flag_1 = 1;  // left out
  }
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"every item left out", [] {}},
      {"nothing placeable", [&] { header.Items[1].Flag_1 = 0; header.Items[1].Parts[0].Texts[1] = QStringLiteral("k"); }},
  };
  for (const auto& c : cases) {
    c.change();
    Current_Exercise_Header = header;
    auto* s = new frmIsoristikko;
    EXPECT_FALSE(s->Load()) << c.name;
    EXPECT_TRUE(s->Load_Failure_Text().isEmpty()) << "the screen told the learner itself";
    EXPECT_FALSE(s->isVisible());
    delete s;
  }
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 2u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].text, QStringLiteral("Ristikkoharjoitusta ei saatu ladattua."));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, Product_Title);
}

// With a sound device the bar's listening and the menu's "Kuuntele sana" are
// offered, and a word asked for by the menu is heard once and charged once.
TEST_F(CrosswordScreen, WithASoundDeviceTheWordIsHeardFromTheMenuAndChargedOnce) {
  Set_Sound_Devices(1, 1);
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmIsoristikko>(*menu, 12, QStringLiteral("frmIsoristikko"), [&](frmIsoristikko* s) {
    EXPECT_EQ(Bar_Buttons[6].State, 0);
    const std::vector<std::int16_t> items = Word_Score_Items(Cursor_Word());
    ASSERT_FALSE(items.empty());
    const int clips = static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size());
    frmIsoristikko::Popup_Runner = [&](QMenu&) {
      EXPECT_TRUE(s->mnuPOPUP_Sana_Kuuntele->isEnabled());
      return s->mnuPOPUP_Sana_Kuuntele;
    };
    s->pohja_MouseDown(2, 0, 10, 10);
    for (std::int16_t item : items) EXPECT_EQ(Score_Items[item].Listen_Uses, 1);
    EXPECT_EQ(static_cast<int>(audio.calls.filter(QStringLiteral("clip")).size()), clips + 1);
    s->ppPalaa();
  });
  EXPECT_TRUE(run.played);
  EXPECT_EQ(run.shown, 1);
}

TEST_F(CrosswordScreen, TheMouseMovesTheCursorAndHoverTellsTheClues) {
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  const Screen_Run run = Play_Screen<frmIsoristikko>(*menu, 12, QStringLiteral("frmIsoristikko"), [&](frmIsoristikko* s) {
    const auto centre = [](int col, int row, double& x, double& y) {
      x = Board_Left + col * Cell_Size + Cell_Size / 2.0;
      y = Board_Top + row * Cell_Size + Cell_Size / 2.0;
    };
    // The clue line and its shadow stand wholly above the button bar.
    for (const QWidget* line : {static_cast<QWidget*>(s->LB_vihje), static_cast<QWidget*>(s->lblVarjo)})
      EXPECT_LE(line->mapTo(s, QPoint(0, line->height())).y(), s->picPalkki()->y()) << line->objectName().toStdString();
    const QString active_clue = s->LB_vihje->Caption().trimmed();
    // A crossing of two words that are not the active one's clue.
    int col = -1, row = -1;
    for (int c = 0; c < Grid_Columns && col < 0; ++c)
      for (int r = 0; r < Grid_Rows && col < 0; ++r) {
        const int a = Word_Through(c, r, 1), d = Word_Through(c, r, 0);
        if (a >= 0 && d >= 0 && Placed_Words[a].Clue != active_clue && Placed_Words[d].Clue != active_clue &&
            Placed_Words[a].Clue != Placed_Words[d].Clue) {
          col = c;
          row = r;
        }
      }
    ASSERT_GE(col, 0);
    double x = 0, y = 0;
    centre(col, row, x, y);
    const std::int16_t cursor_col = Cursor_Col, cursor_row = Cursor_Row;
    s->pohja_MouseMove(0, 0, x, y);
    const QString tip = Shared_Tooltip.ToolText(s->pohja);
    const int a = Word_Through(col, row, 1), d = Word_Through(col, row, 0);
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Pystysanan vihje: ") + Placed_Words[d].Clue)) << tip.toStdString();
    EXPECT_TRUE(tip.endsWith(QStringLiteral("Vaakasanan vihje: ") + Placed_Words[a].Clue)) << tip.toStdString();
    EXPECT_EQ(Cursor_Col, cursor_col);  // hovering moves nothing
    EXPECT_EQ(Cursor_Row, cursor_row);
    // Over a solved word: the listening hint.
    Word_Solved[a] = Word_Solved[d] = -1;
    s->pohja_MouseMove(0, 0, x, y);
    EXPECT_EQ(s->pohja->toolTip(), QStringLiteral("Kuuntele ratkaistu kohta klikkaamalla sitä hiirellä."));
    Word_Solved[a] = Word_Solved[d] = 0;

    // A click moves the cursor there; a click beside the board does nothing.
    s->pohja_MouseDown(1, 0, x, y);
    EXPECT_EQ(Cursor_Col, col);
    EXPECT_EQ(Cursor_Row, row);
    s->pohja_MouseDown(1, 0, 5, 5);
    EXPECT_EQ(Cursor_Col, col);
    // Over the active word now: message 122.
    s->pohja_MouseMove(0, 0, x, y);
    EXPECT_EQ(s->pohja->toolTip(), Get_Message_Text(122));

    // A hint picture: its word becomes the cursor word, in its direction; hover gives its clue.
    int k = 1;
    while (k <= 24 && s->Vihjekuva_Tag(k).isEmpty()) ++k;
    ASSERT_LE(k, 24);
    const Placed_Word& pictured = Placed_Words[s->Vihjekuva_Tag(k).toInt()];
    s->Vihjekuva_MouseDown(k, 1, 0, 10, 10);
    EXPECT_EQ(Cursor_Col, pictured.Column - 1);
    EXPECT_EQ(Cursor_Row, pictured.Row - 1);
    EXPECT_EQ(Cursor_Across, pictured.Direction == 0 ? 1 : 0);
    EXPECT_EQ(s->LB_vihje->Caption(), u' ' + pictured.Clue);
    s->Vihjekuva_MouseMove(k, 0, 0, 10, 10);
    EXPECT_EQ(s->Vihjekuva[static_cast<std::size_t>(k)]->toolTip(), QStringLiteral("Vihje:  ") + pictured.Clue + u' ');

    // With another aid window open the dictionary and the help view open nothing and charge nothing.
    const std::vector<std::int16_t> items = Word_Score_Items(Cursor_Word());
    Aid_Window_Open = -1;
    s->ppSanakirja();
    s->ppApunaytto();
    Aid_Window_Open = 0;
    for (std::int16_t item : items) {
      EXPECT_EQ(Score_Items[item].Dictionary_Uses, 0);
      EXPECT_EQ(Score_Items[item].Help_Uses, 0);
    }
    s->ppPalaa();
  });
  EXPECT_EQ(run.shown, 1);
}
