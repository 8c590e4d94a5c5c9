#pragma once
// A gap-fill text loaded into a text control with a window that records what
// the engine asks of it; the record comes from a source like the sample's.
#include "exercise_sources.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercise/exercise_loaders.h"
#include "platform/text_control.h"

#include <QJsonDocument>
#include <QObject>

#include <map>
#include <vector>

namespace gap_test {

class Fake_Gap_Window : public Gap_Window {
 public:
  Fake_Gap_Window() {
    QObject::connect(&control, &platform::TextControl::Change, [this] { Gap_Text_Changed(*this); });
    QObject::connect(&control, &platform::TextControl::PosChange, [this] { Record_Gap_Selection(control); });
    control.resize(600, 400);
  }
  platform::TextControl control;
  std::vector<int> timerIntervals;
  bool snapshot = false;
  int infoRefreshes = 0;
  std::vector<std::int16_t> activated;
  int relayouts = 0;
  double markWidth = 50;
  std::map<QString, double> widths;  // else 100 a character

  platform::TextControl& Text() override { return control; }
  void Restart_Timer1(int ms) override { timerIntervals.push_back(ms); }
  void Stop_Timer1() override {}
  bool Snapshot_Shown() const override { return snapshot; }
  void Snapshot_Text_View() override { snapshot = true; }
  void Hide_Snapshot() override { snapshot = false; }
  void Refresh_Text_View() override { Snapshot_Text_View(); }
  void Arm_Context_Clip(int delayMs, const QString& key) override { contextClips.push_back({delayMs, key}); }
  std::vector<std::pair<int, QString>> contextClips;
  void AsetaINFO() override { ++infoRefreshes; }
  void Vaihda_AktiivinenAukkokohta(std::int16_t gap) override {
    activated.push_back(gap);
    Active_Gap = gap;
  }
  void Relayout_Hint_Boxes(bool) override { ++relayouts; }
  void Set_Scroll_Bar() override {}
  void Arm_Deferred_Close() override { ++deferredCloses; }
  int deferredCloses = 0;
  double Measure_Width(const QString& t) override {
    if (t == QString(Gap_Mark)) return markWidth;
    const auto it = widths.find(t);
    return it != widths.end() ? it->second : 100.0 * t.size();
  }
};

// The record of a gap-text source (see sample/exercises/README.md).
inline Exercise_Record Record_Of(const char* json) {
  return mkcourse::Gap_Text_Record(QJsonDocument::fromJson(QByteArray(json)).object());
}

// Loads the record as the screen does, up to the gaps' listing.
inline void Load(Fake_Gap_Window& w, const Exercise_Record& record, std::int16_t mode) {
  Reset_Gap_Engine();
  Current_Exercise_Record = record;
  w.control.Load(record.Rich_Text_Bytes(), 8);
  Gap_Mode = mode;
  Text_Length = static_cast<std::int32_t>(w.control.TextLength());
  Gap_Count = Build_Gap_Table(w, mode);
  List_Open_Gaps();
}

inline QString Gap_Text(const Fake_Gap_Window& w, int g) {
  const Gap_Field& f = Gap_Fields[g];
  return const_cast<Fake_Gap_Window&>(w).control.Text().mid(f.Start, f.End - f.Start);
}

}  // namespace gap_test
