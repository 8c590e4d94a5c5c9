#pragma once
// The help view window: the item's picture at the top left, the solution text
// beside it with its own scroll bar, a skinned background and a close button.
// The filling routines (help_view.h, gap_help_view.h) create it, fill it, show
// it modally and wait; the close button unloads it.
#include "platform/picture_box.h"
#include "platform/text_control.h"

#include <QDialog>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <cstdint>

class frmApu : public QDialog {
  Q_OBJECT

 public:
  // The window, created (and laid out) on first use after each unload.
  static frmApu& Instance();
  // The window when it exists, without creating it.
  static frmApu* Loaded();
  // Closes and deletes the window; the next use creates it afresh.
  static void Unload();

  platform::TextControl* TXapunaytto;  // "TXapunäyttö"
  QScrollBar* VScroll1;
  platform::PictureBox* PicKuva;
  platform::ImageControl* IM_tausta;
  platform::PictureBox* IM_poistu;
  QTimer NappiKello;

  // The bottom band of the window, twips.
  std::int16_t Bottom_Band = 800;

  // The frame with the close button in the given state (0 normal, 1 pressed).
  void Draw_Frame(std::int32_t closeState);

  // The event handlers, reachable for the screen's own tests.
  void IM_poistu_MouseDown(int button, int shift, double x, double y);
  void IM_poistu_MouseUp(int button, int shift, double x, double y);
  void Field_Clicked(int kind, const QString& data);
  void Text_Error(int number, const QString& description, bool& handled);

  // -1 once the missing picture filter has been reported; kept for the whole run.
  static inline bool Filter_Message_Shown = false;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  frmApu();
  void Form_Load();
  void Place_Close_Box();
  void NappiKello_Timer();
  void VScroll1_Change(int value);

  static QPointer<frmApu>& Slot();
};
