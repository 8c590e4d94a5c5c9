#pragma once
// Gap mode 1: beside every open gap, level with its line, a label with the
// item's hint ("(n) " before it when the gaps are numbered). The labels follow
// the text as it scrolls; they are hints only and are never dragged.
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/word_labels.h"

#include <QString>

#include <cstdint>

class QWidget;

// The lines a caption takes wrapped in the width (twips) in the label's font
// at the size; a word wider than the width alone lowers the size in place,
// and one too wide even at the smallest size takes a line of its own.
double Count_Caption_Lines(const platform::Label& label, const QString& text, std::int32_t width, double& size);
// The hint of a gap's item for the mode, the spaces inside its parentheses
// made no-break spaces so that a label never breaks a line there.
QString Side_Hint_Text(int gap, std::int16_t mode);
// One label per open gap, sized to the column; then placed.
void Build_Side_Hint_Labels(Gap_Window& w, QWidget* column, Word_Labels& labels, std::int16_t mode);
// Each label level with its gap's line, stacked under the one before where
// lines meet; hidden above the view, and once solved when hints are hidden.
void Place_Word_Labels(Gap_Window& w, Word_Labels& labels);
