#pragma once
// The GUI probe, for driving the real program from outside (the GUI test run
// under a virtual display): with LUMORA_GUI_PROBE set, the program prints to
// stderr a line for each window that is shown, hidden or minimised ("shown",
// "hidden", "minimised" and the window's name), and answers the lines
// it reads on its standard input:
//   "dump TAG"  every visible window, its visible named controls and the
//               buttons drawn on its bars, with their rectangles on the screen,
//               then "lumora-gui<TAB>end<TAB>TAG".
// Every line starts with "lumora-gui" and holds tab-separated fields; texts
// have their tabs, line breaks and backslashes escaped as \t, \n and \\.
//   window  NAME  X Y W H  FLAGS  TITLE  XID  (XID: its window system id, 0 none)
//   control WINDOW NAME CLASS  X Y W H  FLAGS  TEXT
//   bar     WINDOW STRIP NUMBER  X Y W H  STATE  TIP
//   state   WINDOW KIND FIELDS...  what a screen shows that is drawn, not a
//           control: "crossword AT LENGTH SHOWN CLUE" (the cursor's letter in
//           its word, the word's length, its letters as shown, "_" empty),
//           "hiddenword COLUMNS ROWS CELL_W CELL_H LETTERS" (the grid on its
//           box, cells in pixels, rows of letters joined by "|", "." none).
// An open pop-up menu's entries are controls named "action" with their text.
// FLAGS are letters: e enabled, f has the focus, a active window, x exposed
// (mapped and drawn on the display), m modal.
// Without the variable nothing is installed and nothing is printed.

// Installs the probe when LUMORA_GUI_PROBE is set; called once after the
// application object exists.
void Gui_Probe_Install();
