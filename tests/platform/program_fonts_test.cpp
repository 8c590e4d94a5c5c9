#include "platform/program_fonts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// The families of each font a configuration holds, one entry per font.
QStringList Held_Families(FcConfig* config) {
  QStringList held;
  const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
      held << QString::fromUtf8(reinterpret_cast<const char*>(family));
  }
  return held;
}

// The file fontconfig picks for the family in the configuration.
QString Matched_File(FcConfig* config, const QString& family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  QString file;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = QString::fromUtf8(reinterpret_cast<const char*>(path));
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// A fontconfig configuration of the machine's rules with the font files given
// in a folder of its own.
QByteArray Configuration_With(const test_support::TempFolder& folder, const QStringList& fonts) {
  QDir().mkpath(folder.File(QStringLiteral("fonts")));
  for (const QString& font : fonts)
    EXPECT_TRUE(QFile::copy(font, folder.File(QStringLiteral("fonts/") + QFileInfo(font).fileName()))) << font.toStdString();
  folder.Write(QStringLiteral("fonts.conf"),
               "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">/etc/fonts/conf.d</include><dir>" +
                   folder.File(QStringLiteral("fonts")).toUtf8() + "</dir><cachedir>" +
                   folder.File(QStringLiteral("cache")).toUtf8() + "</cachedir></fontconfig>");
  return folder.File(QStringLiteral("fonts.conf")).toUtf8();
}

}  // namespace

// The program's configuration holds the mapped families' fonts and none
// other, and fontconfig picks the same file in it for each of them as in the
// machine's whole configuration.
TEST(ProgramFontConfiguration, HoldsOnlyTheMappedFamiliesEachMatchedAsInTheWholeSet) {
  FcConfig* whole = FcInitLoadConfigAndFonts();
  FcConfig* ours = platform::Program_Font_Configuration();
  ASSERT_TRUE(whole);
  ASSERT_TRUE(ours);
  const QStringList mapped = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
                              QStringLiteral("Tahoma"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                              QStringLiteral("Courier New"), QStringLiteral("Helvetica"), QStringLiteral("Courier"),
                              QStringLiteral("Comic Sans MS"), QStringLiteral("MS Sans Serif"),
                              QStringLiteral("Microsoft Sans Serif"), QStringLiteral("MS Shell Dlg")};
  const QStringList held = Held_Families(ours);
  EXPECT_FALSE(held.isEmpty());
  for (const QString& family : held) EXPECT_TRUE(mapped.contains(family, Qt::CaseInsensitive)) << family.toStdString();
  const QStringList all = Held_Families(whole);
  for (const QString& family : mapped) {
    if (!all.contains(family, Qt::CaseInsensitive)) continue;  // not on this machine: Qt substitutes
    EXPECT_EQ(held.count(family), all.count(family)) << family.toStdString();
    for (int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD})
      EXPECT_EQ(Matched_File(ours, family, weight), Matched_File(whole, family, weight))
          << family.toStdString() << " " << weight;
  }
  FcConfigDestroy(ours);
  FcConfigDestroy(whole);
}

// A font of another family stays out; with no mapped family at all the
// machine's fonts are kept whole, so that text is still drawn.
TEST(ProgramFontConfiguration, KeepsEveryFontWhenNoMappedFamilyIsPresent) {
  const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const QString marlett = QStringLiteral("/usr/share/wine/fonts/marlett.ttf");  // fonts-wine
  const struct {
    QStringList fonts;
    QStringList held;
  } cases[] = {
      {{dejavu, marlett}, {QStringLiteral("DejaVu Sans")}},
      {{marlett}, {QStringLiteral("Marlett")}},
  };
  for (const auto& c : cases) {
    test_support::TempFolder folder;
    FcConfig* ours = platform::Program_Font_Configuration(Configuration_With(folder, c.fonts));
    ASSERT_TRUE(ours);
    EXPECT_EQ(Held_Families(ours), c.held);
    FcConfigDestroy(ours);
  }
}
