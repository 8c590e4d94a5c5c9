/*
 * Moves the learner's choices between Display_Settings, the dialog's controls and the globals that
 * the main menu draws from. Load_Settings_Dialog fills the controls from the record.
 * Apply_Settings_Dialog reads them back and puts the background and answer colours in force, after
 * which Apply_Menu_Settings turns the stored menu group into drawing switches and redraws through
 * the hooks. The information page works in two steps that share Info_Values, so
 * Fill_Setup_Info_Values has to run before Fill_Setup_Info_Captions. Screens are reached through
 * registered functions, and one that has not joined is passed over.
 */
#include "core/display_settings.h"
#include "core/menu_data.h"

#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QScreen>
#include <QSysInfo>

#include <map>

#include <sys/sysinfo.h>

namespace {

// Empty until Set_Main_Menu_Hooks fills it. Calling an empty std::function throws, so each use
// tests its hook first.
Main_Menu_Hooks g_menu;

// The map is built at the first call, so a screen may register at any time, even during static
// initialisation.
std::map<Info_Line_Window, std::function<void()>>& Info_Line_Windows() {
  static std::map<Info_Line_Window, std::function<void()>> windows;
  return windows;
}

void Set_Option(Settings_Dialog_Controls& dialog, Settings_Options group, int index) {
  // A stored value without its option button selects nothing.
  if (index >= 0 && index < dialog.Option_Count(group)) dialog.Set_Option_Value(group, index, true);
}

// The last set option of the group, or nullopt when none is set.
std::optional<std::int16_t> Set_Option_Number(const Settings_Dialog_Controls& dialog, Settings_Options group) {
  // Nullopt lets the caller keep the stored value instead of writing a number nobody chose.
  std::optional<std::int16_t> found;
  for (int i = 0; i < dialog.Option_Count(group); ++i)
    if (dialog.Option_Value(group, i)) found = static_cast<std::int16_t>(i);
  return found;
}

// Fills a list from names and selects the first item equal to the wanted name, else item 0.
template <class Names>
void Fill_List(Settings_Dialog_Controls& dialog, Settings_List list, const Names& names, const QString& wanted) {
  // Clearing first keeps a second load from doubling the items.
  dialog.Clear_List(list);
  int selected = -1;
  int index = 0;
  for (const auto& entry : names) {
    dialog.Add_List_Item(list, entry.Name);
    // The test on selected keeps the first match: with names A, B, B and B wanted, item 1 is
    // selected.
    if (selected < 0 && entry.Name == wanted) selected = index;
    ++index;
  }
  if (index == 0) return;  // an empty list stays without a selection
  // A stored name that is no longer in the list shows as item 0, and applying the dialog then
  // stores that item's name in its place.
  dialog.Set_List_Index(list, selected < 0 ? 0 : selected);
}

// Gives nullopt when nothing is selected or the index lies outside the list, so that the caller
// leaves its stored name alone.
std::optional<QString> Selected_Text(const Settings_Dialog_Controls& dialog, Settings_List list) {
  const int i = dialog.List_Index(list);
  if (i < 0 || i >= dialog.List_Count(list)) return std::nullopt;
  return dialog.List_Item(list, i);
}

// The match is exact, including case. The pointer leads into the list itself, so use it before the
// list is resized or refilled.
const Named_File* Find_Named(const platform::VbArray<Named_File>& list, const QString& name) {
  for (const auto& entry : list)
    if (entry.Name == name) return &entry;
  return nullptr;
}

// The package of the named menu background: its look's own package in the
// picture folder, else the package in use.
QString Menu_Background_Package_Of(const QString& name) {
  // A look with an empty package is passed over even when its name matches, and the search goes on
  // to the entries after it.
  for (const LookEntry& look : Menu_Background_Looks)
    if (look.Name == name && !look.Package.isEmpty()) return Picture_Folder + look.Package;
  return Menu_Background_Package_Path;
}

QString Available_Text(std::int16_t value) {
  return value != 0 ? QStringLiteral("Käytettävissä") : QStringLiteral("Ei käytettävissä");
}

// The default look is recognised in any case of letters; another value is shown as fixed by the
// settings file.
QString Look_Setting_Text(const QString& value) {
  if (value.compare(QStringLiteral("Oletus"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Oletus, oppilaan valittavissa");
  return value + QStringLiteral(", kiinteästi määrätty");
}

}  // namespace

// Restores the initial values of the nested sound and menu groups too, but leaves the globals
// derived from them, such as Result_Draw_Mode, until an Apply routine runs.
void Reset_Display_Settings() { Display_Settings = DisplaySettings{}; }

void Load_Settings_Dialog(Settings_Dialog_Controls& dialog) {
  using C = Settings_Check;
  DisplaySettings& d = Display_Settings;
  // Set before the first control is touched, because setting a check box may raise its click
  // handler. It goes back to 0 only after the last control is filled.
  Settings_Dialog_Loading = -1;

  dialog.Set_Check_Value(C::ChkÄänetKäytössä, d.Sound_Settings.Sounds_On);
  // With sound switched off in the program settings the box is locked and shown clear, whatever
  // the learner stored. The record itself changes only when the dialog is applied.
  if (Ini_Sound == 0) {
    dialog.Set_Check_Enabled(C::ChkÄänetKäytössä, false);
    dialog.Set_Check_Value(C::ChkÄänetKäytössä, 0);
  }
  dialog.Set_Check_Value(C::ChkPalauteÄänet, d.Sound_Settings.Feedback_Sounds);
  dialog.Set_Check_Value(C::ChkKuunteleKonteksti, d.Sound_Settings.Play_Context);
  dialog.Set_Check_Value(C::ChkKuunteleVastaus, d.Sound_Settings.Play_Answer);

  dialog.Set_Check_Value(C::ChkToolTip, d.Show_Button_Tips);
  if (Ini_Button_Tips == 0) {
    dialog.Set_Check_Enabled(C::ChkToolTip, false);
    dialog.Set_Check_Value(C::ChkToolTip, 0);
  }

  // The switch in force wins over the stored field, so the box shows what the screens use now.
  d.Pale_Backgrounds = Pale_Backgrounds_On;
  dialog.Set_Check_Value(C::ChkKuvavaalennus, d.Pale_Backgrounds);
  // Only the choice is locked here; the box still shows the value in force, unlike the sound and
  // tip boxes, which are cleared.
  if (Pale_Choice_Allowed == 0) dialog.Set_Check_Enabled(C::ChkKuvavaalennus, false);

  dialog.Set_Check_Value(C::ChkTXAB, d.Text_Column_Left);
  dialog.Set_Check_Value(C::ChkNumeroiAukko, d.Number_Items);
  dialog.Set_Check_Value(C::ChkAukkoVihje, d.Hint_Centred);

  const Menu_Settings_Group& m = d.Menu_Settings;
  Set_Option(dialog, Settings_Options::OptValikonSijoitus, m.Menu_Placement);
  dialog.Set_Check_Value(C::ChkValikonSulkeminen, m.Menu_Auto_Close);
  dialog.Set_Check_Value(C::ChkValikonTilarivi, m.Show_Status_Row);
  Set_Option(dialog, Settings_Options::OptTulos, m.Result_Display);

  Fill_List(dialog, Settings_List::ListTuloksenEsitystapa, Grade_Scale_List, m.Grade_Scale_Name);
  Fill_List(dialog, Settings_List::ComboValikkotyyli, Menu_Style_List, m.Menu_Style_Name);

  Set_Option(dialog, Settings_Options::OptFonttikoko, m.Menu_Text_Size);
  dialog.Set_Check_Value(C::ChkValikonNumerointi, m.Menu_Row_Numbers);
  dialog.Set_Check_Value(C::ChkValikonLiukuvärjäys, m.Menu_Gradient);

  // A background model fixed in the program settings locks the list. It is still filled below, so
  // the dialog can show a name.
  if (Ini_Background_Model.toLower() != QStringLiteral("oletus"))
    dialog.Set_List_Enabled(Settings_List::ComboValikkoTausta, false);
  Fill_List(dialog, Settings_List::ComboValikkoTausta, Menu_Background_Looks, m.Menu_Background);

  dialog.Show_Background_Preview(Menu_Background_Package_Of(m.Menu_Background), m.Menu_Background + QStringLiteral(".jpg"));
  Settings_Dialog_Loading = 0;
}

void Apply_Settings_Dialog(Settings_Dialog_Controls& dialog) {
  using C = Settings_Check;
  DisplaySettings& d = Display_Settings;

  // The list counts from 0 and the looks from 1, in the same order: item 2 is look 3. With no
  // selection the index is -1, the test fails and the learner's look stays as it was.
  const int background = dialog.List_Index(Settings_List::ComboValikkoTausta);
  if (Menu_Background_Looks.In_Range(background + 1LL) && background >= 0)
    Learner_Looks.Menu_Background = Menu_Background_Looks[background + 1];

  d.Sound_Settings.Sounds_On = dialog.Check_Value(C::ChkÄänetKäytössä);
  d.Sound_Settings.Feedback_Sounds = dialog.Check_Value(C::ChkPalauteÄänet);
  d.Sound_Settings.Play_Context = dialog.Check_Value(C::ChkKuunteleKonteksti);
  d.Sound_Settings.Play_Answer = dialog.Check_Value(C::ChkKuunteleVastaus);
  d.Show_Button_Tips = dialog.Check_Value(C::ChkToolTip);

  d.Pale_Backgrounds = dialog.Check_Value(C::ChkKuvavaalennus);
  Pale_Backgrounds_On = d.Pale_Backgrounds;
  const std::uint32_t* palette = Pale_Backgrounds_On != 0 ? Pale_Answer_Palette : Normal_Answer_Palette;
  // Slot 5 is left out, so Answer_Colours[4] keeps its value. Slot 1, for example, becomes
  // 0x008000 with pale backgrounds and 0x00FF00 without.
  for (int slot : {1, 2, 3, 4, 6}) Answer_Colours[slot - 1] = palette[slot - 1];

  d.Text_Column_Left = dialog.Check_Value(C::ChkTXAB);
  d.Number_Items = dialog.Check_Value(C::ChkNumeroiAukko);
  d.Hint_Centred = dialog.Check_Value(C::ChkAukkoVihje);

  Menu_Settings_Group& m = d.Menu_Settings;
  // Both buttons must exist before they are read. If neither is set, the stored placement stays.
  if (dialog.Option_Count(Settings_Options::OptValikonSijoitus) >= 2) {
    if (dialog.Option_Value(Settings_Options::OptValikonSijoitus, 0)) m.Menu_Placement = 0;
    if (dialog.Option_Value(Settings_Options::OptValikonSijoitus, 1)) m.Menu_Placement = 1;
  }
  m.Menu_Auto_Close = dialog.Check_Value(C::ChkValikonSulkeminen);
  m.Show_Status_Row = dialog.Check_Value(C::ChkValikonTilarivi);
  // When no button of the group is set, the stored number stays; the lists and the text size below
  // follow the same rule.
  if (const auto n = Set_Option_Number(dialog, Settings_Options::OptTulos)) m.Result_Display = *n;

  if (const auto t = Selected_Text(dialog, Settings_List::ListTuloksenEsitystapa)) m.Grade_Scale_Name = *t;
  if (const auto t = Selected_Text(dialog, Settings_List::ComboValikkotyyli)) m.Menu_Style_Name = *t;

  if (const auto n = Set_Option_Number(dialog, Settings_Options::OptFonttikoko)) m.Menu_Text_Size = *n;
  m.Menu_Row_Numbers = dialog.Check_Value(C::ChkValikonNumerointi);
  m.Menu_Gradient = dialog.Check_Value(C::ChkValikonLiukuvärjäys);

  if (const auto t = Selected_Text(dialog, Settings_List::ComboValikkoTausta)) m.Menu_Background = *t;
  // The background goes in force here already, since Apply_Menu_Settings merely draws from these
  // two globals. For a look without its own package, the lookup returns the path in use, so the
  // assignment changes nothing.
  Menu_Background_Name = m.Menu_Background;
  Menu_Background_Package_Path = Menu_Background_Package_Of(m.Menu_Background);
}

QString Menu_Background_Package(const QString& name) { return Menu_Background_Package_Of(name); }

void Apply_Learner_Menu_Background() {
  const Menu_Settings_Group& m = Display_Settings.Menu_Settings;
  // A record without a background name leaves the background in use untouched.
  if (m.Menu_Background.isEmpty()) return;
  Menu_Background_Name = m.Menu_Background;
  Menu_Background_Package_Path = Menu_Background_Package_Of(m.Menu_Background);
}

bool Menu_Background_Chosen() {
  // Both the package path and the picture name are needed to draw the picture, so one of them
  // alone does not count as a choice.
  return !Menu_Background_Package_Path.isEmpty() && !Menu_Background_Name.isEmpty() &&
         Menu_Background_Name.compare(QStringLiteral("Oletus"), Qt::CaseInsensitive) != 0;
}

void Apply_Learner_Result_Display() {
  const Menu_Settings_Group& m = Display_Settings.Menu_Settings;
  // Indexed by Result_Display: 3 (bar) gives mode 8, while 4 (cut bar), the learner's default,
  // gives mode 0.
  static constexpr std::int32_t Draw_Modes[6] = {1, 5, 6, 8, 0, 10};
  // The number is used as a table index, so a stored value outside 0 to 5 must stop here. The draw
  // mode then stays as it was.
  if (m.Result_Display < 0 || m.Result_Display > 5) return;
  Result_Draw_Mode = Draw_Modes[m.Result_Display];
  // The grade scale is loaded only when grades are shown. A name missing from Grade_Scale_List
  // leaves the scale in use.
  if (m.Result_Display == 5 && !m.Grade_Scale_Name.isEmpty()) {
    if (const Named_File* scale = Find_Named(Grade_Scale_List, m.Grade_Scale_Name)) Load_Grade_Scale(scale->File);
  }
}

void Apply_Menu_Settings() {
  const Menu_Settings_Group& m = Display_Settings.Menu_Settings;
  // A placement other than 0 or 1 keeps the present step.
  if (m.Menu_Placement == 1) Menu_Placement_Step = 20;
  else if (m.Menu_Placement == 0) Menu_Placement_Step = 1;
  // The switches use -1 for on and 0 for off. A grey box (2) counts as off here, as it does for
  // the row numbers.
  Menu_Auto_Close_On = m.Menu_Auto_Close == 1 ? -1 : 0;

  Apply_Learner_Result_Display();
  if (!m.Menu_Style_Name.isEmpty()) {
    if (const Named_File* style = Find_Named(Menu_Style_List, m.Menu_Style_Name)) {
      // The file name is stored even when no main menu has joined to load it.
      Menu_Style_File = style->File;
      if (g_menu.load_menu_style) g_menu.load_menu_style(Menu_Style_File, 0);
    }
  }
  Menu_Row_Numbers_On = m.Menu_Row_Numbers == 1 ? -1 : 0;
  // Here a grey box (2) counts as on, because the test is for anything but 0.
  Menu_Gradient_On = m.Menu_Gradient != 0 ? -1 : 0;

  // The stored 0, 1, 2 (default, small, large) become 0, -1, 1. An unknown number keeps the mode
  // in use.
  switch (m.Menu_Text_Size) {
    case 0: Menu_Text_Size_Mode = 0; break;
    case 1: Menu_Text_Size_Mode = -1; break;
    case 2: Menu_Text_Size_Mode = 1; break;
    default: break;
  }
  if (g_menu.set_menu_text_size) g_menu.set_menu_text_size(Menu_Text_Size_Mode);

  // Drawing a row takes its visibility, its group with the selected item, and the drawing routine,
  // so all three hooks must be present. The rows come after the style, numbering and text size so
  // that they are drawn with the new ones.
  if (g_menu.row_visible && g_menu.row_values && g_menu.draw_menu_buttons) {
    for (int row = 0; row <= 4; ++row) {
      if (!g_menu.row_visible(row)) continue;
      const auto [group, selected] = g_menu.row_values(row);
      // The last -1 asks for all the buttons of the row; the argument before it is -1 for the
      // active row and 0 for the others.
      g_menu.draw_menu_buttons(group, static_cast<std::int16_t>(row), selected, row == Current_Menu_Row ? -1 : 0, -1);
    }
  }
  if (g_menu.draw_menu_background)
    g_menu.draw_menu_background(Menu_Background_Package_Path, Menu_Background_Name + QStringLiteral(".jpg"));
}

void Apply_Status_Row_Setting(Settings_Dialog_Controls& dialog) {
  // Reads the box in the dialog, not the stored setting. A ticked box needs no repaint from here.
  if (dialog.Check_Value(Settings_Check::ChkValikonTilarivi) == 1) return;
  std::optional<Info_Line_Window> window;
  // During an exercise the open screen's info line is meant, otherwise the main menu's. An
  // exercise type without such a window ends the routine.
  if (Inside_Exercise) window = Info_Line_Window_For_Type(Current_Exercise_Type);
  else window = Info_Line_Window::Main_Menu;
  if (!window) return;
  const auto& windows = Info_Line_Windows();
  // A window that is not registered at the moment is skipped.
  if (const auto it = windows.find(*window); it != windows.end() && it->second) it->second();
}

bool Setup_Sound_Check(std::int16_t) { return true; }

std::optional<Info_Line_Window> Info_Line_Window_For_Type(std::int16_t type) {
  switch (type) {
    case 2: return Info_Line_Window::Crossword;
    case 3: return Info_Line_Window::Dictation;
    case 5: return Info_Line_Window::Matching;
    case 12: return Info_Line_Window::Picture_Word;
    case 13: return Info_Line_Window::Hidden_Word;
    case 14: return Info_Line_Window::Which_One;
    case 16: return Info_Line_Window::Big_Picture;
    case 17: return Info_Line_Window::Dialogue;
    case 18: return Info_Line_Window::Comprehension;
    default:
      // Types 6 to 11 share one window. Types 1, 4 and 15 have none, and neither do 0 (no
      // exercise) and -1 (unknown name).
      if (type >= 6 && type <= 11) return Info_Line_Window::Gap_Fill;
      return std::nullopt;
  }
}

// Registering a window again replaces its earlier routine. A screen must leave with an empty
// function before the objects its routine refers to are destroyed.
void Register_Info_Line_Window(Info_Line_Window window, std::function<void()> drawInfoLine) {
  if (drawInfoLine) Info_Line_Windows()[window] = std::move(drawInfoLine);
  else Info_Line_Windows().erase(window);
}

// The set is replaced as a whole: a hook left empty in the new set is not taken over from the old
// one. A caller can pass the returned set back to restore it.
Main_Menu_Hooks Set_Main_Menu_Hooks(Main_Menu_Hooks hooks) {
  Main_Menu_Hooks old = std::move(g_menu);
  g_menu = std::move(hooks);
  return old;
}

// ---- The information page ----

Machine_Facts Read_Machine_Facts() {
  Machine_Facts f;
  // The primary screen is asked for only under a QGuiApplication. Without one the cast gives null
  // and the screen fields stay 0.
  if (const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr) {
    f.screenWidth = screen->geometry().width();
    f.screenHeight = screen->geometry().height();
    f.bitsPerPixel = screen->depth();
    // The cast drops the fraction, so 96.5 becomes 96 and still meets the exact comparison in
    // Fill_Setup_Info_Values.
    f.dpiX = static_cast<int>(screen->logicalDotsPerInchX());
    f.dpiY = static_cast<int>(screen->logicalDotsPerInchY());
  }
  // The kernel's version stands where the page shows the system's version.
  const QString kernel = QSysInfo::kernelVersion();
  const QStringList parts = kernel.split(u'.');
  // A kernel version such as 6.8.0-generic gives major 6, minor 8 and the whole text as the build.
  // With fewer than two parts the label stays empty, which the page shows as no version known.
  if (!QSysInfo::kernelType().isEmpty() && parts.size() >= 2) {
    f.versionLabel = QSysInfo::prettyProductName() + QStringLiteral(": ");
    f.versionMajor = parts[0].toInt();
    f.versionMinor = parts[1].toInt();
    f.build = kernel;
  }
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // sysinfo counts memory in units of mem_unit bytes. Multiplying as double keeps large sizes
    // from overflowing an integer.
    const double unit = info.mem_unit;
    f.physicalBytes = static_cast<double>(info.totalram) * unit;
    f.freePhysicalBytes = static_cast<double>(info.freeram) * unit;
    // Virtual memory is taken as main memory plus swap space.
    f.virtualBytes = static_cast<double>(info.totalram + info.totalswap) * unit;
    f.freeVirtualBytes = static_cast<double>(info.freeram + info.freeswap) * unit;
  }
  return f;
}

QString Format_Megabytes(double bytes) {
  // For example, 8589934592 bytes divide to 8388.608 and show as "8389 Mt".
  return QString::number(platform::Round(bytes / 1024000.0), 'f', 0) + QStringLiteral(" Mt");
}

void Fill_Setup_Info_Values() {
  // An empty source gives default facts, so the page shows zeros instead of failing.
  const Machine_Facts f = Machine_Facts_Source ? Machine_Facts_Source() : Machine_Facts{};
  Setup_Info_Values& v = Info_Values;
  QString depth;
  // Other plane counts leave the depth empty, and the resolution then ends in "x".
  if (f.colourPlanes == 1) depth = QString::number(f.bitsPerPixel);
  else if (f.colourPlanes == 4) depth = QStringLiteral("16");
  v.Resolution = QStringLiteral("%1x%2x%3").arg(f.screenWidth).arg(f.screenHeight).arg(depth);
  v.Dpi = QStringLiteral("%1x%2").arg(f.dpiX).arg(f.dpiY);
  // Both directions must match; 96 by 120 gets no font remark.
  if (f.dpiX == 96 && f.dpiY == 96) v.Dpi += QStringLiteral(" (pienet fontit)");
  else if (f.dpiX == 120 && f.dpiY == 120) v.Dpi += QStringLiteral(" (suuret fontit)");

  Mci_In_Use = Setup_Sound_Check(-1) ? QStringLiteral("True") : QStringLiteral("False");
  v.Sound_Technique = Mci_In_Use;
  // The program plays no video clips.
  v.Video = QStringLiteral("Ei käytettävissä");

  if (f.versionLabel.isEmpty()) {
    v.System_Version = QStringLiteral("Ei versiotietoja");
  } else {
    QString number = QStringLiteral("%1.%2").arg(f.versionMajor).arg(f.versionMinor);
    if (!f.servicePack.isEmpty()) number += QStringLiteral(" - ") + f.servicePack;
    // The line break inside this value is what Fill_Setup_Info_Captions later splits on.
    v.System_Version = f.versionLabel + number + QStringLiteral("\r\nKoontikäännös: ") + f.build;
  }
  v.Physical_Memory = Format_Megabytes(f.physicalBytes);
  v.Free_Physical_Memory = Format_Megabytes(f.freePhysicalBytes);
  v.Virtual_Memory = Format_Megabytes(f.virtualBytes);
  v.Free_Virtual_Memory = Format_Megabytes(f.freeVirtualBytes);
}

// Builds the whole page as one text and hands it over once at the end. The machine values come
// from Info_Values, the program settings straight from their globals.
void Fill_Setup_Info_Captions(Settings_Dialog_Controls& dialog) {
  const QString crlf = QStringLiteral("\r\n");
  const Setup_Info_Values& v = Info_Values;
  QString text;
  auto heading = [&](const QString& h) {
    if (!text.isEmpty()) text += crlf + crlf;  // two empty lines between groups
    text += h + crlf;
  };
  // Short captions take a second tab so that the values line up.
  auto line = [&](const QString& caption, const QString& value) {
    // "Tekniikka:" has 10 characters and gets two tabs; "Näytön resoluutio:" has 18 and gets one.
    text += u'\t' + caption + (caption.size() < 16 ? QStringLiteral("\t\t") : QStringLiteral("\t")) + value + crlf;
  };

  heading(QStringLiteral("NÄYTTÖ"));
  line(QStringLiteral("Näytön resoluutio:"), v.Resolution);
  line(QStringLiteral("Näytön DPI:"), v.Dpi);
  heading(QStringLiteral("ÄÄNITEKNIIKKA"));
  line(QStringLiteral("Tekniikka:"), v.Sound_Technique);
  heading(QStringLiteral("VIDEO"));
  line(QStringLiteral("Videoleikkeet:"), v.Video);
  heading(QStringLiteral("WINDOWS-JÄRJESTELMÄ"));
  // The version block carries its own label and may hold two lines, so it is split to give each
  // line its tab.
  for (const QString& l : v.System_Version.split(crlf)) text += u'\t' + l + crlf;
  line(QStringLiteral("Fyysinen muisti:"), v.Physical_Memory);
  line(QStringLiteral("Vapaa fyys. muisti:"), v.Free_Physical_Memory);
  line(QStringLiteral("Virtuaalimuisti:"), v.Virtual_Memory);
  line(QStringLiteral("Vapaa virt. muisti:"), v.Free_Virtual_Memory);
  heading(QStringLiteral("ASENNUSKANSIO"));
  line(QStringLiteral("Asennuskansio:"), Program_Folder);
  heading(QStringLiteral("MÄÄRITTELYTIEDOSTO"));
  // A strictness of 0 means grading is off, so words replace the number.
  line(QStringLiteral("Arvostelutiukkuus:"),
       Ini_Grading_Strictness == 0 ? QStringLiteral("Arvostelu ei käytössä")
                                   : platform::Format_Decimal_Fi(Ini_Grading_Strictness, 2) + QStringLiteral(", käytössä"));
  line(QStringLiteral("Apunäyttö:"), Available_Text(Ini_Help_View));
  line(QStringLiteral("Sanakirja:"), Available_Text(Ini_Dictionary));
  line(QStringLiteral("Ääni:"), Available_Text(Ini_Sound));
  line(QStringLiteral("Tulostus:"), Available_Text(Ini_Printing));
  line(QStringLiteral("Tulostusmoodi:"), QString::number(Ini_Print_Mode));
  line(QStringLiteral("Oppilasrekisteri:"), Available_Text(Ini_Register));
  line(QStringLiteral("Painikeohjeet:"), Available_Text(Ini_Button_Tips));
  line(QStringLiteral("Valikkokuva:"), Look_Setting_Text(Ini_Menu_Picture));
  line(QStringLiteral("Painikepalkki:"), Look_Setting_Text(Ini_Button_Bar));
  line(QStringLiteral("Taustamalli:"), Look_Setting_Text(Ini_Background_Model));
  dialog.Set_Info_Text(text);
}
