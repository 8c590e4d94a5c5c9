#pragma once
#include "core/package_file_names.h"
// The bars loaded from the sample course's bar look, with the sample messages,
// and a screen of a given size that carries them. Every global the bars read
// is put back afterwards.
#include "bar_look_packages.h"
#include "content/package_writer.h"
#include "content/voice_recording.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "course_builder.h"
#include "exercise/exercise_loaders.h"
#include "frame/bar_drawing.h"
#include "frame/bar_screen.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "core/general_routines.h"
#include "frame/info_line.h"
#include "support/fake_audio.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <memory>

namespace bar_test {

// The sample course's bar messages as the message table.
inline void Load_Sample_Bar_Messages() {
  QFile file(mkcourse::Default_Sample_Dir() + QStringLiteral("/messages/frame.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList own = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
  platform::VbArray<QString> lines(0, static_cast<int>(own.size()) - 1);
  for (int i = 0; i < own.size(); ++i) lines[i] = own[i];
  Message_Texts = Parse_Message_Lines(lines);
}

class BarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const mkcourse::Sample_Package& package : mkcourse::Sample_Bar_Look_Packages())
      tmp.Write(package.file, Build_Package(package.entries));
    Picture_Folder = tmp.Path();
    Bar_Look_Package_Path = tmp.File(QStringLiteral("bliukusin.ppz"));
    Language_Section = QStringLiteral("ruotsi");
    Load_Sample_Bar_Messages();
    Load_Bar_Graphics();
    Check_Sound_Devices();  // both devices there unless a test takes one away
  }
  void TearDown() override {
    screen.reset();
    Picture_Folder = saved.picture;
    Bar_Look_Package_Path = saved.look;
    Message_Texts = saved.messages;
    Display_Settings = saved.display;
    Ini_Login = saved.login;
    Ini_Dictionary = saved.dictionary;
    Ini_Help_View = saved.help;
    Ini_Sound = saved.sound;
    Ini_Printing = saved.printing;
    Ini_Settings_View = saved.settings;
    Test_Mode = saved.test;
    recorder.outputs = recorder.inputs = 1;
    Check_Sound_Devices();
    Exercise_Source_Kind = saved.source;
    Inside_Exercise = saved.inside;
    Window_Title = saved.title;
    Result_Gauge_Level = 0;
  }

  // A screen of that size with both bars placed.
  Bar_Screen& Screen(int width, int height = 600) {
    screen = std::make_unique<Bar_Screen>();
    screen->resize(width, height);
    Place_Bars(*screen);
    return *screen;
  }
  QImage& Palkki() { return screen->picPalkki()->hdc(); }
  QImage& Caption() { return screen->picCaptionBar()->hdc(); }

  test_support::TempFolder tmp;
  test_support::FakeVoiceRecorder recorder;  // its device counts give the bars' sound flags
  std::unique_ptr<Bar_Screen> screen;

 private:
  struct Saved {
    QString picture = Picture_Folder, look = Bar_Look_Package_Path, title = Window_Title;
    platform::VbArray<QString> messages = Message_Texts;
    DisplaySettings display = Display_Settings;
    std::int16_t login = Ini_Login, dictionary = Ini_Dictionary, help = Ini_Help_View, sound = Ini_Sound,
                 printing = Ini_Printing, settings = Ini_Settings_View, test = Test_Mode,
                 source = Exercise_Source_Kind;
    bool inside = Inside_Exercise;
  } saved;
};

}  // namespace bar_test
