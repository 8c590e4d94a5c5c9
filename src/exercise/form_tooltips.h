#pragma once
// The tip of a label from an item's hint or the instruction of the exercise
// type. The shared tooltip object and Install_Form_Tooltips are the frame's.
#include "frame/tooltip.h"

#include <QString>
#include <QWidget>

#include <cstdint>

// Sets the control's tip from the hint, or from the instruction of the exercise
// type (solved -1: the solved item's). wordLabel (-1 a word label) is read only
// for the matching exercise.
void Set_Hint_Tooltip(QWidget& control, const QString& hint, std::int16_t solved, std::int16_t wordLabel);
