#pragma once
// Locking the active screen (Active_Exercise_Form) while a secondary window
// (feedback, screen help, help view, dictionary) stands over it, and giving
// every control its enabled state back afterwards.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

class QWidget;

struct SavedControlState {
  QString Form_Name;
  QString Control_Name;
  std::int16_t Was_Enabled = 0;  // 0 or -1
  std::int16_t Control_Index = 0;
};

// A compound control (the drawn button) sets this property true on itself: the
// named pictures inside it are its parts, not controls of the form, and take
// their state from it.
inline constexpr char Compound_Control_Property[] = "Compound_Control";

// The controls recorded by the last Disable_Form_Controls, from 0.
inline platform::VbArray<SavedControlState> Saved_Controls;

// A control of the form is a named child widget, a QTimer child or a
// platform::VbTimer the form owns; its name is its objectName (the timer's
// Name) and its index in a control array the dynamic property "Index": every
// element of a group made at run time under one name has an index of its own.
// The lock also holds the exercise's deferred close: a close that was armed
// when the form was locked starts again when mode 5 gives the controls back,
// so an aid window opened in the last seconds never cancels the close.
void Disable_Form_Controls();
// Mode 5 gives the recorded controls their state back, 0 disables and -1
// enables every recorded control; any other mode changes none.
void Restore_Form_Controls(std::int16_t& mode);
