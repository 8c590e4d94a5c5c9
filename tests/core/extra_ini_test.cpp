/*
 * Checks how Extra.ini in the program folder sets Silent_Load and moves the learners' folder to a
 * shared data store. Tests write the file into a temporary folder, call Read_Extra_Ini and compare
 * the globals it leaves behind. A usable store is created if needed, gets a read-me file and a
 * subfolder for the learners, and Learner_Folder is pointed there. If a step fails, Learner_Folder
 * keeps the value from SetUp.
 */
#include "core/extra_ini.h"
#include "core/ini_settings.h"
#include "platform/ansi.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using test_support::ScriptedDialogs;
using test_support::TempFolder;

namespace {

// The text is in ANSI bytes with CR LF line ends, so the byte comparison also catches a file
// written as UTF-8 or with bare line feeds.
const QByteArray kReadMe =
    "T\xE4m\xE4 kansio sis\xE4lt\xE4\xE4 Kivo-ohjelmien oppilasrekisterin.\r\n"
    "\r\n"
    "\xC4l\xE4 poista t\xE4t\xE4 kansiota tai t\xE4m\xE4n kansion alikansioita.\r\n"
    "Kansiot sis\xE4lt\xE4v\xE4t tietoja Kivo-ohjelmien k\xE4yt\xF6st\xE4.\r\n"
    "Kansioiden tai tiedostojen poistaminen tai muuttaminen\r\n"
    "h\xE4vitt\xE4\xE4 tiedot ohjelmien k\xE4yt\xF6st\xE4 ja voi est\xE4\xE4\r\n"
    "tietojen tallentamisen jatkossa!\r\n"
    "\r\n";

// Every test runs with a dialogs fake that fails on any box: nothing here may ask.
class ExtraIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program_Folder = tmp.Path();
    Learner_Folder = tmp.File(QStringLiteral("oppilaat/"));
    // The value 5 is neither of the results reading can give, so a test notices if Silent_Load is
    // not assigned at all.
    Silent_Load = 5;
  }
  void Write_Extra(const QString& text, const QString& name = QStringLiteral("Extra.ini")) {
    tmp.Write(name, platform::Text_To_Ansi(text));
  }

  TempFolder tmp;
  ScriptedDialogs dialogs;
};

TEST_F(ExtraIniTest, WithoutTheFileNothingChanges) {
  Read_Extra_Ini();
  // Even without the file the two option globals are assigned: Silent_Load goes from 5 to 0 and
  // the store becomes unknown. The learners' folder is what stays.
  EXPECT_EQ(Silent_Load, 0);
  EXPECT_EQ(Data_Store_Folder, QStringLiteral("unknown"));
  EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/")));
}

TEST_F(ExtraIniTest, SilentLoadValues) {
  struct Case { const char* value; int silent; };
  // Letter case and surrounding spaces do not matter, and the words may be Finnish or English.
  // Other values, including true, count as off.
  const Case cases[] = {{"Kyllä", -1}, {"ON", -1}, {"päällä", -1}, {"Yes", -1}, {"1", -1},
                        {"true", 0}, {"0", 0}, {"", 0}, {" on ", -1}};
  for (const Case& c : cases) {
    // The odd spelling of the file name shows that the file is found whatever its letter case.
    Write_Extra(QStringLiteral("[Options]\r\nSilentLoad=%1\r\n").arg(QString::fromUtf8(c.value)), QStringLiteral("extra.INI"));
    Read_Extra_Ini();
    EXPECT_EQ(Silent_Load, c.silent) << c.value;
    EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/")));
  }
}

TEST_F(ExtraIniTest, DataStoreIsMadeAndTakesTheLearners) {
  // The backslashes must act as folder separators, so that two nested folders arise and not one
  // with a backslash in its name.
  const QString store = tmp.File(QStringLiteral("Yhteiset\\Koulu"));
  Write_Extra(QStringLiteral("[Options]\r\nDataStore=%1\r\n").arg(store));
  Read_Extra_Ini();
  // New levels are made in lower case; the folders that exist keep their own names.
  const QString made = tmp.File(QStringLiteral("yhteiset/koulu/"));
  EXPECT_EQ(Data_Store_Folder, made);
  EXPECT_EQ(tmp.Read(QStringLiteral("yhteiset/koulu/LueMinut.txt")), kReadMe);
  // Without a SubDirRimpel key the learners' folder is called Rimpel, and it gets its own copy of
  // the read-me file.
  EXPECT_EQ(Learner_Folder, made + QStringLiteral("Rimpel/"));
  EXPECT_EQ(tmp.Read(QStringLiteral("yhteiset/koulu/Rimpel/LueMinut.txt")), kReadMe);
  EXPECT_EQ(Silent_Load, 0);

  // Read again: the same folders, nothing doubled.
  Read_Extra_Ini();
  EXPECT_EQ(Learner_Folder, made + QStringLiteral("Rimpel/"));
  // The filter ignores letter case, so a second folder spelled Yhteiset would show up here as
  // well.
  EXPECT_EQ(QDir(tmp.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(QStringLiteral("hteiset"), Qt::CaseInsensitive),
            QStringList{QStringLiteral("yhteiset")});
}

TEST_F(ExtraIniTest, SubFolderNamesAreNormalisedAndFoundInAnyLetterCase) {
  QDir().mkpath(tmp.File(QStringLiteral("Varasto/Oppilaat")));
  struct Case { const char* value; const char* folder; };
  // Separators around the name are dropped before it is joined to the store. Otherwise the leading
  // one could make the path absolute or double the separator.
  const Case cases[] = {{"\\Oppilaat", "Varasto/Oppilaat/"},  // the existing folder, whatever its case
                        {"Luokka5A", "Varasto/luokka5a/"},
                        {"/ryhmä/", "Varasto/ryhmä/"}};
  for (const Case& c : cases) {
    Write_Extra(QStringLiteral("[Options]\r\nDataStore=%1varasto\r\n[SubDirs]\r\nSubDirRimpel=%2\r\n")
                    .arg(tmp.Path(), QString::fromUtf8(c.value)));
    Read_Extra_Ini();
    EXPECT_EQ(Learner_Folder, tmp.File(QString::fromUtf8(c.folder))) << c.value;
    EXPECT_TRUE(QFileInfo(Learner_Folder + QStringLiteral("LueMinut.txt")).isFile()) << c.value;
  }
}

TEST_F(ExtraIniTest, UnusableDataStoreLeavesTheLearnerFolder) {
  tmp.Write(QStringLiteral("tiedosto"), "x");
  // The store fails in two ways: a drive that does not exist, and a path that leads through an
  // ordinary file. SilentLoad must still take effect in both.
  const QString stores[] = {QStringLiteral("Q:\\Yhteiset\\Koulu"), tmp.File(QStringLiteral("tiedosto/koulu"))};
  for (const QString& store : stores) {
    Write_Extra(QStringLiteral("[Options]\r\nSilentLoad=on\r\nDataStore=%1\r\n").arg(store));
    Read_Extra_Ini();
    EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/"))) << store.toStdString();
    EXPECT_EQ(Silent_Load, -1);
  }
  // A store that works whose learners' folder cannot be made.
  QDir().mkpath(tmp.File(QStringLiteral("varasto")));
  // A file occupies the name of the learners' folder in another letter case. The store itself is
  // accepted, but the learners stay where they were.
  tmp.Write(QStringLiteral("varasto/rimpel"), "x");
  Write_Extra(QStringLiteral("[Options]\r\nDataStore=%1varasto\r\n").arg(tmp.Path()));
  Read_Extra_Ini();
  EXPECT_EQ(Data_Store_Folder, tmp.File(QStringLiteral("varasto/")));
  EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/")));
  EXPECT_FALSE(QFileInfo::exists(tmp.File(QStringLiteral("Q:"))));
}

TEST_F(ExtraIniTest, ReadMeReplacesAnOlderFileAndFolderMakingKeepsTheCurrentFolder) {
  // The old file is longer than the read-me text, so overwriting without truncating would leave x
  // letters at the end.
  tmp.Write(QStringLiteral("LueMinut.txt"), QByteArray(1000, 'x'));
  EXPECT_TRUE(Write_Read_Me_File(tmp.Path()));
  EXPECT_EQ(tmp.Read(QStringLiteral("LueMinut.txt")), kReadMe);
  // The target folder does not exist. Writing reports failure and does not create it.
  EXPECT_FALSE(Write_Read_Me_File(tmp.File(QStringLiteral("puuttuu/"))));

  const QString cwd = QDir::currentPath();
  EXPECT_TRUE(Create_Folder_Path(tmp.File(QStringLiteral("x/y/z"))));
  EXPECT_TRUE(QFileInfo(tmp.File(QStringLiteral("x/y/z"))).isDir());
  // A changed current folder would redirect relative paths elsewhere in the program.
  EXPECT_EQ(QDir::currentPath(), cwd);
  EXPECT_FALSE(Create_Folder_Path(QStringLiteral("P:\\Yhteiset")));
}

TEST_F(ExtraIniTest, EmptyKeyCountsAsAbsent) {
  Write_Extra(QStringLiteral("[Options]\r\nDataStore=\r\nSilentLoad=yes\r\n"));
  // An empty value gives the same unknown as a missing key, so the store is not taken to be an
  // empty path. Section and key are found in lower case although the file writes them in mixed
  // case.
  EXPECT_EQ(Read_Extra_Ini_Key(tmp.File(QStringLiteral("Extra.ini")), QStringLiteral("options"), QStringLiteral("datastore")),
            QStringLiteral("unknown"));
  Read_Extra_Ini();
  EXPECT_EQ(Data_Store_Folder, QStringLiteral("unknown"));
  EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/")));
  EXPECT_EQ(Silent_Load, -1);
}

}  // namespace
