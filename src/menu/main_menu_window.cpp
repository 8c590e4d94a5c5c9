/*
 * Runs the main menu window: its course menu, its section menu with the side panel, and the info
 * flash, told apart by Menu_State 1, 2 and 3. The constructor creates the controls, installs the
 * hooks through which other code reaches the window, and runs Form_Load; the layout itself waits
 * for the first show. Clicks change the Menu_ and Current_ course and section variables and then
 * redraw the menu or open an exercise, the flash or the speed game. ppPalaa walks the states
 * backwards. Mouse events of plain controls come in through eventFilter, those of Nappain buttons
 * through signals.
 */
#include "menu/main_menu_window.h"

#include "dictionary/open_dictionary.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/memory_pic.h"
#include "content/package_pictures.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/fatal_road.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/look_lists.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "menu/exercise_launcher.h"
#include "menu/main_menu_seams.h"
#include "menu/progress_tree.h"
#include "menu/section_info_page.h"
#include "frame/bar_drawing.h"
#include "frame/window_kinds.h"
#include "frame/bar_input.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "core/menu_data.h"
#include "menu/menu_style.h"
#include "platform/text_control.h"
#include "platform/vb.h"
#include "platform/window_guard.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

// The same text registers the screen and names the window object.
const QString Form_Name = QStringLiteral("frmPäävalikko");

// A function that has not been set is skipped; calling an empty std::function would throw.
template <class F, class... A>
void Call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

Main_Menu_Seams& Seams() { return Current_Main_Menu_Seams(); }

// A row that cannot be drawn (a value past 16 bits) is left as it was; the
// settings dialog and the menu stay usable.
void Draw_Rows_Logging_Errors(std::int16_t group, std::int16_t row, std::int16_t selected, std::int16_t active,
                              std::int32_t only) {
  try {
    Draw_Menu_Buttons(group, row, selected, active, only);
  } catch (const std::exception& e) {
    Append_Run_Log(QStringLiteral("Valikkoriviä ei voitu piirtää: ") + QString::fromUtf8(e.what()));
  }
}

// The slash stays with the folder: "a/b/c.txt" gives "a/b/" and "c.txt". A path without a slash
// gives an empty folder and the whole text as the name.
std::pair<QString, QString> Folder_And_File(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return {path.left(slash + 1), path.mid(slash + 1)};
}

// A style file that breaks its form leaves the slot as it was, with a run-log
// line; a missing one takes the text files' fatal road.
void Load_Style_Keeping_Slot(const QString& path, std::int32_t slot) {
  if (!Menu_Styles.In_Range(slot)) return;
  const auto [folder, name] = Folder_And_File(path);
  platform::VbArray<QString> lines;
  Read_Program_Text_File(lines, 1, folder, name);
  // The copy is taken before the lines are applied, because a bad line may be met only after
  // earlier ones have changed the slot.
  const MenuStyle before = Menu_Styles[slot];
  try {
    Apply_Menu_Style_Lines(lines, slot);
  } catch (const std::exception& e) {
    Menu_Styles[slot] = before;
    Append_Run_Log(name + QStringLiteral(": valikkotyyliä ei voitu lukea: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

// A number outside the score table counts as 0.0, so callers need no range check of their own.
double Exercise_Score(std::int32_t exerciseNumber) {
  const auto& scores = Learner_Data.Exercise_Scores;
  return scores.In_Range(exerciseNumber) ? scores[exerciseNumber] : 0.0;
}

void Register_Main_Menu_Window() {
  Register_Exercise_Screen(Form_Name, [] { return new frmPaavalikko; });
}

// ---------------------------------------------------------------- construction

frmPaavalikko::frmPaavalikko(QWidget* parent) : QWidget(parent) {
  setObjectName(Form_Name);
  // Closing only hides the window; the object lives on until its owner deletes it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  Full_Screen_Window(*this);
  // The controls come first, since the hooks below and Form_Load use them.
  Create_Controls();

  Main_Menu_Hooks hooks;
  hooks.load_menu_style = [](const QString& path, std::int32_t slot) { Load_Style_Keeping_Slot(path, slot); };
  hooks.set_menu_text_size = [](std::int16_t mode) { Set_Menu_Text_Size(mode); };
  // A row counts as visible only if the number is in range and its control exists; other numbers
  // answer false instead of failing.
  hooks.row_visible = [this](int row) { return vata.In_Range(row) && vata[row] && vata[row]->isVisible(); };
  hooks.row_values = [](int row) {
    return std::pair<std::int16_t, std::int16_t>(Menu_Row_Groups.In_Range(row) ? Menu_Row_Groups[row] : 0,
                                                 Menu_Row_Selections.In_Range(row) ? Menu_Row_Selections[row] : 0);
  };
  hooks.draw_menu_buttons = [](std::int16_t group, std::int16_t row, std::int16_t selected, std::int16_t active,
                               std::int32_t only) { Draw_Rows_Logging_Errors(group, row, selected, active, only); };
  hooks.draw_menu_background = [this](const QString&, const QString&) {
    // A rebuild lays the menu out again on the background now in force.
    if (isVisible()) Form_Resize();
    else Draw_Chosen_Background();
  };
  // The hooks are in place before Form_Load, so whatever the load reaches through them finds this
  // window. It is not visible yet, so a background call then only paints and does not lay out.
  Set_Main_Menu_Hooks(std::move(hooks));
  Register_Info_Line_Window(Info_Line_Window::Main_Menu, [this] { Draw_Button_Bar(*this); });

  Form_Load();
}

// The hooks and the info line hold lambdas with a pointer to this window, so they are emptied
// before it goes.
frmPaavalikko::~frmPaavalikko() {
  Set_Main_Menu_Hooks({});
  Register_Info_Line_Window(Info_Line_Window::Main_Menu, {});
  // Cleared only if it still points here; a newer window may have put itself there.
  if (Menu_Form == this) Menu_Form = nullptr;
}

// New buttons stay hidden until a layout gives them a place and shows them.
Nappain* frmPaavalikko::Load_Nappain(QWidget* parent) {
  auto* b = Nappain::Load_On(parent);
  b->hide();
  return b;
}

void frmPaavalikko::Create_Controls() {
  setMouseTracking(true);
  auto box = [this](QWidget* parent, const char* name, int scaleMode) {
    auto* b = new platform::PictureBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->Set_ScaleMode(scaleMode);
    b->setMouseTracking(true);
    // The filter and the tracking go together: they bring hover moves as well as clicks to
    // eventFilter.
    b->installEventFilter(this);
    return b;
  };
  picCaptionBar = box(this, "picCaptionBar", platform::PictureBox::Pixels);
  picPalkki = box(this, "picPalkki", platform::PictureBox::Pixels);
  aluePic = box(this, "aluePic", platform::PictureBox::Pixels);
  aluePic->Set_BackColor(0xF0F8FF);
  for (int row = 0; row <= 4; ++row) {
    auto* r = new platform::PictureBox(this);
    r->setObjectName(QStringLiteral("vata"));
    r->setProperty("Index", row);
    r->Set_ScaleMode(platform::PictureBox::Pixels);
    r->hide();
    vata[row] = r;
  }

  // Only the first course button is made here. Form_Load makes 2 to 6 and copies this one's style
  // sheet, so a change of style here reaches them all.
  for (int c = 1; c <= 1; ++c) {
    auto* b = new QPushButton(aluePic);
    b->setObjectName(QStringLiteral("btnLuokka"));
    b->setProperty("Index", c);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    b->setMouseTracking(true);
    b->installEventFilter(this);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, c] { btnLuokka_Click(c); });
    btnLuokka[c] = b;
  }
  picApu = box(aluePic, "picApu", platform::PictureBox::Pixels);
  picApu->hide();
  picSelite = box(aluePic, "picSelite", platform::PictureBox::Twips);
  picSelite->hide();

  // The first of the twenty menu buttons; Create_Menu_Buttons adds the rest during Form_Load.
  Nappaimet[1] = Load_Nappain(aluePic);
  Connect_Menu_Button(1);

  picKehys = box(aluePic, "picKehys", platform::PictureBox::Pixels);
  picKehys->Set_BackColor(0xF0FFFF);
  picKehys->hide();
  rtTietoisku = new QTextEdit(picKehys);
  rtTietoisku->setObjectName(QStringLiteral("rtTietoisku"));
  rtTietoisku->setReadOnly(true);
  rtTietoisku->setFrameShape(QFrame::NoFrame);
  rtTietoisku->setStyleSheet(QStringLiteral("QTextEdit { background: #FFFFF0; }"));
  rtTietoisku->hide();

  nBox[1] = Load_Nappain(picKehys);
  Connect_nBox(1);

  imPuupohja = new platform::ImageControl(aluePic);
  imPuupohja->setObjectName(QStringLiteral("imPuupohja"));
  // The tree keeps the place the layout gives it at every screen size; its
  // picture is stretched over it, so the tree's points and the picture agree.
  imPuupohja->Set_Stretch(true);
  imPuupohja->setMouseTracking(true);
  imPuupohja->installEventFilter(this);
  imPuupohja->hide();
  for (int i = 1; i <= 4; ++i) {
    auto* item = new platform::ImageControl(aluePic);
    item->setObjectName(QStringLiteral("imPuuEsine"));
    // eventFilter reads this number back to know which tree item was pressed.
    item->setProperty("Index", i);
    item->setMouseTracking(true);
    item->installEventFilter(this);
    item->hide();
    imPuuEsine[i] = item;
  }

  // Needs aluePic and picKehys to exist, and shares this window's menu variables by reference. As
  // a member the view is destroyed before Qt deletes the child controls, so its timer stops while
  // they are still there.
  Info_Flash = std::make_unique<Info_Flash_View>(aluePic, picKehys, Menu_State, Menu_Course, Menu_Section);
  // Set before the flash can be opened, so that it can clear the section menu away and bring it
  // back without knowing this window.
  Info_Flash->Hide_Section_Menu = [this] { Hide_Section_Menu_Controls(); };
  Info_Flash->Show_Section_Menu = [this] { Show_Section_Menu(); };
  // The player's buttons give their hover texts on the menu's info line.
  connect(Info_Flash->nBox_4, &Nappain::MouseMove, this, [this](short&, short&, float&, float&) { nBox_MouseMove(4); });
  connect(Info_Flash->nBox_5, &Nappain::MouseMove, this, [this](short&, short&, float&, float&) { nBox_MouseMove(5); });

  popUpValikko = new QMenu(this);
  popUpValikko->setObjectName(QStringLiteral("popUpValikko"));
  PalaaPopUp = popUpValikko->addAction(QStringLiteral("Palaa kirjautumisnäyttöön"));
  PalaaPopUp->setObjectName(QStringLiteral("PalaaPopUp"));
  popUpValikko->addSeparator()->setObjectName(QStringLiteral("popUpValikkoVäli"));
  PoistuPopUp = popUpValikko->addAction(QStringLiteral("Poistu ohjelmasta"));
  PoistuPopUp->setObjectName(QStringLiteral("PoistuPopUp"));
  // Queued, so that the pop-up has closed before the window goes away.
  connect(PalaaPopUp, &QAction::triggered, this, [this] { PalaaPopUp_Click(); }, Qt::QueuedConnection);
  connect(PoistuPopUp, &QAction::triggered, this, [this] { PoistuPopUp_Click(); }, Qt::QueuedConnection);
}

// Each handler keeps its own copy of the number i, so all the buttons can share the same methods.
void frmPaavalikko::Connect_Menu_Button(int i) {
  Nappain* b = Nappaimet[i];
  b->setObjectName(QStringLiteral("Näppäin"));
  b->setProperty("Index", i);
  connect(b, &Nappain::MouseEnter, this, [this, i] { Nappain_MouseEnter(i); });
  connect(b, &Nappain::MouseMove, this, [this, i](short&, short&, float&, float&) { Nappain_MouseMove(i); });
  connect(b, &Nappain::MouseReleased, this, [this, i](short&, short&, float&, float&) { Nappain_MouseReleased(i); });
}

void frmPaavalikko::Connect_nBox(int i) {
  Nappain* b = nBox[i];
  b->setObjectName(QStringLiteral("nBox"));
  b->setProperty("Index", i);
  connect(b, &Nappain::MouseMove, this, [this, i](short&, short&, float&, float&) { nBox_MouseMove(i); });
  connect(b, &Nappain::MouseReleased, this, [this, i](short&, short&, float&, float&) { nBox_MouseReleased(i); });
}

// Panel buttons are made on first need. An existing one is left alone, since connecting it again
// would run its handlers twice for each click.
void frmPaavalikko::Ensure_nBox(int i) {
  if (nBox[i]) return;
  nBox[i] = Load_Nappain(picKehys);
  Connect_nBox(i);
}

// Starts at 2 because Create_Controls has made the first. A repeated call creates nothing new and
// only hides the buttons.
void frmPaavalikko::Create_Menu_Buttons() {
  for (int i = 2; i <= 20; ++i) {
    if (!Nappaimet[i]) {
      Nappaimet[i] = Load_Nappain(aluePic);
      Connect_Menu_Button(i);
    }
    Nappaimet[i]->hide();
  }
}

// The learner's menu background over the whole menu area, as the part of a
// full-screen picture that lies behind it; the menu's buttons stay on top.
void frmPaavalikko::Draw_Chosen_Background() {
  if (!Menu_Background_Chosen()) return;
  if (!Menu_Background_Picture) Menu_Background_Picture = std::make_unique<cMemoryPic>();
  Load_Package_Picture(*Menu_Background_Picture, Menu_Background_Package_Path, 0,
                       Menu_Background_Name + QStringLiteral(".jpg"), 1, 0);
  const QImage* picture = Menu_Background_Picture->hdc();
  if (!picture || picture->isNull()) return;
  QPainter p(&aluePic->hdc());
  // The picture is drawn at the size of the whole window and shifted up by the area's own offset.
  // With the area 30 pixels down, the top 30 rows fall outside it and the rest lies where a
  // full-screen picture would have it.
  p.drawImage(QRect(0, -aluePic->y(), std::max(width(), aluePic->width()), std::max(height(), aluePic->height())),
              *picture);
  // The painter is ended before the refresh, so the image is no longer being painted on when it is
  // shown.
  p.end();
  aluePic->Refresh();
}

// ---------------------------------------------------------------- load, resize, activation

void frmPaavalikko::Form_Load() {
  frmNappikuvat& tools = frmNappikuvat::Instance();
  setWindowIcon(tools.windowIcon());
  setWindowTitle(Product_Title);

  Menu_Form = this;
  Init_MCI_Commands();
  Result_Draw_Mode = 10;
  Current_Menu_Row = 0;
  Menu_Row_Groups[0] = 0;
  Menu_Row_Selections[0] = 1;
  Menu_Gradient_On = -1;
  Menu_Row_Numbers_On = -1;
  Menu_Placement_Step = 1;
  Bar_Full_Threshold = 90;
  Menu_Text_Size_Mode = 0;
  Menu_Text_Factor_Small = 0.4f;
  Menu_Text_Factor_Default = 0.7f;
  Menu_Text_Factor_Large = 1.0f;
  Menu_Font_Size_Min = 8;
  Menu_Font_Size_Max = 14;
  Status_Cursor_Position = -1;
  Inside_Exercise = false;
  Leaving_Exercise = false;

  Wait_Dialog.Lisää(5, QStringLiteral("Oppilaskohtaiset asetukset"));
  Result_Draw_Mode = 10;
  Load_Grade_Scale(Data_Folder + QStringLiteral("arvosana.asr"));
  // The result display, grade scale and background chosen in the settings (or
  // the look chooser) hold from the sign-in on, not only after the dialog's OK.
  Load_Look_Lists();
  Apply_Learner_Result_Display();
  Apply_Learner_Menu_Background();

  Wait_Dialog.Lisää(5, QStringLiteral("Luodaan harjoitusindeksi"));
  Build_Exercise_Index();

  btnLuokka[1]->setToolTip(Get_Message_Text(8));
  // These repeat the set-up of button 1, including the filter, and so answer clicks and hovering
  // in the same way.
  for (int c = 2; c <= 6; ++c) {
    auto* b = new QPushButton(aluePic);
    b->setObjectName(QStringLiteral("btnLuokka"));
    b->setProperty("Index", c);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(btnLuokka[1]->styleSheet());
    b->setMouseTracking(true);
    b->installEventFilter(this);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, c] { btnLuokka_Click(c); });
    btnLuokka[c] = b;
    b->setToolTip(Get_Message_Text(8));
  }

  Wait_Dialog.Lisää(5, QStringLiteral("Luodaan valikko"));
  Set_Progress_Tree_Limits(*this);
  Create_Menu_Buttons();

  // State 1 makes the first Form_Resize, which comes with the first show, lay out the course menu.
  Menu_State = 1;
  // A course outside the six (a damaged learner file) shows the first one.
  Menu_Course = Current_Course >= 1 && Current_Course <= 6 ? Current_Course : 1;
  // The checked value is written back, so that both variables agree: a stored course of 9 becomes
  // 1 in each.
  Current_Course = Menu_Course;
  Menu_Section = 1;
  Current_Section = 1;
  Set_Section_Backgrounds();

  Wait_Dialog.Lisää(5, QStringLiteral("Siirrytään valikkoon"));
  Leaving_Exercise = false;
  Inside_Exercise = false;

  Install_Form_Tooltips(*this);

  Status_Cursor_Position = -1;
  Wait_Dialog.Sulje(1);
}

void frmPaavalikko::Form_Resize() {
  // A minimized window has no useful size; its layout is left as it is.
  if (isMinimized()) return;
  Place_Bars(*this);
  // The menu area is the strip between the two bars, so they are placed first. With a caption of
  // 30 and the button bar at 700 it starts at 30 and is 670 high; a window too low for both gives
  // 0.
  aluePic->setGeometry(0, Caption_Bar_Height, width(), std::max(0, Button_Bar_Top - Caption_Bar_Height));
  Menu_Area_Height = Nearest(aluePic->ScaleHeight());

  // State 3 matches neither branch, so no menu is laid over an open flash.
  if (Menu_State == 1) {
    Show_Course_Menu();
    Place_Course_Buttons();
  } else if (Menu_State == 2) {
    Show_Section_Menu();
  }

  Draw_Button_Bar(*this);
  Draw_Caption_Bar(*this);
  Draw_Section_Legend();
}

void frmPaavalikko::Form_Activate() { rtTietoisku->setEnabled(true); }

void frmPaavalikko::resizeEvent(QResizeEvent*) {
  // Sizes given while the window is hidden are skipped here and caught up in showEvent.
  if (isVisible()) Form_Resize();
}

void frmPaavalikko::showEvent(QShowEvent*) {
  // A window resized while hidden has had no resize of its own yet.
  Form_Resize();
}

void frmPaavalikko::changeEvent(QEvent* event) {
  // The same event also comes when the window loses activation, hence the second test.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
  QWidget::changeEvent(event);
}

void frmPaavalikko::Set_Info_Text(const QString& text) {
  // The text is remembered as well as drawn; the :: below reaches the free function with the same
  // name as this method.
  Info_Line_Text = text;
  ::Set_Info_Text(text, *this);
}

// ---------------------------------------------------------------- transitions

void frmPaavalikko::btnLuokka_Click(int i) {
  // A click on the course already open changes nothing; otherwise the chosen section would fall
  // back to 1.
  if (i == Current_Course) return;
  Current_Course = static_cast<std::int16_t>(i);
  Menu_Course = static_cast<std::int16_t>(i);
  Menu_Section = 1;
  Current_Section = 1;
  // The choice is also stored in the learner's data, beside the menu's own variables.
  Learner_Data.Learner_Course = i;
  Show_Course_Menu();
}

void frmPaavalikko::Nappain_MouseReleased(int i) {
  if (Menu_State == 1) {
    // In the course menu, buttons 1 to 4 do nothing and the later ones open sections: button 6
    // opens section 6 - 4 = 2.
    if (i > 4) {
      Menu_Section = static_cast<std::int16_t>(i - 4);
      Current_Section = Menu_Section;
      Show_Section_Menu();
      Menu_State = 2;
    }
  } else if (Menu_State == 2) {
    Current_Course = Menu_Course;
    // Open_Exercise returns only when the exercise screen has closed, so the refresh after it can
    // show the new result.
    Open_Exercise(Exercise_Running_Number(static_cast<std::int16_t>(i)));
    Refresh_Exercise_Button();
  }
  // The global section is set back to the menu's own, whatever happened while an exercise was
  // open.
  Current_Section = Menu_Section;
}

void frmPaavalikko::ppPalaa() {
  switch (Menu_State) {
    case 1:
      // With a login in use the learner chooses between the login and leaving; without one, Back
      // ends the program. Either way the bar is left as it is.
      if (Ini_Login != 0) popUpValikko->popup(QCursor::pos());
      else Exit_Program();
      return;
    case 2:
      // The state changes first, so that anything drawn from here on belongs to the course menu.
      // The tree is hidden because it belongs to the section menu only.
      Menu_State = 1;
      Set_Close_Hints(Get_Message_Text(67), Get_Message_Text(68));
      for (int k = 1; k <= 4; ++k)
        if (imPuuEsine[k]) imPuuEsine[k]->hide();
      imPuupohja->hide();
      Show_Course_Menu();
      // The same buttons serve both menus, so the tips of the section menu must not stay on them.
      for (int k = 1; k <= 20; ++k)
        if (Nappaimet[k]) Nappaimet[k]->ToolTipTeksti(QString());
      break;
    case 3:
      Info_Flash->Leave_Info_Flash();
      break;
    default:
      return;
  }
  // Reached only from states 2 and 3, where the program stays in the menu.
  Bar_State.Päävalikko();
  Draw_Button_Bar(*this);
}

void frmPaavalikko::ppPoistu() { Exit_Program(); }

void frmPaavalikko::ppExit() { Exit_Program(); }

void frmPaavalikko::PalaaPopUp_Click() {
  // Set before the call, because the return to the login unloads this window and nothing here may
  // be touched after it.
  Leaving_Exercise = true;
  Call(Seams().return_to_login);
}

void frmPaavalikko::PoistuPopUp_Click() { ppPoistu(); }

void frmPaavalikko::ppSanakirja() {
  // Any reading still playing is stopped before the dictionary opens.
  Stop_Playback();
  // The dictionary turns the bar off while it is open and gives it back.
  Open_Dictionary(QString(), 2, 0);
}

// ---------------------------------------------------------------- side panel

void frmPaavalikko::Set_Speed_Game_Button_Look() {
  const auto& allowance = Learner_Data.Speed_Game_Allowance;
  const std::int16_t r = Section_Running_Number(Current_Section);
  // A section without an entry in the table counts as having no games left, so the button is
  // disabled and its frame grey instead of green.
  const bool left = allowance.In_Range(r) && allowance[r] >= 1;
  nBox[2]->Enabled(left);
  nBox[2]->frameColor(left ? 0xC000 : 0xC0C0C0);
}

void frmPaavalikko::Show_Section_Page() {
  // Width is in twips, so this is one hundredth of the area's width in pixels: 10 for an area 1000
  // pixels wide. The panel is placed from menu buttons 2 and 20, which must have their places
  // already.
  const int g = Nearest(aluePic->Width() * 0.01 / platform::kTwipsPerPixel);
  picKehys->setGeometry(Nappaimet[2]->x() - g, Nappaimet[20]->y() - g, Nearest(Nappaimet[20]->width() * 2.34),
                        Nearest(Nappaimet[20]->height() * 4.75));
  picKehys->Cls();
  Ensure_nBox(1);
  Ensure_nBox(2);
  const double SW = picKehys->ScaleWidth(), SH = picKehys->ScaleHeight();
  // With anything unlocked, the text leaves the lowest 14 percent of the panel to the buttons;
  // otherwise it fills the whole panel.
  const bool unlocked = Tree_Unlock_Flags[1] || Tree_Unlock_Flags[2];
  rtTietoisku->setGeometry(0, 0, Nearest(SW), Nearest(unlocked ? SH * 0.86 : SH));
  for (int i = 1; i <= 2; ++i) {
    Panel_Rect& r = Panel_Rects[i];
    r.Width = Nearest(SW * 0.45);
    r.Height = Nearest(SH * 0.1);
    // With an inner height of 400 the text is 344 high, the buttons start at 344 + 6 = 350 and,
    // being 40 high, end at 390. Each rectangle is the place of its button, so Panel_Hit answers
    // for the same area.
    r.Top = Nearest(rtTietoisku->height() + rtTietoisku->y() + SH * 0.015);
    r.Left = i == 1 ? Nearest(SW * 0.05) : Nearest(SW * 0.55);
    nBox[i]->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
  Luo_Jannanapit();
  // An empty rectangle is passed over by Panel_Hit, so the third place cannot be hit.
  Panel_Rects[3] = Panel_Rect{};

  if (Panel_Mode == 2) Info_Flash->Show_Info_Flash();
  else if (Panel_Mode == 3) Open_Speed_Game();
  else Fill_Section_Info_Page(*this);

  for (int k = 1; k <= 2; ++k) {
    if (Tree_Unlock_Flags[k]) {
      // The look depends on the games left and is brought up to date before the button appears.
      if (k == 2) Set_Speed_Game_Button_Look();
      nBox[k]->show();
    } else {
      nBox[k]->hide();
    }
  }
  rtTietoisku->show();
  picKehys->show();
}

// Gives the number of the first rectangle under the point, edges included, or 0 for none. Empty
// rectangles are skipped, or a zero one would be hit at the point 0, 0.
int frmPaavalikko::Panel_Hit(float x, float y) const {
  const int px = Nearest(x), py = Nearest(y);
  for (int k = 1; k <= 3; ++k) {
    const Panel_Rect& r = Panel_Rects[k];
    if (r.Width <= 0 || r.Height <= 0) continue;
    if (px >= r.Left && px <= r.Left + r.Width && py >= r.Top && py <= r.Top + r.Height) return k;
  }
  return 0;
}

void frmPaavalikko::picKehys_MouseDown(float x, float y) { Pressed_Panel_Rect = Panel_Hit(x, y); }

void frmPaavalikko::picKehys_MouseUp(float x, float y) {
  const int k = Panel_Hit(x, y);
  // A click counts only if press and release fall in the same rectangle; sliding off before
  // letting go cancels it.
  const bool same = k != 0 && k == Pressed_Panel_Rect;
  // Cleared before anything opens, so an old press cannot pair with a later release.
  Pressed_Panel_Rect = 0;
  // Around a circular button the panel answers as the button does, and only while the button would.
  if (same && k <= 2 && nBox[k] && nBox[k]->isVisible() && nBox[k]->Enabled()) nBox_MouseReleased(k);
}

void frmPaavalikko::nBox_MouseReleased(int i) {
  // The flash and the speed game start only from the section menu, so a late click cannot open
  // them from another state.
  if (Menu_State == 2) {
    if (i == 1) Info_Flash->Show_Info_Flash();
    else if (i == 2) Open_Speed_Game();
  }
  if (i == 4) Info_Flash->Play_Button_Released();
  else if (i == 5) Info_Flash->Stop_Button_Released();
}

// Runs when the flash opens. The controls are hidden, not deleted, and the null tests are needed
// because panel buttons are made on demand.
void frmPaavalikko::Hide_Section_Menu_Controls() {
  for (int k = 1; k <= 20; ++k)
    if (Nappaimet[k]) Nappaimet[k]->hide();
  for (int k = 1; k <= 3; ++k)
    if (nBox[k]) nBox[k]->hide();
  // The section info page and the progress tree would lie over the flash's panel and book.
  rtTietoisku->hide();
  imPuupohja->hide();
  for (int k = 1; k <= 4; ++k)
    if (imPuuEsine[k]) imPuuEsine[k]->hide();
  picSelite->hide();
}

void frmPaavalikko::imPuuEsine_MouseDown(int i) {
  // The press is only remembered here; the release decides whether it was a click on the same
  // item.
  if (i >= 1 && i <= 4) Pressed_Tree_Item = i;
}

void frmPaavalikko::imPuuEsine_MouseUp(int i) {
  // Items 1 to 3 open something if their flag is set: 1 the flash, 2 and 3 the speed game. Item 4
  // can be pressed but opens nothing.
  if (i == Pressed_Tree_Item && i >= 1 && i < 4 && Tree_Unlock_Flags[i]) {
    if (i == 1) Info_Flash->Show_Info_Flash();
    else Open_Speed_Game();
  }
  Pressed_Tree_Item = 0;
}

void frmPaavalikko::Open_Speed_Game() {
  const auto& allowance = Learner_Data.Speed_Game_Allowance;
  const std::int16_t r = Section_Running_Number(Current_Section);
  // Checked here as well as on the button, because the tree and the panel mode also lead here. No
  // entry or no games left means nothing opens.
  if (!allowance.In_Range(r) || allowance[r] < 1) return;
  const Main_Menu_Seams& seams = Seams();
  {
    // The menu stays behind the game until the game ends.
    const platform::Kept_Shown_While kept(this);
    Call(seams.show_speed_game);
  }
  // The game's last hint was about its own window: the menu comes back to the
  // empty resting line, as it does after an exercise.
  Info_Line_Text.clear();
  Set_Resting_Info_Text(QString(), *this);
  // A game may have used up part of the allowance, so the button's look and presence are settled
  // again.
  Ensure_nBox(2);
  if (Tree_Unlock_Flags[2]) {
    Set_Speed_Game_Button_Look();
    nBox[2]->show();
  } else {
    nBox[2]->hide();
  }
  // The bars are placed and drawn anew, since the game's window has been in front of them.
  Place_Bars(*this);
  Draw_Button_Bar(*this);
  Draw_Caption_Bar(*this);
}

// ---------------------------------------------------------------- mouse events of the plain controls

bool frmPaavalikko::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Every other kind of event takes the normal road.
  if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF at = mouse->position();
  // A control that lets a mouse event pass (a picture, a course button) has it
  // handed on to its container; there it is the control's, not the container's,
  // or the container's own text would replace the control's at once.
  if ((watched == aluePic || watched == picKehys) && static_cast<QWidget*>(watched)->childAt(at.toPoint()))
    return false;
  // A move event names no button of its own, so the held buttons are asked too. The result is 1
  // for left, 2 for right and 0 for none; left wins when both are held.
  const int button = mouse->button() == Qt::LeftButton || (mouse->buttons() & Qt::LeftButton) ? 1
                     : mouse->button() == Qt::RightButton || (mouse->buttons() & Qt::RightButton) ? 2 : 0;
  // The keys add up as bits: Shift 1, Ctrl 2, Alt 4, so Shift with Ctrl gives 3.
  const int shift = (mouse->modifiers() & Qt::ShiftModifier ? 1 : 0) | (mouse->modifiers() & Qt::ControlModifier ? 2 : 0) |
                    (mouse->modifiers() & Qt::AltModifier ? 4 : 0);

  if (watched == picCaptionBar || watched == picPalkki) {
    // The bar routines serve both bars and tell them apart by this object name.
    const QString bar = watched->objectName();
    float x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
    const auto b = static_cast<std::int16_t>(button), sh = static_cast<std::int16_t>(shift);
    if (type == QEvent::MouseMove) Bar_Mouse_Move(bar, *this, b, sh, x, y);
    else if (type == QEvent::MouseButtonPress) Bar_Mouse_Down(bar, *this, b, sh, x, y);
    else Bar_Mouse_Up(bar, *this, b, sh, x, y);
    // False lets the control handle the event itself as well; the filter only listens.
    return false;
  }
  if (watched == picKehys) {
    // Panel_Hit works in the panel's scale units, so the mouse position is converted from pixels
    // first.
    const float x = static_cast<float>(picKehys->Pixels_To_Scale_X(at.x()));
    const float y = static_cast<float>(picKehys->Pixels_To_Scale_Y(at.y()));
    if (type == QEvent::MouseMove) picKehys_MouseMove(x, y);
    else if (type == QEvent::MouseButtonPress) picKehys_MouseDown(x, y);
    else picKehys_MouseUp(x, y);
    return false;
  }
  // Of the controls left, only the tree items use press and release here; the course buttons have
  // their clicked signal.
  if (type != QEvent::MouseMove) {
    if (watched->objectName() == QStringLiteral("imPuuEsine")) {
      const int i = watched->property("Index").toInt();
      if (type == QEvent::MouseButtonPress) imPuuEsine_MouseDown(i);
      else imPuuEsine_MouseUp(i);
    }
    return false;
  }
  if (watched == aluePic) aluePic_MouseMove();
  else if (watched == picSelite) picSelite_MouseMove();
  else if (watched == imPuupohja) imPuupohja_MouseMove();
  else if (watched->objectName() == QStringLiteral("imPuuEsine")) imPuuEsine_MouseMove(watched->property("Index").toInt());
  else if (watched->objectName() == QStringLiteral("btnLuokka")) {
    // The button is found by comparing pointers, which gives its course number for the hover text.
    for (int c = 1; c <= 6; ++c)
      if (btnLuokka[c] == watched) btnLuokka_MouseMove(c);
  }
  return false;
}

