// The screen help's font fitting: the rule alone over widths the input gives
// (any curve, not only one that grows with the size), and the whole screen
// help shown over an exercise screen with the input as the exercise's help
// file (".sa2"), its longest word measured in the program's fonts.
#include "../fuzz_support.h"

#include "core/current_exercise.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "exercise/screen_help.h"

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace {

void Check_Fitting(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return;
  const double start = data[0] % 64 + (data[1] & 1 ? 0.5 : 0);
  const double room = data[1] * 40.0 - 200;
  int measured = 0;
  auto width = [&](double s) {
    ++measured;
    const std::size_t at = 2 + static_cast<std::size_t>(std::max(0.0, s)) % (size - 2);
    return s * 60.0 * (1 + data[at] % 16) / 4;
  };
  const double fitted = Fitted_Help_Font_Size(start, room, width);
  if (measured > 6) std::abort();
  if (start <= Smallest_Help_Font_Size) {
    if (fitted != start) std::abort();
    return;
  }
  // A size of the steps from the start, not above it, not below the first at or under the smallest.
  const double steps = start - fitted;
  if (steps < 0 || steps != std::floor(steps) || steps > std::ceil(start - Smallest_Help_Font_Size)) std::abort();
}

}  // namespace

LUMORA_FUZZ_TARGET(screen_help_fit, {{QStringLiteral("tehtavat/*.sa2")}}) {
  fuzz::Start();
  Check_Fitting(data, size);
  Exercise_Folder = fuzz::Fresh_Folder();
  Data_Folder = Exercise_Folder;
  Picture_Folder = Exercise_Folder;
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("qal002.sa2"), data, size);
  if (Message_Texts.UBound() < 500) Message_Texts.ReDim(0, 500);
  Message_Texts[131] = QStringLiteral("Kuuntele#sana ja kirjoita se.");
  static QWidget* screen = [] {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("frmSanelu"));
    w->show();
    return w;
  }();
  QApplication::setActiveWindow(screen);
  Current_Exercise_Number = 2;
  Current_Exercise_Type = 3;
  Current_Exercise_Subtype = 1;
  fuzz::Modal_Closer closer;
  fuzz::Guarded([] { Show_Screen_Help(); });
  return 0;
}
