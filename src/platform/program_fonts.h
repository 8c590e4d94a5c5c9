#pragma once
// The fonts the windows are laid out for (Tahoma, MS Sans Serif, Arial, Times
// New Roman, Courier New, Comic Sans MS), each mapped to a present font with
// the same metrics where Debian has one: Tahoma from fonts-wine, Arial, Times
// New Roman and Courier New from fonts-liberation2. The rest go to DejaVu, so
// no name is left to what a machine's fontconfig happens to pick.
#include <QString>

namespace platform {

// Loads the fonts that sit outside fontconfig's folders and sets the
// substitutions; once, before the first window. Safe to call again.
void Install_Program_Fonts();

// The family that text asked in the named font is drawn in.
QString Drawn_Family(const QString& family);

}  // namespace platform
