/*
 * Runs a push button built of three nested layers: a frame, a face on it and a ball on the face.
 * The layers turn Qt events into twips and key codes and hand them to the control, which keeps the
 * hover and pressed state, repaints and emits its signals. Each picture is loaded 1.08 times
 * larger than its layer and kept twice, a clean copy and a working copy that takes text and
 * progress bar; the released look crops the working copy and the pressed look squeezes it.
 * Geometry is kept in twips and must match the widget's size before pictures or input use it.
 */
#include "frame/nappain.h"

#include "content/form_locking.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "frame/nappain_drawing.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/text_measure.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

using platform::From_Bgr;
using platform::kTwipsPerPixel;
using platform::Twips_To_Pixels;

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }

// The ellipse is the diameter of the corner's curve, so half of it is the radius. At 1 or less
// there is nothing to round and the plain rectangle is returned.
QRegion Round_Rect_Region(const QRect& r, int ellipse) {
  if (ellipse <= 1 || r.isEmpty()) return QRegion(r);
  QPainterPath path;
  path.addRoundedRect(QRectF(r), ellipse / 2.0, ellipse / 2.0);
  return QRegion(path.toFillPolygon().toPolygon());
}

QImage Blank(QSize size, const QColor& colour) {
  // At least one pixel each way, because a QPainter cannot paint on a null image, which is what an
  // empty size would give.
  QImage img(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// The released look of a face or ball layer: its picture from the 4 % offset on, unscaled.
void Show_Normal(NappainLayer& layer, const QImage& picture, int width, int height) {
  QImage shown = Blank(layer.size(), layer.backColor());
  QPainter p(&shown);
  // For a layer 100 pixels wide the picture is 108: 108 * 0.04 rounds to 4, so columns 4 to 103
  // show and 4 are cut off at either side.
  p.drawImage(QPoint(0, 0), picture, QRect(R(width * 0.04), R(height * 0.04), shown.width(), shown.height()));
  p.end();
  layer.setPicture(shown);
}

// The pressed look: the whole picture drawn into the layer without smoothing.
void Show_Pressed(NappainLayer& layer, const QImage& picture, int width, int height) {
  QImage shown = Blank(layer.size(), layer.backColor());
  QPainter p(&shown);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The same 108 pixels squeezed into 100: what the picture shows shrinks to about 0.93 of its
  // size and the margin cut off in the released look comes into view, which makes the button seem
  // to sink.
  p.drawImage(QRect(QPoint(0, 0), layer.size()), picture, QRect(0, 0, width, height));
  p.end();
  layer.setPicture(shown);
}

// The measured size of a one-line text in twips.
QSizeF Text_Twips(const QString& text, const QFont& font) {
  // Label_Size answers in pixels, while the face and ball rectangles it is compared with are in
  // twips.
  const QSize px = platform::Current_Text_Measure().Label_Size(text, font, 0);
  return QSizeF(px.width() * kTwipsPerPixel, px.height() * kTwipsPerPixel);
}

}  // namespace

// ---------------------------------------------------------------- layers

NappainLayer::NappainLayer(Nappain* owner, Role role, QWidget* parent) : QWidget(parent), owner_(owner), role_(role) {
  // Qt then does not erase the layer before painting, so paintEvent must cover every pixel itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (role != Role::Frame) {
    // Without tracking, moves would arrive only while a mouse button is down, and the hover look
    // depends on them. The frame is left out: its handlers pass input on to QWidget.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }
}

void NappainLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The back colour fills whatever the picture does not reach, for example after the layer has
  // grown and before a new picture is set.
  p.fillRect(rect(), back_);
  if (!picture_.isNull()) p.drawImage(0, 0, picture_);
}

void NappainLayer::mousePressEvent(QMouseEvent* e) {
  if (role_ == Role::Frame) return QWidget::mousePressEvent(e);
  owner_->Picture_MouseDown(role_, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->button())),
                            static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
                            static_cast<float>(e->position().x() * kTwipsPerPixel),
                            static_cast<float>(e->position().y() * kTwipsPerPixel));
}

void NappainLayer::mouseReleaseEvent(QMouseEvent* e) {
  if (role_ == Role::Frame) return QWidget::mouseReleaseEvent(e);
  // Qt sends the release to the layer that took the press even when the pointer has moved off it.
  // A release outside may still end the press, but it is not a click.
  const bool over = rect().contains(e->position().toPoint());
  // A button that gave up its hold on the pointer when it left no longer hears the release.
  if (!over && !owner_->Holds_Pointer()) return;
  owner_->Picture_MouseUp(role_, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->button())),
                          static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
                          static_cast<float>(e->position().x() * kTwipsPerPixel),
                          static_cast<float>(e->position().y() * kTwipsPerPixel));
  // After the release, so the button is already drawn up and MouseReleased has gone out when Click
  // reaches its receivers.
  if (over) owner_->Picture_Click(role_);
}

void NappainLayer::mouseMoveEvent(QMouseEvent* e) {
  if (role_ == Role::Frame) return QWidget::mouseMoveEvent(e);
  // A move event carries the held buttons in buttons(); its button() is empty.
  owner_->Picture_MouseMove(role_, static_cast<std::int16_t>(platform::Vb_Mouse_Button(e->buttons())),
                            static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers())),
                            static_cast<float>(e->position().x() * kTwipsPerPixel),
                            static_cast<float>(e->position().y() * kTwipsPerPixel));
}

void NappainLayer::leaveEvent(QEvent* e) {
  // The pointer left while the button held it: the move that shows it outside.
  if (role_ != Role::Frame && owner_->Holds_Pointer())
    owner_->Picture_MouseMove(role_, 0, 0, -static_cast<float>(kTwipsPerPixel), -static_cast<float>(kTwipsPerPixel));
  QWidget::leaveEvent(e);
}

void NappainLayer::keyPressEvent(QKeyEvent* e) {
  if (role_ == Role::Frame) return QWidget::keyPressEvent(e);
  std::int16_t code = static_cast<std::int16_t>(platform::Vb_Key_Code(e));
  std::int16_t shift = static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers()));
  owner_->Picture_KeyDown(code, shift);
  // The key-down goes first and the character follows it; a key without a character (0) sends the
  // key-down alone.
  std::int16_t ascii = static_cast<std::int16_t>(platform::Vb_Key_Ascii(e));
  if (ascii != 0) owner_->Picture_KeyPress(ascii);
}

void NappainLayer::keyReleaseEvent(QKeyEvent* e) {
  if (role_ == Role::Frame) return QWidget::keyReleaseEvent(e);
  std::int16_t code = static_cast<std::int16_t>(platform::Vb_Key_Code(e));
  std::int16_t shift = static_cast<std::int16_t>(platform::Vb_Shift_State(e->modifiers()));
  owner_->Picture_KeyUp(code, shift);
}

// ---------------------------------------------------------------- control

Nappain::Nappain(QWidget* parent) : QWidget(parent) {
  // Each layer is the child of the one below it, so the face's place counts from the frame's
  // corner and the ball's from the face's, and the ball moves along with the face. As children
  // they are deleted with the button.
  Kehyskuva = new NappainLayer(this, NappainLayer::Role::Frame, this);
  kuva = new NappainLayer(this, NappainLayer::Role::Face, Kehyskuva);
  Pallo = new NappainLayer(this, NappainLayer::Role::Ball, kuva);
  Kehyskuva->setObjectName(QStringLiteral("Kehyskuva"));
  kuva->setObjectName(QStringLiteral("kuva"));
  Pallo->setObjectName(QStringLiteral("Pallo"));
  // The three pictures are the button's own: an aid window's lock disables and restores the button alone.
  setProperty(Compound_Control_Property, true);
  Kehyskuva->setBackColor(From_Bgr(frameColor_));
  kuva->setBackColor(From_Bgr(TopColor_));
  Pallo->setBackColor(From_Bgr(BallColor_));
  Pallo->hide();
  resize(100, 40);
  Apply_Ball_Geometry();
}

Nappain::~Nappain() = default;

// Gives null for a null object, for another kind of widget and for the frame, so a caller can pass
// whatever object an event filter was handed.
Nappain* Nappain::Of_Face(const QObject* object) {
  const auto* layer = dynamic_cast<const NappainLayer*>(object);
  return layer && layer->role() != NappainLayer::Role::Frame ? layer->owner() : nullptr;
}

void Nappain::Watch_Faces(QObject* filter) {
  // The filter goes on the layers because they, not the button itself, receive the mouse and key
  // events.
  kuva->installEventFilter(filter);
  Pallo->installEventFilter(filter);
}

// With an empty bag each property gets the default named in UserControl_ReadProperties. The parent
// owns the button; without one the caller does.
Nappain* Nappain::Load_On(QWidget* parent) {
  auto* b = new Nappain(parent);
  b->UserControl_ReadProperties(PropertyBag{});
  return b;
}

QSize Nappain::Face_Pixels() const { return QSize(Twips_To_Pixels(faceTw.width()), Twips_To_Pixels(faceTw.height())); }
QSize Nappain::Ball_Pixels() const { return QSize(Twips_To_Pixels(ballTw.width()), Twips_To_Pixels(ballTw.height())); }

void Nappain::resizeEvent(QResizeEvent*) {
  UserControl_Resize();
  // Before the first show only the geometry is brought up to date; showEvent does the first
  // painting.
  if (shownOnce) UserControl_Paint();
}

void Nappain::showEvent(QShowEvent*) {
  if (shownOnce) return;
  shownOnce = true;
  UserControl_Resize();
  UserControl_Paint();
}

void Nappain::Apply_Face_Geometry() {
  kuva->setGeometry(Twips_To_Pixels(faceTw.left()), Twips_To_Pixels(faceTw.top()), Twips_To_Pixels(faceTw.width()),
                    Twips_To_Pixels(faceTw.height()));
}

void Nappain::Apply_Ball_Geometry() {
  Pallo->setGeometry(Twips_To_Pixels(ballTw.left()), Twips_To_Pixels(ballTw.top()), Twips_To_Pixels(ballTw.width()),
                     Twips_To_Pixels(ballTw.height()));
}

// The rectangle is in the layer's own coordinates, since a mask counts from the widget's corner;
// callers therefore start it at 0, 0 instead of passing the layer's place.
void Nappain::Set_Rounded_Region(NappainLayer* layer, int ellipse, const QRectF& tw) {
  const QRect px(Twips_To_Pixels(tw.left()), Twips_To_Pixels(tw.top()),
                 Twips_To_Pixels(tw.right()) - Twips_To_Pixels(tw.left()),
                 Twips_To_Pixels(tw.bottom()) - Twips_To_Pixels(tw.top()));
  const QRegion region = Round_Rect_Region(px, ellipse);
  layer->setMask(region);
  (layer == kuva ? faceRegion : ballRegion) = region;
}

void Nappain::Set_Control_Region(int ellipse) {
  controlRegion = Round_Rect_Region(QRect(0, 0, width(), height()), ellipse);
  setMask(controlRegion);
}

// Qt holds back the resize event of a hidden widget until it is shown, so the size can be newer
// than the layout. Whatever uses the face or ball rectangles calls this first; when the sizes
// agree it costs nothing.
void Nappain::Ensure_Layout() {
  if (size() != laidOut) UserControl_Resize();
}

// At 15 twips to the pixel, a button of 100 by 40 pixels is 1500 by 600 twips, and a frame width
// of 100 leaves a face of 1300 by 400 at 100, 100.
void Nappain::UserControl_Resize() {
  laidOut = size();
  const double W = width() * kTwipsPerPixel, H = height() * kTwipsPerPixel;
  Kehyskuva->setGeometry(0, 0, width(), height());
  faceTw = QRectF(frameWidth_, frameWidth_, W - 2 * frameWidth_, H - 2 * frameWidth_);
  Apply_Face_Geometry();
  const double side = W > H ? H : W;
  // Rounding is scaled by the shorter side: for a side of 600 and a rounding of 20 the ellipse is
  // 600 / 1500 * 20 = 8. The face uses its own shorter side, 400, which gives 5, so its corners
  // are tighter than the frame's.
  Set_Control_Region(platform::CInt(side / 1500 * FrameRounding_));
  const double faceSide = W > H ? faceTw.height() : faceTw.width();
  Set_Rounded_Region(kuva, platform::CInt(faceSide / 1500 * FrameRounding_), QRectF(0, 0, faceTw.width(), faceTw.height()));
}

void Nappain::UserControl_Paint() {
  // The flag allows a reload, because the face may have changed size since its picture was loaded.
  RefreshTopPicture(true);
  Kehyskuva_Paint();
  if (ballVisible_) Pallo_Paint();
}

// ---------------------------------------------------------------- property setters that apply

void Nappain::frameWidth(double v) {
  frameWidth_ = v;
  Report("FrameWidth");
  UserControl_Resize();
}

void Nappain::frameStyle(std::int32_t v) {
  frameStyle_ = v;
  Report("FrameStyle");
  Kehyskuva_Paint();
}

void Nappain::frameColor(std::uint32_t v) {
  frameColor_ = v;
  Report("FrameColor");
  Kehyskuva_Paint();
}

void Nappain::FrameRounding(std::int16_t v) {
  FrameRounding_ = v;
  Report("FrameRounding");
  UserControl_Resize();
}

void Nappain::ballVisible(bool v) {
  ballVisible_ = v;
  Report("BallVisible");
  Pallo->setVisible(v);
}

// The ball is square, so its width alone sets the ellipse. At 815 twips and rounding 100 it is 815
// / 1500 * 100, about 54, which at 15 twips to the pixel is the full width: a circle.
void Nappain::Apply_Ball_Region(int rounding) {
  Set_Rounded_Region(Pallo, platform::CInt(ballTw.width() / 1500 * rounding), QRectF(0, 0, ballTw.width(), ballTw.height()));
}

void Nappain::BallRounding(std::int16_t v) {
  BallRounding_ = v;
  Report("BallRounding");
  Apply_Ball_Region(BallRounding_);
}

void Nappain::BallWidth(std::int32_t v) {
  BallWidth_ = v;
  Report("BallWidth");
  ballTw.setWidth(v);
  ballTw.setHeight(v);
  // The layer and its mask get the new size before RefreshBall, which compares the layer's size
  // with the loaded one to decide whether the picture must be loaded again.
  Apply_Ball_Geometry();
  Apply_Ball_Region(BallRounding_);
  RefreshBall();
}

void Nappain::BallLeft(std::int32_t v) {
  BallLeft_ = v;
  Report("BallLeft");
  // Moving the ball leaves its mask alone, since the mask counts from the ball's own corner.
  ballTw.moveLeft(v);
  Apply_Ball_Geometry();
}

void Nappain::BallTop(std::int32_t v) {
  BallTop_ = v;
  Report("BallTop");
  ballTw.moveTop(v);
  Apply_Ball_Geometry();
}

void Nappain::ProgressBarValue(std::int16_t v) {
  ProgressBarValue_ = v;
  Report("ProgressBarValue");
  // A value of 140 is held as 100. Nothing is drawn here; the bar takes the value at the next
  // RefreshTopPicture.
  if (ProgressBarValue_ > 100) ProgressBarValue_ = 100;
}

void Nappain::ToolTipTeksti(const QString& v) {
  ToolTipTeksti_ = v;
  Report("ToolTipTeksti");
  // Both layers carry the text, since either can be the one under the pointer.
  Set_Tool_Text(kuva, v);
  Set_Tool_Text(Pallo, v);
}

void Nappain::ToolTipShowTime(std::int16_t v) {
  ToolTipShowTime_ = v;
  Report("ToolTipShowTime");
  // The duration is in milliseconds and goes to the layers that Install_Button_Tooltips has
  // registered; before that there is nothing to set it on.
  if (!tipWindow) return;
  for (QWidget* tool : tools) tool->setToolTipDuration(v);
}

// ---------------------------------------------------------------- persistence

void Nappain::UserControl_InitProperties() {
  frameWidth_ = 100; CharacterizingAngle_ = 45; TopColor_ = 0xFF0000; frameStyle_ = 0; frameColor_ = 255;
  FrameRounding_ = 20; TopPicture_ = false; ballVisible_ = false; BallRounding_ = 100; BallWidth_ = 815;
  BallLeft_ = 30; BallTop_ = 30; BallPicture_ = false; BallColor_ = 255; BallText_.clear(); BallTextColor_ = 0;
  BallTextFontName_ = QStringLiteral("Arial"); BallTextFontSize_ = 15; ProgressBarLeft_ = 0.11f;
  ProgressBarTop_ = 0.75f; ProgressBarWidth_ = 0.15f; ProgressBarHeight_ = 0.85f; ProgressBarDirection_ = 1;
  ProgressBarColor_ = 0xC000; ProgressBarValue_ = 0; ProgressBarVisible_ = false; toptext_.clear();
  TopTextFontName_ = QStringLiteral("Arial"); toptextFontSize_ = 15; toptextColor_ = 0; toptextLeft_ = 500;
  toptextTop_ = 500; TopTextFontBold_ = false; Enabled_ = true; ToolTipTeksti_.clear(); ToolTipShowTime_ = 30000;
  FrameMouseEfectColor_ = 0xFFFF; topPicturePaketti_.clear(); TopPictureAutoRedraw_ = false; BallFileName_.clear();
  TopFileName_.clear();
}

// Fills the members directly instead of through the setters, so nothing is reported or repainted
// property by property. What the layers must know at once, such as back colours, ball geometry and
// tooltips, is applied as soon as its values are read.
void Nappain::UserControl_ReadProperties(const PropertyBag& bag) {
  auto num = [&](const char* name, double def) { return bag.Read(QString::fromLatin1(name), def).toDouble(); };
  auto i16 = [&](const char* name, int def) {
    // Numbers pass through double, whatever type the bag holds, and are then narrowed to the
    // member's type.
    return platform::To_Int16(platform::CLng(bag.Read(QString::fromLatin1(name), def).toDouble()));
  };
  auto i32 = [&](const char* name, std::int32_t def) { return platform::CLng(bag.Read(QString::fromLatin1(name), def).toDouble()); };
  auto col = [&](const char* name, std::uint32_t def) {
    return static_cast<std::uint32_t>(platform::CLng(bag.Read(QString::fromLatin1(name), static_cast<double>(def)).toDouble()));
  };
  auto flag = [&](const char* name, bool def) { return bag.Read(QString::fromLatin1(name), def).toBool(); };
  auto text = [&](const char* name, const char* def) {
    return bag.Read(QString::fromLatin1(name), QString::fromLatin1(def)).toString();
  };

  frameWidth_ = num("FrameWidth", 100);
  CharacterizingAngle_ = i16("CharacterizingAngle", 45);
  TopColor_ = col("TopColor", 0xFF0000);
  kuva->setBackColor(From_Bgr(TopColor_));
  frameStyle_ = i32("FrameStyle", 0);
  frameColor_ = col("FrameColor", 255);
  // Flip_Frame_Gradient and Handle_Mouse_Up take the gradient's colour from the layer's back
  // colour, not from frameColor_.
  Kehyskuva->setBackColor(From_Bgr(frameColor_));
  FrameRounding_ = i16("FrameRounding", 20);
  TopPicture_ = flag("TopPicture", false);
  ballVisible_ = flag("BallVisible", false);
  Pallo->setVisible(ballVisible_);
  BallWidth_ = i32("BallWidth", 815);
  ballTw.setWidth(BallWidth_);
  ballTw.setHeight(BallWidth_);
  BallLeft_ = i32("BallLeft", 30);
  ballTw.moveLeft(BallLeft_);
  BallTop_ = i32("BallTop", 30);
  ballTw.moveTop(BallTop_);
  Apply_Ball_Geometry();
  BallRounding_ = i16("BallRounding", 100);
  // Needs both the ball's width and its rounding, so it comes after the two have been read.
  Apply_Ball_Region(BallRounding_);
  BallPicture_ = flag("BallPicture", false);
  BallColor_ = col("BallColor", 255);
  Pallo->setBackColor(From_Bgr(BallColor_));
  BallText_ = text("BallText", "");
  BallTextColor_ = col("BallTextColor", 0);
  BallTextFontName_ = text("BallTextFontName", "Arial");
  BallTextFontSize_ = static_cast<float>(num("BallTextFontSize", 15));
  ProgressBarLeft_ = static_cast<float>(num("ProgressBarLeft", 0.11f));
  ProgressBarTop_ = static_cast<float>(num("ProgressBarTop", 0.75f));
  ProgressBarWidth_ = static_cast<float>(num("ProgressBarWidth", 0.15f));
  ProgressBarHeight_ = static_cast<float>(num("ProgressBarHeight", 0.85f));
  ProgressBarDirection_ = i32("ProgressBarDirection", 1);
  ProgressBarColor_ = col("ProgressBarColor", 0xC000);
  ProgressBarValue_ = i16("ProgressBarValue", 0);
  ProgressBarVisible_ = flag("ProgressBarVisible", false);
  toptext_ = text("TopText", "");
  TopTextFontName_ = text("TopTextFontName", "Arial");
  toptextFontSize_ = i16("TopTextFontSize", 15);
  toptextColor_ = col("TopTextColor", 0);
  TopTextFontBold_ = flag("TopTextFontBold", false);
  toptextLeft_ = i32("TopTextLeft", 500);
  toptextTop_ = i32("TopTextTop", 500);
  Enabled_ = flag("Enabled", true);
  ToolTipTeksti_ = text("ToolTipTeksti", "");
  ToolTipShowTime_ = i16("ToolTipShowTime", 30000);
  // Puts the text on the layers, so the text has to be read before it.
  Install_Button_Tooltips();
  isPressed = false;
  FrameMouseEfectColor_ = col("FrameMouseEfectColor", 0xFFFF);
  topPicturePaketti_ = text("topPicturePaketti", "");
  TopPictureAutoRedraw_ = flag("TopPictureAutoRedraw", false);
  BallFileName_ = text("BallFileName", "");
  TopFileName_ = text("TopFileName", "");
  // The regions stay on their windows; only the records are forgotten.
  controlRegion = faceRegion = ballRegion = QRegion();
}

// The names must match those in UserControl_ReadProperties letter for letter, including the small
// first letter of "topPicturePaketti". Each default has the type of its member, so value and
// default reach the bag as the same kind of variant.
void Nappain::UserControl_WriteProperties(PropertyBag& bag) const {
  auto put = [&](const char* name, const QVariant& value, const QVariant& def) { bag.Write(QString::fromLatin1(name), value, def); };
  put("FrameWidth", frameWidth_, 100.0);
  put("CharacterizingAngle", CharacterizingAngle_, std::int16_t(45));
  put("TopColor", TopColor_, std::uint32_t(0xFF0000));
  put("FrameStyle", frameStyle_, std::int32_t(0));
  put("FrameColor", frameColor_, std::uint32_t(255));
  put("FrameRounding", FrameRounding_, std::int16_t(20));
  put("TopPicture", TopPicture_, false);
  put("BallVisible", ballVisible_, false);
  put("BallRounding", BallRounding_, std::int16_t(100));
  put("BallWidth", BallWidth_, std::int32_t(815));
  put("BallLeft", BallLeft_, std::int32_t(30));
  put("BallTop", BallTop_, std::int32_t(30));
  put("BallPicture", BallPicture_, false);
  put("BallColor", BallColor_, std::uint32_t(255));
  put("BallText", BallText_, QString());
  put("BallTextColor", BallTextColor_, std::uint32_t(0));
  put("BallTextFontName", BallTextFontName_, QStringLiteral("Arial"));
  put("BallTextFontSize", BallTextFontSize_, 15.0f);
  put("ProgressBarLeft", ProgressBarLeft_, 0.11f);
  put("ProgressBarTop", ProgressBarTop_, 0.75f);
  put("ProgressBarWidth", ProgressBarWidth_, 0.15f);
  put("ProgressBarHeight", ProgressBarHeight_, 0.85f);
  put("ProgressBarDirection", ProgressBarDirection_, std::int32_t(1));
  put("ProgressBarColor", ProgressBarColor_, std::uint32_t(0xC000));
  put("ProgressBarValue", ProgressBarValue_, std::int16_t(0));
  put("ProgressBarVisible", ProgressBarVisible_, false);
  put("TopText", toptext_, QString());
  put("TopTextFontName", TopTextFontName_, QStringLiteral("Arial"));
  put("TopTextFontSize", toptextFontSize_, std::int16_t(15));
  put("TopTextColor", toptextColor_, std::uint32_t(0));
  put("TopTextLeft", toptextLeft_, std::int32_t(500));
  put("TopTextTop", toptextTop_, std::int32_t(500));
  put("TopTextFontBold", TopTextFontBold_, false);
  put("Enabled", Enabled_, true);
  put("ToolTipTeksti", ToolTipTeksti_, QString());
  put("ToolTipShowTime", ToolTipShowTime_, std::int16_t(30000));
  put("FrameMouseEfectColor", FrameMouseEfectColor_, std::uint32_t(0xFFFF));
  put("topPicturePaketti", topPicturePaketti_, QString());
  put("TopPictureAutoRedraw", TopPictureAutoRedraw_, false);
  put("BallFileName", BallFileName_, QString());
  put("TopFileName", TopFileName_, QString());
}

// ---------------------------------------------------------------- pictures

QImage Nappain::Load_Work_Picture(const QRectF& tw, const QString& package, std::int16_t index, const QString& name,
                                  std::int32_t kind, std::int16_t& stretch) {
  // One picture box serves all loads: it is sized, emptied and filled anew each time, and the
  // result is copied out so that the next load cannot change it. A face 1300 twips wide is loaded
  // at 1404.
  platform::PictureBox* work = frmNappikuvat::Instance().PictureTMP;
  work->Set_Width(tw.width() * 1.08);
  work->Set_Height(tw.height() * 1.08);
  work->Clear_Picture();
  work->Cls();
  Load_Package_Picture(work, package, index, name, kind, stretch);
  return work->Image().copy();
}

void Nappain::Show_Face_Normal() {
  if (faceDC) Show_Normal(*kuva, *faceDC, faceBitmapWidth, faceBitmapHeight);
}

void Nappain::Show_Ball_Normal() {
  if (ballDC) Show_Normal(*Pallo, *ballDC, ballBitmapWidth, ballBitmapHeight);
}

QString Nappain::Picture_Key(const QString& package, std::int16_t index, const QString& name) {
  // Package "P", name "N" and index 3 give "P; N; 3"; the key tells whether the wanted picture is
  // the one already loaded.
  return package + QStringLiteral("; ") + name + QStringLiteral("; ") + QString::number(index);
}

// On a reload from RefreshTopPicture the package and name passed in are these very members, so
// none of them may be cleared before it is assigned.
void Nappain::Record_Top_Load(const QImage& work, const QString& package, std::int16_t index, const QString& name,
                              std::int32_t kind, const QString& key) {
  faceBitmapWidth = work.width();
  faceBitmapHeight = work.height();
  topPackage = package;
  topIndex = index;
  topName = name;
  topKind = kind;
  TopFileName(key);
  topPicturePaketti(package);
}

std::optional<QImage> Nappain::Load_Top_Picture(const QString& package, std::int16_t index, const QString& name,
                                                std::int32_t kind, std::int16_t& stretch) {
  Ensure_Layout();
  const QString key = Picture_Key(package, index, name);
  // Nothing is loaded when both the picture and the face's size are unchanged; stretch then keeps
  // the caller's value. The loaded size is recorded by RefreshTopPicture, not here, so a repeated
  // call before the first refresh loads again.
  if (key == TopFileName_ && kuva->size() == QSize(topLoadedWidth, topLoadedHeight)) return std::nullopt;
  QImage work = Load_Work_Picture(faceTw, package, index, name, kind, stretch);
  Record_Top_Load(work, package, index, name, kind, key);
  return work;
}

void Nappain::HaeTopKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                         std::int16_t& stretch) {
  const std::optional<QImage> work = Load_Top_Picture(package, index, name, kind, stretch);
  if (!work) return;
  // Two copies from one load: text and progress bar are drawn on faceDC, and topDC stays clean so
  // that a refresh can wipe them off again. QImage shares the pixels until one of the two is drawn
  // on.
  faceDC = *work;
  topDC = *work;
  Show_Face_Normal();
}

void Nappain::PinnoitaTopKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                              std::int16_t& stretch) {
  const std::optional<QImage> loaded = Load_Top_Picture(package, index, name, kind, stretch);
  if (!loaded) return;
  const QImage& work = *loaded;

  // Tile the face with the picture at its natural size, each tile 1.08 times larger.
  faceDC.reset();
  const QSize natural(Last_Jpeg_Width, Last_Jpeg_Height);
  if (natural.width() == 0 || natural.height() == 0) {
    platform::Message_Box(QStringLiteral("ei voi pinnoittaa"), platform::MsgButtons::Ok, platform::MsgIcon::None,
                          QString(), this);
  } else {
    const int width = R(kuva->width() * 1.08), height = R(kuva->height() * 1.08);
    QImage tiled = Blank(QSize(width, height), Qt::black);
    QPainter p(&tiled);
    const int tx = platform::CInt(natural.width() * 1.08), ty = platform::CInt(natural.height() * 1.08);
    const QRect source(0, 0, natural.width(), natural.height());
    // A picture 50 pixels wide gives tiles of 54. The checks for a step above 0 keep the loops
    // from running forever on a step that does not advance; tiles that reach past the edge are
    // clipped.
    for (int y = 0; y <= height && ty > 0; y += ty)
      for (int x = 0; x <= width && tx > 0; x += tx) p.drawImage(QRect(x, y, tx, ty), work, source);
    p.end();
    faceDC = tiled;
  }
  topDC = work;
  Show_Face_Normal();
}

void Nappain::HaePalloKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                           std::int16_t& stretch) {
  Ensure_Layout();
  const QString key = Picture_Key(package, index, name);
  // The same rule as for the face: an unchanged picture at the size last recorded by RefreshBall
  // is not loaded again.
  if (key == BallFileName_ && Pallo->size() == QSize(ballLoadedWidth, ballLoadedHeight)) return;
  const QImage work = Load_Work_Picture(ballTw, package, index, name, kind, stretch);
  ballBitmapWidth = work.width();
  ballBitmapHeight = work.height();
  ballPackage = package; ballIndex = index; ballName = name; ballKind = kind;
  BallFileName(key);
  ballDC = work;
  ballBackDC = work;
  Show_Ball_Normal();
}

QFont Nappain::Face_Font() const {
  QFont f(TopTextFontName_);
  // QFont does not accept a point size of 0 or less, so 1 stands in for it.
  f.setPointSizeF(toptextFontSize_ > 0 ? toptextFontSize_ : 1);
  f.setBold(TopTextFontBold_);
  return f;
}

QFont Nappain::Ball_Font() const {
  QFont f(BallTextFontName_);
  f.setPointSizeF(BallTextFontSize_ > 0 ? BallTextFontSize_ : 1);
  return f;
}

QFont Nappain::Logical_Font(const QString& name, double size) const {
  QFont f(name.left(31));
  // A point is 20 twips: size 15 is 300 twips, which at 15 twips to the pixel makes a font 20
  // pixels high. Unlike Face_Font, this font is not bold even when the property asks for it.
  f.setPixelSize(std::max(1, R(size * 20 / kTwipsPerPixel)));
  f.setBold(false);
  return f;
}

// Rebuilds the face in layers: first the clean picture or plain colour, then the text, then the
// progress bar, and last the look that fits the pressed state. Starting from the clean copy is
// what removes the previous text and bar.
void Nappain::RefreshTopPicture(bool reload) {
  Ensure_Layout();
  if (TopPictureAutoRedraw_) kuva->clearPicture();
  const QSize wh = kuva->size();
  const bool sameSize = wh == QSize(topLoadedWidth, topLoadedHeight);
  auto reloadPicture = [&] {
    // Hidden while it loads, so that no half-finished face is seen. The loader writes to stretch,
    // and its answer is not needed here.
    kuva->hide();
    std::int16_t stretch = -1;
    HaeTopKuva(topPackage, topIndex, topName, topKind, stretch);
    kuva->show();
  };
  if (TopPicture_ && faceDC) {
    if (sameSize) {
      QPainter p(&*faceDC);
      // The clean copy is drawn over the full 1.08 area, not just the part that shows, because the
      // pressed look brings the margin into view.
      p.drawImage(QRect(0, 0, R(wh.width() * 1.08), R(wh.height() * 1.08)), *topDC,
                  QRect(0, 0, faceBitmapWidth, faceBitmapHeight));
      p.end();
      if (TopPictureAutoRedraw_) kuva_Paint();
    } else {
      if (reload && !topPackage.isEmpty() && TopPicture_ && topLoadedWidth != 0) reloadPicture();
      // Recorded after the reload: with the new size stored first, Load_Top_Picture would find key
      // and size unchanged and load nothing. A recorded width of 0 means no refresh has measured
      // the face yet, and then the size is noted without a reload.
      topLoadedWidth = wh.width();
      topLoadedHeight = wh.height();
    }
  } else {
    if (!sameSize && reload && !topPackage.isEmpty() && !TopPicture_ && topLoadedWidth != 0) reloadPicture();
    if (TopPictureAutoRedraw_) Fill_Picture(kuva, TopColor_);
    else if (faceDC) faceDC->fill(From_Bgr(TopColor_));
  }

  if (!toptext_.isEmpty()) {
    if (TopPictureAutoRedraw_) {
      QImage surface = kuva->picture().isNull() ? Blank(wh, kuva->backColor()) : kuva->picture();
      QPainter p(&surface);
      p.setFont(Face_Font());
      p.setPen(From_Bgr(toptextColor_));
      const int cx = R(wh.width() / 2.0);
      // The box is far wider than the face and centred on its middle, so a long text runs out
      // evenly at both sides instead of being cut by the box.
      p.drawText(QRect(cx - 5000, 0, 10000, wh.height() + 1000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                 toptext_);
      p.end();
      kuva->setPicture(surface);
    } else if (faceDC) {
      // Drawn into the working picture, the text shrinks with it in the pressed look. Its place is
      // kept in twips: 500 is 33 pixels at 15 twips to the pixel.
      QPainter p(&*faceDC);
      p.setFont(Logical_Font(TopTextFontName_, toptextFontSize_));
      p.setPen(From_Bgr(toptextColor_));
      p.drawText(QRect(R(toptextLeft_ / double(kTwipsPerPixel)), R(toptextTop_ / double(kTwipsPerPixel)), 10000, 10000),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, toptext_);
    }
  }
  // After the text, so the bar lies over it where they meet.
  if (ProgressBarVisible_) PiirraProgressBar();
  kuva_Paint();
}

// Works as RefreshTopPicture does for the face: the clean copy wipes the old text, the new text
// goes on top, and then the ball is painted.
void Nappain::RefreshBall() {
  Ensure_Layout();
  const QSize wh = Pallo->size();
  auto reload = [&] {
    std::int16_t stretch = -1;
    HaePalloKuva(ballPackage, ballIndex, ballName, ballKind, stretch);
  };
  if (BallPicture_ && ballDC) {
    if (wh == QSize(ballLoadedWidth, ballLoadedHeight)) {
      QPainter p(&*ballDC);
      p.drawImage(QRect(0, 0, R(wh.width() * 1.08), R(wh.height() * 1.08)), *ballBackDC,
                  QRect(0, 0, ballBitmapWidth, ballBitmapHeight));
    } else {
      if (!ballPackage.isEmpty() && BallPicture_) reload();
      // As with the face, the size is recorded after the reload, which would otherwise be skipped
      // as unchanged.
      ballLoadedWidth = wh.width();
      ballLoadedHeight = wh.height();
    }
  } else {
    if (wh != QSize(ballLoadedWidth, ballLoadedHeight) && !ballPackage.isEmpty() && !TopPicture_) reload();
    if (ballDC) ballDC->fill(From_Bgr(BallColor_));
  }
  if (!BallText_.isEmpty() && ballDC) {
    // The text stands centred on the visible part of the ball.
    const QFont font = Logical_Font(BallTextFontName_, BallTextFontSize_);
    QPainter p(&*ballDC);
    p.setFont(font);
    p.setPen(From_Bgr(BallTextColor_));
    p.drawText(QRect(0, 0, ballBitmapWidth, ballBitmapHeight), Qt::AlignCenter | Qt::TextSingleLine, BallText_);
  }
  Pallo_Paint();
}

void Nappain::PiirraProgressBar() {
  // The bar is drawn into the face's working picture, so without one there is nothing to draw on.
  if (!faceDC) return;
  nappain_drawing::Progress_Bar bar;
  bar.faceWidthTwips = faceTw.width();
  bar.faceHeightTwips = faceTw.height();
  bar.left = ProgressBarLeft_;
  bar.top = ProgressBarTop_;
  bar.thickness = ProgressBarWidth_;
  bar.length = ProgressBarHeight_;
  bar.direction = ProgressBarDirection_;
  bar.colour = ProgressBarColor_;
  bar.value = ProgressBarValue_;
  nappain_drawing::Draw_Progress_Bar(*faceDC, bar);
}

// Worked out from the widget's present size instead of the stored face rectangle, so it is right
// even before the layout has caught up.
std::int32_t Nappain::GetTopPictureWidth() const { return platform::CLng(width() * kTwipsPerPixel - 2 * frameWidth_); }
std::int32_t Nappain::GetTopPictureHeight() const { return platform::CLng(height() * kTwipsPerPixel - 2 * frameWidth_); }

void Nappain::settoptextToCenter() {
  Ensure_Layout();
  const QSizeF t = Text_Twips(toptext_, Face_Font());
  // Centred in the picture, which is 1.08 times the face, because that is where the text is drawn:
  // a face of 1300 gives 1404, and a text 600 wide starts at 402.
  toptextLeft(platform::CLng((faceTw.width() * 1.08 - t.width()) / 2));
  toptextTop(platform::CLng((faceTw.height() * 1.08 - t.height()) / 2));
}

// Finds the largest font size whose text stays under 0.9 of the face by halving the range; 0 for a
// limit means 8 or 70. If 20 is the largest that fits, the sizes tried are 39, 23, 15, 19, 21 and
// 20.
std::int16_t Nappain::TopTextFontMax(const QString& text, std::int16_t smallest, std::int16_t largest) {
  Ensure_Layout();
  int low = smallest == 0 ? 8 : smallest;
  int high = largest == 0 ? 70 : largest;
  int size = (low + high) / 2;
  const float limitW = static_cast<float>(0.9 * faceTw.width());
  const float limitH = static_cast<float>(0.9 * faceTw.height());
  QFont font = Face_Font();
  for (int guard = 0; guard < 64; ++guard) {
    font.setPointSizeF(size > 0 ? size : 1);
    const QSizeF t = Text_Twips(text, font);
    // A side of 0 is left out of the comparison, so a face without a size does not rule out every
    // font.
    const bool tooBig = (faceTw.width() != 0 && t.width() >= limitW) || (faceTw.height() != 0 && t.height() >= limitH);
    if (tooBig) {
      high = size;
      size = (low + high) / 2;
    } else if (high - low > 1) {
      low = size;
      size = (low + high) / 2;
    }
    // With the limits one apart, size equals the lower one, which is the answer. If no size fits,
    // that is the smallest size; the upper limit counts as too big, so 8 to 70 gives 69 at most.
    if (high - low < 2) break;
  }
  return static_cast<std::int16_t>(size);
}

// Goes up from 5 and returns the first size at which the text reaches three quarters of the ball's
// shorter side, about 41 pixels for a ball of 54. The height decides for a text taller than wide,
// otherwise the width; if no size gets there the result is 5.
double Nappain::BallFontMax(const QString& text) {
  Ensure_Layout();
  QFont font = Ball_Font();
  const QSizeF t = Text_Twips(text, font);
  const double m = (ballTw.width() > ballTw.height() ? ballTw.height() : ballTw.width()) / kTwipsPerPixel;
  const bool taller = t.height() > t.width();
  for (int size = 5; size <= (taller ? 100 : 60); ++size) {
    font.setPointSizeF(size);
    const QSize px = platform::Current_Text_Measure().Label_Size(text, font, 0);
    if (taller ? 0.75 * m < px.height() : 0.75 * m <= px.width()) return size;
  }
  return 5;
}

// ---------------------------------------------------------------- painting of the pictures

void Nappain::Fill_Picture(NappainLayer* layer, std::uint32_t colour) { layer->setPicture(Blank(layer->size(), From_Bgr(colour))); }

void Nappain::Kehyskuva_Paint() {
  if (frameStyle_ == 1) {
    Draw_Frame_Gradient(frameColor_);
  } else {
    Fill_Picture(Kehyskuva, frameColor_);
  }
}

void Nappain::kuva_Paint() {
  if (TopPictureAutoRedraw_) return;  // the persistent picture shows instead
  if (!faceDC) return;
  // The flag alone chooses the look, so it has to be set before the face is painted.
  if (isPressed) {
    Show_Pressed(*kuva, *faceDC, faceBitmapWidth, faceBitmapHeight);
  } else {
    Show_Face_Normal();
  }
}

void Nappain::Pallo_Paint() {
  if (!ballDC) return;
  if (isPressed) {
    Show_Pressed(*Pallo, *ballDC, ballBitmapWidth, ballBitmapHeight);
  } else {
    Show_Ball_Normal();
  }
}

void Nappain::Draw_Pressed_Look() {
  if (ballVisible_) {
    // Shrinks the ball along with the face: with a face 1300 wide, a left edge of 30 becomes 82
    // and a width of 815 about 750. The size comes from the current rectangle, so a second call
    // would shrink it again; Handle_Mouse_Down lets just one through per press.
    ballTw = QRectF(faceTw.width() * 0.04 + BallLeft_, faceTw.height() * 0.04 + BallTop_, ballTw.width() * 0.92,
                    ballTw.height() * 0.92);
    Apply_Ball_Geometry();
    Apply_Ball_Region(100);
  }
  kuva_Paint();
}

void Nappain::Draw_Released_Look() {
  if (ballVisible_) {
    // Taken from the stored properties instead of scaling back, so no rounding builds up over many
    // presses.
    ballTw = QRectF(BallLeft_, BallTop_, BallWidth_, BallWidth_);
    Apply_Ball_Geometry();
    Apply_Ball_Region(100);
  }
  // Called directly because isPressed is still set at this point, and kuva_Paint would draw the
  // pressed look again.
  Show_Face_Normal();
}

void Nappain::Flip_Frame_Gradient() {
  const int a = CharacterizingAngle_;
  // Half a turn: 45 becomes 225 and the next flip brings back 45, so entering and leaving once
  // restores the frame. The angle stays within 0 to 359.
  CharacterizingAngle_ = static_cast<std::int16_t>(a > 179 ? a - 180 : a + 180);
  Draw_Frame_Gradient(platform::To_Bgr(Kehyskuva->backColor()));
}

void Nappain::Draw_Frame_Gradient(std::uint32_t colour) {
  // The squares and lines are drawn over what the frame shows now.
  QImage surface = Kehyskuva->picture().isNull() || Kehyskuva->picture().size() != Kehyskuva->size()
                       ? Blank(Kehyskuva->size(), Kehyskuva->backColor())
                       : Kehyskuva->picture();
  nappain_drawing::Draw_Angled_Gradient(surface, Kehyskuva->width(), Kehyskuva->height(), colour, CharacterizingAngle_);
  Kehyskuva->setPicture(surface);
}

// ---------------------------------------------------------------- input

void Nappain::Picture_Click(NappainLayer::Role) {
  // Face and ball click alike, and a disabled button stays silent.
  if (Enabled_) emit Click();
}

void Nappain::Picture_MouseDown(NappainLayer::Role, std::int16_t button, std::int16_t shift, float x, float y) {
  Ensure_Layout();
  if (Enabled_) Handle_Mouse_Down(button, shift, x, y);
}

void Nappain::Picture_MouseUp(NappainLayer::Role, std::int16_t button, std::int16_t shift, float x, float y) {
  Ensure_Layout();
  if (Enabled_) Handle_Mouse_Up(button, shift, x, y);
}

void Nappain::Picture_MouseMove(NappainLayer::Role role, std::int16_t button, std::int16_t shift, float x, float y) {
  Ensure_Layout();
  if (!Enabled_) return;
  // Over the ball's circle the ball picture takes the moves (the face lets go).
  Handle_Mouse_Move(role == NappainLayer::Role::Ball ? Pallo : kuva, button, shift, x, y);
}

void Nappain::Handle_Mouse_Move(NappainLayer* layer, std::int16_t button, std::int16_t shift, float x, float y) {
  short b = button, s = shift;
  float X = x, Y = y;
  emit MouseMove(b, s, X, Y);
  // Updates isInside; comparing it with wasInside from the previous move finds the moment of
  // entering or leaving, so the frame is redrawn once per crossing and not on each move.
  Track_Pointer(x, y, layer);
  if (isInside && !wasInside) {
    if (frameStyle_ == 1) {
      Flip_Frame_Gradient();
    } else {
      Fill_Picture(Kehyskuva, FrameMouseEfectColor_);
    }
    emit MouseEnter();
  }
  if (!isInside && wasInside) {
    if (frameStyle_ == 0) Fill_Picture(Kehyskuva, frameColor_);
    else Flip_Frame_Gradient();
    // Leaving ends the press: the button goes up here because its release may no longer be heard,
    // and clearing the flag lets the next press through.
    if (isPressed) {
      Draw_Released_Look();
      isPressed = false;
    }
    emit MouseLeave();
  }
  wasInside = isInside;
}

void Nappain::Track_Pointer(float x, float y, NappainLayer* layer) {
  const double w = layer->width() * kTwipsPerPixel, h = layer->height() * kTwipsPerPixel;
  // The position counts from the corner of the layer it came from, and the far edge still counts
  // as inside. The -1 pixel that leaveEvent sends falls outside on any size.
  if (x < 0 || y < 0 || x > w || y > h) {
    isInside = false;
    emit MouseLeave();
  } else {
    isInside = true;
  }
}

void Nappain::Handle_Mouse_Down(std::int16_t button, std::int16_t shift, float x, float y) {
  // A second mouse button pressed while the first is down changes nothing and sends no signal.
  if (isPressed) return;
  // Set before drawing, since the painting reads it to choose the pressed look.
  isPressed = true;
  Draw_Pressed_Look();
  // Takes the hover colour off the frame while the button is down.
  Fill_Picture(Kehyskuva, frameColor_);
  short b = button, s = shift;
  float X = x, Y = y;
  emit MousePressed(b, s, X, Y);
}

void Nappain::Handle_Mouse_Up(std::int16_t button, std::int16_t shift, float x, float y) {
  Draw_Released_Look();
  // Cleared after the face is drawn but before the ball is, as Pallo_Paint would otherwise squeeze
  // the ball's picture.
  isPressed = false;
  if (frameStyle_ == 1) {
    Draw_Frame_Gradient(platform::To_Bgr(Kehyskuva->backColor()));
  } else {
    Fill_Picture(Kehyskuva, FrameMouseEfectColor_);
  }
  if (ballVisible_) Pallo_Paint();
  // Makes the next move inside count as a new entry, so the hover look and MouseEnter come again
  // after a click.
  wasInside = false;
  short b = button, s = shift;
  float X = x, Y = y;
  emit MouseReleased(b, s, X, Y);
}

void Nappain::Install_Button_Tooltips() {
  // The flag and the two registrations come first, because Set_Tool_Text ignores a layer that has
  // not been registered.
  tipWindow = true;
  tools.insert(kuva);
  tools.insert(Pallo);
  Set_Tool_Text(kuva, ToolTipTeksti_);
  Set_Tool_Text(Pallo, ToolTipTeksti_);
}

void Nappain::Set_Tool_Text(QWidget* tool, const QString& text) {
  if (tipWindow && tools.count(tool)) tool->setToolTip(text);
}
