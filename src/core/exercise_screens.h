#pragma once
// The program's windows that shared routines act on, each a single instance
// created on first use. A screen joins by registering its factory under its
// window name ("frmSanelu", "FrmAukko", ...), by an explicit call that
// Install_Program_Seams makes; a window that has been deleted or unloaded is
// created anew the next time it is asked for. Exercise screens derive from
// Exercise_Screen (exercise/exercise_screen.h), which says how one lives.
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

using Screen_Factory = std::function<QWidget*()>;

// A window that must know when Unload_Exercise_Screens closes it (an exercise
// screen ends its modal show only then); Exercise_Screen is one.
class Unload_Aware {
 public:
  virtual ~Unload_Aware() = default;
  virtual void Mark_Unloading() = 0;
};

// Registers (or replaces) the factory of a window; the factory's widget gets the
// name as its objectName when it has none.
void Register_Exercise_Screen(const QString& formName, Screen_Factory factory);
void Unregister_Exercise_Screen(const QString& formName);
bool Exercise_Screen_Registered(const QString& formName);
// The single instance of the window, created on first use; nullptr when no
// screen of that name is registered. The launcher alone makes exercise screens;
// other code asks Loaded_Exercise_Screen or Active_Exercise_Form.
QWidget* Get_Exercise_Screen(const QString& formName);
// The instance when it exists, without creating it.
QWidget* Loaded_Exercise_Screen(const QString& formName);
// The instances that exist now.
QList<QWidget*> Loaded_Exercise_Screens();
// Closes every exercise screen that exists, in the fixed unload order (a modal
// screen's exec() returns), takes it out of the registry at once and deletes it
// once control is back in the event loop; the next request creates it anew.
void Unload_Exercise_Screens();

// The window name of an exercise type's screen; empty for types without one.
QString Exercise_Form_Name(std::int16_t exerciseType);

// The window the shared routines (feedback, screen help, help view, dictionary,
// scoring redraw, bar commands, disabling of controls) act on: nothing without an
// active window; the speed game while it is the active window; inside an exercise
// the screen of its type (nothing for a type without one); else the main menu.
QWidget* Active_Exercise_Form();
