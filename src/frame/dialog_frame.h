#pragma once
// The button strip of the secondary windows (help view, message window,
// report, contents page, dictionary): painted along the window's foot with the
// bar pictures, up to four buttons each up (0), down (1) or left out (any
// other value, taking no room), and an optional sunken text field before the
// fourth button. The window's button boxes then show the part of the strip
// under them, so that they look like part of it. The window is recognised by
// its name: "frmSanakirja" has the close, back and listen boxes (IM_poistu,
// IM_PALAA, IM_SOITA), the others the close box, "frmRaportti" and
// "frmOhjelmaInfo" also the print box (Im_Tulosta).
#include <QImage>
#include <QWidget>

#include <cstdint>

void Draw_Dialog_Frame(std::int16_t exit_state, std::int16_t listen_state, std::int16_t back_state,
                       std::int16_t field_shown, QWidget& form, std::int16_t print_state);

// What the window shows under its controls: its own surface when it draws on
// one, else a surface the strip keeps under the window's other controls.
QImage& Dialog_Surface(QWidget& form);
