// The libraries point one way: a source file includes headers of its own
// library and of the layers below it, never of a layer above, and no screen
// family (nor the menu or the login) includes another.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The library a path under src/ belongs to: its first folder, or for the
// screen families "exercises/<family>".
QString Library_Of(const QString& relativePath) {
  const QStringList parts = relativePath.split(u'/');
  if (parts.size() > 2 && parts[0] == u"exercises") return parts[0] + u'/' + parts[1];
  return parts.size() > 1 ? parts[0] : QString();
}

// Lowest first; the libraries of one rank stand side by side.
int Rank_Of(const QString& library) {
  static const QStringList chain = {QStringLiteral("platform"), QStringLiteral("core"),     QStringLiteral("content"),
                                    QStringLiteral("frame"),    QStringLiteral("exercise"), QStringLiteral("dictionary")};
  const qsizetype at = chain.indexOf(library);
  if (at >= 0) return static_cast<int>(at);
  if (library == u"menu" || library == u"login" || library.startsWith(u"exercises/")) return 6;
  if (library == u"app") return 7;
  return -1;
}

// Every include of the tree that points up or sideways, and every file in a
// folder that is no library of the order, as "file: include" lines.
QStringList Wrong_Includes(const QString& srcRoot) {
  QStringList out;
  const QDir root(srcRoot);
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
  QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = root.relativeFilePath(path);
    const QString library = Library_Of(relative);
    const int rank = Rank_Of(library);
    if (rank < 0) {
      out << relative + QStringLiteral(": in no library of the order");
      continue;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      out << relative + QStringLiteral(": unreadable");
      continue;
    }
    while (!file.atEnd()) {
      const QString line = QString::fromUtf8(file.readLine());
      const QRegularExpressionMatch m = include.match(line);
      if (!m.hasMatch()) continue;
      const QString target = Library_Of(m.captured(1));
      if (target.isEmpty() || target == library) continue;  // its own folder
      const int targetRank = Rank_Of(target);
      if (targetRank < 0 && !QFile::exists(root.filePath(m.captured(1)))) continue;  // not a header of src/
      if (targetRank < 0 || targetRank >= rank)
        out << relative + QStringLiteral(": ") + m.captured(1);
    }
  }
  out.sort();
  return out;
}

TEST(Layers, TheCheckFindsIncludesUpAndSideways) {
  test_support::TempFolder dir;
  dir.Write(QStringLiteral("core/ok.cpp"), "#include \"platform/vb.h\"\n#include <QString>\n#include \"ok.h\"\n");
  dir.Write(QStringLiteral("core/up.cpp"), "#include \"menu/menu_data.h\"\n");
  dir.Write(QStringLiteral("content/up.h"), "  #  include \"exercise/scoring.h\"\n");
  dir.Write(QStringLiteral("exercises/gapfill/aside.cpp"), "#include \"exercises/dialogue/lines.h\"\n");
  dir.Write(QStringLiteral("exercises/gapfill/own.cpp"), "#include \"exercises/gapfill/gap_rules.h\"\n");
  dir.Write(QStringLiteral("menu/aside.cpp"), "#include \"login/login_window.h\"\n#include \"exercise/scoring.h\"\n");
  dir.Write(QStringLiteral("app/top.cpp"), "#include \"menu/menu_data.h\"\n#include \"exercises/gapfill/a.h\"\n");
  dir.Write(QStringLiteral("extra/stray.cpp"), "");
  EXPECT_EQ(Wrong_Includes(dir.Path()),
            (QStringList{QStringLiteral("content/up.h: exercise/scoring.h"), QStringLiteral("core/up.cpp: menu/menu_data.h"),
                         QStringLiteral("exercises/gapfill/aside.cpp: exercises/dialogue/lines.h"),
                         QStringLiteral("extra/stray.cpp: in no library of the order"),
                         QStringLiteral("menu/aside.cpp: login/login_window.h")}));
}

TEST(Layers, NoLibraryIncludesAHeaderOfALibraryAboveIt) {
  const QStringList wrong = Wrong_Includes(QStringLiteral(LUMORA_SOURCE_DIR));
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
}

}  // namespace
