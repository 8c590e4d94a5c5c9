/*
 * Reads ini files written into a temporary folder and checks which file is chosen, what ends up in
 * the settings, and when the program warns, asks or stops. The results land in globals that
 * outlive a test, so the fixture sets the defaults before each one, and some tests clear or spoil
 * a global before reading again. Message boxes go to fake dialogs that record and answer them, and
 * the end of the program arrives as an exception that Read turns into an exit code. The folder
 * helpers and the single-key reader are also called directly.
 */
#include "core/ini_settings.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using test_support::CatchProcessEnd;
using test_support::Process_Ended;
using test_support::ScriptedDialogs;
using test_support::TempFolder;

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// GoogleTest builds a new fixture for every test, so files, recorded boxes and release counts
// start afresh, but the globals that Read_Ini_File fills do not.
class IniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The defaults also set Program_Folder, so the temporary folder has to be put in after this
    // call or it would be overwritten.
    Init_Program_Defaults();
    Program_Folder = tmp.Path();
    for (const char* d : {"data", "tehtavat", "kuvat", "aanet", "oppilaat"}) QDir().mkpath(tmp.File(QString::fromUtf8(d)));
  }
  // An ini file with every folder of the temp folder; extra lines go first into [Yhteiset].
  QString Folders() const {
    // One arg call replaces every %1. The path has to end in a slash, because the folder names
    // follow it directly.
    return QStringLiteral("Data=%1data\r\nTehtavat=%1tehtavat\r\nKuvat=%1kuvat\r\nAanet=%1aanet\r\nOppilas=%1oppilaat\r\n")
        .arg(tmp.Path());
  }
  void Write_Ini(const QString& text, const QString& name = QStringLiteral("lumora.ini")) {
    // Ini files are stored in the ANSI code page, so keys such as Äänet or Apunäyttö must be
    // converted before they are written.
    tmp.Write(name, platform::Text_To_Ansi(text));
  }
  void Write_Common(const QString& common, const QString& language = QString()) {
    // The folder keys come last, in [ruotsi], so a test can put settings in either section and
    // still have the folders defined.
    Write_Ini(QStringLiteral("[Yhteiset]\r\n") + common + QStringLiteral("\r\n[ruotsi]\r\n") + language + Folders());
  }
  // Reads the ini file and tells whether the program ended, with its code.
  std::optional<int> Read(const QString& commandLine = QString()) {
    // Process_Ended stands for the end of the program. An empty result therefore means that
    // reading ran through, which is different from ending with code 0.
    try {
      Read_Ini_File(commandLine);
    } catch (const Process_Ended& e) {
      return e.code;
    }
    return std::nullopt;
  }
  // Takes Ini_Path as it is at the time of the call, so the expected text can be built only after
  // the file has been read.
  QString Missing_Folder_Text(const QString& key, const QString& ending) const {
    return QStringLiteral("Virhe tiedostossa ") + kCrlf + Ini_Path + kCrlf + kCrlf + QStringLiteral("Osiosta [ruotsi] puuttuu määrittely: ") +
           kCrlf + key + QStringLiteral("=") + kCrlf + QStringLiteral("tai itse määrittely on virheellinen.") + kCrlf + kCrlf + ending;
  }

  TempFolder tmp;
  ScriptedDialogs dialogs;
  CatchProcessEnd ends;
};

TEST_F(IniTest, CommandLineNamesTheIniFileInAnyLetterCaseOfTheSwitch) {
  // All three files hold the same folders, so nothing but Ini_Path shows which one was read.
  Write_Ini(QStringLiteral("[ruotsi]\r\n") + Folders(), QStringLiteral("Koulu.ini"));
  Write_Ini(QStringLiteral("[ruotsi]\r\n") + Folders(), QStringLiteral("sub/Oma.ini"));
  Write_Ini(QStringLiteral("[ruotsi]\r\n") + Folders());
  struct Case { QString commandLine; QString path; };
  // A bare name is looked for in the program folder, while a full path is used as given, with
  // backslashes turned. The name ends at the next space, so " /X" is not part of it, and other
  // switches are passed over.
  const Case cases[] = {
      {QString(), tmp.File(QStringLiteral("lumora.ini"))},
      {QStringLiteral("/INI:Koulu.ini"), tmp.File(QStringLiteral("Koulu.ini"))},
      {QStringLiteral("-x /ini:Koulu.ini /X"), tmp.File(QStringLiteral("Koulu.ini"))},
      // the path keeps its own letter case; a name in another case is found as the disk has it
      {QStringLiteral("/Ini:") + tmp.File(QStringLiteral("sub/Oma.ini")), tmp.File(QStringLiteral("sub/Oma.ini"))},
      {QStringLiteral("/INI:") + tmp.File(QStringLiteral("SUB/oma.INI")), tmp.File(QStringLiteral("sub/Oma.ini"))},
      {QStringLiteral("/INI:") + QString(tmp.File(QStringLiteral("sub/Oma.ini"))).replace(u'/', u'\\'),
       tmp.File(QStringLiteral("sub/Oma.ini"))},
  };
  for (const Case& c : cases) {
    // Without this the path of the previous case could make the next one pass.
    Ini_Path.clear();
    EXPECT_EQ(Read(c.commandLine), std::nullopt) << c.commandLine.toStdString();
    EXPECT_EQ(Ini_Path, c.path) << c.commandLine.toStdString();
  }
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
  // The same switch given as a list of arguments must lead to the same file as the single command
  // line.
  Read_Ini_File(QStringList{QStringLiteral("/INI:Koulu.ini"), QStringLiteral("--muu")});
  EXPECT_EQ(Ini_Path, tmp.File(QStringLiteral("Koulu.ini")));
}

TEST_F(IniTest, MissingIniFileEndsTheProgramAfterItsMessage) {
  struct Case { QString commandLine; QString folder; QString name; };
  // The message shows folder and name apart, split at the last slash. In "/INI: lumora.ini" the
  // name ends at the space before it begins, so just the program folder is left and the name in
  // the message is empty.
  const Case cases[] = {
      {QString(), tmp.Path(), QStringLiteral("lumora.ini")},
      {QStringLiteral("/INI:puuttuu.ini"), tmp.Path(), QStringLiteral("puuttuu.ini")},
      {QStringLiteral("/INI: lumora.ini"), tmp.Path(), QString()},  // the program folder itself is no file
      {QStringLiteral("/ini:d:\\koulu\\oma.ini"), QStringLiteral("d:/koulu/"), QStringLiteral("oma.ini")},
  };
  dialogs.Answer_All(MsgResult::Ok);
  for (const Case& c : cases) {
    Ini_Path.clear();
    // The fixture lives through all the cases, so boxes and releases are counted from here and not
    // from zero.
    const auto shownBefore = dialogs.Shown_Boxes().size();
    const int releasesBefore = ends.releases;
    EXPECT_EQ(Read(c.commandLine), 1) << c.commandLine.toStdString();
    // Has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(dialogs.Shown_Boxes().size(), shownBefore + 1);
    const auto& box = dialogs.Shown_Boxes().back();
    EXPECT_EQ(box.text, QStringLiteral("Ohjelman käynnistyksessä tapahtui virhe!") + kCrlf + kCrlf + QStringLiteral("Tietokoneesi kansiosta:") +
                            kCrlf + c.folder + kCrlf + kCrlf + QStringLiteral("puuttuu tiedosto:") + kCrlf + c.name + kCrlf + kCrlf +
                            QStringLiteral("Ohjelman suoritus lopetetaan."));
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, QStringLiteral("Virhe"));
    // This way of ending releases once, unlike the end over a missing exercise folder, which
    // doesn't release at all.
    EXPECT_EQ(ends.releases, releasesBefore + 1);
  }
}

TEST_F(IniTest, SwitchesReadCommonSectionFirstAndKeepDefaultsWhenAbsent) {
  // Keys with Finnish letters are stored in the ANSI code page; values trimmed, numbers from their start.
  Write_Common(QStringLiteral("Sanakirja=1\r\nKirjautuminen=\r\nÄäni=0\r\nArvostelutiukkuus= 0.75 \r\nKirjasarja=2.5\r\n"
                              "VirheLogi=abc\r\nRekisteri=0\r\nTervetuloa=99999\r\nApunäyttö=0 ; pois\r\nValikkokuva=Metsä\r\n"),
               QStringLiteral("Sanakirja=0\r\nTulostus=0\r\nTaustamalli=Sininen\r\nPainikepalkki=\r\nOletustietojentallennus=3\r\n"));
  ASSERT_EQ(Read(), std::nullopt);
  EXPECT_EQ(Ini_Dictionary, 1);         // "Yhteiset" wins over the language section
  EXPECT_EQ(Ini_Login, 1);              // empty value: the default
  EXPECT_EQ(Ini_Sound, 0);
  EXPECT_FLOAT_EQ(Ini_Grading_Strictness, 0.75f);
  // 2.5 lies halfway between 2 and 3 and goes to the even 2.
  EXPECT_EQ(Ini_Book_Series, 2);        // halves to even
  EXPECT_EQ(Ini_Error_Log, 0);          // no number
  EXPECT_EQ(Ini_Register, 0);
  // Rekisteri=0 clears this value too. When the register is switched off because of the learner
  // folder, this one stays 1 and only Ini_Register falls to 0.
  EXPECT_EQ(Ini_Register_Read, 0);
  EXPECT_EQ(Ini_Welcome, 0);            // beyond the switch's range: the default
  // The number is taken from the start of "0 ; pois", so the text after it does no harm.
  EXPECT_EQ(Ini_Help_View, 0);
  EXPECT_EQ(Ini_Printing, 0);           // found only in the language section
  // This and the next two have no key in either section and show the built-in defaults.
  EXPECT_EQ(Ini_Print_Mode, 2);
  EXPECT_EQ(Ini_Settings_View, 1);
  EXPECT_EQ(Ini_Button_Tips, 1);
  EXPECT_EQ(Ini_Menu_Picture, QStringLiteral("Metsä"));
  EXPECT_EQ(Ini_Background_Model, QStringLiteral("Sininen"));
  // An empty text value counts as missing, as an empty number does, and gives "Oletus".
  EXPECT_EQ(Ini_Button_Bar, QStringLiteral("Oletus"));
  EXPECT_EQ(Ini_Default_Save, 3);
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());
}

TEST_F(IniTest, PaleBackgroundRules) {
  struct Case { const char* line; int allowed; int pale; };
  // No key, an empty value and OLETUS all leave the choice open, with pale backgrounds on. Other
  // values close the choice. Just the exact text "0" turns the backgrounds off: "00" has the same
  // number but leaves them on, so the text is compared and not its value.
  const Case cases[] = {{"", -1, 1}, {"Taustavaalennus=OLETUS", -1, 1}, {"Taustavaalennus=", -1, 1},
                        {"Taustavaalennus=0", 0, 0}, {"Taustavaalennus=00", 0, 1}, {"Taustavaalennus=1", 0, 1}};
  for (const Case& c : cases) {
    // 7 is not a possible result, so a variable the reading forgot to set would show up.
    Pale_Choice_Allowed = 7;
    Ini_Pale_Backgrounds = Pale_Backgrounds_On = 7;
    Write_Common(QString::fromUtf8(c.line));
    ASSERT_EQ(Read(), std::nullopt);
    EXPECT_EQ(Pale_Choice_Allowed, c.allowed) << c.line;
    EXPECT_EQ(Ini_Pale_Backgrounds, c.pale) << c.line;
    EXPECT_EQ(Pale_Backgrounds_On, c.pale) << c.line;
  }
}

TEST_F(IniTest, FolderValuesBecomeSlashedFoldersFoundInAnyLetterCase) {
  QDir().mkpath(tmp.File(QStringLiteral("Kurssi/Data")));
  // Data stands in both sections, and the one in [Yhteiset] must win. It also has spaces around
  // it, a backslash and the wrong letter case, all to be put right, while Tehtavat already ends in
  // a slash and must not get a second.
  Write_Ini(QStringLiteral("[Yhteiset]\r\nData=  %1KURSSI\\data  \r\n[ruotsi]\r\nData=%1muu\r\nTehtavat=%1tehtavat/\r\n"
                           "Kuvat=%1kuvat\r\nAanet=C:\\AANET\r\nOppilas=%1oppilaat\r\n")
                .arg(tmp.Path()));
  ASSERT_EQ(Read(), std::nullopt);
  EXPECT_EQ(Data_Folder, tmp.File(QStringLiteral("Kurssi/Data/")));
  EXPECT_EQ(Exercise_Folder, tmp.File(QStringLiteral("tehtavat/")));
  EXPECT_EQ(Sound_Folder, QStringLiteral("C:/AANET/"));  // another system's drive: kept, found nowhere
  EXPECT_EQ(Sound_Folder_2, Sound_Folder);
  EXPECT_EQ(Learner_Folder, tmp.File(QStringLiteral("oppilaat/")));
  // The learner folder exists and can be written to, so the register stays on.
  EXPECT_EQ(Ini_Register, 1);

  struct Case { const char* in; const char* out; };
  const Case cases[] = {{" C:\\DATA ", "C:/DATA/"}, {"C:\\DATA\\", "C:/DATA/"}, {"/srv/kurssi", "/srv/kurssi/"}, {"a/", "a/"}};
  // In spite of the name it is a forward slash that is added, after trimming and turning the
  // backslashes, and only if none is there yet.
  for (const Case& c : cases) EXPECT_EQ(Add_Trailing_Backslash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(IniTest, MissingFolderKeysWarnAndGoOn) {
  // Tehtavat is given because a missing exercise folder would end the program before the other
  // warnings.
  Write_Ini(QStringLiteral("[ruotsi]\r\nTehtavat=%1tehtavat\r\n").arg(tmp.Path()));
  dialogs.Answer_All(MsgResult::Ok);
  ASSERT_EQ(Read(), std::nullopt);
  const QString ending = QStringLiteral("Käytetään ohjelman oletusta.");
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 4u);  // Data, Kuvat, Aanet, Oppilas; no question about the folder
  const char* keys[] = {"Data", "Kuvat", "Aanet", "Oppilas"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialogs.Shown_Boxes()[i].text, Missing_Folder_Text(QString::fromUtf8(keys[i]), ending));
    EXPECT_EQ(dialogs.Shown_Boxes()[i].icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.Shown_Boxes()[i].title, QStringLiteral("Virhe"));
  }
  // "unknown" is what the key reader returns for a missing key; it then gets its slash like any
  // other folder value.
  EXPECT_EQ(Data_Folder, QStringLiteral("unknown/"));
  EXPECT_EQ(Sound_Folder_2, QStringLiteral("unknown/"));
  EXPECT_EQ(Learner_Folder, QStringLiteral("unknown/"));
  // A missing learner folder key turns the register off straight away, without the Yes or No
  // question that an unwritable folder brings.
  EXPECT_EQ(Ini_Register, 0);
  EXPECT_EQ(Ini_Register_Read, 1);
  EXPECT_EQ(ends.releases, 0);
}

TEST_F(IniTest, MissingExerciseFolderEndsWithoutRelease) {
  // Kuvat and Aanet are missing too, but just one box is expected: the reading stops at Tehtavat
  // and never reports them.
  Write_Ini(QStringLiteral("[ruotsi]\r\nData=%1data\r\nOppilas=%1oppilaat\r\n").arg(tmp.Path()));
  dialogs.Answer_All(MsgResult::Ok);
  EXPECT_EQ(Read(), 1);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].text, Missing_Folder_Text(QStringLiteral("Tehtavat"), QStringLiteral("Ohjelman suoritus lopetetaan.")));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ends.releases, 0);
}

// Answers the learner-folder question by a function, so that a test can mend the folder meanwhile.
class AnsweringDialogs : public platform::Dialogs {
 public:
  // Installs itself for the whole process on construction. The destructor sets the dialogs to null
  // and does not bring back the earlier object, so a test using this has to reinstall the
  // fixture's own.
  explicit AnsweringDialogs(std::function<MsgResult(int)> answer) : answer_(std::move(answer)) { platform::Set_Dialogs(this); }
  ~AnsweringDialogs() override { platform::Set_Dialogs(nullptr); }
  MsgResult Message_Box(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget*) override {
    // Stored before the answer is asked for, so the function gets 1 for the first question, 2 for
    // the second and so on.
    texts.push_back(text);
    EXPECT_EQ(buttons, MsgButtons::YesNo);
    EXPECT_EQ(icon, MsgIcon::Exclamation);
    EXPECT_EQ(title, QStringLiteral("Virhe!"));
    return answer_(static_cast<int>(texts.size()));
  }
  QStringList texts;

 private:
  std::function<MsgResult(int)> answer_;
};

TEST_F(IniTest, UnwritableLearnerFolderAsksUntilNoOrWritable) {
  // A folder below a regular file can never exist, whatever rights the test runs with.
  tmp.Write(QStringLiteral("tiedosto"), "x");
  const QString blocked = tmp.File(QStringLiteral("tiedosto/oppilaat/"));
  // Points just the learner folder at the blocked path and leaves the other folders usable, so no
  // other message gets in the way.
  Write_Ini(QStringLiteral("[ruotsi]\r\n") + Folders().replace(tmp.File(QStringLiteral("oppilaat")), blocked));

  {  // Yes asks again; No switches the register off
    // Yes to questions 1 and 2 and No to the third makes exactly three boxes. A function that
    // always said Yes here would keep the loop going for ever.
    AnsweringDialogs answers([](int n) { return n < 3 ? MsgResult::Yes : MsgResult::No; });
    ASSERT_EQ(Read(), std::nullopt);
    ASSERT_EQ(answers.texts.size(), 3);
    EXPECT_EQ(answers.texts[0], QStringLiteral("Ohjelmaan ei voida kirjautua nimellä.") + kCrlf + kCrlf + blocked +
                                    QStringLiteral(" -kansio puuttuu tai siihen ei ole kirjoitusoikeuksia!") + kCrlf + kCrlf +
                                    QStringLiteral("Yritetäänkö uudestaan?"));
    EXPECT_EQ(Ini_Register, 0);
    EXPECT_EQ(Ini_Register_Read, 1);
  }
  {  // the folder is mended while the question is open: the next test passes, the register stays on
    AnsweringDialogs answers([&](int) {
      // The regular file has to go first, since a folder can't be made under its name while it is
      // there.
      QFile::remove(tmp.File(QStringLiteral("tiedosto")));
      QDir().mkpath(blocked);
      return MsgResult::Yes;
    });
    ASSERT_EQ(Read(), std::nullopt);
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(Ini_Register, 1);
    // The writing test makes a file in the folder and must remove it again. Hidden files are
    // listed too, so a leftover with a dot name would be seen.
    EXPECT_EQ(QDir(blocked).entryList(QDir::Files | QDir::Hidden), QStringList());  // the test file is gone
  }
  {  // with the register off nobody is asked
    // The block before left a folder under this name, which would stop the regular file from being
    // written.
    QDir(tmp.File(QStringLiteral("tiedosto"))).removeRecursively();
    tmp.Write(QStringLiteral("tiedosto"), "x");
    Write_Ini(QStringLiteral("[Yhteiset]\r\nRekisteri=0\r\n[ruotsi]\r\n") + Folders().replace(tmp.File(QStringLiteral("oppilaat")), blocked));
    AnsweringDialogs answers([](int) { return MsgResult::Yes; });
    ASSERT_EQ(Read(), std::nullopt);
    // A Yes would repeat the question endlessly, so reaching this line already shows that the
    // folder was not asked about.
    EXPECT_TRUE(answers.texts.isEmpty());
  }
  // The last AnsweringDialogs left no dialogs installed when it went out of scope.
  platform::Set_Dialogs(&dialogs);
}

TEST_F(IniTest, FolderWriteTest) {
  tmp.Write(QStringLiteral("tiedosto"), "x");
  EXPECT_TRUE(Test_Folder_Writable(tmp.File(QStringLiteral("oppilaat/"))));
  // The test must leave nothing behind in a folder that can be written to.
  EXPECT_TRUE(QDir(tmp.File(QStringLiteral("oppilaat"))).isEmpty());
  EXPECT_FALSE(Test_Folder_Writable(tmp.File(QStringLiteral("tiedosto/"))));
  // A missing folder is reported as not writable and is not created on the way.
  EXPECT_FALSE(Test_Folder_Writable(tmp.File(QStringLiteral("puuttuu/"))));
  EXPECT_FALSE(Test_Folder_Writable(QStringLiteral("C:/OPPILAAT/")));
}

TEST_F(IniTest, ResolveFolderPathCreatesTheMissingLevels) {
  // Backslashes separate levels here as well, and the one at the end adds no empty level.
  EXPECT_TRUE(Resolve_Folder_Path(tmp.File(QStringLiteral("a\\b\\c\\"))));
  EXPECT_TRUE(QFileInfo(tmp.File(QStringLiteral("a/b/c"))).isDir());
  // an existing level in another letter case is used, not doubled
  EXPECT_TRUE(Resolve_Folder_Path(tmp.File(QStringLiteral("A/B/d"))));
  EXPECT_TRUE(QFileInfo(tmp.File(QStringLiteral("a/b/d"))).isDir());
  // A second tree beside the first would split the files between a and A. The check needs a file
  // system that tells the two apart.
  EXPECT_FALSE(QFileInfo::exists(tmp.File(QStringLiteral("A"))));
  // a name the file system refuses: false, the levels made before it stay
  const QString tooLong(300, u'x');
  // 300 characters is more than common file systems allow in one name. The levels are made from
  // the top down, so e and f already exist when this one fails.
  EXPECT_FALSE(Resolve_Folder_Path(tmp.File(QStringLiteral("e/f/") + tooLong + QStringLiteral("/g"))));
  EXPECT_TRUE(QFileInfo(tmp.File(QStringLiteral("e/f"))).isDir());
  // below a regular file, and another system's drive
  tmp.Write(QStringLiteral("tiedosto"), "x");
  EXPECT_FALSE(Resolve_Folder_Path(tmp.File(QStringLiteral("tiedosto/h"))));
  const QString cwd = QDir::currentPath();
  // Where drives are unknown, "D:" would be an ordinary relative name and would be created in the
  // current folder. Working in the temporary folder lets the next check look for it there.
  QDir::setCurrent(tmp.Path());
  EXPECT_FALSE(Resolve_Folder_Path(QStringLiteral("D:\\a\\b\\")));
  EXPECT_FALSE(QFileInfo::exists(tmp.File(QStringLiteral("D:"))));
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  QDir::setCurrent(cwd);
}

TEST_F(IniTest, ReadIniKeyFromAnyFile) {
  tmp.Write(QStringLiteral("Aukkocfg.ini"), "[Asetukset]\r\nVari=12\r\nTyhja=\r\n");
  const QString file = tmp.File(QStringLiteral("aukkocfg.ini"));  // found in any letter case
  // Section and key match in any letter case. An empty value, a missing key and a missing file all
  // come back as "unknown", so a caller can't tell them apart.
  EXPECT_EQ(Read_Ini_Key(QStringLiteral("asetukset"), QStringLiteral("VARI"), file), QStringLiteral("12"));
  EXPECT_EQ(Read_Ini_Key(QStringLiteral("Asetukset"), QStringLiteral("Tyhja"), file), QStringLiteral("unknown"));
  EXPECT_EQ(Read_Ini_Key(QStringLiteral("Asetukset"), QStringLiteral("Puuttuu"), file), QStringLiteral("unknown"));
  EXPECT_EQ(Read_Ini_Key(QStringLiteral("Asetukset"), QStringLiteral("Vari"), tmp.File(QStringLiteral("ei.ini"))),
            QStringLiteral("unknown"));
}

TEST(ProgramDefaults, SetOnceAtStart) {
  // Spoiled on purpose, so that the values checked below must come from the call and not from an
  // earlier test.
  Product_Code = QStringLiteral("x");
  Answer_Colours = {};
  Init_Program_Defaults();
  EXPECT_EQ(Version_Text, QStringLiteral("ver 1.0 CD"));
  EXPECT_EQ(Answer_Colours[0], 0x008000u);
  EXPECT_EQ(Answer_Colours[3], 0xC00000u);
  EXPECT_EQ(Answer_Colours[5], 0xFF0000u);
  EXPECT_EQ(Product_Code, QStringLiteral("qal"));
  EXPECT_EQ(Language_Section, QStringLiteral("ruotsi"));
  // Other paths are joined straight onto this folder, so it must end in a slash.
  EXPECT_TRUE(Program_Folder.endsWith(u'/'));
  EXPECT_TRUE(QFileInfo(Program_Folder).isDir());
  // The path is set when an ini file is read; the defaults must leave it empty, whatever earlier
  // tests read.
  EXPECT_TRUE(Ini_Path.isEmpty());
}

}  // namespace
