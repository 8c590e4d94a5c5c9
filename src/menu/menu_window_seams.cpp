#include "menu/menu_window_seams.h"

#include "frame/info_line.h"
#include "core/menu_data.h"
#include "platform/colour.h"
#include "platform/picture_box.h"

#include <QPainter>
#include <QWidget>

namespace {

Menu_Window_Seams& Seams() {
  static Menu_Window_Seams seams;
  return seams;
}

// The plain look of a frame button until the skinned frame paints them.
void Paint_Plain_Button(platform::PictureBox* button, int state, const QString& glyph) {
  if (!button) return;
  button->setVisible(state != 2);
  if (state == 2) return;
  QImage& image = button->hdc();
  image.fill(state == 1 ? QColor(70, 110, 170) : QColor(100, 150, 210));
  QPainter p(&image);
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(image.rect().adjusted(1, 1, -2, -2));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setBold(true);
  f.setPixelSize(std::max(8, image.height() / 3));
  p.setFont(f);
  p.drawText(image.rect(), Qt::AlignCenter, glyph);
  p.end();
  button->Refresh();
}

}  // namespace

Menu_Window_Seams& Current_Menu_Window_Seams() { return Seams(); }

Menu_Window_Seams Set_Menu_Window_Seams(Menu_Window_Seams seams) {
  Menu_Window_Seams old = std::move(Seams());
  Seams() = std::move(seams);
  return old;
}

QString Seam_Grade_For_Value(std::int32_t value) {
  auto& f = Seams().grade_for_value;
  return f ? f(value) : Grade_For_Value(value);
}

std::int16_t Seam_Section_Running_Number(std::int16_t section) {
  auto& f = Seams().section_running_number;
  return f ? f(section) : Section_Running_Number(section);
}

void Seam_Draw_Dialog_Frame(int close, int back, int play, int fourth, QWidget& window, int print) {
  if (auto& f = Seams().draw_dialog_frame) {
    f(close, back, play, fourth, window, print);
    return;
  }
  // The strip at the foot holds the buttons from the right: close, print.
  const int strip = Seam_Dialog_Strip_Height();
  const int size = std::max(1, strip - 10);
  const int top = window.height() - strip + 5;
  auto* closeButton = window.findChild<platform::PictureBox*>(QStringLiteral("IM_poistu"));
  auto* printButton = window.findChild<platform::PictureBox*>(QStringLiteral("Im_Tulosta"));
  if (closeButton) closeButton->setGeometry(window.width() - 10 - 2 * size, top, 2 * size, size);
  if (printButton) printButton->setGeometry(window.width() - 20 - 4 * size, top, 2 * size, size);
  Paint_Plain_Button(closeButton, close, QStringLiteral("Sulje"));
  Paint_Plain_Button(printButton, print, QStringLiteral("Tulosta"));
  window.update();
}

std::int32_t Seam_Dialog_Strip_Height() {
  auto& f = Seams().dialog_strip_height;
  return f ? f() : 53;
}

void Seam_Set_Info_Text(const QString& text, QWidget* form) {
  if (auto& f = Seams().set_info_text) f(text, form);
  // Only a window that carries the bars has an info line.
  else if (form && form->findChild<QWidget*>(QStringLiteral("picPalkki"))) Set_Info_Text(text, *form);
}

void Seam_Set_Close_Hints(const QString& hint, const QString& sentence) {
  if (auto& f = Seams().set_close_hints) f(hint, sentence);
}
