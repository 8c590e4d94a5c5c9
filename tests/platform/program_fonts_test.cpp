#include "platform/program_fonts.h"
#include "platform/font_folder_record.h"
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

// One property (the first family, the file) of each of the installed fonts a
// configuration holds, in its order; Wine's faces, which the program adds to
// whatever is installed, left out.
QStringList Held(FcConfig* config, const char* property) {
  QStringList held;
  const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    FcChar8* value = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
        QByteArray(reinterpret_cast<const char*>(file)).startsWith("/usr/share/wine/fonts/"))
      continue;
    if (FcPatternGetString(set->fonts[i], property, 0, &value) == FcResultMatch)
      held << QString::fromUtf8(reinterpret_cast<const char*>(value));
  }
  return held;
}

QStringList Held_Families(FcConfig* config) { return Held(config, FC_FAMILY); }
QStringList Held_Files(FcConfig* config) { return Held(config, FC_FILE); }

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
// in a folder of its own, and a rule file of its own in a folder of rules
// after the machine's, as a package installs one ("FOLDER" in it is the
// fixture's folder).
QByteArray Configuration_With(const test_support::TempFolder& folder, const QStringList& fonts,
                              const QByteArray& rules = {}) {
  QDir().mkpath(folder.File(QStringLiteral("fonts")));
  QDir().mkpath(folder.File(QStringLiteral("conf.d")));
  for (const QString& font : fonts)
    EXPECT_TRUE(QFile::copy(font, folder.File(QStringLiteral("fonts/") + QFileInfo(font).fileName()))) << font.toStdString();
  const QByteArray root = folder.File({}).toUtf8();
  // Rules that begin with a declaration are the whole file.
  if (rules.startsWith("<?xml"))
    folder.Write(QStringLiteral("conf.d/71-package.conf"), QByteArray(rules).replace("FOLDER", root));
  else if (!rules.isEmpty())
    folder.Write(QStringLiteral("conf.d/71-package.conf"),
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>" +
                     QByteArray(rules).replace("FOLDER", root) + "</fontconfig>");
  folder.Write(QStringLiteral("fonts.conf"),
               "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">/etc/fonts/conf.d</include><dir>" +
                   folder.File(QStringLiteral("fonts")).toUtf8() + "</dir><include>" +
                   folder.File(QStringLiteral("conf.d")).toUtf8() + "</include><cachedir>" +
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

// A rule of the machine's that accepts another family (as fonts-terminus's
// does for Terminus), by its name or its file, directly or from a file it
// includes, lets nothing more into the program's set; a rule that rejects a
// font of a mapped family still keeps that font out, however its file is
// written.
TEST(ProgramFontConfiguration, TheMachinesRulesAcceptNothingMoreButStillReject) {
  const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const QString bold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  const QString marlett = QStringLiteral("/usr/share/wine/fonts/marlett.ttf");
  const QByteArray byFamily =
      "<selectfont><acceptfont><pattern><patelt name=\"family\"><string>Marlett</string></patelt></pattern>"
      "</acceptfont></selectfont>";
  const struct {
    const char* name;
    QByteArray rules;
    QByteArray included;  // FOLDER/included.conf, which the rules may include
    int held;             // fonts, each of DejaVu Sans
  } cases[] = {
      {"by family", byFamily, {}, 2},
      {"by file", "<selectfont><acceptfont><glob>*/marlett.ttf</glob></acceptfont></selectfont>", {}, 2},
      {"included", "<include>FOLDER/included.conf</include>", byFamily, 2},
      {"bold rejected", "<selectfont><rejectfont><glob>*/DejaVuSans-Bold.ttf</glob></rejectfont></selectfont>", {}, 1},
      // In a file copied for its accept rule: text and attributes that must be
      // written out escaped, and a comment; a folder named from the file's own
      // folder (FOLDER/conf.d/extra holds the oblique face).
      {"escaped", byFamily + "<!-- a & b --><match target=\"pattern\"><test name=\"family\"><string>A &amp; &lt;B&gt;"
                  "</string></test><edit name=\"family\" mode=\"assign\"><string>C &quot;D&quot;</string></edit>"
                  "</match><selectfont><rejectfont><glob>*/DejaVuSans-Bold.ttf</glob></rejectfont></selectfont>", {}, 1},
      {"relative folder", byFamily + "<dir prefix=\"relative\">extra</dir>", {}, 3},
      {"relative folder, file read by fontconfig", "<dir prefix=\"relative\">extra</dir>", {}, 3},
      // A whole file: its root named in a comment before it and after it.
      // A rule applied as the fonts are scanned (no cache yet) names the bold
      // face another family.
      {"scan rule", "<match target=\"scan\"><test name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
                    "<edit name=\"family\" mode=\"assign\"><string>Scanned Sans</string></edit></match>", {}, 1},
      {"bold rejected, root named in comments",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- goes into <fontconfig> -->\n"
       "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n<selectfont><rejectfont>"
       "<glob>*/DejaVuSans-Bold.ttf</glob></rejectfont></selectfont>\n</fontconfig>\n<!-- </fontconfig> -->\n",
       {}, 1},
  };
  const QString oblique = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf");
  for (const auto& c : cases) {
    test_support::TempFolder folder;
    if (!c.included.isEmpty())
      folder.Write(QStringLiteral("included.conf"), "<?xml version=\"1.0\"?>\n<fontconfig>" + c.included + "</fontconfig>");
    QDir().mkpath(folder.File(QStringLiteral("conf.d/extra")));
    ASSERT_TRUE(QFile::copy(oblique, folder.File(QStringLiteral("conf.d/extra/DejaVuSans-Oblique.ttf"))));
    const QByteArray file = Configuration_With(folder, {dejavu, bold, marlett}, c.rules);
    // Ours first: the fonts are scanned (and their cache written) by it.
    FcConfig* ours = platform::Program_Font_Configuration(file);
    ASSERT_TRUE(ours) << c.name;
    EXPECT_EQ(Held_Families(ours), QStringList(c.held, QStringLiteral("DejaVu Sans"))) << c.name;
    FcConfig* whole = FcConfigCreate();
    ASSERT_TRUE(FcConfigParseAndLoad(whole, reinterpret_cast<const FcChar8*>(file.constData()), FcTrue) &&
                FcConfigBuildFonts(whole))
        << c.name;
    EXPECT_EQ(Held_Families(whole).count(QStringLiteral("DejaVu Sans")), c.held) << c.name;
    FcConfigDestroy(ours);
    FcConfigDestroy(whole);
  }
}

// A guess at the machine's font folders (what the last start found) gives the
// configuration the machine's files give: a right one, and one of a folder
// since left out of the machine's files, and one that is not a document.
TEST(ProgramFontConfiguration, AGuessAtTheFontFoldersGivesWhatTheMachinesFilesGive) {
  const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const QString bold = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  test_support::TempFolder folder;
  const QByteArray file = Configuration_With(folder, {dejavu, bold});
  platform::Font_Start_Guess kept;
  FcConfig* unguessed = platform::Program_Font_Configuration(file, {}, &kept);
  ASSERT_TRUE(unguessed);
  const QStringList expected = Held_Families(unguessed);
  EXPECT_EQ(expected, QStringList(2, QStringLiteral("DejaVu Sans")));
  const std::string& found = kept.rules;
  ASSERT_NE(found.find(folder.File(QStringLiteral("fonts")).toStdString()), std::string::npos) << found;
  // A folder the files no longer name, with the bold face only.
  test_support::TempFolder other;
  QDir().mkpath(other.File(QStringLiteral("fonts")));
  ASSERT_TRUE(QFile::copy(bold, other.File(QStringLiteral("fonts/DejaVuSans-Bold.ttf"))));
  std::string stale = found;
  stale.replace(stale.find(folder.File(QStringLiteral("fonts")).toStdString()),
                folder.File(QStringLiteral("fonts")).size(), other.File(QStringLiteral("fonts")).toStdString());
  for (const std::string& guess : {found, stale, std::string("not a document")}) {
    platform::Font_Start_Guess again;
    FcConfig* guessed = platform::Program_Font_Configuration(file, {guess, {}}, &again);
    ASSERT_TRUE(guessed) << guess;
    EXPECT_EQ(Held_Families(guessed), expected) << guess;
    EXPECT_EQ(Matched_File(guessed, QStringLiteral("DejaVu Sans"), FC_WEIGHT_REGULAR),
              Matched_File(unguessed, QStringLiteral("DejaVu Sans"), FC_WEIGHT_REGULAR))
        << guess;
    EXPECT_EQ(again.rules, found) << "what the files say, whatever the guess";
    EXPECT_EQ(again.folders, kept.folders) << guess;
    FcConfigDestroy(guessed);
  }
  FcConfigDestroy(unguessed);
}

// With what the last start's read looked at, the next one reads only the
// folders that held the program's fonts and finds the same fonts in the same
// order; once a folder has changed (a font of a mapped family put where none
// was), every folder is read again and the font is there. A record of other
// rules, or one a start did not write, reads every folder.
TEST(ProgramFontConfiguration, ReadsOnlyTheFoldersThatHeldTheFontsWhileEveryFolderStandsAsItWas) {
  const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
  test_support::TempFolder folder;
  const QByteArray file = Configuration_With(folder, {});
  const struct {
    const char* folder;
    const char* font;
  } placed[] = {{"fonts/sans", "DejaVuSans-Bold.ttf"},
                {"fonts/other", "/usr/share/wine/fonts/marlett.ttf"},
                {"fonts/sans/more", "DejaVuSans.ttf"},
                {"fonts/serif", "DejaVuSerif.ttf"}};
  for (const auto& p : placed) {
    const QString font = QString::fromLatin1(p.font);
    const QString from = font.startsWith('/') ? font : dejavu + font;
    QDir().mkpath(folder.File(QString::fromLatin1(p.folder)));
    ASSERT_TRUE(QFile::copy(from, folder.File(QString::fromLatin1(p.folder) + '/' + QFileInfo(from).fileName())));
  }
  platform::Font_Start_Guess first;
  FcConfig* whole = platform::Program_Font_Configuration(file, {}, &first);
  ASSERT_TRUE(whole);
  const QStringList files = Held_Files(whole);
  EXPECT_EQ(files.size(), 3);

  const std::string narrowed = platform::Narrowed_Font_Rules(first.rules, first.folders);
  const std::string fonts = folder.File(QStringLiteral("fonts")).toStdString();
  for (const char* held : {"/sans</dir>", "/sans/more</dir>", "/serif</dir>"})
    EXPECT_NE(narrowed.find(fonts + held), std::string::npos) << held << "\n" << narrowed;
  for (const char* left : {"/other</dir>", "<dir>" /* the machine's folders */ "/usr"})
    EXPECT_EQ(narrowed.find(left), std::string::npos) << left << "\n" << narrowed;
  EXPECT_EQ(narrowed.find(fonts + "</dir>"), std::string::npos) << narrowed;

  platform::Font_Start_Guess second;
  FcConfig* narrow = platform::Program_Font_Configuration(file, first, &second);
  ASSERT_TRUE(narrow);
  EXPECT_EQ(Held_Files(narrow), files);
  EXPECT_EQ(second.folders, first.folders);
  FcConfigDestroy(narrow);

  for (const platform::Font_Start_Guess& other :
       {platform::Font_Start_Guess{first.rules + " ", first.folders},
        platform::Font_Start_Guess{first.rules, first.folders.substr(0, first.folders.size() / 2)},
        platform::Font_Start_Guess{first.rules, "held " + fonts + "/other\n"}}) {
    EXPECT_EQ(platform::Narrowed_Font_Rules(other.rules, other.folders), std::string());
  }
  platform::Font_Start_Guess stale;
  FcConfig* again = platform::Program_Font_Configuration(file, {first.rules, first.folders + "held /usr\n"}, &stale);
  ASSERT_TRUE(again);
  EXPECT_EQ(Held_Files(again), files);
  EXPECT_EQ(stale.folders, first.folders);
  FcConfigDestroy(again);

  ASSERT_TRUE(QFile::copy(dejavu + "DejaVuSans-Oblique.ttf", folder.File(QStringLiteral("fonts/other/DejaVuSans-Oblique.ttf"))));
  EXPECT_EQ(platform::Narrowed_Font_Rules(first.rules, first.folders), std::string());
  platform::Font_Start_Guess third;
  FcConfig* changed = platform::Program_Font_Configuration(file, first, &third);
  ASSERT_TRUE(changed);
  EXPECT_EQ(Held_Files(changed).size(), 4);
  EXPECT_NE(Held_Files(changed).join('\n').indexOf(QStringLiteral("/other/DejaVuSans-Oblique.ttf")), -1);
  EXPECT_NE(third.folders, first.folders);
  EXPECT_NE(platform::Narrowed_Font_Rules(third.rules, third.folders).find(fonts + "/other</dir>"), std::string::npos);
  FcConfigDestroy(changed);
  FcConfigDestroy(whole);
}

// Wine's Tahoma faces are in the program's configuration, each once: read with
// the configuration, not given to Qt's database again.
TEST(ProgramFontConfiguration, HoldsWinesTahomaFacesOnceEach) {
  const QStringList faces = {QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"),
                             QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")};
  for (const QString& face : faces)
    if (!QFileInfo::exists(face)) GTEST_SKIP() << "no Wine fonts on this machine";
  auto held = [](FcConfig* config, const QString& face) {
    int count = 0;
    for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
      const FcFontSet* set = FcConfigGetFonts(config, name);
      for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            QFile::decodeName(reinterpret_cast<const char*>(file)) == face)
          ++count;
      }
    }
    return count;
  };
  FcConfig* ours = platform::Program_Font_Configuration({});
  ASSERT_NE(ours, nullptr);
  for (const QString& face : faces) EXPECT_EQ(held(ours, face), 1) << face.toStdString();
  FcConfigDestroy(ours);

  platform::Install_Program_Fonts();
  for (const QString& face : faces) EXPECT_EQ(held(nullptr, face), 1) << face.toStdString();
  EXPECT_EQ(platform::Drawn_Family(QStringLiteral("Tahoma")), QStringLiteral("Tahoma"));
}
