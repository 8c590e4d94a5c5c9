#include "learner_fixture.h"

#include "learner_step.h"
#include "platform/paths.h"
#include "platform/record_io.h"

#include <QIODevice>

namespace {

class LearnerDataTest : public LearnerFolderTest {
 protected:
  // A learner with a register file and a data file, loaded as the login loads it.
  void Make_Learner(const QString& name = QStringLiteral("ANNA EK"), int largest = 20) {
    mkcourse::Write_Test_Learner(dir.Path(), {name, QStringLiteral("KISSA"), largest, 3});
    ASSERT_TRUE(Read_Learner_File(name));
    Load_Learner_Data();
    ASSERT_FALSE(Learner_Data_Path.isEmpty());
  }
  LearnerData Read_Data(const QString& path) {
    LearnerData r;
    platform::Read_Record(File_Bytes(path), r);
    return r;
  }
  QStringList Log_Lines() const { return Run_Log().split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts); }
};

TEST_F(LearnerDataTest, NewRecordIsSizedByTheCourseListAndStoredWhole) {
  Set_Largest_Exercise(360);
  Make_Learner(QStringLiteral("ANNA EK"), 360);
  EXPECT_EQ(Learner_Data.Exercise_Scores.LBound(), 1);
  EXPECT_EQ(Learner_Data.Exercise_Scores.UBound(), 360);
  EXPECT_EQ(Learner_Data.Spare_Counts_A.Count(), 360);
  EXPECT_EQ(Learner_Data.Created_Date, QStringLiteral("14.03.2026"));
  EXPECT_EQ(Learner_Data.Learner_Course, 3);
  EXPECT_TRUE(Password_Matches(QStringLiteral("kissa"), Learner_Data.Learner_Password));

  // Each array: a dimension count of 2 bytes and 8 bytes of count and lower bound before the elements.
  LearnerData bare = Learner_Data;
  for (auto* a : {&bare.Spare_Counts_A, &bare.Spare_Counts_B, &bare.Exercise_Attempts}) a->Erase();
  bare.Exercise_Scores.Erase();
  EXPECT_EQ(File_Bytes(Learner_Data_Path).size() - platform::Write_Record(bare).size(), 3 * (8 + 360 * 4) + 8 + 360 * 8);
}

TEST_F(LearnerDataTest, RoundTripIsByteForByte) {
  Make_Learner();
  Learner_Data.Exercise_Scores[7] = 73.33333587646484;
  Learner_Data.Exercise_Attempts[7] = 2;
  Learner_Data.Section_Done_Counts[3] = 1;
  Learner_Data.Speed_Game_Best_Results[1] = {420, QStringLiteral("13.03.2026")};
  Learner_Data.Speed_Game_Allowance[24] = 3;
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Sininen");
  Save_Learner_Data();
  const QByteArray saved = File_Bytes(Learner_Data_Path);

  Learner_Data = LearnerData{};
  Reset_Display_Settings();
  Load_Learner_Data();
  EXPECT_EQ(Display_Settings.Menu_Settings.Menu_Style_Name, QStringLiteral("Sininen"));
  EXPECT_EQ(Session_Learner_Name, QStringLiteral("ANNA EK"));
  EXPECT_EQ(platform::Write_Record(Learner_Data), saved);
  Save_Learner_Data();
  EXPECT_EQ(File_Bytes(Learner_Data_Path), saved);
  EXPECT_TRUE(Files_In_Learner_Folder(QStringLiteral("*")).filter(QStringLiteral(".ul")).isEmpty());
}

TEST_F(LearnerDataTest, TimeOfUseCarriesSecondsAndWraps) {
  Make_Learner();
  Session_Start_Tick = platform::Current_Clock().Tick_Count();
  clock.Advance(90'000);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Minutes, 1);
  clock.Advance(30'000);  // with the 30 seconds left from before
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Minutes, 2);

  Learner_Data.Use_Minutes = 59;
  Learner_Data.Use_Hours = 23;
  clock.Advance(60'000);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Days, 1);
  EXPECT_EQ(Learner_Data.Use_Hours, 0);
  EXPECT_EQ(Learner_Data.Use_Minutes, 0);

  // Across the tick counter's wrap: 1 000 ms before it to 2 000 ms after.
  clock.Advance(0xFFFFFFFFu - clock.Tick_Count() - 999u);
  Session_Start_Tick = clock.Tick_Count();
  clock.Advance(3'000);
  ASSERT_EQ(clock.Tick_Count(), 2000u);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Days, 1);
  EXPECT_EQ(Learner_Data.Use_Minutes, 0);
  EXPECT_EQ(Session_Start_Tick, 0xFFFFFFFFu - 999u);  // the 3 seconds wait for the next save
  EXPECT_TRUE(Run_Log().isEmpty());

  Session_Pending = -1;
  const int sessions = Learner_Data.Session_Count;
  Save_Learner_Data();
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Session_Count, sessions + 1);
}

TEST_F(LearnerDataTest, RegisterSwitchedOffKeepsEverythingInMemory) {
  Ini_Register = 0;
  Load_Learner_Data();
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("Oletus"));
  EXPECT_TRUE(Password_Matches(Default_Learner_Password, Learner_Data.Learner_Password));
  EXPECT_EQ(Write_Learner_Data(), 0);
  EXPECT_TRUE(Files_In_Learner_Folder(QStringLiteral("*")).isEmpty());
  EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(LearnerDataTest, FailedSaveIsRetriedLoggedReportedAndNeverShown) {
  Make_Learner(QStringLiteral("ANNA EK"));
  Learner_Data.Exercise_Scores[3] = 88;
  const QString storedPassword = Learner_Data.Learner_Password;
  // The learner's level folder turns into a plain file: the data file cannot be
  // written, while the learner folder itself still takes the log and the report.
  const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  dir.Write(QFileInfo(folder).fileName(), "not a folder");
  clock.Set_Now(QDateTime(QDate(2005, 3, 2), QTime(14, 5, 9)));

  Save_Learner_Data();

  const QStringList lines = Log_Lines();
  ASSERT_EQ(lines.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2.3.2005\t14:05:09\t") + Product_Number + QStringLiteral("\tANNA EK\t")));
    EXPECT_TRUE(lines[i].contains(QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe ")));
  }
  EXPECT_TRUE(lines[3].endsWith(QString::fromUtf8("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen.")));
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());

  const QString base = dir.File(QStringLiteral("2005_03_02_14_05_09_ANNA_EK"));
  const QString report = platform::Ansi_To_Text(File_Bytes(base + QStringLiteral(".ul")));
  for (const char* line : {"; Runkomo virhelogi\r\n\r\n[Istunto]\r\n", "\r\nTunnus: ANNA EK\r\n", "\r\n[Virhe]\r\nVirhenumero: ",
                           "\r\nUbound ennen tallennusta: 20\r\n", "\r\n[Ympäristö]\r\nWindows: ", "\r\n[Ohjelma]\r\nTuotekoodi: ",
                           "\r\n[Ini]\r\nOppilasPolku: ", "\r\nOletusTallennus: 0\r\n\r\n"})
    EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
  const LearnerData rescue = Read_Data(base + QStringLiteral(".uf"));
  EXPECT_EQ(rescue.Exercise_Scores[3], 88);
  EXPECT_TRUE(rescue.Learner_Password.isEmpty());
  for (const QString& f : {QStringLiteral(".ul"), QStringLiteral(".uf")})
    EXPECT_FALSE(File_Bytes(base + f).contains(storedPassword.toLatin1())) << f.toStdString();
  EXPECT_EQ(Learner_Data.Exercise_Scores[3], 88);  // kept for the next save

  // With the error log off the attempts still fail and return their step, silently.
  QFile::remove(dir.File(QStringLiteral("virheet.log")));
  Ini_Error_Log = 0;
  EXPECT_EQ(Write_Learner_Data(), 30);
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("virheet.log"))));
}

TEST_F(LearnerDataTest, SecondAttemptThatSucceedsIsLogged) {
  Make_Learner();
  Learner_Data_Hooks flaky = hooks;
  int calls = 0;
  flaky.write_bytes = [&](QIODevice& f, const QByteArray& b) -> qint64 { return ++calls == 1 ? -1 : f.write(b); };
  Set_Learner_Data_Hooks(flaky);
  Save_Learner_Data();
  const QStringList lines = Log_Lines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("Virhe 57/32 - ")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Oppilastietojen uudelleentallennus onnistui.")));
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.ul")).size(), 1);
}

TEST_F(LearnerDataTest, SaveInterruptedHalfWayLeavesTheOldFileWhole) {
  Make_Learner();
  const QByteArray before = File_Bytes(Learner_Data_Path);
  Learner_Data.Exercise_Scores[1] = 50;
  Learner_Data_Hooks halfway = hooks;
  halfway.write_bytes = [](QIODevice& f, const QByteArray& b) -> qint64 {
    f.write(b.left(b.size() / 2));
    return -1;
  };
  Set_Learner_Data_Hooks(halfway);
  Ini_Error_Log = 0;
  Save_Learner_Data();
  EXPECT_EQ(File_Bytes(Learner_Data_Path), before);
  EXPECT_EQ(QDir(QFileInfo(Learner_Data_Path).absolutePath()).entryList(QDir::Files).size(), 1);  // no half file beside

  Apply_Hooks();
  Save_Learner_Data();
  EXPECT_EQ(Read_Data(Learner_Data_Path).Exercise_Scores[1], 50);
}

TEST_F(LearnerDataTest, DamagedAndMissingDataFilesAreToldApart) {
  Make_Learner();
  const QString path = Learner_Data_Path;
  const QByteArray whole = File_Bytes(path);
  const QString file = QFileInfo(path).fileName();
  const QString folder = QFileInfo(path).absolutePath();
  auto copies = [&] { return QDir(folder).entryList({file + QStringLiteral(".vioittunut*")}, QDir::Files); };
  dialogs.Answer_All(platform::MsgResult::Ok);

  // Cut near its end: what was read is kept, the damaged file is kept beside, nothing is shown.
  QFile::remove(path);
  QFile cut(path);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(whole.left(whole.size() - 30));
  cut.close();
  Load_Learner_Data();
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("ANNA EK"));
  EXPECT_EQ(copies().size(), 1);
  EXPECT_TRUE(dialogs.Shown_Boxes().empty());

  // Cut inside the name: a fresh record replaces it, once, after the copy is kept.
  clock.Advance(1000);
  typedName = QStringLiteral("ANNA EK");
  QFile::remove(path);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(whole.left(5));
  cut.close();
  Load_Learner_Data();
  ASSERT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Korjattiin korruptoitunut oppilastiedosto.")});
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Ilmoitus"));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, platform::MsgIcon::Information);
  EXPECT_EQ(copies().size(), 2);
  EXPECT_EQ(Read_Data(path).Learner_Name, QStringLiteral("ANNA EK"));

  // Missing: repaired with the message, but there is nothing to keep.
  clock.Advance(1000);
  QFile::remove(path);
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts().size(), 2);
  EXPECT_EQ(copies().size(), 2);
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(LearnerDataTest, RepairThatCannotBeWrittenEndsAfterOneMessage) {
  Make_Learner();
  const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  dir.Write(QFileInfo(folder).fileName(), "not a folder");
  dialogs.Answer_All(platform::MsgResult::Ok);
  typedName = QStringLiteral("ANNA EK");
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts().size(), 1);
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("ANNA EK"));
  EXPECT_FALSE(Learner_Data.Created_Date.isEmpty());
}

TEST_F(LearnerDataTest, NamesFromFilesStayInsideTheLearnerFolder) {
  // A learner name with separators becomes part of the report's name only as plain characters.
  EXPECT_EQ(Error_Report_Base_Name(QDateTime(QDate(2005, 3, 2), QTime(14, 5, 9)), QStringLiteral("Anna Maria")),
            QStringLiteral("2005_03_02_14_05_09_Anna_Maria"));
  Make_Learner();
  Learner_Data.Learner_Name = QStringLiteral("../../x/..\\y");
  Learner_Data_Hooks failing = hooks;
  failing.write_bytes = [](QIODevice&, const QByteArray&) -> qint64 { return -1; };
  Set_Learner_Data_Hooks(failing);
  Save_Learner_Data();
  const QStringList reports = Files_In_Learner_Folder(QStringLiteral("*.ul"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].endsWith(QStringLiteral("_.._.._x_.._y.ul")));
  EXPECT_TRUE(platform::Is_Plain_File_Name(reports[0]));
  Apply_Hooks();

  // A register entry that leads out of the learner folder is replaced by a fresh one.
  const QString outside = dir.File(QStringLiteral("outside.dat"));
  Learner_Account.Register_Entries[5] = {QStringLiteral("outside.dat"), QStringLiteral("..\\")};
  Load_Learner_Data();
  EXPECT_FALSE(QFileInfo::exists(outside));
  EXPECT_TRUE(Learner_Data_Path.startsWith(dir.Path() + QStringLiteral("Ruotsi1/")));
  EXPECT_TRUE(QFileInfo(Learner_Data_Path).isFile());
  Learner_Account.Register_Entries[5] = {QStringLiteral("a/b.dat"), QStringLiteral("Ruotsi1\\")};
  EXPECT_EQ(Write_Learner_Data(), 10);
}

TEST_F(LearnerDataTest, NamesThatDifferOnlyInCaseOrSpacesAreOneLearner) {
  Make_Learner(QStringLiteral("Anna Ek"));
  const QString path = Learner_Data_Path;
  for (const char* typed : {"ANNA EK", "  anna ek ", "aNNa Ek"}) {
    Learner_Account = LearnerAccount{};
    ASSERT_TRUE(Read_Learner_File(QString::fromUtf8(typed))) << typed;
    EXPECT_EQ(Learner_Account.Account_Name, Sala_salasana(QString::fromUtf8(typed))) << typed;
    Load_Learner_Data();
    EXPECT_EQ(Learner_Data_Path, path) << typed;
  }
  EXPECT_FALSE(Read_Learner_File(QStringLiteral("Anna  Ek")));
}

TEST_F(LearnerDataTest, FirstLoadWithoutAnEntryMakesTheDefaultLearner) {
  Ini_Sound = 0;
  Load_Learner_Data();
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("Oletus"));
  EXPECT_TRUE(QFileInfo(Learner_Data_Path).isFile());
  Learner_Account = LearnerAccount{};
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("oletus")));
  Load_Learner_Data();
  EXPECT_EQ(Session_Learner_Name, QStringLiteral("Oletus"));
  EXPECT_EQ(Display_Settings.Sound_Settings.Sounds_On, 0);
  EXPECT_EQ(Learner_Data.Learner_Display_Settings.Sound_Settings.Sounds_On, 1);
}

}  // namespace
