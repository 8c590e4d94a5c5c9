/*
 * Runs the one help window: a picture, a scrollable text whose clicked fields play sounds, and a
 * close box laid over the frame. Instance builds the window on first use, and the constructor
 * wires the controls before Form_Load lays them out from the screen width. The close box and Esc
 * both end in Unload, which empties the shared slot, so the next Instance builds a new window. A
 * resize hides the text until a short timer shows it again.
 */
#include "exercise/frm_apu.h"

#include "frame/window_kinds.h"
#include "content/clip_player.h"
#include "frame/bar_tables.h"
#include "frame/dialog_frame.h"
#include "content/package_clips.h"
#include "content/sound_queue.h"
#include "content/text_pictures.h"
#include "core/current_exercise.h"
#include "exercise/help_view_hooks.h"
#include "exercise/help_view.h"
#include "platform/dialogs.h"
#include "platform/vb.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kTwips = platform::kTwipsPerPixel;

int Px(double twips) { return platform::Twips_To_Pixels(twips); }

// The window's own close button when no skinned frame is in place.
void Draw_Own_Close_Button(platform::PictureBox& button, std::int32_t state) {
  // At least one pixel each way, because a QImage without size cannot be painted on. State 1 is
  // the pressed look: darker, with the text moved one pixel right and down.
  QImage face(std::max(1, button.width()), std::max(1, button.height()), QImage::Format_RGB32);
  face.fill(QColor(240, 236, 224));
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = state == 1 ? QColor(150, 40, 40) : QColor(200, 60, 60);
  p.setBrush(fill);
  p.setPen(QPen(QColor(90, 20, 20), 2));
  const QRectF r = QRectF(face.rect()).adjusted(2, 2, -2, -2);
  p.drawRoundedRect(r, 8, 8);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(std::max(8, face.height() / 2));
  p.setFont(f);
  p.drawText(r.translated(state == 1 ? 1 : 0, state == 1 ? 1 : 0), Qt::AlignCenter, QStringLiteral("Sulje"));
  // The painter has to let go of the image before the image is handed to the button.
  p.end();
  button.Set_Picture(face);
  button.update();
}

}  // namespace

// The QPointer turns null by itself when the window is deleted, so the slot never holds a dangling
// pointer.
QPointer<frmApu>& frmApu::Slot() {
  static QPointer<frmApu> window;
  return window;
}

// The slot is filled only after the constructor has finished. Code run from Form_Load must not
// call Instance, as it would find the slot empty and start building a second window.
frmApu& frmApu::Instance() {
  if (!Slot()) Slot() = new frmApu();
  return *Slot();
}

frmApu* frmApu::Loaded() { return Slot().data(); }

void frmApu::Unload() {
  frmApu* w = Slot().data();
  if (!w) return;
  // Emptied before the window closes, so a further Unload during the closing returns at once.
  // Deletion is deferred because Unload is called from handlers of the window's own controls,
  // which still have to return.
  Slot().clear();
  // A modal exec() returns; the window goes once control is back in the loop.
  w->done(0);
  w->hide();
  w->deleteLater();
}

frmApu::frmApu() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  Aid_Window(*this);
  setObjectName(QStringLiteral("frmApu"));
  setWindowTitle(QStringLiteral(" Apunäyttö"));
  setModal(true);

  IM_tausta = new platform::ImageControl(this);
  IM_tausta->setObjectName(QStringLiteral("IM_tausta"));
  IM_tausta->Set_Stretch(true);
  PicKuva = new platform::PictureBox(this);
  PicKuva->setObjectName(QStringLiteral("PicKuva"));
  TXapunaytto = new platform::TextControl(this);
  TXapunaytto->setObjectName(QStringLiteral("TXapunäyttö"));
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->hide();
  IM_poistu = new platform::PictureBox(this);
  IM_poistu->setObjectName(QStringLiteral("IM_poistu"));
  // Presses and releases on the close box reach the window through eventFilter.
  IM_poistu->installEventFilter(this);
  NappiKello.setObjectName(QStringLiteral("NappiKello"));
  NappiKello.setInterval(50);
  NappiKello.setSingleShot(false);

  connect(&NappiKello, &QTimer::timeout, this, [this] { NappiKello_Timer(); });
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
  // No key reaches the text; Esc closes the window, as the other aid windows do.
  connect(TXapunaytto, &platform::TextControl::KeyDown, this, [](int& keyCode, int) {
    if (keyCode == 27) Unload();
    keyCode = 0;
  });
  connect(TXapunaytto, &platform::TextControl::KeyPress, this, [](int& keyAscii) { keyAscii = 0; });
  connect(TXapunaytto, &platform::TextControl::MouseUp, this, [this](int button, int, long x, long y) {
    // Bit 1 is the left button; releases of other buttons do nothing.
    if (!(button & 1)) return;
    const long at = TXapunaytto->CharacterAt(x, y);
    if (at < 0) return;
    const int id = TXapunaytto->FieldAtPosition(at);
    if (id == 0) return;
    Field_Clicked(TXapunaytto->FieldKind(id), TXapunaytto->FieldData(id));
  });
  connect(TXapunaytto, &platform::TextControl::Error, this,
          [this](int number, const QString& description, bool& handled) { Text_Error(number, description, handled); });

  Form_Load();
}

// Takes 60 % of the screen width and two thirds of that as height: 1920 pixels give 1152 by 768.
// The layout below is measured from the size the window really got, in twips.
void frmApu::Form_Load() {
  QScreen* screen = QGuiApplication::primaryScreen();
  const double screenWidth = screen ? screen->geometry().width() * double(kTwips) : 1024.0 * kTwips;
  const double width = screenWidth * 0.6;
  resize(Px(width), Px(width / 1.5));
  const double SW = this->width() * double(kTwips);
  const double SH = this->height() * double(kTwips);

  const double picSide = SW * 0.23;
  PicKuva->Move_Twips(SW * 0.02, SW * 0.02, picSide, picSide);
  // A picture number of 0 is replaced in the shared Help_Inputs itself, so later readers see 7509
  // too.
  if (Help_Inputs.Help_Picture_Number == 0) Help_Inputs.Help_Picture_Number = 7509;
  Bottom_Band = 800;

  const double scrollWidth = VScroll1->sizeHint().width() * double(kTwips);
  // Leaves room for the scroll bar on the right and for the bottom band below.
  IM_tausta->Move_Twips(0, 0, SW - scrollWidth, SH - Bottom_Band - SW * 0.02);
  VScroll1->setGeometry(Px(IM_tausta->Left() + IM_tausta->Width()), Px(IM_tausta->Top()), Px(scrollWidth),
                        Px(PicKuva->Top() + IM_tausta->Height()));
  // The picture's top equals its left margin, both 2 % of the width, so subtracting Top here
  // removes the left margin.
  const double textWidth = IM_tausta->Width() - PicKuva->Top() - PicKuva->Width() - SW * 0.04;
  const double textHeight = VScroll1->height() * double(kTwips) - SW * 0.04;
  TXapunaytto->setGeometry(Px(PicKuva->Left() + PicKuva->Width() + SW * 0.02), Px(PicKuva->Top()),
                           std::max(1, Px(textWidth)), std::max(1, Px(textHeight)));

  // Lines wrap at the visible width; the learner cannot change the text.
  TXapunaytto->SetPageMarginL(0);
  TXapunaytto->SetPageMarginT(0);
  // The page width is stated before zooming: at 50 % zoom, an area 600 pixels wide needs a page of
  // 1200 to fill it.
  TXapunaytto->SetPageWidth(TXapunaytto->width() * double(kTwips) * 100.0 / TXapunaytto->ZoomFactor());
  TXapunaytto->SetPageMarginR(0);
  TXapunaytto->SetPageMarginB(0);
  TXapunaytto->SetEditMode(2);

  Place_Close_Box();
  IM_tausta->lower();
}

void frmApu::Place_Close_Box() {
  // The close box lies over the strip's close button. Its place before the
  // load's shift of 0.3 of its width is that much to the left of the button,
  // so that the shift brings it exactly onto the drawn arrow.
  const QRect box = Dialog_Frame_Box(Dialog_Frame_Buttons(size(), 0, 2, 2, 0, 2).Exit);
  // With a button at x 500 and a width of 40, the box is put at 488 and then moved 12 to the
  // right. The place is worked out anew from the window size, so repeated calls do not add up the
  // shift.
  IM_poistu->Move_Twips((box.x() - box.width() * 0.3) * kTwips, box.y() * double(kTwips),
                        box.width() * double(kTwips), box.height() * double(kTwips));
  IM_poistu->move(Px(IM_poistu->Left() + IM_poistu->Width() * 0.3), IM_poistu->y());
}

void frmApu::Draw_Frame(std::int32_t closeState) {
  if (Bar_Graphics_Loaded()) Draw_Dialog_Frame(static_cast<std::int16_t>(closeState), 2, 2, 0, *this, 2);
  else Draw_Own_Close_Button(*IM_poistu, closeState);
}

void frmApu::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Place_Close_Box();
  TXapunaytto->hide();
  // Restarting the timer begins the 50 ms wait again, so during a run of resizes the text stays
  // hidden until the last one is over.
  NappiKello.stop();
  NappiKello.start();
  Draw_Frame(0);
}

void frmApu::NappiKello_Timer() {
  TXapunaytto->show();
  // The timer is a repeating one and has to be stopped here.
  NappiKello.stop();
}

void frmApu::VScroll1_Change(int value) { TXapunaytto->SetScrollPosY(value); }

void frmApu::IM_poistu_MouseDown(int, int, double, double) { Draw_Frame(1); }

// Releasing outside the box only restores the button's look, which lets the learner back out of a
// press. The limits are in twips, as eventFilter delivers the coordinates.
void frmApu::IM_poistu_MouseUp(int, int, double x, double y) {
  Draw_Frame(0);
  if (x >= 0 && x <= IM_poistu->Width() && y >= 0 && y <= IM_poistu->Height()) Unload();
}

bool frmApu::eventFilter(QObject* watched, QEvent* event) {
  if (watched == IM_poistu && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    auto* m = static_cast<QMouseEvent*>(event);
    const double x = m->position().x() * kTwips, y = m->position().y() * kTwips;
    const int button = m->button() == Qt::LeftButton ? 1 : m->button() == Qt::RightButton ? 2 : 4;
    if (event->type() == QEvent::MouseButtonPress) IM_poistu_MouseDown(button, 0, x, y);
    else IM_poistu_MouseUp(button, 0, x, y);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Esc closes the help view like its close button.
void frmApu::reject() { Unload(); }

// Stops what is playing, then reads the field data in one of two ways: exercise types 6 to 11 hold
// a clip key, the others a sound number. Fields of a kind other than 2 are ignored and leave the
// sound running.
void frmApu::Field_Clicked(int kind, const QString& rawData) {
  if (kind != 2) return;
  QString data = rawData;
  data.remove(QChar(0));
  Stop_Playback();
  if (Current_Exercise_Type < 6 || Current_Exercise_Type > 11) {
    std::int16_t n = 0;
    try {
      // Text without a leading number gives 0 and ends at the test below; a number such as 40000
      // does not fit 16 bits and throws.
      n = platform::CInt(platform::Val(data));
    } catch (const platform::VbError&) {
      return;  // no sound number of 16 bits
    }
    if (n == 0) return;
    Stop_Playback();
    std::int32_t itemKind = 1, flag = 1;
    Play_Sound_Item(itemKind, n, flag);
    return;
  }
  // A context field carries "BG" before its key; the key itself names the clip.
  if (data.startsWith(QLatin1String("BG"))) data.remove(0, 2);
  Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, data, -2, 1, 1);
}

// Error 57 is only noted in Picture_Filter_Error, without a message. Errors 20057 and 53 are
// marked handled each time, but the learner is told only while Filter_Message_Shown is unset. For
// other numbers handled keeps the value it came with.
void frmApu::Text_Error(int number, const QString& description, bool& handled) {
  if (number == 57) {
    handled = true;
    Picture_Filter_Error = -1;
    return;
  }
  if (number == 20057 || number == 53) {
    handled = true;
    if (!Filter_Message_Shown) {
      platform::Message_Box(QStringLiteral("Kuvia ei voi näyttää.\r\n\r\nVirhe: ") + description +
                                QStringLiteral("\r\n\r\nTätä virheilmoitusta EI näytetä uudestaan."),
                            platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                            QStringLiteral("Tarvittava kuvafiltteri puuttuu!"), this);
      Filter_Message_Shown = true;
    }
  }
}
