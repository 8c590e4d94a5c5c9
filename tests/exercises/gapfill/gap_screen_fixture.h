#pragma once
// The gap-fill screen opened by itself on the sample course, as the test
// learner: the course started, the bar's pictures loaded, the screen opened as
// the launcher opens it and its screen help answered.
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "exercise/score_items.h"
#include "exercises/gapfill/gapfill_data.h"
#include "exercises/gapfill/gapfill_screen.h"
#include "frame/bar_tables.h"
#include "frame/nappain.h"
#include "menu/sample_learner.h"
#include "platform/text_control.h"
#include "support/fakes.h"
#include "support/modal_window.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QTest>

#include <cstdint>

class Gap_Screen_Test : public ::testing::Test {
 protected:
  // The sample course started as the test learner and the bar's pictures loaded.
  void Start_Course() {
    ASSERT_TRUE(Start_Sample_Course_As_Test_Learner(dir));
    test_support::ScriptedDialogs quiet;  // the bar's pictures of a look this test has not chosen
    quiet.Answer_All(platform::MsgResult::Ok);
    Load_Bar_Graphics();
  }
  // The screen deleted and what it left running or set put back.
  void Close_Screen() {
    delete screen.data();
    frmNappikuvat::Instance().Lopetuskello.Set_Enabled(false);
    Reset_Display_Settings();
  }
  // Opens the exercise as the launcher does, the screen help answered (when
  // `helps`: a screen without an exercise shows none); a null title keeps the
  // one the course start set.
  void Open(std::int16_t number, std::int16_t type, std::int16_t subtype, const QString& title = QString(),
            bool helps = true) {
    Current_Exercise_Number = number;
    Current_Exercise_Type = type;
    Current_Exercise_Subtype = subtype;
    if (!title.isNull()) Current_Exercise_Title = title;
    Display_Settings.Sound_Settings.Feedback_Sounds = 0;
    screen = new FrmAukko;
    ASSERT_TRUE(screen->Load()) << screen->Load_Failure_Reason().toStdString();
    screen->show();
    const int before = help.Count();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->Screen_Activated == -1 && help.Count() == before + (helps ? 1 : 0); },
                                3000));
  }
  platform::TextControl& T() { return *screen->TXa; }
  QString Gap(int g) { return T().Text().mid(Gap_Fields[g].Start, Gap_Fields[g].End - Gap_Fields[g].Start); }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
  test_support::ModalWindowWatch help{QStringLiteral("frmPalaute")};
  QPointer<FrmAukko> screen;
};
