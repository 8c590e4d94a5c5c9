// The speed game in the running program: opened from the sample course's main
// menu, balls pressed with the mouse and the keys under virtual time, a
// challenge solved and one answered wrong, the best results and the allowance
// stored, and the menu's bar given back.
#include "app/program_flow.h"
#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "exercises/wordgames/speed_game_screen.h"
#include "frame/bar_tables.h"
#include "frame/nappain.h"
#include "menu/main_menu_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/vb_timer.h"
#include "support/fakes.h"
#include "support/key_script.h"
#include "support/pointer.h"
#include "support/sample_course.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class SpeedGame : public test_support::Sample_Program_Test {
 protected:
  void SetUp() override {
    Sample_Program_Test::SetUp();
    clock.Set_Now(QDateTime(QDate(2026, 12, 27), QTime(10, 0)));
  }

  // The menu of course 1, section 1 with three speed games to play there.
  frmPaavalikko* Start(std::int16_t allowance = 3) {
    frmPaavalikko* menu = Start_At_Section_One();
    if (menu) Learner_Data.Speed_Game_Allowance[1] = allowance;
    return menu;
  }

  // Opens the game from the menu and runs the play on it while it is shown.
  bool Play(frmPaavalikko& menu, const std::function<void(frmNopeuspeli&)>& play) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* game = qobject_cast<frmNopeuspeli*>(QApplication::activeModalWidget());
      ASSERT_TRUE(game);
      QApplication::setActiveWindow(game);
      ASSERT_TRUE(QTest::qWaitFor([&] { return game->PicNappi.size() == 5; }, 3000)) << "never laid out";
      ran = true;
      play(*game);
      // A play that left the game open goes back.
      if (QApplication::activeModalWidget() == game) game->ppPalaa();
    });
    menu.Open_Speed_Game();
    return ran;
  }

  // Runs the step timer until a new ball is lit; its number.
  int Next_Lit_Ball(frmNopeuspeli& game) {
    const int before = game.Balls_Shown;
    for (int i = 0; i < 5 && game.Balls_Shown == before; ++i) time.Advance_To_Next();
    return game.Balls_Shown > before ? game.Shown_Balls[game.Balls_Shown - 1] : -1;
  }

  static void Press_Ball(frmNopeuspeli& game, int ball) {
    const QPoint middle(43, 43);
    QTest::mousePress(game.PicNappi[ball], Qt::LeftButton, {}, middle);
    QTest::mouseRelease(game.PicNappi[ball], Qt::LeftButton, {}, middle);
  }

  static void Start_Sequence(frmNopeuspeli& game) { emit game.btnAloita->Click(); }

  // Lets the lit balls wait until the sequence ends by itself.
  void Wait_Out_Sequence(frmNopeuspeli& game) {
    for (int i = 0; i < 400 && game.Sequence_Running; ++i) time.Advance_To_Next();
  }

  test_support::FakeClock clock;
  platform::VirtualTime time;
};

const char Game_Over_Text[] = "Vastasit väärit. Parempi onni seuraavassa pelissä.";

TEST_F(SpeedGame, PlayedFromTheMenuToGameOverWithMouseKeysAndChallenges) {
  frmPaavalikko* menu = Start();
  ASSERT_TRUE(menu);
  dialogs.Answer(platform::MsgResult::Ok);
  int pointsAfterChallenge = 0;
  const bool ran = Play(*menu, [&](frmNopeuspeli& game) {
    EXPECT_EQ(game.objectName(), QStringLiteral("frmNopeuspeli"));
    EXPECT_EQ(Caption_Objects[1].State, -1);
    EXPECT_EQ(Caption_Objects[2].State, -1);
    EXPECT_EQ(Bar_Buttons[4].State, -1) << "the dictionary button is off in the game";
    EXPECT_EQ(game.btnAloita->toptext(), QStringLiteral("Aloita"));

    // Balls pressed before the start change nothing.
    Press_Ball(game, 1);
    EXPECT_EQ(game.Game_Points, 0);

    Start_Sequence(game);
    ASSERT_TRUE(game.Sequence_Running);
    EXPECT_EQ(game.tmrViive.Interval(), 1000);
    const int first = Next_Lit_Ball(game);
    EXPECT_NE(first, 0) << "ball 0 is never the first one lit";
    ASSERT_GE(first, 1);
    EXPECT_EQ(game.tmrViive.Interval(), 951);
    Press_Ball(game, first);
    EXPECT_EQ(game.Game_Points, 1);
    EXPECT_EQ(game.lblPisteet[1]->Caption(), QStringLiteral(" 1"));

    // Two lit, then pressed in order by their keys.
    const int second = Next_Lit_Ball(game);
    const int third = Next_Lit_Ball(game);
    ASSERT_GE(third, 0);
    const char keys[] = "htrdv";
    QTest::keyClick(game.picTausta, keys[second]);
    QTest::keyClick(game.picTausta, keys[third]);
    EXPECT_EQ(game.Game_Points, 3);
    // Upper case presses nothing.
    const int fourth = Next_Lit_Ball(game);
    QTest::keyClick(game.picTausta, QChar(keys[fourth]).toUpper().toLatin1(), Qt::ShiftModifier);
    EXPECT_EQ(game.Game_Points, 3);

    // Under another window nothing is lit or judged.
    QApplication::setActiveWindow(menu);
    const int shown = game.Balls_Shown;
    time.Advance_To_Next();
    EXPECT_EQ(game.Balls_Shown, shown);
    QApplication::setActiveWindow(&game);

    Wait_Out_Sequence(game);
    ASSERT_FALSE(game.Sequence_Running);
    EXPECT_LE(game.Balls_Shown - game.Balls_Pressed, 20 + 5);
    // The first challenge: one word.
    ASSERT_EQ(game.Challenge_Rows, 1);
    EXPECT_EQ(game.lblOtsikko->Caption(), QStringLiteral("Jatkoyritys"));
    EXPECT_TRUE(game.lblOhje->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), game.tbEngSana[0]);
    EXPECT_FALSE(game.btnAloita->isVisible());
    QTest::keyClicks(game.tbEngSana[0], QStringLiteral("  ") + game.tbEngSana[0]->Tag + QStringLiteral(" "));
    QTest::keyClick(game.tbEngSana[0], Qt::Key_Return);
    EXPECT_EQ(game.tbEngSana[0]->BackColor(), 0x008000u);
    EXPECT_EQ(game.Game_Points, 4);
    EXPECT_TRUE(game.btnAloita->isVisible());
    EXPECT_EQ(game.btnAloita->toptext(), QStringLiteral("Jatka"));
    pointsAfterChallenge = game.Game_Points;

    // The next sequence: a press before any ball is lit ends it.
    Start_Sequence(game);
    EXPECT_FALSE(game.tbEngSana[0]->isVisible());
    EXPECT_EQ(game.lblOtsikko->Caption(), QStringLiteral("Parhaat tulokset"));
    Press_Ball(game, 2);
    ASSERT_FALSE(game.Sequence_Running);
    ASSERT_EQ(game.Challenge_Rows, 2);
    EXPECT_NE(game.lblFinSana[0]->Caption(), game.lblFinSana[1]->Caption());
    // One right and one wrong in one Enter: the right one counts, then the game ends.
    QTest::keyClicks(game.tbEngSana[0], game.tbEngSana[0]->Tag);
    QTest::keyClicks(game.tbEngSana[1], QStringLiteral("fel"));
    QTest::keyClick(game.tbEngSana[1], Qt::Key_Return);
  });
  ASSERT_TRUE(ran);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].text, QString::fromUtf8(Game_Over_Text));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Game Over"));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, platform::MsgIcon::None);
  const std::int16_t points = static_cast<std::int16_t>(pointsAfterChallenge + 2);
  EXPECT_EQ(Learner_Data.Speed_Game_Best_Results[1], (HighScoreEntry{points, QStringLiteral("27.12.2026")}));
  EXPECT_EQ(Learner_Data.Speed_Game_Allowance[1], 2);
  // The menu's caption and dictionary buttons are back.
  EXPECT_EQ(Caption_Objects[1].State, 0);
  EXPECT_EQ(Caption_Objects[2].State, 0);
  EXPECT_EQ(Bar_Buttons[4].State, 0);
  EXPECT_FALSE(Leaving_Exercise);
  test_support::Flush_Deletes();
  EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(SpeedGame, BackTakesAGameOnlyWhenItGavePointsAndFilesNoResult) {
  frmPaavalikko* menu = Start();
  ASSERT_TRUE(menu);
  const struct {
    std::int16_t allowance;
    bool points;
    std::int16_t after;
  } table[] = {{3, false, 3}, {3, true, 2}, {1, true, 0}};
  for (const auto& row : table) {
    Learner_Data.Speed_Game_Allowance[1] = row.allowance;
    const bool ran = Play(*menu, [&](frmNopeuspeli& game) {
      if (row.points) {
        Start_Sequence(game);
        Press_Ball(game, Next_Lit_Ball(game));
        ASSERT_EQ(game.Game_Points, 1);
      }
      game.ppPalaa();
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(Learner_Data.Speed_Game_Allowance[1], row.after) << row.allowance << " " << row.points;
    EXPECT_EQ(Learner_Data.Speed_Game_Best_Results[1].Score, 0) << "Back files no result";
    EXPECT_EQ(Caption_Objects[1].State, 0);
    EXPECT_FALSE(Leaving_Exercise);
  }
  // Without games left the menu does not open it.
  Learner_Data.Speed_Game_Allowance[1] = 0;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (QApplication::activeModalWidget()) {
      opened = true;
      QApplication::activeModalWidget()->close();
    }
  });
  menu->Open_Speed_Game();
  EXPECT_FALSE(opened);
  test_support::Flush_Deletes();
}

TEST_F(SpeedGame, WithoutWordsOrBackgroundTheChallengeOffersJatkaAtOnce) {
  // The copy's own folders, so that its files can go.
  QFile ini(course + QStringLiteral("lumora.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  QByteArray text = ini.readAll();
  ini.close();
  text.replace(test_support::Shared_Sample_Course().toUtf8(), course.toUtf8());
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write(text);
  ini.close();
  for (const QString& name : QDir(course + QStringLiteral("tehtavat")).entryList({QStringLiteral("*.eat"), QStringLiteral("*.EAT")}))
    if (name.contains(QStringLiteral("001.")) || name.contains(QStringLiteral("011."))) {
      ASSERT_TRUE(QFile::remove(course + QStringLiteral("tehtavat/") + name));
    }
  ASSERT_TRUE(QFile::remove(course + QStringLiteral("kuvat/peli.kiz")));
  frmPaavalikko* menu = Start();
  ASSERT_TRUE(menu);
  const bool ran = Play(*menu, [&](frmNopeuspeli& game) {
    const QImage& back = game.picTausta->Image();
    EXPECT_EQ(back.pixel(back.width() / 2, 5), back.pixel(5, back.height() - 5)) << "a plain background";
    Start_Sequence(game);
    Wait_Out_Sequence(game);
    EXPECT_EQ(game.Challenge_Rows, 0);
    EXPECT_TRUE(game.btnAloita->isVisible());
    EXPECT_EQ(game.btnAloita->toptext(), QStringLiteral("Jatka"));
    EXPECT_FALSE(game.tbEngSana[0]->isVisible());
    // The next sequence still runs.
    Start_Sequence(game);
    EXPECT_TRUE(game.Sequence_Running);
    EXPECT_EQ(game.Challenge_Size, 2);
  });
  ASSERT_TRUE(ran);
}

TEST_F(SpeedGame, ClicksOnTheScreenDuringAChallengeLeaveTheKeysInTheAnswerBox) {
  frmPaavalikko* menu = Start();
  ASSERT_TRUE(menu);
  dialogs.Answer(platform::MsgResult::Ok);
  const bool ran = Play(*menu, [&](frmNopeuspeli& game) {
    auto ballPoint = [&](int ball) { return game.PicNappi[ball]->mapTo(&game, QPoint(43, 43)); };
    // In a sequence a click on a ball presses it, and the keys still press the balls.
    Start_Sequence(game);
    const int first = Next_Lit_Ball(game);
    ASSERT_GE(first, 0);
    ASSERT_EQ(test_support::Widget_At(game, ballPoint(first)), game.PicNappi[first]);
    test_support::Pointer_Click(game, ballPoint(first));
    EXPECT_EQ(game.Game_Points, 1);
    const int second = Next_Lit_Ball(game);
    ASSERT_GE(second, 0);
    test_support::Play_Script(QString(QChar(u"htrdv"[second])));
    EXPECT_EQ(game.Game_Points, 2) << "the key after a ball click";

    Wait_Out_Sequence(game);
    ASSERT_EQ(game.Challenge_Rows, 1);
    Speed_Answer_Box* box = game.tbEngSana[0];
    const QString word = box->Tag;
    ASSERT_GE(word.size(), 2);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // A click on each thing of the screen that is not an answer box, between letters.
    const QPoint background = game.picTausta->mapTo(&game, QPoint(4, 4));
    ASSERT_EQ(test_support::Widget_At(game, background), game.picTausta);
    const struct {
      const char* what;
      QPoint at;
    } clicks[] = {
        {"ball 0", ballPoint(0)},
        {"ball 3", ballPoint(3)},
        {"background", background},
        {"instruction", game.lblOhje->mapTo(&game, game.lblOhje->rect().center())},
        {"points", game.lblPisteet[1]->mapTo(&game, game.lblPisteet[1]->rect().center())},
        {"heading", game.lblOtsikko->mapTo(&game, game.lblOtsikko->rect().center())},
        {"Finnish word", game.lblFinSana[0]->mapTo(&game, game.lblFinSana[0]->rect().center())},
    };
    QString typed;
    for (const auto& click : clicks) {
      const QString letter = word.mid(typed.size() % word.size(), 1);
      test_support::Pointer_Click(game, click.at);
      EXPECT_FALSE(game.Sequence_Running) << click.what;
      EXPECT_EQ(QApplication::focusWidget(), box) << click.what;
      test_support::Play_Script(letter);
      typed += letter;
      EXPECT_EQ(box->text(), typed) << click.what;
    }
    EXPECT_EQ(game.Game_Points, 2) << "no ball was pressed in the challenge";
    // The box still judges what is typed in it.
    box->clear();
    test_support::Pointer_Click(game, ballPoint(1));
    test_support::Play_Script(word + QStringLiteral("{Enter}"));
    EXPECT_EQ(box->BackColor(), 0x008000u);
    EXPECT_TRUE(game.btnAloita->isVisible());
  });
  ASSERT_TRUE(ran);
}

}  // namespace
