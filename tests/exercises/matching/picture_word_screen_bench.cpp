// The picture-word screen with a 16-entry round of the sample course's word
// pictures: the load up to the shown screen, and one word dropped and judged
// up to its painted label. Run by hand.
#include "core/current_exercise.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_screen.h"
#include "platform/label.h"
#include "support/fakes.h"
#include "support/silent_bar_lines.h"
#include "support/sample_course.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

namespace {

struct Screen_Setup {
  test_support::ScriptedDialogs dialogs;
  test_support::Silent_Bar_Lines bar_lines;
  Screen_Setup() {
    dialogs.Answer_All(platform::MsgResult::Ok);
    Picture_Folder = test_support::Shared_Sample_Course() + QStringLiteral("kuvat/");
    Product_Code = QStringLiteral("qal");
    Build_Package_File_Names();
    Current_Exercise_Subtype = 1;
    Current_Exercise_Header = Exercise_Header{};
    Current_Exercise_Header.Type_Name = QStringLiteral("Kuvasana");
    Current_Exercise_Header.Items = VbArray<Exercise_Item>(1, 16);
    const char* words[] = {"sol", "hus", "träd", "boll", "äpple", "fisk", "bil", "blomma",
                           "hjärta", "stjärna", "måne", "båt", "katt", "bok", "glass", "paraply"};
    for (int i = 1; i <= 16; ++i) {
      Exercise_Item& item = Current_Exercise_Header.Items[i];
      item.Parts = VbArray<Exercise_Item_Part>(0, 0);
      item.Parts[0].Texts[1] = QString::fromUtf8(words[i - 1]);
      item.Parts[0].Texts[2] = QString::fromUtf8(words[i - 1]) + QStringLiteral("en");
      item.Parts[0].Texts[4] = QString::number(100 + i);
      item.Texts[5] = QStringLiteral("käännös");
      item.Value = static_cast<std::int16_t>(i);
    }
    Score_Items = Score_Items_Table(0, 16);
  }
};

void Open_Sixteen_Pictures(benchmark::State& state) {
  Screen_Setup setup;
  for (auto _ : state) {
    auto screen = std::make_unique<frmKuvasana>();
    screen->Load();
    screen->show();
    screen->repaint();
  }
}
BENCHMARK(Open_Sixteen_Pictures)->Unit(benchmark::kMillisecond);

void Drop_Judged_And_Painted(benchmark::State& state) {
  Screen_Setup setup;
  frmKuvasana screen;
  screen.Load();
  screen.show();
  for (auto _ : state) {
    // The current word on a picture of another word: judged wrong again and again.
    const int w = Label_Order[Current_Word_Position];
    screen.Im_kuva_DragDrop(w == 0 ? 1 : 0);
    screen.LB_sana[w]->repaint();
  }
}
BENCHMARK(Drop_Judged_And_Painted)->Unit(benchmark::kMicrosecond);

}  // namespace
