#pragma once
// The message window frmPalaute: the final feedback (area TXpalaute) and the
// screen help (area TXohje) on the dialog background, with the close button of
// the skinned frame. Each use makes the window anew, sets its caption, size and
// area and shows it modally; closing it (button or Esc) unloads it.
#include <QDialog>
#include <QPointer>

#include <cstdint>

class QLabel;

namespace platform {
class ImageControl;
class PictureBox;
class TextControl;
}  // namespace platform

class frmPalaute : public QDialog {
 public:
  explicit frmPalaute(QWidget* parent = nullptr);
  ~frmPalaute() override;

  platform::TextControl* TXohje;
  platform::TextControl* TXpalaute;
  platform::ImageControl* IM_TAUSTA;
  platform::PictureBox* IM_poistu;
  QLabel* Label1;  // measures words for the font fitting of the screen help

  // Window size in twips; the background follows the width and ends above the button strip.
  void Set_Size_Twips(double width, double height);
  void Place_Close_Box();
  // A field of the feedback area activated: kind 2 stops all playback and plays
  // the clip its data names.
  void Field_Activated(int kind, QString data);
  // Draws the frame with the close button up (0) or pressed (1).
  void Draw_Frame(int closeState);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Area_Key_Down(int& keyCode);
  void Area_Mouse_Down(long x, long y);
};

// The window while it exists (for the routines that fill it and for tests).
frmPalaute* Loaded_Message_Window();
// Makes the window anew (the one before is unloaded).
frmPalaute& New_Message_Window();
// The font size the next text of an emptied area takes.
void Set_Empty_Area_Font_Size(platform::TextControl& area, double points);
// The picture package of the message windows' backgrounds.
QString Dialog_Picture_Package();
// Shows the window modally and unloads it afterwards.
void Show_Message_Window_Modal();

// Holds Aid_Window_Open while an aid window stands over the screen: the
// hourglass and the bar's empty preset on the way in; on the way out, also
// after an error, the screen's controls and its bar preset back and the flag cleared.
class Aid_Window_Session {
 public:
  Aid_Window_Session();
  ~Aid_Window_Session();
  Aid_Window_Session(const Aid_Window_Session&) = delete;
  Aid_Window_Session& operator=(const Aid_Window_Session&) = delete;
  // Locks the screen behind (its controls off, its deferred close held).
  void Lock_Screen();
  // Locks the screen behind and shows the message window modally.
  void Show_Window();

 private:
  bool locked_ = false;
  // The screen under the window: its bar comes back even when no window is
  // active once the aid window has gone.
  QPointer<QWidget> screen_;
};
