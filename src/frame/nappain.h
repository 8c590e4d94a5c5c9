#pragma once
// The program's drawn button: a frame picture, a face picture laid over it and
// a small ball picture on the face, each drawn from memory pictures, with a
// hover look, a pressed look, a progress bar and the button's own tooltips.
// Positions and sizes are twips (15 to a pixel); colours are &HBBGGRR.
#include "frame/property_bag.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <set>

class Nappain;

// One of the three pictures of the button: a background colour and the
// picture it holds; mouse and key events go to the button.
class NappainLayer : public QWidget {
 public:
  enum class Role { Frame, Face, Ball };
  NappainLayer(Nappain* owner, Role role, QWidget* parent);

  Role role() const { return role_; }
  QColor backColor() const { return back_; }
  void setBackColor(const QColor& c) { back_ = c; update(); }
  // What the picture shows over its background (a null image shows the background).
  QImage& picture() { return picture_; }
  void setPicture(const QImage& image) { picture_ = image; update(); }
  void clearPicture() { picture_ = QImage(); update(); }
  QSize pixelSize() const { return size(); }
  Nappain* owner() const { return owner_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;

 private:
  Nappain* owner_;
  Role role_;
  QColor back_;
  QImage picture_;
};


class Nappain : public QWidget {
  Q_OBJECT

 public:
  explicit Nappain(QWidget* parent = nullptr);
  // A button of a screen as the screen's load makes it: its stored design is
  // read (the defaults; the screen sets the rest in code), so it has its own
  // tooltip window as every loaded button does.
  static Nappain* Load_On(QWidget* parent);
  // The button whose face or ball the object is (the pictures that take the
  // keyboard focus and its keys); nullptr for anything else.
  static Nappain* Of_Face(const QObject* object);
  // Lets the filter see the events of the face and the ball.
  void Watch_Faces(QObject* filter);
  ~Nappain() override;

  // --- methods, in the order of the control's interface
  void HaeTopKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                  std::int16_t& stretch);
  void PinnoitaTopKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                       std::int16_t& stretch);
  void HaePalloKuva(const QString& package, std::int16_t index, const QString& name, std::int32_t kind,
                    std::int16_t& stretch);
  void RefreshBall();
  void RefreshTopPicture(bool reload = false);
  void PiirraProgressBar();
  QImage* GetKuva_hdc() { return faceDC ? &*faceDC : nullptr; }
  QImage* GetPallokuva_hdc() { return ballDC ? &*ballDC : nullptr; }
  QImage* GetPallosailiokuva_hdc() { return ballBackDC ? &*ballBackDC : nullptr; }
  QImage* GetTopPictureHDC() { return GetKuva_hdc(); }
  std::int32_t GetTopPictureWidth() const;
  std::int32_t GetTopPictureHeight() const;
  QImage* GetBallPictureHDC() { return GetPallokuva_hdc(); }
  NappainLayer* GetTopPicture() { return kuva; }
  void settoptextToCenter();
  std::int16_t TopTextFontMax(const QString& text, std::int16_t smallest = 0, std::int16_t largest = 0);
  double BallFontMax(const QString& text);

  // --- properties: the getter and the setter share the property's name
  double frameWidth() const { return frameWidth_; }
  void frameWidth(double v);
  std::int16_t CharacterizingAngle() const { return CharacterizingAngle_; }
  void CharacterizingAngle(std::int16_t v) { CharacterizingAngle_ = v; Report("CharacterizingAngle"); }
  std::uint32_t TopColor() const { return TopColor_; }
  void TopColor(std::uint32_t v) { TopColor_ = v; Report("TopColor"); }
  std::int32_t frameStyle() const { return frameStyle_; }
  void frameStyle(std::int32_t v);
  std::uint32_t frameColor() const { return frameColor_; }
  void frameColor(std::uint32_t v);
  std::int16_t FrameRounding() const { return FrameRounding_; }
  void FrameRounding(std::int16_t v);
  bool TopPicture() const { return TopPicture_; }
  void TopPicture(bool v) { TopPicture_ = v; Report("TopPicture"); }
  bool ballVisible() const { return ballVisible_; }
  void ballVisible(bool v);
  std::int16_t BallRounding() const { return BallRounding_; }
  void BallRounding(std::int16_t v);
  std::int32_t BallWidth() const { return BallWidth_; }
  void BallWidth(std::int32_t v);
  std::int32_t BallLeft() const { return BallLeft_; }
  void BallLeft(std::int32_t v);
  std::int32_t BallTop() const { return BallTop_; }
  void BallTop(std::int32_t v);
  bool BallPicture() const { return BallPicture_; }
  void BallPicture(bool v) { BallPicture_ = v; Report("BallPicture"); }
  std::uint32_t BallColor() const { return BallColor_; }
  void BallColor(std::uint32_t v) { BallColor_ = v; Report("BallColor"); }
  QString BallText() const { return BallText_; }
  void BallText(const QString& v) { BallText_ = v; Report("BallText"); }
  std::uint32_t BallTextColor() const { return BallTextColor_; }
  void BallTextColor(std::uint32_t v) { BallTextColor_ = v; Report("BallTextColor"); }
  QString BallTextFontName() const { return BallTextFontName_; }
  void BallTextFontName(const QString& v) { BallTextFontName_ = v; Report("BallTextFontName"); }
  float BallTextFontSize() const { return BallTextFontSize_; }
  void BallTextFontSize(float v) { BallTextFontSize_ = v; Report("BallTextFontSize"); }
  float ProgressBarLeft() const { return ProgressBarLeft_; }
  void ProgressBarLeft(float v) { ProgressBarLeft_ = v; Report("ProgressBarLeft"); }
  float ProgressBarTop() const { return ProgressBarTop_; }
  void ProgressBarTop(float v) { ProgressBarTop_ = v; Report("ProgressBarTop"); }
  float ProgressBarWidth() const { return ProgressBarWidth_; }
  void ProgressBarWidth(float v) { ProgressBarWidth_ = v; Report("ProgressBarWidth"); }
  float ProgressBarHeight() const { return ProgressBarHeight_; }
  void ProgressBarHeight(float v) { ProgressBarHeight_ = v; Report("ProgressBarHeight"); }
  std::int32_t ProgressBarDirection() const { return ProgressBarDirection_; }
  void ProgressBarDirection(std::int32_t v) { ProgressBarDirection_ = v; Report("ProgressBarDirection"); }
  std::uint32_t ProgressBarColor() const { return ProgressBarColor_; }
  void ProgressBarColor(std::uint32_t v) { ProgressBarColor_ = v; Report("ProgressBarColor"); }
  std::int16_t ProgressBarValue() const { return ProgressBarValue_; }
  void ProgressBarValue(std::int16_t v);
  bool ProgressBarVisible() const { return ProgressBarVisible_; }
  void ProgressBarVisible(bool v) { ProgressBarVisible_ = v; Report("ProgressBarVisible"); }
  QString toptext() const { return toptext_; }
  void toptext(const QString& v) { toptext_ = v; Report("TopText"); }
  QString TopTextFontName() const { return TopTextFontName_; }
  void TopTextFontName(const QString& v) { TopTextFontName_ = v; Report("TopTextFontName"); }
  std::int16_t toptextFontSize() const { return toptextFontSize_; }
  void toptextFontSize(std::int16_t v) { toptextFontSize_ = v; Report("TopTextFontSize"); }
  std::uint32_t toptextColor() const { return toptextColor_; }
  void toptextColor(std::uint32_t v) { toptextColor_ = v; Report("TopTextColor"); }
  std::int32_t toptextLeft() const { return toptextLeft_; }
  void toptextLeft(std::int32_t v) { toptextLeft_ = v; Report("TopTextLeft"); }
  std::int32_t toptextTop() const { return toptextTop_; }
  void toptextTop(std::int32_t v) { toptextTop_ = v; Report("TopTextTop"); }
  bool TopTextFontBold() const { return TopTextFontBold_; }
  void TopTextFontBold(bool v) { TopTextFontBold_ = v; Report("TopTextFontBold"); }
  bool Enabled() const { return Enabled_; }
  void Enabled(bool v) { Enabled_ = v; Report("Enabled"); }
  QString ToolTipTeksti() const { return ToolTipTeksti_; }
  void ToolTipTeksti(const QString& v);
  std::int16_t ToolTipShowTime() const { return ToolTipShowTime_; }
  void ToolTipShowTime(std::int16_t v);
  std::uint32_t FrameMouseEfectColor() const { return FrameMouseEfectColor_; }
  void FrameMouseEfectColor(std::uint32_t v) { FrameMouseEfectColor_ = v; Report("FrameMouseEfectColor"); }
  QString topPicturePaketti() const { return topPicturePaketti_; }
  void topPicturePaketti(const QString& v) { topPicturePaketti_ = v; Report("topPicturePaketti"); }
  bool TopPictureAutoRedraw() const { return TopPictureAutoRedraw_; }
  void TopPictureAutoRedraw(bool v) { TopPictureAutoRedraw_ = v; Report("TopPictureAutoRedraw"); }
  QString BallFileName() const { return BallFileName_; }
  void BallFileName(const QString& v) { BallFileName_ = v; Report("BallFileName"); }
  QString TopFileName() const { return TopFileName_; }
  void TopFileName(const QString& v) { TopFileName_ = v; Report("TopFileName"); }

  // --- the host's steps: a new control, a stored one, saving the design
  void UserControl_InitProperties();
  void UserControl_ReadProperties(const PropertyBag& bag);
  void UserControl_WriteProperties(PropertyBag& bag) const;
  void UserControl_Resize();
  void UserControl_Paint();

  // --- the pictures' handlers (the layers call them; tests may too)
  void Picture_Click(NappainLayer::Role role);
  void Picture_MouseDown(NappainLayer::Role role, std::int16_t button, std::int16_t shift, float x, float y);
  void Picture_MouseUp(NappainLayer::Role role, std::int16_t button, std::int16_t shift, float x, float y);
  void Picture_MouseMove(NappainLayer::Role role, std::int16_t button, std::int16_t shift, float x, float y);
  void Picture_KeyDown(std::int16_t& keyCode, std::int16_t& shift) { emit KeyDown(keyCode, shift); }
  void Picture_KeyPress(std::int16_t& keyAscii) { emit KeyPress(keyAscii); }
  void Picture_KeyUp(std::int16_t& keyCode, std::int16_t& shift) { emit KeyUp(keyCode, shift); }

  // The constituent pictures and state, for the screens' tests and drawing checks.
  NappainLayer* Kehyskuva = nullptr;
  NappainLayer* kuva = nullptr;
  NappainLayer* Pallo = nullptr;
  bool Is_Pressed() const { return isPressed; }
  bool Is_Inside() const { return isInside; }
  bool Has_Tip_Window() const { return tipWindow; }
  // Whether the last mouse-down was taken while the pointer was held inside
  // (a release outside the picture after the button gave up its hold is no release).
  bool Holds_Pointer() const { return isInside; }
  QRegion Control_Region() const { return controlRegion; }
  QRegion Face_Region() const { return faceRegion; }
  QRegion Ball_Region() const { return ballRegion; }
  // Face and ball geometry in twips (ball in face coordinates).
  QRectF Face_Twips() const { return faceTw; }
  QRectF Ball_Twips() const { return ballTw; }

 signals:
  void Click();
  void MouseMove(short& Button, short& Shift, float& X, float& Y);
  void MouseEnter();
  void MouseLeave();
  void MousePressed(short& Button, short& Shift, float& X, float& Y);
  void MouseReleased(short& Button, short& Shift, float& X, float& Y);
  void KeyPress(short& KeyAscii);
  void KeyUp(short& KeyCode, short& Shift);
  void KeyDown(short& KeyCode, short& Shift);
  // A property changed; the screen stores it under this name.
  void PropertyChanged(const QString& persistedName);

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;

 private:
  void Report(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }
  // Lays the pictures out for the present size when it changed since the last layout
  // (a hidden control gets its resize events only when it is shown).
  void Ensure_Layout();
  void Apply_Face_Geometry();
  void Apply_Ball_Geometry();
  void Set_Rounded_Region(NappainLayer* layer, int ellipse, const QRectF& twips);
  void Set_Control_Region(int ellipse);
  void Apply_Ball_Region(int rounding);
  QSize Face_Pixels() const;
  QSize Ball_Pixels() const;
  // Loads a package picture into the tool window's work picture at 1.08 times
  // the given size and gives back what it shows.
  QImage Load_Work_Picture(const QRectF& twips, const QString& package, std::int16_t index, const QString& name,
                           std::int32_t kind, std::int16_t& stretch);
  // The key a loaded picture is remembered by: package; name; index.
  static QString Picture_Key(const QString& package, std::int16_t index, const QString& name);
  // What a top-picture load remembers: the memory picture's size and the load's arguments.
  void Record_Top_Load(const QImage& work, const QString& package, std::int16_t index, const QString& name,
                       std::int32_t kind, const QString& key);
  // A top picture loaded and remembered; none when the face shows that picture at its size already.
  std::optional<QImage> Load_Top_Picture(const QString& package, std::int16_t index, const QString& name,
                                         std::int32_t kind, std::int16_t& stretch);
  void Show_Face_Normal();
  void Show_Ball_Normal();
  void Kehyskuva_Paint();
  void kuva_Paint();
  void Pallo_Paint();
  void Fill_Picture(NappainLayer* layer, std::uint32_t colour);
  void Draw_Pressed_Look();
  void Draw_Released_Look();
  void Flip_Frame_Gradient();
  void Draw_Frame_Gradient(std::uint32_t colour);
  void Handle_Mouse_Down(std::int16_t button, std::int16_t shift, float x, float y);
  void Handle_Mouse_Up(std::int16_t button, std::int16_t shift, float x, float y);
  void Handle_Mouse_Move(NappainLayer* layer, std::int16_t button, std::int16_t shift, float x, float y);
  void Track_Pointer(float x, float y, NappainLayer* layer);
  void Install_Button_Tooltips();
  void Set_Tool_Text(QWidget* tool, const QString& text);
  QFont Face_Font() const;
  QFont Ball_Font() const;
  QFont Logical_Font(const QString& name, double size) const;

  double frameWidth_ = 100;
  std::int16_t CharacterizingAngle_ = 45;
  std::uint32_t TopColor_ = 0xFF0000;
  std::int32_t frameStyle_ = 0;
  std::uint32_t frameColor_ = 255;
  std::int16_t FrameRounding_ = 20;
  bool TopPicture_ = false;
  bool ballVisible_ = false;
  std::int16_t BallRounding_ = 100;
  std::int32_t BallWidth_ = 815;
  std::int32_t BallLeft_ = 30;
  std::int32_t BallTop_ = 30;
  bool BallPicture_ = false;
  std::uint32_t BallColor_ = 255;
  QString BallText_;
  std::uint32_t BallTextColor_ = 0;
  QString BallTextFontName_ = QStringLiteral("Arial");
  float BallTextFontSize_ = 15;
  float ProgressBarLeft_ = 0.11f;
  float ProgressBarTop_ = 0.75f;
  float ProgressBarWidth_ = 0.15f;
  float ProgressBarHeight_ = 0.85f;
  std::int32_t ProgressBarDirection_ = 1;
  std::uint32_t ProgressBarColor_ = 0xC000;
  std::int16_t ProgressBarValue_ = 0;
  bool ProgressBarVisible_ = false;
  QString toptext_;
  QString TopTextFontName_ = QStringLiteral("Arial");
  std::int16_t toptextFontSize_ = 15;
  std::uint32_t toptextColor_ = 0;
  std::int32_t toptextLeft_ = 500;
  std::int32_t toptextTop_ = 500;
  bool TopTextFontBold_ = false;
  bool Enabled_ = true;
  QString ToolTipTeksti_;
  std::int16_t ToolTipShowTime_ = 30000;
  std::uint32_t FrameMouseEfectColor_ = 0xFFFF;
  QString topPicturePaketti_;
  bool TopPictureAutoRedraw_ = false;
  QString BallFileName_;
  QString TopFileName_;

  // memory pictures (none until the first load)
  std::optional<QImage> faceDC, topDC, ballDC, ballBackDC;
  int faceBitmapWidth = 0, faceBitmapHeight = 0, ballBitmapWidth = 0, ballBitmapHeight = 0;
  int topLoadedWidth = 0, topLoadedHeight = 0, ballLoadedWidth = 0, ballLoadedHeight = 0;
  QString topPackage, topName, ballPackage, ballName;
  std::int16_t topIndex = 0, ballIndex = 0;
  std::int32_t topKind = 0, ballKind = 0;
  QRegion controlRegion, faceRegion, ballRegion;
  bool wasInside = false, isInside = false, isPressed = false;
  bool tipWindow = false;
  std::set<QWidget*> tools;
  QRectF faceTw, ballTw;
  bool shownOnce = false;
  QSize laidOut;
};

using Näppäin = Nappain;
