#include "core/learner_data.h"

#include "core/exercise_list.h"

#include "core/current_exercise.h"
#include "core/learner_account.h"
#include "core/program_settings.h"
#include "core/learner_code.h"
#include "core/learner_data_merge.h"
#include "platform/checked_save.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_file_lock.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <cmath>

using platform::VbError;

namespace {

Learner_Data_Hooks g_hooks;

const QString Crlf = QStringLiteral("\r\n");

QString Today_Text() { return platform::Current_Clock().Now().date().toString(QStringLiteral("dd.MM.yyyy")); }
// The system's short formats of the Finnish locale.
QString Short_Date(const QDateTime& t) { return t.date().toString(QStringLiteral("d.M.yyyy")); }
QString Short_Time(const QDateTime& t) { return t.time().toString(QStringLiteral("H:mm:ss")); }

[[noreturn]] void Fail(int code, const QString& description) {
  throw VbError(static_cast<VbError::Code>(code), description.toStdString());
}

// Writes the bytes as the file at the path, beside and renamed over the old one
// once they are known to be on disk and the lock is still this save's.
void Save_File_Atomically(const QString& path, const QByteArray& bytes, const platform::Shared_File_Lock& lock,
                          std::int16_t& step) {
  step = 31;
  const platform::Save_Result saved =
      platform::Save_File_Checked(path, bytes, g_hooks.write_bytes, [&lock] { return lock.Still_Held(); });
  if (saved.ok) return;
  if (saved.error_number == 57 || saved.error_number == 70) step = 32;
  Fail(saved.error_number, saved.why);
}

// Another machine saving the same learner's file waits, and this one waits for
// it: the file read, merged and replaced is the one no other save replaces meanwhile.
void Lock_For_Saving(platform::Shared_File_Lock& lock) {
  switch (lock.Acquire()) {
    case platform::Shared_File_Lock::Outcome::Held: return;
    case platform::Shared_File_Lock::Outcome::Busy: Fail(70, QStringLiteral("Permission denied: ") + lock.Error());
    case platform::Shared_File_Lock::Outcome::Failed: Fail(75, QStringLiteral("Path/File access error: ") + lock.Error());
  }
}

QString Operating_System_Line() {
  const QString kernel = QSysInfo::kernelVersion();
  const QStringList parts = kernel.split(u'.');
  if (parts.size() < 2) return QStringLiteral("Ei versiotietoja") + Crlf;
  return QSysInfo::prettyProductName() + QStringLiteral(": \t") + parts[0] + u'.' + parts[1] +
         QStringLiteral("\tKoontikäännös: \t") + kernel;
}

// The error report and rescue copy of each data file in this session: a save
// that keeps failing (a file that cannot be read, a full disk) writes over its
// one pair, so that the rescue copy holds the latest results and no pair piles
// up at every save.
QHash<QString, QString> g_session_reports;

void Write_Error_Report(int number, const QString& description, std::int16_t step, int upperBound) {
  const QDateTime now = platform::Current_Clock().Now();
  auto known = g_session_reports.constFind(Learner_Data_Path);
  const QString base = known != g_session_reports.cend()
                           ? *known
                           : *g_session_reports.insert(Learner_Data_Path, Learner_Folder + Error_Report_Base_Name(
                                                                              now, Learner_Data.Learner_Name));
  QStringList lines;
  lines << QStringLiteral("; Runkomo virhelogi") << QString() << QStringLiteral("[Istunto]")
        << QStringLiteral("Päiväys: ") + Short_Date(now) + u' ' + Short_Time(now);
  const double level = platform::Val(Program_Level_Text);
  if (level >= 1 && level <= 3) lines << QStringLiteral("Istuntoaika: 0");
  lines << QStringLiteral("Käyttäjätiedosto: ") + Learner_Data_Path << QStringLiteral("Tunnus: ") + Learner_Data.Learner_Name
        << QString() << QStringLiteral("[Virhe]") << QStringLiteral("Virhenumero: ") + QString::number(number)
        << QStringLiteral("Virhekuvaus: ") + description << QStringLiteral("Virhetarkennin: ") + QString::number(step)
        << QStringLiteral("Ubound ennen tallennusta: ") + QString::number(upperBound) << QString()
        << QStringLiteral("[Ympäristö]") << QStringLiteral("Windows: ") + Operating_System_Line()
        << QStringLiteral("Ajopolku: ") + QDir::currentPath() << QString() << QStringLiteral("[Ohjelma]")
        << QStringLiteral("Tuotekoodi: ") + Product_Number << QStringLiteral("Polku: ") + Program_Folder
        << QStringLiteral("Initiedosto: ") + Ini_Path
        << QStringLiteral("Testi: ") + (Test_Mode != 0 ? QStringLiteral("True") : QStringLiteral("False"))
        << QStringLiteral("Kieli: ") + Language_Section << QStringLiteral("Taso: ") + Program_Level_Text << QString()
        << QStringLiteral("[Ini]") << QStringLiteral("OppilasPolku: ") + Learner_Folder
        << QStringLiteral("Kirjautuminen: ") + QString::number(Ini_Login)
        << QStringLiteral("OletusTallennus: ") + QString::number(Ini_Default_Save) << QString();
  // The report and the copy are whole or absent, like the data file; the run
  // log says when one could not be written.
  const auto save = [](const QString& path, const QByteArray& bytes) {
    const platform::Save_Result saved = platform::Save_File_Checked(path, bytes);
    if (!saved.ok)
      Append_Run_Log(QStringLiteral("Virheraporttia ei voitu kirjoittaa: ") + path + QStringLiteral(" - ") + saved.why +
                     u'.');
  };
  save(base + QStringLiteral(".ul"), platform::Text_To_Ansi(lines.join(Crlf) + Crlf));
  // The rescue copy never carries the password's stored form.
  LearnerData copy = Learner_Data;
  copy.Learner_Password.clear();
  save(base + QStringLiteral(".uf"), platform::Write_Record(copy));
}

// A child playing on must not believe the results were kept: told once a
// session, in the program's own message box.
void Tell_Save_Failure() {
  if (!Learner_Session_Open || Save_Failure_Told) return;
  Save_Failure_Told = true;
  platform::Message_Box(QStringLiteral("Tuloksiasi ei voitu tallentaa. Kerro asiasta opettajalle."),
                        platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Ilmoitus"));
}

// The data file as this program last read or wrote it: a save that finds it
// changed since takes in what another machine saved there.
QString g_known_path;
LearnerData g_known_record;

void Know_On_Disk(const QString& path, const LearnerData& record) {
  g_known_path = path;
  g_known_record = record;
}

// A damaged data file that could not be kept aside; it is not written over
// until a copy of it has been made.
QString g_uncopied_damaged_path;

// Keeps a damaged file beside under a name of its own; the copy's path, or
// empty when none could be made. A copy with the same bytes kept before (the
// same damaged file met at an earlier sign-in) is that copy: one is enough.
QString Keep_Damaged_Copy_As(const QString& path) {
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = source.readAll();
  if (source.error() != QFileDevice::NoError) return {};
  source.close();
  const QFileInfo info(path);
  const QString mark = info.fileName() + QStringLiteral(".vioittunut-");
  for (const QFileInfo& kept : info.absoluteDir().entryInfoList({mark + u'*'}, QDir::Files | QDir::Hidden)) {
    if (!kept.fileName().startsWith(mark) || kept.size() != bytes.size()) continue;
    QFile f(kept.absoluteFilePath());
    if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes && f.error() == QFileDevice::NoError)
      return kept.absoluteFilePath();
  }
  const QString stamp = platform::Current_Clock().Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = path + QStringLiteral(".vioittunut-") + stamp;
  for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
    target = path + QStringLiteral(".vioittunut-") + stamp + u'-' + QString::number(n);
  return !QFileInfo::exists(target) && QFile::copy(path, target) ? target : QString();
}

// A damaged data file is kept beside before it is replaced, and the run log
// tells the teacher where its results went.
bool Keep_Damaged_Data_File(const QString& path) {
  const QString copy = Keep_Damaged_Copy_As(path);
  if (copy.isEmpty()) return false;
  Append_Run_Log(QStringLiteral("Vioittunut oppilastiedosto: ") + path + QStringLiteral(", kopio talteen: ") + copy);
  return true;
}

bool Is_Date_Text(const QString& text) {
  return text.isEmpty() || QDate::fromString(text, QStringLiteral("dd.MM.yyyy")).isValid();
}

// Result arrays cover every exercise of the course list and stay inside the
// 16-bit exercise numbers.
template <class T>
bool Covers_Course(const platform::VbArray<T>& array, int largest) {
  if (!array.Allocated()) return largest == 0;
  return array.LBound() == 1 && array.UBound() >= largest && array.UBound() <= 32767;
}

bool Is_Sound(const LearnerData& r) {
  if (r.Created_Date.isEmpty() && r.Learner_Name.isEmpty()) return false;
  const int largest = Largest_Exercise_Number();
  if (!Covers_Course(r.Exercise_Scores, largest) || !Covers_Course(r.Exercise_Attempts, largest) ||
      !Covers_Course(r.Spare_Counts_A, largest) || !Covers_Course(r.Spare_Counts_B, largest))
    return false;
  if (r.Session_Count < 0 || r.Use_Days < 0 || r.Use_Hours < 0 || r.Use_Hours > 23 || r.Use_Minutes < 0 ||
      r.Use_Minutes > 59 || r.Help_Use_Count < 0 || r.Dictionary_Use_Count < 0)
    return false;
  if (!Is_Date_Text(r.Created_Date) || !Is_Date_Text(r.Last_Use_Date)) return false;
  for (double score : r.Exercise_Scores)
    if (!std::isfinite(score) || score < 0) return false;
  for (std::int32_t attempts : r.Exercise_Attempts)
    if (attempts < 0) return false;
  for (std::int32_t done : r.Section_Done_Counts)
    if (done < 0) return false;
  if (r.Learner_Course < 0 || r.Learner_Course > 6) return false;
  for (const HighScoreEntry& h : r.Speed_Game_Best_Results)
    if (h.Score < 0 || !Is_Date_Text(h.Date)) return false;
  return true;
}

enum class Read_Outcome { Missing, Read, Damaged };

Read_Outcome Read_Data_File(const QString& path, LearnerData& record) {
  record = LearnerData{};
  if (path.isEmpty() || !QFileInfo(path).isFile()) return Read_Outcome::Missing;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return Read_Outcome::Damaged;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return Read_Outcome::Damaged;
  try {
    platform::Read_Record(bytes, record);
  } catch (const VbError&) {
    record = LearnerData{};
    return Read_Outcome::Damaged;
  }
  if (!Is_Sound(record)) {
    record = LearnerData{};
    return Read_Outcome::Damaged;
  }
  return Read_Outcome::Read;
}

// The same learner signed in on another machine may have saved since this
// program read the file: its results are taken into the record to be saved.
void Take_In_Other_Saves(const QString& path) {
  if (path != g_known_path) return;
  LearnerData onDisk;
  if (Read_Data_File(path, onDisk) != Read_Outcome::Read || onDisk == g_known_record) return;
  try {
    Learner_Data = Merge_Learner_Data(Learner_Data, g_known_record, onDisk);
    // What the file holds now is in the record: a retry of a save that fails
    // below does not take it in twice.
    g_known_record = std::move(onDisk);
    Append_Run_Log(QStringLiteral("Oppilastiedostoon oli tallennettu toisella koneella; tulokset yhdistettiin: ") + path);
  } catch (const std::exception&) {
    // This machine's results are saved whatever the other file holds.
    Append_Run_Log(QStringLiteral("Toisella koneella tallennettuja tuloksia ei voitu yhdistää: ") + path);
  }
}

QString Login_Text(const std::function<QString()>& source) { return source ? source() : QString(); }

}  // namespace

void Insert_Best_Result(platform::VbArray<HighScoreEntry>& best, std::int16_t points, const QString& date) {
  for (int i = 1; i <= 10; ++i) {
    if (!best.In_Range(i) || best[i].Score >= points) continue;
    for (int k = 10; k > i; --k)
      if (best.In_Range(k) && best.In_Range(k - 1)) best[k] = best[k - 1];
    best[i] = HighScoreEntry{points, date};
    return;
  }
}

Learner_Data_Hooks Set_Learner_Data_Hooks(Learner_Data_Hooks hooks) {
  Learner_Data_Hooks old = std::move(g_hooks);
  g_hooks = std::move(hooks);
  return old;
}

QString Register_Entry_Data_Path() {
  const int index = Register_Slot_Number + 4 * Program_Level_Number();
  const RegisterEntry& entry = Learner_Account.Register_Entries[index];
  if (entry.Data_File_Name.isEmpty()) return {};
  // The names come from a file: they may only lead to a file inside the learner folder.
  const QString folder = platform::To_Slashes(entry.Data_Sub_Folder);
  if (!platform::Is_Plain_File_Name(entry.Data_File_Name) ||
      (!folder.isEmpty() && !platform::Is_Contained_Relative_Path(folder)))
    Fail(VbError::PathNotFound, QStringLiteral("Path not found"));
  return Learner_Folder + platform::With_Trailing_Slash(folder) + entry.Data_File_Name;
}

QString Error_Report_Base_Name(const QDateTime& when, const QString& learnerName) {
  QString name = learnerName;
  for (QChar& c : name)
    if (c == u' ' || c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) c = u'_';
  return when.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss")) + u'_' + name;
}

bool New_Learner_Data(const QString& name, const QString& password) {
  const int largest = Largest_Exercise_Number();
  Learner_Data = LearnerData{};
  Learner_Data.Exercise_Scores.ReDim(1, largest);
  Learner_Data.Exercise_Attempts.ReDim(1, largest);
  Learner_Data.Spare_Counts_B.ReDim(1, largest);
  Learner_Data.Spare_Counts_A.ReDim(1, largest);
  Learner_Data.Created_Date = Today_Text();
  Learner_Data.Learner_Name = name;
  // The login may hand over a password already in its stored form; it is not hashed twice.
  Learner_Data.Learner_Password = Is_Stored_Password_Form(password) ? password : Stored_Password_Form(password);
  Learner_Data.Learner_Course = Current_Course;
  Session_Start_Tick = platform::Current_Clock().Tick_Count();
  return Save_Learner_Data();
}

void Load_Learner_Data() {
  g_session_reports.clear();  // a sign-in starts the session
  bool repaired = false;
  for (;;) {
    Session_Start_Tick = platform::Current_Clock().Tick_Count();
    if (Ini_Register != 1) {
      New_Learner_Data(QStringLiteral("Oletus"), Default_Learner_Password);
      return;
    }
    Decipher_Account_Texts();
    const int index = Register_Slot_Number + 4 * Program_Level_Number();
    try {
      Learner_Data_Path = Register_Entry_Data_Path();
    } catch (const VbError&) {
      // An entry that leads outside the learner folder is treated as missing.
      Learner_Account.Register_Entries[index] = RegisterEntry{};
      Learner_Data_Path.clear();
    }
    if (Learner_Account.Register_Entries[index].Data_File_Name.isEmpty()) {
      Muodosta_käyttäjäindeksi();
      try {
        Learner_Data_Path = Register_Entry_Data_Path();
      } catch (const VbError&) {
        Learner_Data_Path.clear();
      }
      const QString typedName = Login_Text(g_hooks.login_name_text);
      const QString typedPassword = Login_Text(g_hooks.login_password_text);
      if (typedName.isEmpty() && typedPassword.isEmpty()) {
        New_Learner_Data(QStringLiteral("Oletus"), Default_Learner_Password);
        Write_Learner_File(QStringLiteral("Oletus"));
      } else {
        New_Learner_Data(typedName, typedPassword);
        Write_Learner_File(typedName);
      }
      return;
    }

    LearnerData record;
    const Read_Outcome outcome = Read_Data_File(Learner_Data_Path, record);
    if (outcome == Read_Outcome::Read) {
      Know_On_Disk(Learner_Data_Path, record);
      Learner_Data = std::move(record);
      break;
    }
    if (repaired) break;  // the fresh record could not be read back: keep it in memory
    // A damaged file is kept aside once; one that cannot be copied is never written over.
    if (outcome == Read_Outcome::Damaged && !Keep_Damaged_Data_File(Learner_Data_Path)) {
      g_uncopied_damaged_path = Learner_Data_Path;
      Append_Run_Log(QStringLiteral("Vioittunutta oppilastiedostoa ei voitu kopioida talteen: ") + Learner_Data_Path);
    }
    // Only a repair that reached the disk is reported as one.
    if (New_Learner_Data(Login_Text(g_hooks.login_name_text), Login_Text(g_hooks.login_password_text)))
      platform::Message_Box(QStringLiteral("Korjattiin korruptoitunut oppilastiedosto."), platform::MsgButtons::Ok,
                            platform::MsgIcon::Information, QStringLiteral("Ilmoitus"));
    repaired = true;
  }
  Display_Settings = Learner_Data.Learner_Display_Settings;
  Session_Learner_Name = Learner_Data.Learner_Name;
  Session_Learner_Password = Learner_Data.Learner_Password;
  if (Ini_Sound == 0) Display_Settings.Sound_Settings.Sounds_On = 0;
}

bool Save_Learner_Data() {
  if (Saving_Disabled == -1) return true;
  int failures = 0;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (Write_Learner_Data() == 0) break;
    ++failures;
  }
  if (failures == 3) {
    Append_Run_Log(QStringLiteral("Oppilastietoja ei voitu tallentaa kolmen yrityskerran jälkeen."));
    Tell_Save_Failure();
  } else if (failures > 0) Append_Run_Log(QStringLiteral("Oppilastietojen uudelleentallennus onnistui."));
  return failures < 3;
}

std::int16_t Write_Learner_Data() {
  std::int16_t step = 1;
  const int upperBound = Learner_Data.Exercise_Scores.Empty() ? -1 : Learner_Data.Exercise_Scores.UBound();
  try {
    if (Ini_Register != 1) return 0;
    Decipher_Account_Texts();
    step = 10;
    Learner_Data_Path = Register_Entry_Data_Path();
    if (Learner_Data_Path.isEmpty()) Fail(VbError::FileNotFound, QStringLiteral("File not found"));

    step = 11;
    Learner_Data.Last_Use_Date = Today_Text();
    if (Session_Pending != 0) {
      Learner_Data.Session_Count += 1;
      Session_Pending = 0;
    }
    step = 20;
    const std::uint32_t now = platform::Current_Clock().Tick_Count();
    std::uint32_t rest = now - Session_Start_Tick;  // unsigned: the counter's wrap is taken in
    step = 21;
    Learner_Data.Use_Days = platform::To_Int16(Learner_Data.Use_Days + static_cast<long long>(rest / 86'400'000u));
    rest %= 86'400'000u;
    step = 22;
    Learner_Data.Use_Hours = platform::To_Int16(Learner_Data.Use_Hours + static_cast<long long>(rest / 3'600'000u));
    rest %= 3'600'000u;
    step = 23;
    Learner_Data.Use_Minutes = platform::To_Int16(Learner_Data.Use_Minutes + static_cast<long long>(rest / 60'000u));
    rest %= 60'000u;
    step = 24;
    const std::uint32_t seconds = rest / 1000u;
    step = 25;
    if (Learner_Data.Use_Minutes > 59) {
      Learner_Data.Use_Hours = platform::To_Int16(Learner_Data.Use_Hours + 1);
      Learner_Data.Use_Minutes -= 60;
    }
    if (Learner_Data.Use_Hours > 23) {
      Learner_Data.Use_Days = platform::To_Int16(Learner_Data.Use_Days + 1);
      Learner_Data.Use_Hours -= 24;
    }
    step = 26;
    Session_Start_Tick = now - seconds * 1000u;

    step = 30;
    Learner_Data.Learner_Display_Settings = Display_Settings;
    const QString folder = QFileInfo(Learner_Data_Path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) Fail(VbError::PathNotFound, QStringLiteral("Path not found"));
    step = 31;
    platform::Shared_File_Lock lock(Learner_Data_Path);
    Lock_For_Saving(lock);
    if (!g_uncopied_damaged_path.isEmpty() && g_uncopied_damaged_path == Learner_Data_Path) {
      if (QFileInfo(Learner_Data_Path).isFile() && !Keep_Damaged_Data_File(Learner_Data_Path))
        Fail(75, QStringLiteral("Path/File access error: the damaged file could not be kept aside"));
      g_uncopied_damaged_path.clear();
    }
    Take_In_Other_Saves(Learner_Data_Path);
    Save_File_Atomically(Learner_Data_Path, platform::Write_Record(Learner_Data), lock, step);
    Know_On_Disk(Learner_Data_Path, Learner_Data);
    return 0;
  } catch (const std::exception& e) {
    const int number = [&] {
      if (const auto* vb = dynamic_cast<const VbError*>(&e)) return static_cast<int>(vb->code());
      return 5;
    }();
    const QString description = QString::fromStdString(e.what());
    try {
      Append_Run_Log(QStringLiteral("Virhe oppilastietojen tallennuksessa. Virhe ") + QString::number(number) + u'/' +
                     QString::number(step) + QStringLiteral(" - ") + description + u'.');
      if (Ini_Error_Log != 0) Write_Error_Report(number, description, step, upperBound);
    } catch (const std::exception&) {
      // the log, the report and the copy are best effort
    }
    return step;
  }
}

void Tell_Unreadable_Register_File(const Register_Read& read) {
  if (read.kind == Register_Read::Damaged) {
    const QString copy = Keep_Damaged_Copy_As(read.path);
    Append_Run_Log(copy.isEmpty()
                       ? QStringLiteral("Vioittunutta käyttäjätiedostoa ei voitu kopioida talteen: ") + read.path
                       : QStringLiteral("Vioittunut käyttäjätiedosto: ") + read.path +
                             QStringLiteral(", kopio talteen: ") + copy);
  } else {
    Append_Run_Log(QStringLiteral("Käyttäjätiedostoa ei voitu lukea: ") + read.path);
  }
  platform::Message_Box(QStringLiteral("Käyttäjätiedostoasi ei voitu lukea. Tiedosto voi olla varattu tai vioittunut. "
                                       "Kerro asiasta opettajalle."),
                        platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Ilmoitus"));
}

void Append_Run_Log(const QString& message) {
  if (Ini_Error_Log == 0) return;
  try {
    const QDateTime now = platform::Current_Clock().Now();
    QFile log(Learner_Folder + QStringLiteral("virheet.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString line = Short_Date(now) + u'\t' + Short_Time(now) + u'\t' + Product_Number + u'\t' +
                         Session_Learner_Name + u'\t' + message + u'\r' + Crlf;
    log.write(platform::Text_To_Ansi(line));
  } catch (const std::exception&) {
  }
}
