#pragma once
// Where tests watch the help view: the scoring of a help use and the bar
// presets (unset: the real ones); and the clip key of a gap, which the gap-fill
// screen above puts in place (unset: the plain key of the open record).
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

// In place of Score_Event(item, kind, apply, percent) (tests; unset: the real one).
struct Help_Score_Hook {
  std::function<void(std::int16_t item, std::int16_t kind, std::int16_t apply, float percent)> score_event;
};
Help_Score_Hook Set_Help_Score_Hook(Help_Score_Hook hook);
void Help_Score_Event(std::int16_t item, std::int16_t kind, std::int16_t apply, float percent);

// In place of the bar-state object's presets Tyhjä and Harjoitus and its drawing
// Piirrä (tests); unset, the bar-state object itself is used.
struct Help_Bar_Hooks {
  std::function<void()> empty_preset;
  std::function<void()> exercise_preset;
  std::function<void(QWidget* form)> draw;
};
Help_Bar_Hooks Set_Help_Bar_Hooks(Help_Bar_Hooks hooks);
void Help_Bar_Empty();
void Help_Bar_Exercise();
void Help_Bar_Draw(QWidget* form);


// Gap_Sound_Key(item, sound kind, alternative, typed answer) of the gap-fill
// screen. Without the hook the key is built from the open exercise record.
struct Help_Gap_Key_Hook {
  std::function<QString(std::int16_t item, std::int32_t kind, std::int16_t alternative, const QString& answer)>
      gap_sound_key;
};
Help_Gap_Key_Hook Set_Help_Gap_Key_Hook(Help_Gap_Key_Hook hook);
QString Help_Gap_Sound_Key(std::int16_t item, std::int32_t kind, std::int16_t alternative);
