// mkcourse: writes the sample course folder.
//   mkcourse [--sample DIR] [--out DIR]
#include "course_builder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
  // Pictures are drawn with QPainter; the offscreen platform needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString sample = mkcourse::Default_Sample_Dir();
  QString out = QStringLiteral("build/course");
  const QStringList args = app.arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == u"--sample" && i + 1 < args.size()) sample = args[++i];
    else if (args[i] == u"--out" && i + 1 < args.size()) out = args[++i];
    else {
      std::fprintf(stderr, "usage: mkcourse [--sample DIR] [--out DIR]\n");
      return 2;
    }
  }
  try {
    mkcourse::Build_Course(sample, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkcourse: %s\n", e.what());
    return 1;
  }
  std::printf("mkcourse: course written to %s\n", qPrintable(out));
  return 0;
}
