/*
 * Builds the sample course into a temporary folder and reads its picture packages back through the
 * program's own readers. The first test holds the files against the definitions they were built
 * from, byte for byte and name for name; the second loads pictures and checks single pixels; the
 * third starts from the course's list of looks and follows it to the packages. Each test builds
 * its own course. The program finds its files through shared variables such as Product_Code and
 * Picture_Folder, which are set before the calls that follow from them.
 */
#include "content/package_file.h"
#include "course_builder.h"
#include "picture_fixture.h"
#include "bar_look_packages.h"
#include "picture_packages.h"
#include "help_templates.h"

#include <QFile>

using namespace picture_test;

TEST(SamplePackages, EveryPackageReadsBackEntryForEntry) {
  test_support::TempFolder tmp;
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), tmp.Path());
  // The closing slash is needed, as package file names are appended to this text as they stand.
  const QString pictures = tmp.Path() + QStringLiteral("kuvat/");
  auto packages = mkcourse::Sample_Picture_Packages(QStringLiteral("qal"));
  packages += mkcourse::Sample_Bar_Look_Packages();
  // Every package the program's start-up names is among them, or written by a step of its own.
  Product_Code = QStringLiteral("qal");
  // A start-up name passes if a definition carries it. Only lkuv.kiz may lack one, and then its
  // file must hold 6 slots.
  for (const QString& name : Start_Up_Package_Names()) {
    EXPECT_TRUE(std::any_of(packages.begin(), packages.end(), [&](const auto& p) { return p.file == name; }) ||
                (name == u"lkuv.kiz" && Package_Slot_Count(pictures + name) == 6))
        << name.toStdString();
  }
  for (const auto& package : packages) {
    const QString path = pictures + package.file;
    // The word pictures hold more slots: the help view's default picture stands at its own number.
    if (package.file == u"PW.KIZ") ASSERT_FALSE(Read_Package_Entry(path, mkcourse::Help_Default_Picture).isEmpty());
    else ASSERT_EQ(Package_Slot_Count(path), package.entries.size()) << package.file.toStdString();
    const QString names = Read_Package_Index(path);
    for (int i = 0; i < package.entries.size(); ++i) {
      // The part after the last backslash is the name the index is searched for. For PW.KIZ its
      // digits also give the slot: "0007.jpg" is cut to "0007" and read as 7. Elsewhere slots
      // count from 1 while i counts from 0, so entry 0 is slot 1.
      const QString file = package.entries[i].path.section(u'\\', -1);
      // A word picture stands at its number of the word list.
      const int slot = package.file == u"PW.KIZ" ? file.section(u'.', 0, 0).toInt() : i + 1;
      EXPECT_EQ(Read_Package_Entry(path, slot), package.entries[i].bytes) << package.file.toStdString() << " " << slot;
      // The name search has to lead to the same slot the bytes were just read from.
      EXPECT_EQ(Find_Package_Name(names, file, false).slot, slot) << file.toStdString();
    }
  }
  const auto tile = std::find_if(packages.begin(), packages.end(), [](const auto& p) { return p.file == u"pin.kiz"; });
  EXPECT_GE(tile->entries.size(), 70);
}

TEST_F(PictureFixture, SamplePicturesDrawFromEachKind) {
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), tmp.Path());
  Picture_Folder = tmp.Path() + QStringLiteral("kuvat/");
  Data_Folder = tmp.Path() + QStringLiteral("data/");
  Build_Package_File_Names();

  cMemoryPic splash;
  // An entry is asked for by name with number 0, or, as with the metafile below, by number with an
  // empty name.
  Load_Package_Picture(splash, Package_File_Path(QStringLiteral("Sqal.KIZ")), 0, QStringLiteral("StartTausta.jpg"), 1, 0);
  EXPECT_EQ(splash.Width(), 640);
  // JPEG compression shifts colours, so this pixel gets a tolerance of 20, where the metafile and
  // the bitmap below get 0.
  EXPECT_TRUE(Near(splash.hdc()->pixel(20, 200), QColor(120, 190, 240), 20));  // sky

  cMemoryPic metafile;
  Load_Package_Picture(metafile, Package_File_Path(QStringLiteral("Sovellus.KIZ")), 1, QString(), 2, 0);
  EXPECT_EQ(metafile.Width(), 300);
  EXPECT_TRUE(Near(metafile.hdc()->pixel(150, 150), QColor(0xFF, 0xCD, 0x3C), 0));  // the first figure's fill
  EXPECT_TRUE(Near(metafile.hdc()->pixel(5, 290), QColor(0xFF, 0xF8, 0xE0), 0));    // its ground

  cMemoryPic icons;
  Load_Package_Picture(icons, Package_File_Path(QStringLiteral("bliukusin.ppz")), 0, QStringLiteral("ikonit.bmp"), 3, 0);
  EXPECT_EQ(icons.Width(), mkcourse::Sample_Icon_Cells * 41);
  EXPECT_TRUE(Near(icons.hdc()->pixel(1, 1), Qt::white, 0));

  ASSERT_TRUE(Load_Picture_Tables());
  // Every listed word but the help view's default picture has its size.
  EXPECT_EQ(Named_Picture_Sizes.Count(), mkcourse::Sample_Words(mkcourse::Default_Sample_Dir()).size() - 1);
  Load_Picture_Index();
  EXPECT_EQ(Exercise_Picture_Package(2), QStringLiteral("tj2"));
}

TEST(SamplePackages, EveryChoosableLookNamesAPackageWithItsPreview) {
  test_support::TempFolder tmp;
  mkcourse::Build_Course(mkcourse::Default_Sample_Dir(), tmp.Path());
  QFile list(tmp.Path() + QStringLiteral("data/olemukset.txt"));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  int bars = 0, themes = 0;
  for (const QString& line : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
    if (line.startsWith(u';')) continue;  // a comment line
    const QStringList f = line.split(u';');
    // Empty fields count too, so "a;;b;c" has four. The fields are read by position below, which
    // is why a wrong count ends the test here.
    ASSERT_EQ(f.size(), 4) << line.toStdString();
    if (f[0] != u"painikepalkki" && f[0] != u"teema") continue;  // the lists of the settings dialog
    const QString path = tmp.Path() + QStringLiteral("kuvat/") + f[3];
    const QString names = Read_Package_Index(path);
    if (f[0] == u"painikepalkki") {
      ++bars;
      EXPECT_FALSE(f[1].isEmpty());  // a bar always lies under its group
      EXPECT_GT(Find_Package_Name(names, QStringLiteral("esikatselu.jpg"), false).slot, 0) << f[3].toStdString();
      EXPECT_EQ(Package_Slot_Count(path), 6);
    } else if (f[0] == u"teema") {
      ++themes;
      EXPECT_EQ(Package_Slot_Count(path), 10) << f[3].toStdString();
    }
  }
  // Without these counts a list that names no bars or themes would pass, as the loop would have
  // checked nothing.
  EXPECT_EQ(bars, 2);
  EXPECT_EQ(themes, 2);
  // The second bar is drawn green.
  QImage bar;
  bar.loadFromData(Read_Package_Entry(tmp.Path() + QStringLiteral("kuvat/bvihrea.ppz"), 1));
  const QColor c = bar.pixelColor(bar.width() - 5, bar.height() / 2);
  // Green must lead blue by more than 40: with blue at 100, green has to be at least 141.
  EXPECT_GT(c.green(), c.blue() + 40);
}
