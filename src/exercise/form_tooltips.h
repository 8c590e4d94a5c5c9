#pragma once
// The tooltips of the program's windows: the one shared tooltip object that
// every window registers its controls with when it loads, and the tip of a
// label from an item's hint or the instruction of the exercise type.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

// What the windows use of the tooltip object.
class Tooltip_Object {
 public:
  virtual ~Tooltip_Object() = default;
  // Makes the tip window for the form on the first call only.
  virtual void Create(QWidget& form) = 0;
  virtual void MaxTipWidth(int width) = 0;
  // Index 2 is the auto-pop delay.
  virtual void DelayTime(int index, int milliseconds) = 0;
  virtual void AddTool(QWidget& control, const QString& tipText) = 0;
};

// The object in use, made on first use by the factory; null before that.
Tooltip_Object* Shared_Tooltip();
// What makes the shared object (the Qt tooltips unless replaced); a new factory
// also drops the object made so far. Gives back the factory it replaced.
using Tooltip_Factory = std::function<std::unique_ptr<Tooltip_Object>()>;
Tooltip_Factory Set_Tooltip_Factory(Tooltip_Factory factory);

// Prepares the shared tooltip object for a window as it loads.
void Install_Form_Tooltips(QWidget& form);
// Sets the control's tip from the hint, or from the instruction of the exercise
// type (solved -1: the solved item's). wordLabel (-1 a word label) is read only
// for the matching exercise.
void Set_Hint_Tooltip(QWidget& control, const QString& hint, std::int16_t solved, std::int16_t wordLabel);
