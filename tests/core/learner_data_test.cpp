/*
 * Checks the life of a learner's data file: created, loaded into Learner_Data and
 * Display_Settings, saved, and repaired when damaged. Most tests call Make_Learner, which reads
 * the register file before the data file because the register entry gives the path, and then
 * disturb the disk, the writer hook, the clock or the file's bytes. A save makes up to three
 * attempts, and a failing one leaves log lines, an error report and a rescue copy while the old
 * file stays whole. Much of the state is global and outlives a call, such as the session's start
 * tick and whether a failure has been told.
 */
#include "learner_fixture.h"

#include "learner_step.h"
#include "support/small_disk.h"
#include "platform/checked_save.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "platform/shared_file_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIODevice>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

namespace {

// Expected word for word, since this is the text the learner gets when all attempts at a save have
// failed.
const QString kNotSaved = QStringLiteral("Tuloksiasi ei voitu tallentaa. Kerro asiasta opettajalle.");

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
  // Log lines end in two carriage returns and a line feed. Without skipping empty parts, the end
  // of the last line would add an empty entry and spoil the counts.
  QStringList Log_Lines() const { return Run_Log().split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts); }
};

TEST_F(LearnerDataTest, NewRecordIsSizedByTheCourseListAndStoredWhole) {
  // Set before the learner is made, because the arrays of a new record take their upper bound from
  // the largest exercise.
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
  // An erased array still writes its 2-byte dimension count, so that part cancels out in the
  // subtraction. What remains is 8 + 360 * 4 for each of the three count arrays and 8 + 360 * 8
  // for the scores, 7232 bytes in all.
  for (auto* a : {&bare.Spare_Counts_A, &bare.Spare_Counts_B, &bare.Exercise_Attempts}) a->Erase();
  bare.Exercise_Scores.Erase();
  EXPECT_EQ(File_Bytes(Learner_Data_Path).size() - platform::Write_Record(bare).size(), 3 * (8 + 360 * 4) + 8 + 360 * 8);
}

// A course built inside a running program (as each test program builds its
// sample course) gives its learners the default settings, whatever an earlier
// caller left in memory, and leaves those settings as they were.
TEST_F(LearnerDataTest, ATestLearnerIsWrittenWithTheDefaultSettingsAndTheSettingsInMemoryStay) {
  Reset_Display_Settings();
  DisplaySettings defaults = Display_Settings;
  // Two settings are moved away from the defaults before the learner is written. They must reach
  // neither the learner's file nor be reset by the writing.
  Display_Settings.Number_Items = 0;
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Sininen");
  mkcourse::Write_Test_Learner(dir.Path(), {QStringLiteral("ANNA EK"), QStringLiteral("KISSA"), 20, 3});
  EXPECT_EQ(Display_Settings.Number_Items, 0);
  EXPECT_EQ(Display_Settings.Menu_Settings.Menu_Style_Name, QStringLiteral("Sininen"));
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA EK")));
  Load_Learner_Data();
  // Loading puts the learner's stored settings into memory, so the 0 set above gives way to the
  // default. The records are then compared as bytes, which covers each stored field.
  EXPECT_EQ(Display_Settings.Number_Items, defaults.Number_Items);
  EXPECT_EQ(platform::Write_Record(Learner_Data.Learner_Display_Settings), platform::Write_Record(defaults));
}

TEST_F(LearnerDataTest, RoundTripIsByteForByte) {
  Make_Learner();
  Learner_Data.Exercise_Scores[7] = 73.33333587646484;
  Learner_Data.Exercise_Attempts[7] = 2;
  Learner_Data.Section_Done_Counts[3] = 1;
  Learner_Data.Speed_Game_Best_Results[1] = {420, QStringLiteral("13.03.2026")};
  Learner_Data.Speed_Game_Allowance[24] = 3;
  // Set in Display_Settings and not in Learner_Data: the save has to copy the settings in use into
  // the record, or the style would be missing after the load.
  Display_Settings.Menu_Settings.Menu_Style_Name = QStringLiteral("Sininen");
  Save_Learner_Data();
  const QByteArray saved = File_Bytes(Learner_Data_Path);

  // Both globals are emptied so that what follows can come from the file alone.
  Learner_Data = LearnerData{};
  Reset_Display_Settings();
  Load_Learner_Data();
  EXPECT_EQ(Display_Settings.Menu_Settings.Menu_Style_Name, QStringLiteral("Sininen"));
  EXPECT_EQ(Session_Learner_Name, QStringLiteral("ANNA EK"));
  EXPECT_EQ(platform::Write_Record(Learner_Data), saved);
  // No time has passed on the test clock, so a save straight after a load may not change a byte.
  Save_Learner_Data();
  EXPECT_EQ(File_Bytes(Learner_Data_Path), saved);
  EXPECT_TRUE(Files_In_Learner_Folder(QStringLiteral("*")).filter(QStringLiteral(".ul")).isEmpty());
}

TEST_F(LearnerDataTest, TimeOfUseCarriesSecondsAndWraps) {
  Make_Learner();
  Session_Start_Tick = platform::Current_Clock().Tick_Count();
  // 90 seconds give one whole minute and leave 30 seconds over. Those must be kept for the next
  // save, where 30 + 30 makes the second minute; dropping them would lose time at every save.
  clock.Advance(90'000);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Minutes, 1);
  clock.Advance(30'000);  // with the 30 seconds left from before
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Minutes, 2);

  // One minute more than 23:59 must carry twice, to 1 day, 0 hours and 0 minutes.
  Learner_Data.Use_Minutes = 59;
  Learner_Data.Use_Hours = 23;
  clock.Advance(60'000);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Days, 1);
  EXPECT_EQ(Learner_Data.Use_Hours, 0);
  EXPECT_EQ(Learner_Data.Use_Minutes, 0);

  // Across the tick counter's wrap: 1 000 ms before it to 2 000 ms after.
  clock.Advance(0xFFFFFFFFu - clock.Tick_Count() - 999u);
  // The counter has 32 bits and starts over at 0. Unsigned subtraction still gives 3,000 ms
  // between the two readings, where a signed or wider one would give a huge or negative time.
  Session_Start_Tick = clock.Tick_Count();
  clock.Advance(3'000);
  ASSERT_EQ(clock.Tick_Count(), 2000u);
  Save_Learner_Data();
  EXPECT_EQ(Learner_Data.Use_Days, 1);
  EXPECT_EQ(Learner_Data.Use_Minutes, 0);
  // Less than a minute has passed, so nothing is added and the start tick stays put. Moving it
  // forward here would throw the 3 seconds away.
  EXPECT_EQ(Session_Start_Tick, 0xFFFFFFFFu - 999u);  // the 3 seconds wait for the next save
  EXPECT_TRUE(Run_Log().isEmpty());

  // A pending session is counted by the first save that succeeds and cleared by it, so two saves
  // add one session and not two.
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
  // With the register off, a write reports success with 0 although nothing is stored. Callers can
  // thus go on as usual, and not even a folder may appear.
  EXPECT_EQ(Write_Learner_Data(), 0);
  EXPECT_TRUE(Files_In_Learner_Folder(QStringLiteral("*")).isEmpty());
  EXPECT_TRUE(QDir(dir.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(LearnerDataTest, FailedSaveIsRetriedLoggedReportedAndTold) {
  Make_Learner(QStringLiteral("ANNA EK"));
  Learner_Data.Exercise_Scores[3] = 88;
  const QString storedPassword = Learner_Data.Learner_Password;
  // The learner's level folder turns into a plain file: the data file cannot be
  // written, while the learner folder itself still takes the log and the report.
  const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
  // Removing the folder and putting a file of the same name in its place makes each attempt fail
  // whatever rights the test runs with.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  dir.Write(QFileInfo(folder).fileName(), "not a folder");
  clock.Set_Now(QDateTime(QDate(2005, 3, 2), QTime(14, 5, 9)));
  // One answer for one box: a second message during this save would fail the test.
  dialogs.Answer(platform::MsgResult::Ok);

  Save_Learner_Data();

  const QStringList lines = Log_Lines();
  // Three attempts with one line each, then the line that says the save was given up.
  ASSERT_EQ(lines.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2.3.2005\t14:05:09\t") + Product_Number + QStringLiteral("\tANNA EK\t")));
    EXPECT_TRUE(lines[i].contains(QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe ")));
  }
  EXPECT_TRUE(lines[3].endsWith(QString::fromUtf8("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen.")));
  EXPECT_EQ(dialogs.Texts(), QStringList{kNotSaved});

  // The report's name is made of the clock's time and the learner's name, with the space turned
  // into an underscore. The report and the rescue copy share it and differ in the ending.
  const QString base = dir.File(QStringLiteral("2005_03_02_14_05_09_ANNA_EK"));
  const QString report = platform::Ansi_To_Text(File_Bytes(base + QStringLiteral(".ul")));
  for (const char* line : {"; Runkomo virhelogi\r\n\r\n[Istunto]\r\n", "\r\nTunnus: ANNA EK\r\n", "\r\n[Virhe]\r\nVirhenumero: ",
                           "\r\nUbound ennen tallennusta: 20\r\n", "\r\n[Ympäristö]\r\nWindows: ", "\r\n[Ohjelma]\r\nTuotekoodi: ",
                           "\r\n[Ini]\r\nOppilasPolku: ", "\r\nOletusTallennus: 0\r\n\r\n"})
    EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
  // The rescue copy is a complete record that can be read back, so the results can be recovered
  // from it. It lies in the open learner folder, and therefore the password form is left out of it
  // and of the report.
  const LearnerData rescue = Read_Data(base + QStringLiteral(".uf"));
  EXPECT_EQ(rescue.Exercise_Scores[3], 88);
  EXPECT_TRUE(rescue.Learner_Password.isEmpty());
  for (const QString& f : {QStringLiteral(".ul"), QStringLiteral(".uf")})
    EXPECT_FALSE(File_Bytes(base + f).contains(storedPassword.toLatin1())) << f.toStdString();
  EXPECT_EQ(Learner_Data.Exercise_Scores[3], 88);  // kept for the next save

  // With the error log off the attempts still fail and return their step, silently.
  QFile::remove(dir.File(QStringLiteral("virheet.log")));
  Ini_Error_Log = 0;
  // The result names the step that failed: 30 here, where the path was accepted but the file could
  // not be written, against 10 further down, where the file name itself is refused.
  EXPECT_EQ(Write_Learner_Data(), 30);
  EXPECT_FALSE(QFileInfo::exists(dir.File(QStringLiteral("virheet.log"))));
}

// A file that keeps failing leaves one error report and one rescue copy a
// session, the copy holding the latest results; the next sign-in starts anew.
TEST_F(LearnerDataTest, SavesThatKeepFailingLeaveOneReportPairASession) {
  Make_Learner(QStringLiteral("ANNA EK"));
  const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  dir.Write(QFileInfo(folder).fileName(), "not a folder");
  clock.Set_Now(QDateTime(QDate(2005, 3, 2), QTime(14, 5, 9)));
  dialogs.Answer_All(platform::MsgResult::Ok);
  for (int save = 1; save <= 4; ++save) {
    Learner_Data.Exercise_Scores[3] = save;
    EXPECT_FALSE(Save_Learner_Data());
    // More than a minute passes between the saves, so a report made anew each time would get a new
    // name and show up as an extra file.
    clock.Advance(61'000);
  }
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.ul")), QStringList{QStringLiteral("2005_03_02_14_05_09_ANNA_EK.ul")});
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.uf")), QStringList{QStringLiteral("2005_03_02_14_05_09_ANNA_EK.uf")});
  // The pair keeps the name of the first failure, but the copy is written over with each later one
  // and ends with the score from the fourth save.
  EXPECT_EQ(Read_Data(dir.File(QStringLiteral("2005_03_02_14_05_09_ANNA_EK.uf"))).Exercise_Scores[3], 4);
  // Four saves of three attempts each. The limit on reports does not limit the log.
  EXPECT_EQ(Run_Log().count(QStringLiteral("Virhe oppilastietojen tallennuksessa")), 12);  // every attempt logged

  // The load begins a new session. The clock now stands 244 seconds after the first failure, so
  // the second pair gets a name of its own beside the first.
  Load_Learner_Data();
  Save_Learner_Data();
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.ul")).size(), 2);
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.uf")).size(), 2);
}

TEST_F(LearnerDataTest, SecondAttemptThatSucceedsIsLogged) {
  Make_Learner();
  Learner_Data_Hooks flaky = hooks;
  int calls = 0;
  // The first write reports -1 and later ones go through, so the save succeeds on its second
  // attempt.
  flaky.write_bytes = [&](QIODevice& f, const QByteArray& b) -> qint64 { return ++calls == 1 ? -1 : f.write(b); };
  Set_Learner_Data_Hooks(flaky);
  Save_Learner_Data();
  const QStringList lines = Log_Lines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("Virhe 57/32 - ")));
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Oppilastietojen uudelleentallennus onnistui.")));
  // A report is left even though the save succeeded in the end, because it is written for the
  // failed attempt.
  EXPECT_EQ(Files_In_Learner_Folder(QStringLiteral("*.ul")).size(), 1);
}

TEST_F(LearnerDataTest, SaveInterruptedHalfWayLeavesTheOldFileWhole) {
  Make_Learner();
  const QByteArray before = File_Bytes(Learner_Data_Path);
  Learner_Data.Exercise_Scores[1] = 50;
  Learner_Data_Hooks halfway = hooks;
  // Half of the bytes have gone out when the failure is reported. The old file can only stay whole
  // if the save writes somewhere else first and puts the result in place after a complete write.
  halfway.write_bytes = [](QIODevice& f, const QByteArray& b) -> qint64 {
    f.write(b.left(b.size() / 2));
    return -1;
  };
  Set_Learner_Data_Hooks(halfway);
  Ini_Error_Log = 0;
  dialogs.Answer(platform::MsgResult::Ok);
  Save_Learner_Data();
  EXPECT_EQ(File_Bytes(Learner_Data_Path), before);
  EXPECT_EQ(QDir(QFileInfo(Learner_Data_Path).absolutePath()).entryList(QDir::Files).size(), 1);  // no half file beside

  // With the fixture's own hooks back, the next save must still find the 50 in memory: a failed
  // save may not discard results.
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
  // Lists the damaged files kept aside. They stay in the data file's own folder under its name
  // with an added ending, so the original can be recognised.
  auto copies = [&] { return QDir(folder).entryList({file + QStringLiteral(".vioittunut*")}, QDir::Files); };
  dialogs.Answer_All(platform::MsgResult::Ok);
  // The name a repaired record is expected to carry. It cannot be taken from the damaged file,
  // since some of the cases below have lost it.
  typedName = QStringLiteral("ANNA EK");

  // A copy, because each load below replaces Learner_Data and the damaged variants must all start
  // from the same sound record.
  const LearnerData sound = Learner_Data;
  auto with = [&](auto change) {
    LearnerData r = sound;
    change(r);
    return platform::Write_Record(r);
  };
  struct Case { const char* what; QByteArray bytes; };
  // The first three cannot be read to the end. The others are readable records whose values break
  // a rule: arrays from 1 to at least the course's size, finite scores, counts from 0, minutes
  // below 60, real dates, and a name and creation date present.
  const Case damaged[] = {
      {"cut near its end", whole.left(whole.size() - 30)},
      {"cut inside a result array", whole.left(whole.size() / 2)},
      {"cut inside the name", whole.left(5)},
      {"result arrays shorter than the course", with([](LearnerData& r) { r.Exercise_Attempts.ReDim_Preserve(5); })},
      {"result arrays from 0", with([](LearnerData& r) { r.Exercise_Scores.ReDim(0, 20); })},
      {"a score that is no number", with([](LearnerData& r) { r.Exercise_Scores[2] = std::nan(""); })},
      {"a negative count", with([](LearnerData& r) { r.Session_Count = -4; })},
      {"minutes past the hour", with([](LearnerData& r) { r.Use_Minutes = 75; })},
      {"a date that is none", with([](LearnerData& r) { r.Last_Use_Date = QStringLiteral("31.02.2024"); })},
      {"empty name and date", with([](LearnerData& r) { r.Learner_Name.clear(); r.Created_Date.clear(); })},
  };
  int shown = 0, kept = 0;
  for (const Case& c : damaged) {
    // The checks take copies().last(), in name order, as this round's copy. Each case therefore
    // happens at a second of its own.
    clock.Advance(1000);
    QFile::remove(path);
    dir.Write(QDir(dir.Path()).relativeFilePath(path), c.bytes);
    Load_Learner_Data();
    // Kept aside once, told once, replaced by a record of the course's size.
    EXPECT_EQ(dialogs.Texts().size(), ++shown) << c.what;
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Korjattiin korruptoitunut oppilastiedosto.")) << c.what;
    EXPECT_EQ(copies().size(), ++kept) << c.what;
    // The run log tells the teacher where the old results went.
    const QString copy = QDir(folder).filePath(copies().last());
    ASSERT_FALSE(Log_Lines().isEmpty()) << c.what;
    EXPECT_TRUE(Log_Lines().last().endsWith(QStringLiteral("Vioittunut oppilastiedosto: ") + path +
                                            QStringLiteral(", kopio talteen: ") + copy))
        << c.what << " " << Log_Lines().last().toStdString();
    // The repair is checked on the disk as well as in memory, as a record that was only repaired
    // in memory would be found damaged again at the next load.
    const LearnerData fresh = Read_Data(path);
    EXPECT_EQ(fresh.Learner_Name, QStringLiteral("ANNA EK")) << c.what;
    EXPECT_EQ(fresh.Exercise_Attempts.UBound(), 20) << c.what;
    EXPECT_EQ(Learner_Data.Exercise_Scores.UBound(), 20) << c.what;
  }
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("Ilmoitus"));
  EXPECT_EQ(dialogs.Shown_Boxes()[0].icon, platform::MsgIcon::Information);

  // Longer result arrays (a course that lost exercises) and an empty last-use date are sound.
  dir.Write(QDir(dir.Path()).relativeFilePath(path), with([](LearnerData& r) {
    for (auto* a : {&r.Exercise_Attempts, &r.Spare_Counts_A, &r.Spare_Counts_B}) a->ReDim_Preserve(40);
    r.Exercise_Scores.ReDim_Preserve(40);
    r.Last_Use_Date.clear();
  }));
  // The course has 20 exercises and these arrays reach 40. Treating them as damaged would cost the
  // learner all results whenever a course got shorter.
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts().size(), shown);
  EXPECT_EQ(Learner_Data.Exercise_Scores.UBound(), 40);

  // Missing: repaired with the message, but there is nothing to keep.
  clock.Advance(1000);
  QFile::remove(path);
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts().size(), shown + 1);
  EXPECT_EQ(copies().size(), kept);
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(LearnerDataTest, RepairThatCannotBeWrittenIsNoRepairAndEnds) {
  Make_Learner();
  const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  dir.Write(QFileInfo(folder).fileName(), "not a folder");
  dialogs.Answer_All(platform::MsgResult::Ok);
  typedName = QStringLiteral("ANNA EK");
  // The load finds no data file and makes a new record, but that cannot be stored either. The
  // message about a completed repair must then stay away, while memory still gets a usable record
  // for the session.
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts(), QStringList{kNotSaved});  // nothing was repaired on disk, and the learner knows
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("ANNA EK"));
  EXPECT_FALSE(Learner_Data.Created_Date.isEmpty());
}

TEST_F(LearnerDataTest, NamesFromFilesStayInsideTheLearnerFolder) {
  // A learner name with separators becomes part of the report's name only as plain characters.
  EXPECT_EQ(Error_Report_Base_Name(QDateTime(QDate(2005, 3, 2), QTime(14, 5, 9)), QStringLiteral("Anna Maria")),
            QStringLiteral("2005_03_02_14_05_09_Anna_Maria"));
  Make_Learner();
  // Slashes and the backslash turn into underscores and the dots stay, so this becomes
  // .._.._x_.._y. Without separators the dots can no longer lead to another folder.
  Learner_Data.Learner_Name = QStringLiteral("../../x/..\\y");
  Learner_Data_Hooks failing = hooks;
  failing.write_bytes = [](QIODevice&, const QByteArray&) -> qint64 { return -1; };
  Set_Learner_Data_Hooks(failing);
  dialogs.Answer_All(platform::MsgResult::Ok);
  Save_Learner_Data();
  const QStringList reports = Files_In_Learner_Folder(QStringLiteral("*.ul"));
  ASSERT_EQ(reports.size(), 1);
  EXPECT_TRUE(reports[0].endsWith(QStringLiteral("_.._.._x_.._y.ul")));
  EXPECT_TRUE(platform::Is_Plain_File_Name(reports[0]));
  Apply_Hooks();

  // A register entry that leads out of the learner folder is replaced by a fresh one.
  const QString outside = dir.File(QStringLiteral("outside.dat"));
  Learner_Account.Register_Entries[5] = {QStringLiteral("outside.dat"), QStringLiteral("..\\")};
  // The load does not follow an entry whose folder part climbs upwards; it makes a new entry in
  // the level's folder and stores the file there.
  Load_Learner_Data();
  EXPECT_FALSE(QFileInfo::exists(outside));
  EXPECT_TRUE(Learner_Data_Path.startsWith(dir.Path() + QStringLiteral("Ruotsi1/")));
  EXPECT_TRUE(QFileInfo(Learner_Data_Path).isFile());
  Learner_Account.Register_Entries[5] = {QStringLiteral("a/b.dat"), QStringLiteral("Ruotsi1\\")};
  // A direct write does not replace a bad entry as the load does. It stops at step 10, before any
  // file is touched, because the file name contains a separator.
  EXPECT_EQ(Write_Learner_Data(), 10);
}

TEST_F(LearnerDataTest, NamesThatDifferOnlyInCaseOrSpacesAreOneLearner) {
  Make_Learner(QStringLiteral("Anna Ek"));
  const QString path = Learner_Data_Path;
  for (const char* typed : {"ANNA EK", "  anna ek ", "aNNa Ek"}) {
    // Emptied so that the register file has to supply the account again; otherwise the first
    // reading's values could pass for the later ones.
    Learner_Account = LearnerAccount{};
    ASSERT_TRUE(Read_Learner_File(QString::fromUtf8(typed))) << typed;
    // The account name is kept in its shifted form, which evens out case and outer spaces. All
    // three spellings therefore lead to one register file and one data path.
    EXPECT_EQ(Learner_Account.Account_Name, Sala_salasana(QString::fromUtf8(typed))) << typed;
    Load_Learner_Data();
    EXPECT_EQ(Learner_Data_Path, path) << typed;
  }
  // An inner space counts, so two spaces make another name, for which there is no register file.
  EXPECT_FALSE(Read_Learner_File(QStringLiteral("Anna  Ek")));
}

TEST_F(LearnerDataTest, FirstLoadWithoutAnEntryMakesTheDefaultLearner) {
  // Sound is switched off for the whole program, not by the learner. The session must obey it, yet
  // the record keeps the learner's own setting of 1, so the sounds return when the program's
  // setting is changed back.
  Ini_Sound = 0;
  Load_Learner_Data();
  EXPECT_EQ(Learner_Data.Learner_Name, QStringLiteral("Oletus"));
  EXPECT_TRUE(QFileInfo(Learner_Data_Path).isFile());
  // The account is cleared and read from the register file to show that the default learner was
  // stored like any other and can sign in again.
  Learner_Account = LearnerAccount{};
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("oletus")));
  Load_Learner_Data();
  EXPECT_EQ(Session_Learner_Name, QStringLiteral("Oletus"));
  EXPECT_EQ(Display_Settings.Sound_Settings.Sounds_On, 0);
  EXPECT_EQ(Learner_Data.Learner_Display_Settings.Sound_Settings.Sounds_On, 1);
}

}  // namespace

namespace {

// The standard write that loses the end of the bytes but reports them all
// written, as a buffered device does when the disk fills after it took them.
qint64 Write_That_Loses_The_End(QIODevice& f, const QByteArray& b) {
  // Seven bytes are missing but the full size is returned, so comparing the written count with the
  // wanted one finds nothing. The loss shows only when the file is read back.
  f.write(b.left(b.size() - 7));
  return b.size();
}

TEST_F(LearnerDataTest, SaveIsReadBackBeforeItReplacesTheOldFile) {
  Make_Learner();
  const QString registerPath = Learner_File_Path(QStringLiteral("ANNA EK"));
  const QByteArray dataBefore = File_Bytes(Learner_Data_Path), registerBefore = File_Bytes(registerPath);
  Learner_Data.Exercise_Scores[1] = 50;

  Learner_Data_Hooks losing = hooks;
  losing.write_bytes = Write_That_Loses_The_End;
  Set_Learner_Data_Hooks(losing);
  // Enough for the data file's failure. The register file's failure further down is told by the
  // return value alone, as a second box would have no answer.
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_FALSE(Save_Learner_Data());
  EXPECT_EQ(File_Bytes(Learner_Data_Path), dataBefore);
  EXPECT_TRUE(Log_Lines().last().endsWith(QStringLiteral("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen.")));

  // The hooks reach the data file's writer only. The register file uses the default writer, which
  // is global to the process and is put back right after the call.
  const platform::Save_Writer old = platform::Set_Default_Save_Writer(Write_That_Loses_The_End);
  EXPECT_FALSE(Write_Learner_File(QStringLiteral("ANNA EK")));
  platform::Set_Default_Save_Writer(old);
  EXPECT_EQ(File_Bytes(registerPath), registerBefore);
  // Nothing half written is left beside the old files.
  EXPECT_TRUE(QDir(dir.Path()).entryList({QStringLiteral(".*tallennus*")}, QDir::Files | QDir::Hidden).isEmpty());

  Apply_Hooks();
  EXPECT_TRUE(Save_Learner_Data());
  EXPECT_EQ(Read_Data(Learner_Data_Path).Exercise_Scores[1], 50);
}

TEST_F(LearnerDataTest, FullDiskKeepsEveryOldFile) {
  test_support::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no small file system here: mounting tmpfs needs the right to mount";
  // Everything below works on the small disk, so the learner is written there and not in the
  // fixture's folder.
  Learner_Folder = disk.Path();
  mkcourse::Write_Test_Learner(disk.Path(), {QStringLiteral("ANNA EK"), QStringLiteral("KISSA"), 20, 3});
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA EK")));
  Load_Learner_Data();
  const QString registerPath = Learner_File_Path(QStringLiteral("ANNA EK"));
  const QByteArray dataBefore = File_Bytes(Learner_Data_Path), registerBefore = File_Bytes(registerPath);
  ASSERT_FALSE(dataBefore.isEmpty());

  disk.Fill();
  Learner_Data.Exercise_Scores[1] = 50;
  dialogs.Answer_All(platform::MsgResult::Ok);
  // With no room left, neither file can get its new content stored beside the old one, and both
  // old files must come through byte for byte.
  EXPECT_FALSE(Save_Learner_Data());
  EXPECT_FALSE(Write_Learner_File(QStringLiteral("ANNA EK")));
  EXPECT_EQ(File_Bytes(Learner_Data_Path), dataBefore);
  EXPECT_EQ(File_Bytes(registerPath), registerBefore);

  // A damaged data file that cannot be kept aside is not written over, not even later.
  disk.Free();
  const QByteArray damaged = dataBefore.left(dataBefore.size() / 2);
  {
    // The inner block closes the file, which brings the damaged bytes to the disk before it is
    // filled again.
    QFile f(Learner_Data_Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
  }
  disk.Fill();
  dialogs.Answer_All(platform::MsgResult::Ok);
  typedName = QStringLiteral("ANNA EK");
  Load_Learner_Data();
  EXPECT_EQ(dialogs.Texts(), QStringList{kNotSaved});  // no repair is claimed, and the session was told already
  // These bytes are all that is left of the results. As long as no copy of them can be made, the
  // new record must not take their place.
  EXPECT_EQ(File_Bytes(Learner_Data_Path), damaged);
  disk.Free();
  // With room again the copy is made first, then the new record is saved.
  EXPECT_TRUE(Save_Learner_Data());
  const QStringList copies = QDir(QFileInfo(Learner_Data_Path).absolutePath())
                                 .entryList({QFileInfo(Learner_Data_Path).fileName() + QStringLiteral(".vioittunut*")});
  ASSERT_EQ(copies.size(), 1);
  // The save has to remember from the failed load that a copy is still owed. Saving straight away
  // would have destroyed the half record.
  EXPECT_EQ(File_Bytes(QFileInfo(Learner_Data_Path).absolutePath() + u'/' + copies[0]), damaged);
  EXPECT_EQ(Read_Data(Learner_Data_Path).Learner_Name, QStringLiteral("ANNA EK"));
}

// A disk with 4 KiB free: the record does not fit. The learner is told once a
// session, every run-log line names the cause, and no report is left half
// written. Where no small disk can be mounted, the writer fails as the disk would.
TEST_F(LearnerDataTest, FailedSaveIsToldOnceAndLeavesNoEmptyReport) {
  test_support::SmallDisk disk;
  platform::Save_Writer old;
  const bool realDisk = disk.Mounted();
  if (realDisk) Learner_Folder = disk.Path();
  // At 360 exercises the arrays alone take more than 7,000 bytes, so the record cannot fit into
  // the 4,096 left free. The ASSERT below guards this, for with a smaller record the save would
  // succeed.
  Set_Largest_Exercise(360);
  mkcourse::Write_Test_Learner(Learner_Folder, {QStringLiteral("ANNA EK"), QStringLiteral("KISSA"), 360, 3});
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("ANNA EK")));
  Load_Learner_Data();
  const QByteArray dataBefore = File_Bytes(Learner_Data_Path);
  ASSERT_GT(dataBefore.size(), 4096);
  if (realDisk) disk.Fill(4096);
  else old = platform::Set_Default_Save_Writer([](QIODevice&, const QByteArray&) -> qint64 { return -1; });

  Learner_Data.Exercise_Scores[1] = 50;
  dialogs.Answer(platform::MsgResult::Ok);  // one box only: a second one fails the test
  EXPECT_FALSE(Save_Learner_Data());
  EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Tuloksiasi ei voitu tallentaa. Kerro asiasta opettajalle.")});
  // The second failure returns false like the first but shows no box, because the session has been
  // told already.
  EXPECT_FALSE(Save_Learner_Data());
  EXPECT_EQ(dialogs.Texts().size(), 1);
  EXPECT_EQ(File_Bytes(Learner_Data_Path), dataBefore);

  const QDir folder(Learner_Folder);
  // A report may be missing on a full disk, but one that is there has to be complete. The text
  // report is known to be whole by its last line.
  for (const QString& name : folder.entryList({QStringLiteral("*.ul"), QStringLiteral("*.uf")}, QDir::Files)) {
    const QByteArray bytes = File_Bytes(folder.filePath(name));
    EXPECT_FALSE(bytes.isEmpty()) << qPrintable(name);
    if (name.endsWith(QStringLiteral(".ul"))) {
      EXPECT_TRUE(bytes.endsWith("OletusTallennus: 0\r\n\r\n")) << qPrintable(name);
    }
  }
  const QString log = QString::fromLatin1(File_Bytes(folder.filePath(QStringLiteral("virheet.log"))));
  const QStringList lines = log.split(QStringLiteral("\r\r\n"), Qt::SkipEmptyParts);
  int failures = 0;
  for (const QString& line : lines) {
    if (!line.contains(QStringLiteral("Virhe oppilastietojen tallennuksessa"))) continue;
    ++failures;
    if (realDisk) {
      EXPECT_TRUE(line.contains(QStringLiteral("No space left on device"))) << qPrintable(line);
    }
    EXPECT_FALSE(line.contains(QStringLiteral("Unknown error")) && realDisk) << qPrintable(line);
  }
  // Two saves of three attempts each.
  EXPECT_EQ(failures, 6);
  if (!realDisk) {
    // The replaced default writer also serves the reports, so these fail too, and the log must say
    // so or nobody would know why there is none.
    EXPECT_TRUE(log.contains(QStringLiteral("Virheraporttia ei voitu kirjoittaa")));
  }

  // The next sign-in starts a new session: a failure there is told again.
  if (realDisk) disk.Free();
  else platform::Set_Default_Save_Writer(old);
  Load_Learner_Data();
  Save_Failure_Told = false;  // as the sign-in does
  if (realDisk) disk.Fill();
  else old = platform::Set_Default_Save_Writer([](QIODevice&, const QByteArray&) -> qint64 { return -1; });
  dialogs.Answer(platform::MsgResult::Ok);
  EXPECT_FALSE(Save_Learner_Data());
  // One box for each session: the first from before the load, the second from after it.
  EXPECT_EQ(dialogs.Texts().size(), 2);
  if (!realDisk) platform::Set_Default_Save_Writer(old);
  // The small disk is a local object and goes away when the test ends, so the global folder must
  // not go on pointing to it.
  Learner_Folder = dir.Path();
}

}  // namespace

namespace {

// Saves killed at random moments: after each kill both learner files are whole
// and read as what one of the saves wrote.
TEST_F(LearnerDataTest, SavesKilledAtRandomMomentsLeaveEveryFileWhole) {
  Make_Learner();
  // Each save's process is gone when the next one starts: every lock found is
  // left over, even one killed before it could name its holder.
  struct Lock_Times {
    // Setting and restoring are tied to the object's life, so the old times return even when an
    // ASSERT leaves the test early.
    platform::Shared_Lock_Times old = platform::Set_Shared_Lock_Times({std::chrono::milliseconds(0), std::chrono::seconds(5)});
    ~Lock_Times() { platform::Set_Shared_Lock_Times(old); }
  } every_lock_left_over;
  const QString name = QStringLiteral("ANNA EK");
  const QString registerPath = Learner_File_Path(name);
  // A fixed seed repeats the same series of delays. The exact moment of each kill still depends on
  // how the system schedules the two processes.
  std::srand(23);
  for (int round = 0; round < 300; ++round) {
    // The child gets its own copy of the memory, so its changes to Learner_Data do not reach the
    // parent. It loops until it is killed and thus does not return into the test runner.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i) {
        // 1 + i % 20 stays within 1 to 20. The name varies too, with up to six added letters, so
        // that successive files differ in length and a mixture of two saves would not read as a
        // sound record.
        Learner_Data.Exercise_Scores[1 + i % 20] = i;
        Learner_Data.Learner_Name = i % 2 ? name : name + QString(i % 7, u'x');
        Save_Learner_Data();
        Write_Learner_File(name);
      }
    }
    usleep(static_cast<useconds_t>(std::rand() % 4000));
    // SIGKILL cannot be caught, so the child gets no chance to tidy up. Waiting for it afterwards
    // makes sure that nothing is being written while the parent reads.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    LearnerData read;
    ASSERT_NO_THROW(platform::Read_Record(File_Bytes(Learner_Data_Path), read)) << "round " << round;
    ASSERT_TRUE(read.Learner_Name.startsWith(name)) << "round " << round;
    ASSERT_EQ(read.Exercise_Scores.UBound(), 20) << "round " << round;
    // Reading the register file fills Learner_Account. The earlier value is put back so that the
    // next child starts from the same account as this one.
    const LearnerAccount kept = Learner_Account;
    ASSERT_TRUE(Read_Learner_File(name)) << "round " << round;
    Learner_Account = kept;
  }
  // What a killed save left beside goes once it is older than any save under way.
  for (const QString& folder : {QFileInfo(Learner_Data_Path).absolutePath(), QFileInfo(registerPath).absolutePath()}) {
    const QDir dir(folder);
    const QStringList leftOver = {QStringLiteral(".*tallennus*"), platform::Shared_Lock_Pattern()};
    for (const QString& left : dir.entryList(leftOver, QDir::Files | QDir::Hidden)) {
      QFile f(dir.filePath(left));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      // Temporaries and locks are judged by their age, and these are just seconds old. Dating them
      // an hour back makes them count as abandoned, whereas fresh ones might belong to a save
      // still running.
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    platform::Remove_Left_Over_Temporaries(folder);
    EXPECT_TRUE(dir.entryList(leftOver, QDir::Files | QDir::Hidden).isEmpty()) << folder.toStdString();
  }
}

}  // namespace
