// The settings dialog must open in under 100 ms and apply with the menu's
// redraw and the learner's save in under 100 ms; one menu row of twenty
// exercise items must draw in under 2 ms.
#include "menu/main_menu_window.h"
#include "menu/menu_rows.h"
#include "menu/menu_style.h"
#include "menu/settings_dialog.h"

#include "core/display_settings.h"
#include "core/look_lists.h"
#include "platform/picture_box.h"
#include "sample_learner.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QPushButton>

namespace {

// The sample course's test learner at the main menu, its first three rows shown.
struct Menu_With_Rows {
  test_support::TempFolder dir;
  std::unique_ptr<frmPaavalikko> menu;
  bool ready = false;

  Menu_With_Rows() {
    if (!Start_Sample_Course_As_Test_Learner(dir)) return;
    Reload_Look_Lists();
    Reset_Display_Settings();
    Menu_Style_File = Data_Folder + QStringLiteral("Oletus.mtk");
    menu = std::make_unique<frmPaavalikko>();
    menu->resize(1024, 768);
    // Three rows of twenty exercise items in the course's style.
    Load_Menu_Style(Menu_Style_File, 0);
    Menu_Look_Items.ReDim(0, 2, 0, 20);
    Menu_Look_Counts.ReDim(0, 2);
    for (int g = 0; g <= 2; ++g) {
      Menu_Look_Counts[g] = 20;
      for (int i = 1; i <= 20; ++i)
        Menu_Look_Items(g, i) = {QStringLiteral("%1 Harjoitus").arg(i), static_cast<std::int16_t>(g * 20 + i), true};
    }
    Set_Menu_Text_Size(Menu_Text_Size_Mode);
    for (int row = 0; row <= 2; ++row) {
      Menu_Row_Groups[row] = static_cast<std::int16_t>(row);
      Menu_Row_Selections[row] = 1;
      menu->vata[row]->show();
    }
    ready = true;
  }
};

}  // namespace

static void Settings_Dialog_Open(benchmark::State& state) {
  Menu_With_Rows setup;
  if (!setup.ready) {
    state.SkipWithError("the sample learner could not be read");
    return;
  }
  for (auto _ : state) {
    frmAsetukset dialog;
    dialog.Form_Load();
    benchmark::DoNotOptimize(dialog.ComboValikkoTausta);
  }
}
BENCHMARK(Settings_Dialog_Open)->Unit(benchmark::kMillisecond);

static void Settings_Apply_With_Redraw(benchmark::State& state) {
  Menu_With_Rows setup;
  if (!setup.ready) {
    state.SkipWithError("the sample learner could not be read");
    return;
  }
  frmAsetukset dialog;
  dialog.Form_Load();
  for (auto _ : state) {
    dialog.Box(Settings_Check::ChkValikonLiukuvärjäys)->click();
    dialog.BtnKaytta_Click();
  }
}
BENCHMARK(Settings_Apply_With_Redraw)->Unit(benchmark::kMillisecond);

static void Menu_Row_Of_Twenty_Items(benchmark::State& state) {
  Menu_With_Rows setup;
  if (!setup.ready) {
    state.SkipWithError("the sample learner could not be read");
    return;
  }
  Result_Draw_Mode = 0;
  for (auto _ : state) Draw_Menu_Buttons(1, 1, 3, -1, -1);
}
BENCHMARK(Menu_Row_Of_Twenty_Items)->Unit(benchmark::kMillisecond);
