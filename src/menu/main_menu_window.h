#pragma once
// The main window between login and logout, frmPäävalikko: the course menu
// (course picture, section buttons, course buttons, trophies, legend), the
// section menu (a ring of twenty exercise buttons round a book picture with
// the side panel) and the info flash, with the Back command, the pop-up menu,
// the hover texts of the info line and the refresh after an exercise.
#include "frame/nappain.h"
#include "menu/info_flash.h"
#include "menu/menu_layout.h"
#include "menu/menu_rows.h"
#include "platform/picture_box.h"
#include "platform/vb_array.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QScrollBar;
class QTextEdit;
namespace platform {
class TextControl;
}

// 1 course menu, 2 section menu, 3 info flash.
inline std::int16_t Menu_State = 1;
// The window the menu drawing routines draw on.
inline QWidget* Menu_Form = nullptr;

// The last section summary (the pointer over a section button, or a course-menu build).
inline std::int32_t Section_Average = 0;
inline std::int16_t Section_Done_Count = 0;
inline QString Section_Grade_Text;

struct Panel_Rect {
  std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const Panel_Rect&) const = default;
};

// Registers the window under its name "frmPäävalikko" with the screen registry.
void Register_Main_Menu_Window();

class frmPaavalikko : public QWidget, public Menu_Row_Host {
  Q_OBJECT

 public:
  // Runs the window's load; the first resize while shown builds the course menu.
  explicit frmPaavalikko(QWidget* parent = nullptr);
  ~frmPaavalikko() override;

  // --- the commands the button bar and the pop-up menu call by name
  Q_INVOKABLE void ppPalaa();
  Q_INVOKABLE void ppPoistu();
  Q_INVOKABLE void ppExit();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void PalaaPopUp_Click();
  Q_INVOKABLE void PoistuPopUp_Click();
  Q_INVOKABLE void SkaalaaJaksonappaimet();
  Q_INVOKABLE void Luo_Jannanapit();
  Q_INVOKABLE void PaivitaScrollipalkki1(platform::TextControl* pane, QScrollBar* bar);

  // --- the window's events
  void Form_Load();
  void Form_Resize();
  void Form_Activate();
  void btnLuokka_Click(int i);
  void btnLuokka_MouseMove(int i);
  void Nappain_MouseEnter(int i);
  void Nappain_MouseMove(int i);
  void Nappain_MouseReleased(int i);
  void nBox_MouseReleased(int i);
  void nBox_MouseMove(int i);
  void imPuuEsine_MouseDown(int i);
  void imPuuEsine_MouseUp(int i);
  void imPuuEsine_MouseMove(int i);
  void imPuupohja_MouseMove();
  void aluePic_MouseMove();
  void picSelite_MouseMove();
  void picKehys_MouseDown(float x, float y);
  void picKehys_MouseUp(float x, float y);
  void picKehys_MouseMove(float x, float y);

  // --- the menus
  void Show_Course_Menu();
  void Draw_Chosen_Background();
  void Place_Course_Buttons();
  void Read_Course_Layout();
  void Read_Tree_Layout(const QString& backgroundName);
  void Scale_Course_Layout();
  void Scale_Tree_Layout();
  void Show_Section_Menu();
  void Draw_Button_Link(std::int16_t n, bool red);
  void Refresh_Exercise_Button();
  void Draw_Section_Legend();
  void Set_Section_Backgrounds();
  void Show_Section_Page();
  void Open_Speed_Game();
  // The side panel's hot area under a point of picKehys: 0 none, 1 or 2 the
  // place of the circular button of that number.
  int Panel_Hit(float x, float y) const;

  platform::PictureBox* Menu_Area() override { return aluePic; }
  platform::PictureBox* Row_Picture(int row) override { return vata.In_Range(row) ? vata[row] : nullptr; }

  // --- controls (positions inside aluePic and picKehys are pixels)
  platform::PictureBox* picCaptionBar = nullptr;
  platform::PictureBox* picPalkki = nullptr;
  platform::PictureBox* aluePic = nullptr;
  // The cascading menu rows 0 to 4, beside aluePic in the window; hidden.
  platform::VbArray<platform::PictureBox*> vata{0, 4};
  platform::VbArray<QPushButton*> btnLuokka{1, 6};
  platform::PictureBox* picApu = nullptr;
  platform::PictureBox* picSelite = nullptr;
  platform::VbArray<Nappain*> Nappaimet{1, 20};  // the array Näppäin; elements 2 to 20 are loaded at load
  platform::PictureBox* picKehys = nullptr;
  QTextEdit* rtTietoisku = nullptr;
  // 1 and 2 circular buttons; 3 is never loaded. The player's buttons are the info flash's.
  platform::VbArray<Nappain*> nBox{1, 3};
  platform::ImageControl* imPuupohja = nullptr;
  platform::VbArray<platform::ImageControl*> imPuuEsine{1, 4};
  // The info flash in the menu area and the side panel, with its panes and player.
  std::unique_ptr<Info_Flash_View> Info_Flash;
  QMenu* popUpValikko = nullptr;
  QAction* PalaaPopUp = nullptr;
  QAction* PoistuPopUp = nullptr;

  // --- form variables
  std::int16_t Menu_Course = 1;
  std::int16_t Menu_Section = 1;
  std::int32_t Panel_Mode = 1;
  platform::VbArray<Panel_Rect> Panel_Rects{1, 3};
  std::int32_t Pressed_Panel_Rect = 0;
  std::int32_t Pressed_Tree_Item = 0;
  std::array<bool, 4> Tree_Unlock_Flags{};  // 1 to 3
  platform::VbArray<Tree_Point> Course_Layout_Points{1, kLayoutPoints};
  platform::VbArray<Tree_Point> Tree_Layout_Points{1, kLayoutPoints};
  platform::VbArray2<QString> Section_Background_Names;  // course 1..6 by section 1..8
  std::int32_t DrawWidth = 1;                           // of aluePic, pixels
  // What the info line shows while the bars are not in place.
  QString Info_Line_Text;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  void changeEvent(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Create_Controls();
  void Create_Menu_Buttons();
  Nappain* Load_Nappain(QWidget* parent);
  void Connect_Menu_Button(int i);
  void Connect_nBox(int i);
  void Ensure_nBox(int i);
  void Set_Info_Text(const QString& text);
  // The summary globals from the scores of the section of menu button i.
  void Summarise_Section(int i);
  void Set_Speed_Game_Button_Look();
  // What the info flash hides of the section menu while it is open.
  void Hide_Section_Menu_Controls();
  void Set_Course_Button_Picture(int c);
};

// The path of a start-up picture package by its file name (the picture folder's when not built).
QString Main_Menu_Package_Path(const QString& fileName);

// The score of an exercise number in the learner's data; 0 for a number the data do not hold.
double Exercise_Score(std::int32_t exerciseNumber);
