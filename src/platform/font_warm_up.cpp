#include "platform/font_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QThreadPool>

namespace platform {

void Warm_Up_Font_Database() {
  static bool started = false;
  if (started) return;
  started = true;
  // The global pool waits for its tasks when the program ends.
  QThreadPool::globalInstance()->start([] {
    QFontDatabase::families();
    // One font resolved loads the font library and the substitution rules.
    QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 10)).height();
  });
}

}  // namespace platform
