#pragma once
// What the main menu window calls in the parts of the program that join it
// later: the bars and their state object, the wait window, the tooltips, the
// dictionary, the speed game, the progress tree, the section info page and
// the way back to the login. The program flow puts the real
// ones in place as those parts exist; until then a missing function does
// nothing, and the bars fall back to a plain layout of their own.
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class frmPaavalikko;

// Where Place_Bars put the bars, in pixels.
struct Bar_Geometry {
  int caption_height = 40;  // the caption bar at the top
  int button_bar_top = 0;   // the top of the button bar at the foot
};

struct Main_Menu_Seams {
  // Place_Bars on the window.
  std::function<Bar_Geometry(QWidget& form)> place_bars;
  std::function<void(QWidget& form)> draw_button_bar;
  std::function<void(QWidget& form)> draw_caption_bar;
  // cPalkkiTila.Päävalikko, cPalkkiTila.Tyhjä; Piirrä draws the window's bars in the state set.
  std::function<void()> bar_main_menu;
  std::function<void()> bar_empty;
  std::function<void(QWidget& form)> bar_draw;
  std::function<void(const QString& text, QWidget& form)> set_info_text;
  // The two hint texts of the caption bar's close button (Caption_Objects object 3).
  std::function<void(const QString& title, const QString& text)> set_close_hints;
  // Status_Cursor_Position := -1.
  std::function<void()> reset_status_cursor;
  // Bar_Mouse_Down, Bar_Mouse_Move, Bar_Mouse_Up with the bar's name.
  std::function<void(const QString& bar, QWidget& form, int button, int shift, float x, float y)> bar_mouse_down;
  std::function<void(const QString& bar, QWidget& form, int button, int shift, float x, float y)> bar_mouse_move;
  std::function<void(const QString& bar, QWidget& form, int button, int shift, float x, float y)> bar_mouse_up;

  // clOdotusDlg: Avaa, Vaihda, Lisää, Sulje.
  std::function<void(const QString& prompt, const QString& explanation, int percent, int style,
                     const QString& userText)> wait_open;
  std::function<void(int percent, const QString& explanation)> wait_change;
  std::function<void(int amount, const QString& text)> wait_add;
  std::function<void(int option)> wait_close;

  // Install_Form_Tooltips on the window.
  std::function<void(QWidget& form)> install_form_tooltips;
  // frmNopeuspeli shown modally.
  std::function<void()> show_speed_game;
  // Return_To_Login of the program flow (it unloads this window).
  std::function<void()> return_to_login;

  // The progress tree: Set_Progress_Tree_Limits, Lay_Out_Progress_Tree, Draw_Progress_Tree
  // (the last two set Tree_Unlock_Flags of the window).
  std::function<void(frmPaavalikko& menu)> set_progress_tree_limits;
  std::function<void(frmPaavalikko& menu)> lay_out_progress_tree;
  std::function<void(frmPaavalikko& menu)> draw_progress_tree;
  // The section info page into rtTietoisku.
  std::function<void(frmPaavalikko& menu)> fill_section_info_page;
};

// The seams in use; tests and the program flow replace them and get the old ones back.
Main_Menu_Seams& Current_Main_Menu_Seams();
Main_Menu_Seams Set_Main_Menu_Seams(Main_Menu_Seams seams);
