#pragma once
// The base of every screen that carries the bars: a frameless full-screen window with the
// caption bar picCaptionBar at the top and the button bar picPalkki at the
// foot. It forwards the bars' pointer events to Bar_Mouse_Down, _Move and _Up
// and lays the bars out again whenever it is resized. A screen sets its bar
// with a preset of Bar_State and draws it with Bar_State.Redraw(*this).
// A press on a bar leaves the keys with the control that has them, so that
// the window a bar button opens gives them back to it when it closes.
#include "platform/picture_box.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>

class Bar_Screen : public QDialog {
  Q_OBJECT

 public:
  explicit Bar_Screen(QWidget* parent = nullptr);

  platform::PictureBox* picPalkki() const { return palkki_; }
  platform::PictureBox* picCaptionBar() const { return caption_; }

  // The classic button and modifier numbers of a pointer event.
  static std::int16_t Button_Number(Qt::MouseButtons buttons);
  static std::int16_t Shift_Number(Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Focus_Changed(QWidget* old, QWidget* now);

  platform::PictureBox* palkki_;
  platform::PictureBox* caption_;
  // The control that had the keys when a pointer press just took them to the screen.
  QPointer<QWidget> keysBeforePress_;
};
