#pragma once
// The help view of the gap-fill family: the solution of one gap item of the
// open exercise record, from the one template "TXpohjaAUKKO.TX". Answer fields
// carry clip keys of the gap sounds; a "BG" before the key marks a context clip.
#include <QString>

#include <cstdint>

// Fills and shows the help view for gap item `item`; `workText` receives the
// deciphered template. The context texts are only tested for emptiness.
// Returns at once (false) while another aid window is open; true when shown.
bool Fill_Gap_Help(std::int16_t item, QString& workText, const QString& textBefore, const QString& textAfter);

// What the gap-fill screen's help command does for the active gap: the help
// view, and one help use charged to the item's order number when the view
// really opened and the gap was not yet answered right.
void Show_Gap_Help(std::int16_t item, bool answeredRight, const QString& textBefore, const QString& textAfter);

// The hint a gap item shows for the open exercise's type and sub-type.
QString Gap_Help_Hint(std::int16_t item);
