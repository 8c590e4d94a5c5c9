#include "platform/program_fonts.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

// Each family the windows name is drawn in a present font of the same metrics
// (the packages of scripts/install-deps), never in a machine's default.
TEST(ProgramFonts, EachNamedFamilyIsDrawnInItsMetricCompatibleFont) {
  platform::Install_Program_Fonts();
  platform::Install_Program_Fonts();  // a second call changes nothing
  const struct {
    const char* asked;
    const char* drawn;
  } cases[] = {
      {"Tahoma", "Tahoma"},
      {"MS Sans Serif", "Tahoma"},
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Comic Sans MS", "DejaVu Sans"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::Drawn_Family(QString::fromLatin1(c.asked)), QString::fromLatin1(c.drawn)) << c.asked;

  // Tahoma's own widths: bold is wider than regular, both narrower than DejaVu Sans.
  const QString text = QStringLiteral("Anna salasana uudestaan");
  QFont tahoma(QStringLiteral("Tahoma")), bold(QStringLiteral("Tahoma")), dejavu(QStringLiteral("DejaVu Sans"));
  for (QFont* f : {&tahoma, &bold, &dejavu}) f->setPointSizeF(12);
  bold.setBold(true);
  const double regular = QFontMetricsF(tahoma).horizontalAdvance(text);
  EXPECT_GT(QFontMetricsF(bold).horizontalAdvance(text), regular);
  EXPECT_LT(regular, QFontMetricsF(dejavu).horizontalAdvance(text));
}
