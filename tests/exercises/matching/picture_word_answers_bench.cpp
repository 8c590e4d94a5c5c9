// The picture-word screen's reveal and typing rounds with the sample course's
// word pictures: a 28-entry reveal round loaded up to the shown screen, and a
// key typed in the answer box with Enter up to the coloured answer. Run by hand.
#include "core/current_exercise.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_screen.h"
#include "platform/label.h"
#include "platform/text_control.h"
#include "support/fakes.h"
#include "support/silent_bar_lines.h"
#include "support/sample_course.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <memory>

namespace {

struct Screen_Setup {
  test_support::ScriptedDialogs dialogs;
  test_support::Silent_Bar_Lines bar_lines;
  // pictured entries with the numbers of drawn word pictures, then text-only ones.
  Screen_Setup(std::int16_t subtype, int pictured, int plain) {
    dialogs.Answer_All(platform::MsgResult::Ok);
    Picture_Folder = test_support::Shared_Sample_Course() + QStringLiteral("kuvat/");
    Product_Code = QStringLiteral("qal");
    Build_Package_File_Names();
    Current_Exercise_Subtype = subtype;
    Current_Exercise_Header = Exercise_Header{};
    Current_Exercise_Header.Type_Name = QStringLiteral("Kuvasana");
    const int n = pictured + plain;
    Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, n);
    const int pictures[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 129, 130, 135, 136};
    for (int i = 1; i <= n; ++i) {
      Exercise_Item& item = Current_Exercise_Header.Items[i];
      item.Parts = VbArray<Exercise_Item_Part>(0, 0);
      item.Parts[0].Texts[1] = QStringLiteral("en hund%1").arg(i);
      item.Parts[0].Texts[2] = QStringLiteral("hunden, hundar");
      item.Parts[0].Texts[4] = QString::number(100 + i);
      item.Texts[5] = QStringLiteral("koira");
      item.Value = static_cast<std::int16_t>(i <= pictured ? pictures[(i - 1) % 20] : 0);
    }
    Score_Items = Score_Items_Table(0, n);
  }
};

void Send_Key(QWidget& w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&w, &press);
}

void Open_Reveal_Round_Of_28(benchmark::State& state) {
  Screen_Setup setup(4, 20, 8);
  for (auto _ : state) {
    auto screen = std::make_unique<frmKuvasana>();
    screen->Load();
    screen->show();
    screen->repaint();
  }
}
BENCHMARK(Open_Reveal_Round_Of_28)->Unit(benchmark::kMillisecond);

void Key_And_Enter_To_Coloured_Answer(benchmark::State& state) {
  Screen_Setup setup(5, 10, 6);
  frmKuvasana screen;
  screen.Load();
  screen.show();
  screen.LB_sana_MouseDown(10, 1);  // a text item opens the box
  platform::TextControl& box = *screen.Palaute;
  for (auto _ : state) {
    // A letter short of the word: judged wrong and shown back coloured, again and again.
    box.SetText(QStringLiteral("en hun"));
    Send_Key(box, Qt::Key_X, QStringLiteral("x"));
    Send_Key(box, Qt::Key_Return, QStringLiteral("\r"));
    box.repaint();
  }
}
BENCHMARK(Key_And_Enter_To_Coloured_Answer)->Unit(benchmark::kMicrosecond);

}  // namespace
