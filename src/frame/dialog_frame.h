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
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>

// Where the strip's parts lie in a window of that inner size (pixels), laid out
// from the left as they are painted: each button's face (an empty rectangle
// when its state leaves it out) and the text field's frame (empty unless
// shown). The painting and the boxes that take the clicks both come from here.
struct Dialog_Frame_Layout {
  int Strip_Top = 0;
  QRect Exit, Print, Listen, Back;
  QRect Field;
};
Dialog_Frame_Layout Dialog_Frame_Buttons(QSize window, std::int16_t exit_state, std::int16_t listen_state,
                                         std::int16_t back_state, std::int16_t field_shown,
                                         std::int16_t print_state);
// The place of the box that takes a button's clicks: the whole face of the
// button, from the strip's top, since the drawn button begins in its first
// rows (empty for a button left out).
QRect Dialog_Frame_Box(const QRect& face);
// Puts each of the window's button boxes (IM_poistu, Im_Tulosta, IM_SOITA,
// IM_PALAA, those it has) over its button; the box of a button left out keeps
// its place (whether it shows is the window's own business).
void Place_Dialog_Frame_Boxes(QWidget& form, const Dialog_Frame_Layout& layout);

void Draw_Dialog_Frame(std::int16_t exit_state, std::int16_t listen_state, std::int16_t back_state,
                       std::int16_t field_shown, QWidget& form, std::int16_t print_state);

// What the window shows under its controls: its own surface when it draws on
// one, else a surface the strip keeps under the window's other controls.
QImage& Dialog_Surface(QWidget& form);
