#pragma once
// The on/off state of the toggle keys. Qt offers no portable way to ask for the
// Caps Lock light, so the state is followed from the key events the program
// sees: a Caps Lock press flips it, and every typed letter settles it (a capital
// without Shift, or a small letter with Shift, means Caps Lock is on).
// Until the first such event Caps Lock counts as off. Tests put a fake in place.
namespace platform {

class KeyToggles {
 public:
  virtual ~KeyToggles() = default;
  virtual bool Caps_Lock_On() const = 0;
};

KeyToggles& Current_Key_Toggles();
void Set_Key_Toggles(KeyToggles* toggles);  // nullptr restores the tracker

// Starts following the key events of the application (done once, when the
// application object exists; calling it again does nothing).
void Track_Key_Toggles();

}  // namespace platform
