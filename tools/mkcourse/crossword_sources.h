#pragma once
// A crossword's stored layout from its readable placements
// ([item number from 1, column, row, direction 1 down / 2 across], ...).
#include "exercise/exercise_data.h"

#include <QJsonArray>
#include <QString>

// Throws std::runtime_error when the placements do not read back as a layout.
QString Crossword_Layout_Text(const Exercise_Header& header, const QJsonArray& placements);
