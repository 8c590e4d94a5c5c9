// The gap-fill screen's build: the exercise record (".tht") loaded, its text
// put into a text control and the gap table built from the text's fields, in
// each of the screen's modes.
#include "../fuzz_support.h"

#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_data.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/text_control.h"

namespace {

// The screen's side of the gap table, without a window.
class Quiet_Gap_Window : public Gap_Window {
 public:
  platform::TextControl control;
  platform::TextControl& Text() override { return control; }
  void Restart_Timer1(int) override {}
  void Stop_Timer1() override {}
  bool Snapshot_Shown() const override { return false; }
  void Snapshot_Text_View() override {}
  void Hide_Snapshot() override {}
  void Refresh_Text_View() override {}
  void Arm_Context_Clip(int, const QString&) override {}
  void AsetaINFO() override {}
  void Vaihda_AktiivinenAukkokohta(std::int16_t gap) override { Active_Gap = gap; }
  void Relayout_Hint_Boxes(bool) override {}
  void Set_Scroll_Bar() override {}
  void Arm_Deferred_Close() override {}
  double Measure_Width(const QString& t) override { return 100.0 * t.size(); }
};

}  // namespace

LUMORA_FUZZ_TARGET(gap_table, {{QStringLiteral("tehtavat/*.tht")}}) {
  fuzz::Start();
  Exercise_Folder = fuzz::Fresh_Folder();
  Data_Folder = Exercise_Folder;
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal001.tht"), data, size);
  static const std::int16_t modes[][2] = {{6, 1}, {6, 2}, {7, 1}, {7, 2}, {7, 3}, {8, 1}, {8, 2}, {9, 1}};
  const auto& mode = modes[size == 0 ? 0 : data[size - 1] % 8];
  fuzz::Guarded([&] {
    Reset_Gap_Engine();
    Gap_Mode = Gap_Mode_From_Exercise_Type(mode[0], mode[1]);
    if (!Load_Exercise_Record(1)) return;
    Quiet_Gap_Window w;
    w.control.Load(Current_Exercise_Record.Rich_Text_Bytes(), 8);
    Text_Length = static_cast<std::int32_t>(w.control.TextLength());
    List_Text_Objects(w.control);
    Bind_Gap_Text_Objects(w.control);
    if (Build_Gap_Table(w, Gap_Mode) > 0) List_Open_Gaps();
  });
  Gap_Mode = No_Gap_Mode;
  return 0;
}
