/*
 * Builds the message window, runs it modally and puts the screen behind it back afterwards. The
 * constructor registers each new window in a pointer that the free functions share, so a caller
 * makes the window, fills its areas and then shows it through Aid_Window_Session. Showing takes
 * ownership: the window is deleted when the modal run ends. The session brackets that run, setting
 * the open flag, pointer and bar on entry and undoing them in its destructor. Drawing goes to a
 * service hook if one is set, else to the skinned graphics once they are loaded.
 */
#include "exercise/message_window.h"

#include "frame/window_kinds.h"
#include "content/clip_player.h"
#include "core/package_file_names.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "content/form_locking.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "exercise/aid_services.h"
#include "frame/bar_drawing.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/dialog_frame.h"
#include "core/exercise_screens.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// Height in pixels of the button strip at the foot of a secondary window.
constexpr int kStripHeight = 53;

// A QPointer empties itself when the window is destroyed, so no destructor has to reset it.
QPointer<frmPalaute>& Current_Window() {
  static QPointer<frmPalaute> window;
  return window;
}

// The close button as drawn until the skinned frame is in place.
void Draw_Plain_Close_Button(platform::PictureBox& button, int state) {
  // State 1 is the darker, pressed look. The cross keeps a quarter of the width as margin: on a 40
  // pixel image it runs from 10 to 30.
  QImage& img = button.hdc();
  img.fill(state == 1 ? QColor(170, 40, 40) : QColor(210, 60, 60));
  QPainter p(&img);
  p.setPen(QPen(Qt::white, 4));
  const int m = img.width() / 4;
  p.drawLine(m, m, img.width() - m, img.height() - m);
  p.drawLine(img.width() - m, m, m, img.height() - m);
  // The painter must let go of the image before the button takes it as its picture.
  p.end();
  button.Set_Picture_From_Image();
  button.Refresh();
}

// Both areas start hidden; the routine that fills the window shows the one it needs.
void Prepare_Area(platform::TextControl& area) {
  area.SetEditMode(2);  // read-only: the window's keys are its own
  area.SetHideSelection(true);
  area.hide();
}

}  // namespace

frmPalaute::frmPalaute(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPalaute"));
  Aid_Window(*this);
  IM_TAUSTA = new platform::ImageControl(this);
  IM_TAUSTA->setObjectName(QStringLiteral("IM_TAUSTA"));
  IM_TAUSTA->Set_Stretch(true);
  TXohje = new platform::TextControl(this);
  TXohje->setObjectName(QStringLiteral("TXohje"));
  TXpalaute = new platform::TextControl(this);
  TXpalaute->setObjectName(QStringLiteral("TXpalaute"));
  IM_poistu = new platform::PictureBox(this);
  IM_poistu->setObjectName(QStringLiteral("IM_poistu"));
  Place_Close_Box();
  IM_poistu->installEventFilter(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->hide();
  for (platform::TextControl* area : {TXohje, TXpalaute}) {
    Prepare_Area(*area);
    // Their texts are fitted by laying them out at several sizes.
    area->Set_Font_Merging(false);
    connect(area, &platform::TextControl::KeyDown, this, [this](int& code, int) { Area_Key_Down(code); });
    // The frame is painted over by a scrolled area; draw it again.
    connect(area, &platform::TextControl::VScroll, this, [this] { update(); });
  }
  connect(TXpalaute, &platform::TextControl::MouseDown, this,
          [this](int, int, long x, long y) { Area_Mouse_Down(x, y); });
  // New_Message_Window and Show_Message_Window_Modal rely on this registration to find the window.
  Current_Window() = this;
  Draw_Frame(0);
}

frmPalaute::~frmPalaute() = default;

// The background loses the strip's 53 pixels: a window 400 high leaves it 347, and one lower than
// the strip leaves 0. The close box is placed here as well because Qt holds back the resize event
// of a window not yet shown.
void frmPalaute::Set_Size_Twips(double width, double height) {
  resize(platform::Twips_To_Pixels(width), platform::Twips_To_Pixels(height));
  IM_TAUSTA->setGeometry(0, 0, this->width(), std::max(0, this->height() - kStripHeight));
  IM_TAUSTA->lower();
  Place_Close_Box();
}

// The close box lies over the strip's close button, the first from the left.
void frmPalaute::Place_Close_Box() { Place_Dialog_Frame_Boxes(*this, Dialog_Frame_Buttons(size(), 0, 2, 2, 0, 2)); }

void frmPalaute::Draw_Frame(int closeState) {
  if (auto& frame = Current_Aid_Services().draw_dialog_frame) frame(this, closeState);
  else if (Bar_Graphics_Loaded()) Draw_Dialog_Frame(static_cast<std::int16_t>(closeState), 2, 2, 0, *this, 2);
  else Draw_Plain_Close_Button(*IM_poistu, closeState);
}

// Data is taken by value so that null characters can be stripped from the copy. Playback stops
// even when the data has no number in it and no clip follows.
void frmPalaute::Field_Activated(int kind, QString data) {
  if (kind != 2) return;
  Stop_Playback();
  data.remove(QChar(0));
  if (platform::Val(data) != 0) Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, data, -2, 6, 1);
}

// The code goes back through the reference as 0 for every key, so no key press keeps its meaning
// in the areas.
void frmPalaute::Area_Key_Down(int& keyCode) {
  if (keyCode == 27) close();
  keyCode = 0;
}

// Goes from point to character to field; a negative position or a field id of 0 means there is
// nothing to activate.
void frmPalaute::Area_Mouse_Down(long x, long y) {
  const long at = TXpalaute->CharacterAt(x, y);
  if (at < 0) return;
  const int id = TXpalaute->FieldAtPosition(at);
  if (id != 0) Field_Activated(TXpalaute->FieldKind(id), TXpalaute->FieldData(id));
}

void frmPalaute::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmPalaute::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Place_Close_Box();
  Draw_Frame(0);
}

// Press and release on the close box are consumed here. Qt sends the release to the widget that
// took the press, even when the pointer has left it, hence the bounds check.
bool frmPalaute::eventFilter(QObject* watched, QEvent* event) {
  if (watched == IM_poistu) {
    if (event->type() == QEvent::MouseButtonPress) {
      Draw_Frame(1);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      Draw_Frame(0);
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      // Only a release on the button itself closes; sliding off keeps the window.
      if (p.x() >= 0 && p.x() <= IM_poistu->width() && p.y() >= 0 && p.y() <= IM_poistu->height()) close();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

frmPalaute* Loaded_Message_Window() { return Current_Window().data(); }

// The old window must go before the new one registers itself, as both use the same pointer. Until
// it is shown, the result belongs to that shared pointer's users, not to a parent.
frmPalaute& New_Message_Window() {
  delete Current_Window().data();
  return *new frmPalaute;
}

void Set_Empty_Area_Font_Size(platform::TextControl& area, double points) {
  // A size given to a text of no characters is lost; one blank carries it to
  // the text that replaces it.
  area.SetText(QStringLiteral(" "));
  area.SetFormatSelection(false);
  area.SetFontSize(points);
  area.SetFormatSelection(true);
}

// An empty path from the package lookup falls back to the picture folder.
QString Dialog_Picture_Package() {
  const QString path = Package_File_Path(QStringLiteral("PalPin.KIZ"));
  return path.isEmpty() ? Picture_Folder + QStringLiteral("PalPin.KIZ") : path;
}

// The unique_ptr deletes the window even if the run throws; after that Loaded_Message_Window gives
// null. With no window made, nothing is shown.
void Show_Message_Window_Modal() {
  std::unique_ptr<frmPalaute> window(Current_Window().data());
  if (!window) return;
  Run_Aid_Window(*window);
}

namespace {

// The active exercise form takes precedence over the fallback. Without a hook, the preset is set
// even when no form with bars is found to draw it on.
void Show_Bar(Bar_Preset preset, QWidget* fallback = nullptr) {
  QWidget* form = Active_Exercise_Form();
  QWidget* target = form ? form : fallback;
  if (auto& bar = Current_Aid_Services().show_bar) {
    bar(preset, target);
    return;
  }
  if (!Bar_Graphics_Loaded()) return;
  switch (preset) {
    case Bar_Preset::Empty: Bar_State.Tyhjä(); break;
    case Bar_Preset::Exercise: Bar_State.Harjoitus(); break;
    case Bar_Preset::Main_Menu: Bar_State.Päävalikko(); break;
  }
  if (QWidget* bars = Form_With_Bars(target)) Bar_State.Piirrä(*bars);
}

}  // namespace

Aid_Window_Session::Aid_Window_Session() : screen_(Active_Exercise_Form()) {
  Set_Screen_Mouse_Pointer(11);
  Show_Bar(Bar_Preset::Empty);
  // Set last: if an earlier step throws, no destructor runs for the unfinished session, and the
  // flag must not stay set.
  Aid_Window_Open = -1;
}

Aid_Window_Session::~Aid_Window_Session() {
  // Runs on every way out: a flag left set would keep every aid window shut for good.
  Aid_Window_Open = 0;
  Set_Screen_Mouse_Pointer(0);
  try {
    // Controls are restored only if Lock_Screen ran; a session that ended earlier never disabled
    // them.
    if (locked_) {
      std::int16_t mode = 5;
      Restore_Form_Controls(mode);
    }
    Show_Bar(Inside_Exercise ? Bar_Preset::Exercise : Bar_Preset::Main_Menu, screen_.data());
  } catch (...) {
    // Nothing may leave a destructor; the flag is already clear.
  }
}

void Aid_Window_Session::Lock_Screen() {
  // Noted before the controls go off, so that a failure halfway through still gets them restored.
  locked_ = true;
  Disable_Form_Controls();
  Set_Screen_Mouse_Pointer(0);
}

void Aid_Window_Session::Show_Window() {
  Lock_Screen();
  Show_Message_Window_Modal();
}
