/*
 * Sends scoring, bar presets, bar drawing and gap clip keys either to an installed function or to
 * the program's own routines. The hooks sit in function-local statics, created on first use, so
 * setting one does not depend on initialisation order. Each setter swaps and hands back the former
 * hooks, which lets a caller restore them. Members are tested one by one, so a partly filled set
 * replaces only what it fills.
 */
#include "exercise/help_view_hooks.h"

#include "frame/bar_state.h"

#include <QWidget>

#include "exercise/exercise_loaders.h"
#include "exercise/scoring.h"

#include <utility>

namespace {
Help_Score_Hook& Score() {
  static Help_Score_Hook h;
  return h;
}
Help_Bar_Hooks& Bar() {
  static Help_Bar_Hooks h;
  return h;
}
Help_Gap_Key_Hook& Gap_Key() {
  static Help_Gap_Key_Hook h;
  return h;
}
}  // namespace

Help_Score_Hook Set_Help_Score_Hook(Help_Score_Hook hook) {
  std::swap(Score(), hook);
  return hook;
}
void Help_Score_Event(std::int16_t item, std::int16_t kind, std::int16_t apply, float percent) {
  if (Score().score_event) Score().score_event(item, kind, apply, percent);
  else Score_Event(item, kind, apply, percent);
}

Help_Bar_Hooks Set_Help_Bar_Hooks(Help_Bar_Hooks hooks) {
  std::swap(Bar(), hooks);
  return hooks;
}
void Help_Bar_Empty() {
  if (Bar().empty_preset) Bar().empty_preset();
  else Bar_State.Tyhjä();
}
void Help_Bar_Exercise() {
  if (Bar().exercise_preset) Bar().exercise_preset();
  else Bar_State.Harjoitus();
}
void Help_Bar_Draw(QWidget* form) {
  // A hook receives the form as it is, null included; without one, a null form draws nothing.
  if (Bar().draw) Bar().draw(form);
  // Only a screen that carries the bars has them to draw.
  else if (form && form->findChild<QWidget*>(QStringLiteral("picPalkki"))) Bar_State.Piirrä(*form);
}


Help_Gap_Key_Hook Set_Help_Gap_Key_Hook(Help_Gap_Key_Hook hook) {
  std::swap(Gap_Key(), hook);
  return hook;
}

QString Help_Gap_Sound_Key(std::int16_t item, std::int32_t kind, std::int16_t alternative) {
  if (Gap_Key().gap_sound_key) return Gap_Key().gap_sound_key(item, kind, alternative, QString());
  // The key of an answer (kind 3) or context clip (kind 2) with no typed answer:
  // the clip number the alternative names, else base, item and alternative.
  const Exercise_Record& r = Current_Exercise_Record;
  const QString key = Format_000(r.Settings.Sound_Key_Base) + Format_000(item);
  // Item 0 or an item outside the record goes straight to the built key.
  if (item != 0 && r.Items.In_Range(item)) {
    const auto& alternatives = r.Items[item].Alternatives;
    // Alternatives count from 1 here and from 0 in the array.
    if (alternatives.In_Range(alternative - 1)) {
      const Gap_Alternative& a = alternatives[alternative - 1];
      // A clip number other than 0 is the whole key: a Context_Clip of 45 with kind 2 gives "45".
      if (kind == 2 && a.Context_Clip != 0) return QString::number(a.Context_Clip);
      if (kind != 2 && a.Answer_Clip != 0) return QString::number(a.Answer_Clip);
    }
  }
  return key + Format_000(alternative);
}
