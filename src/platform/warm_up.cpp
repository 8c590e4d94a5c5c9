#include "platform/warm_up.h"

#include "platform/ahead_pool.h"
#include "platform/program_fonts.h"
#include "platform/thread_handover.h"

#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QThreadPool>

namespace platform {

void Warm_Up_Fonts_And_Decoder() {
  static bool started = false;
  if (started) return;
  started = true;
  // On the threads started ahead (no thread start here); the program waits
  // for them when it ends.
  Start_Handed_Over(Ahead_Pool(), [] {
    // The database fills and the program's own font files join it before the
    // GUI thread measures its first text (it waits for them there). All of it
    // inside the registration's once: a GUI thread that comes first does it
    // itself, one that comes later takes over what the worker made.
    Register_Program_Font_Files();
    // One font resolved loads the font library and the substitution rules.
    QFontMetrics(QFont(QStringLiteral("DejaVu Sans"), 10)).height();
  });
  Start_Handed_Over(Ahead_Pool(), [] {
    // A reader asked for its format loads the plug-in and its library.
    QBuffer empty;
    QImageReader reader(&empty, "JPEG");
    reader.setAutoDetectImageFormat(false);  // as Decode_Jpeg reads a JPEG
    reader.canRead();
  });
}

}  // namespace platform
