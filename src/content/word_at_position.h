#pragma once
// The word of a text at a character position, cleaned of punctuation, for
// looking it up in the dictionary.
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

// The characters that separate words (indices 0 to 17); filled at the first use.
inline platform::VbArray<QString> Word_Separators;

void Build_Separator_Table(platform::VbArray<QString>& table);

// The word between the nearest separators around the 1-based position, without
// its punctuation. The position becomes the start of the stretch found.
QString Word_At_Position(const QString& text, std::int32_t& position);
