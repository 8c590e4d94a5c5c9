#pragma once
// The learner's display and sound choices, kept inside the learner data file,
// and the routines behind the settings dialog. The dialog's controls are
// reached through Settings_Dialog_Controls; the main menu and the exercise
// screens that these routines redraw join through the hooks below.
#include "core/package_file_names.h"  // the menu background in use
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// Check-box fields hold the box's value: 0 clear, 1 ticked, 2 grey.
struct Sound_Settings_Group {
  std::int16_t Sounds_On = 1;
  std::int16_t Feedback_Sounds = 1;
  std::int16_t Play_Answer = 1;
  std::int16_t Play_Context = 1;
  bool operator==(const Sound_Settings_Group&) const = default;
};

struct Menu_Settings_Group {
  std::int16_t Menu_Placement = 0;   // 0 side by side, 1 one above the other
  std::int16_t Menu_Auto_Close = 0;
  std::int16_t Show_Status_Row = 1;
  std::int16_t Result_Display = 4;   // 0 none, 1 percent, 2 number, 3 bar, 4 cut bar, 5 grade
  QString Grade_Scale_Name = QStringLiteral("Oletus");
  QString Menu_Style_Name = QStringLiteral("Oletus");
  std::int16_t Menu_Text_Size = 0;   // 0 default, 1 small, 2 large
  std::int16_t Menu_Row_Numbers = 1;
  std::int16_t Menu_Gradient = 1;
  QString Menu_Background = QStringLiteral("Oletus");  // picture name without ".jpg"
  bool operator==(const Menu_Settings_Group&) const = default;
};

struct DisplaySettings {
  std::int16_t Show_Button_Tips = 1;
  std::int16_t Pale_Backgrounds = 1;
  std::int16_t Text_Column_Left = 2;
  std::int16_t Number_Items = 1;
  std::int16_t Hint_Centred = 1;
  Sound_Settings_Group Sound_Settings;
  Menu_Settings_Group Menu_Settings;
  bool operator==(const DisplaySettings&) const = default;
};

template <class A>
void visit(A& a, Sound_Settings_Group& s) {
  a.field(s.Sounds_On);
  a.field(s.Feedback_Sounds);
  a.field(s.Play_Answer);
  a.field(s.Play_Context);
}

template <class A>
void visit(A& a, Menu_Settings_Group& m) {
  a.field(m.Menu_Placement);
  a.field(m.Menu_Auto_Close);
  a.field(m.Show_Status_Row);
  a.field(m.Result_Display);
  a.field(m.Grade_Scale_Name);
  a.field(m.Menu_Style_Name);
  a.field(m.Menu_Text_Size);
  a.field(m.Menu_Row_Numbers);
  a.field(m.Menu_Gradient);
  a.field(m.Menu_Background);
}

template <class A>
void visit(A& a, DisplaySettings& d) {
  a.field(d.Show_Button_Tips);
  a.field(d.Pale_Backgrounds);
  a.field(d.Text_Column_Left);
  a.field(d.Number_Items);
  a.field(d.Hint_Centred);
  visit(a, d.Sound_Settings);
  visit(a, d.Menu_Settings);
}

// One look of the look lists: a menu background, a button bar or an exercise theme.
struct LookEntry {
  QString Name;
  QString Group;
  QString Package;              // picture package file in Picture_Folder
  std::int16_t Node_Index = 0;  // tree node of the look chooser, 0 none
  bool operator==(const LookEntry&) const = default;
};

struct LearnerLooks {
  LookEntry Menu_Background;
  LookEntry Button_Bar;
  LookEntry Exercise_Theme;
};

// A grade scale or menu style offered in the dialog.
struct Named_File {
  QString Name;
  QString File;
};

inline DisplaySettings Display_Settings;
inline std::int16_t Settings_Dialog_Loading = 0;
inline platform::VbArray<Named_File> Grade_Scale_List{1, 0};
inline platform::VbArray<Named_File> Menu_Style_List{1, 0};
inline platform::VbArray<LookEntry> Menu_Background_Looks{1, 0};
inline platform::VbArray<LookEntry> Button_Bar_Looks{1, 0};
inline platform::VbArray<LookEntry> Exercise_Theme_Looks{1, 0};
inline LearnerLooks Learner_Looks;

// The main menu's drawing switches that the menu group turns into.
inline std::int16_t Menu_Placement_Step = 1;
inline std::int16_t Menu_Auto_Close_On = 0;
inline std::int32_t Result_Draw_Mode = 0;
inline std::int16_t Menu_Text_Size_Mode = 0;
inline std::int16_t Menu_Row_Numbers_On = -1;
inline std::int16_t Menu_Gradient_On = -1;
inline QString Menu_Style_File;
inline std::int16_t Current_Menu_Row = 0;

// The two answer-colour palettes (&HBBGGRR), slot 1 first.
inline constexpr std::uint32_t Pale_Answer_Palette[6] = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000};
inline constexpr std::uint32_t Normal_Answer_Palette[6] = {0x00FF00, 0x00FFFF, 0x0000FF, 0xFFFFFF, 0, 0xFF8080};

void Reset_Display_Settings();

// ---- The settings dialog ----

enum class Settings_Check {
  ChkToolTip, ChkKuvavaalennus, ChkTXAB, ChkNumeroiAukko, ChkAukkoVihje,
  ChkÄänetKäytössä, ChkPalauteÄänet, ChkKuunteleVastaus, ChkKuunteleKonteksti,
  ChkValikonSulkeminen, ChkValikonTilarivi, ChkValikonNumerointi, ChkValikonLiukuvärjäys
};
enum class Settings_Options { OptValikonSijoitus, OptTulos, OptFonttikoko };
enum class Settings_List { ListTuloksenEsitystapa, ComboValikkotyyli, ComboValikkoTausta };

// The controls of the settings dialog as these routines use them. Setting a
// check box's value may raise its click handler, as in the dialog itself.
class Settings_Dialog_Controls {
 public:
  virtual ~Settings_Dialog_Controls() = default;
  virtual std::int16_t Check_Value(Settings_Check box) const = 0;
  virtual void Set_Check_Value(Settings_Check box, std::int16_t value) = 0;
  virtual void Set_Check_Enabled(Settings_Check box, bool enabled) = 0;
  virtual bool Option_Value(Settings_Options group, int index) const = 0;
  virtual void Set_Option_Value(Settings_Options group, int index, bool value) = 0;
  virtual int Option_Count(Settings_Options group) const = 0;
  virtual void Clear_List(Settings_List list) = 0;
  virtual void Add_List_Item(Settings_List list, const QString& text) = 0;
  virtual int List_Count(Settings_List list) const = 0;
  virtual QString List_Item(Settings_List list, int index) const = 0;
  virtual int List_Index(Settings_List list) const = 0;  // -1 when nothing is selected
  virtual void Set_List_Index(Settings_List list, int index) = 0;
  virtual void Set_List_Enabled(Settings_List list, bool enabled) = 0;
  // ImgValikkoTausta: the entry of the package drawn as a JPEG, stretched.
  virtual void Show_Background_Preview(const QString& packagePath, const QString& entryName) = 0;
  // RtfInfo: the information page.
  virtual void Set_Info_Text(const QString& text) = 0;
};

void Load_Settings_Dialog(Settings_Dialog_Controls& dialog);
void Apply_Settings_Dialog(Settings_Dialog_Controls& dialog);
void Apply_Menu_Settings();
// The learner's stored menu background, put in force when the main menu opens
// after sign-in.
void Apply_Learner_Menu_Background();
// The learner's stored result display and, for grades, the chosen grade scale,
// in force as the dialog's OK leaves them; the main menu opens with them too.
void Apply_Learner_Result_Display();
// True when a menu background of the learner's own (not the default look) is
// in force: it then takes the place of the course and section pictures.
bool Menu_Background_Chosen();
// The package that holds the named menu background's picture.
QString Menu_Background_Package(const QString& name);
void Apply_Status_Row_Setting(Settings_Dialog_Controls& dialog);
bool Setup_Sound_Check(std::int16_t argument);

// ---- The information page ----

struct Setup_Info_Values {
  QString Resolution, Dpi, Sound_Technique, Video;
  QString System_Version;  // the whole version block, lines joined by CR LF
  QString Physical_Memory, Free_Physical_Memory, Virtual_Memory, Free_Virtual_Memory;
};
inline Setup_Info_Values Info_Values;

// What the information page reads of the machine; tests put fixed values in place.
struct Machine_Facts {
  int screenWidth = 0, screenHeight = 0, bitsPerPixel = 0, colourPlanes = 1;
  int dpiX = 0, dpiY = 0;
  QString versionLabel;  // empty: no version known
  int versionMajor = 0, versionMinor = 0;
  QString servicePack, build;
  double physicalBytes = 0, freePhysicalBytes = 0, virtualBytes = 0, freeVirtualBytes = 0;
};
Machine_Facts Read_Machine_Facts();
inline std::function<Machine_Facts()> Machine_Facts_Source = Read_Machine_Facts;

// Bytes as the page shows them: divided by 1 024 000, whole, " Mt".
QString Format_Megabytes(double bytes);
void Fill_Setup_Info_Values();
void Fill_Setup_Info_Captions(Settings_Dialog_Controls& dialog);

// ---- Screens these routines redraw ----

struct Main_Menu_Hooks {
  std::function<void(const QString& path, std::int32_t slot)> load_menu_style;
  std::function<void(std::int16_t mode)> set_menu_text_size;
  std::function<bool(int row)> row_visible;
  // The group and the selected item of a row.
  std::function<std::pair<std::int16_t, std::int16_t>(int row)> row_values;
  // Draw_Menu_Buttons(group, row, selected item, active row -1 or 0, only item -1 for all).
  std::function<void(std::int16_t group, std::int16_t row, std::int16_t selected, std::int16_t active,
                     std::int32_t only)>
      draw_menu_buttons;
  // The menu background picture from the package, stretched over the menu's picture box.
  std::function<void(const QString& packagePath, const QString& entryName)> draw_menu_background;
};
// Puts the main menu's hooks in place (empty hooks: no main menu); returns the old ones.
Main_Menu_Hooks Set_Main_Menu_Hooks(Main_Menu_Hooks hooks);

enum class Info_Line_Window {
  Main_Menu, Crossword, Dictation, Matching, Picture_Word, Hidden_Word,
  Which_One, Big_Picture, Dialogue, Comprehension, Gap_Fill
};
// The window whose info line belongs to an exercise type; none for types without one.
std::optional<Info_Line_Window> Info_Line_Window_For_Type(std::int16_t exerciseType);
// A screen joins with the routine that repaints its info line; an empty function leaves.
void Register_Info_Line_Window(Info_Line_Window window, std::function<void()> drawInfoLine);
