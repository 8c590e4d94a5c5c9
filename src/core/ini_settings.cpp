/*
 * Sets the start defaults, then replaces them with what the ini file says, leaving the results in
 * globals. Init_Program_Defaults has to run before Read_Ini_File, because the reading needs
 * Program_Folder to locate the file and Language_Section as the second section to search.
 * Read_Ini_File settles Ini_Path first, then takes switches, looks and folders from it, and
 * finally tries the learner folder with a real write. Lookups pass through Read_Ini_Key, which
 * reports an absent value as the text "unknown", so callers compare against that text.
 */
#include "core/ini_settings.h"

#include "core/fatal_road.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cfloat>
#include <cmath>

namespace {

const QString kCrlf = QStringLiteral("\r\n");
const QString kCommon = QStringLiteral("Yhteiset");
// A marker inside the value itself: an entry spelled exactly "unknown" in the ini file counts as
// absent.
const QString kUnknown = QStringLiteral("unknown");
// What kUnknown becomes after Add_Trailing_Backslash. The two must change together, or a missing
// folder key would be taken for a real folder.
const QString kUnknownFolder = QStringLiteral("unknown/");
const QString kTitle = QStringLiteral("Virhe");
const QString kProgramEnds = QStringLiteral("Ohjelman suoritus lopetetaan.");
constexpr int kFatalExitCode = 1;

// The folder is needed even when no application object exists yet; then the process's own link is
// followed to the real executable.
QString Own_Folder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The value from "Yhteiset", else from the language section; "unknown" when in neither.
QString Common_Or_Language(const QString& key) {
  QString value = Read_Ini_Entry(kCommon, key);
  if (value == kUnknown) value = Read_Ini_Entry(Language_Section, key);
  return value;
}

// Text that ends in a slash or starts with a drive letter cannot name a file here, so it is
// refused before the disk is asked.
bool Is_Existing_File(const QString& path) {
  if (path.isEmpty() || path.endsWith(u'/') || platform::Is_Drive_Letter_Path(path)) return false;
  return QFileInfo(path).isFile();
}

// A folder setting from either section, in this machine's form; "unknown/" when absent.
QString Read_Folder(const QString& key) {
  QString folder = Add_Trailing_Backslash(Read_Ini_Entry(kCommon, key));
  if (folder == kUnknownFolder) folder = Add_Trailing_Backslash(Read_Ini_Entry(Language_Section, key));
  // Handed back as it is, since callers compare it with kUnknownFolder letter for letter.
  if (folder == kUnknownFolder) return folder;
  return platform::Resolve_Path_Case(folder);
}

// Splits Ini_Path after its last slash. Without a slash the index is -1, so the folder part is
// empty and the name is the whole path.
void Show_Missing_Ini() {
  const qsizetype slash = Ini_Path.lastIndexOf(u'/');
  const QString folder = Ini_Path.left(slash + 1);
  const QString name = Ini_Path.mid(slash + 1);
  const QString text = QStringLiteral("Ohjelman käynnistyksessä tapahtui virhe!") + kCrlf + kCrlf +
                       QStringLiteral("Tietokoneesi kansiosta:") + kCrlf + folder + kCrlf + kCrlf +
                       QStringLiteral("puuttuu tiedosto:") + kCrlf + name + kCrlf + kCrlf + kProgramEnds;
  platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, kTitle);
}

// The random test-file name: 8 and 3 capital letters, not yet in the folder.
// The learner files draw their names the same way; both use the one generator.
QString Unused_Test_File_Name(const QString& folder) {
  auto letters = [](int n) {
    QString s;
    for (int i = 0; i < n; ++i) s.append(QChar(u'A' + platform::Generator().Between(0, 25)));
    return s;
  };
  // 26^11 names: a folder never fills them, the bound only keeps a broken folder from hanging us.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const QString name = letters(8) + u'.' + letters(3);
    if (!QFileInfo::exists(folder + name)) return name;
  }
  // Empty means no free name was found; Test_Folder_Writable then reports the folder as not
  // writable.
  return {};
}

// The entry of the folder whose name matches the part in any letter case.
QString Folder_Entry_Any_Case(const QString& base, const QString& part) {
  const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
  // Plain files are not listed, so a file of the same name is no match. Hidden folders are
  // included, otherwise an existing one would be missed and creating it again would fail.
  for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (name.compare(part, Qt::CaseInsensitive) == 0) return name;
  return {};
}

}  // namespace

void Init_Program_Defaults() {
  Version_Text = QStringLiteral("ver 1.0 CD");
  Answer_Colours = {0x008000, 0x00C0C0, 0x0000C0, 0xC00000, 0, 0xFF0000};
  Program_Folder = Add_Trailing_Backslash(Own_Folder());
  // Empty stands for "not chosen yet": Read_Ini_File falls back to "lumora.ini" when no switch has
  // filled it.
  Ini_Path.clear();
  Test_Mode = 0;
  // The section searched after "Yhteiset", and also the word that picks the learner's language
  // slot in the register.
  Language_Section = QStringLiteral("ruotsi");
  Product_Code = QStringLiteral("qal");
  Register_Slot_Number = 1;
  // Kept as text because it also ends the data folder's name; Program_Level_Number turns it into a
  // number and accepts 0 to 3.
  Program_Level_Text = QStringLiteral("1");
  Product_Number = QStringLiteral("4");
  Product_Title = QStringLiteral("Kivo-Lumora");
}

void Read_Ini_File(const QStringList& arguments) { Read_Ini_File(arguments.join(u' ')); }

void Read_Ini_File(const QString& commandLine) {
  // The switch is found in any letter case, but the path keeps its own: paths here are case-sensitive.
  const QString mark = QStringLiteral("/INI:");
  const qsizetype at = commandLine.indexOf(mark, 0, Qt::CaseInsensitive);
  if (!commandLine.isEmpty() && at >= 0) {
    // Example: "/ini:class2.ini more" leaves "class2.ini more", which is cut at the space to
    // "class2.ini" and then gets Program_Folder in front.
    QString path = commandLine.mid(at + mark.size());
    const qsizetype space = path.indexOf(u' ');
    if (space >= 0) path.truncate(space);
    // A bare name belongs to the program folder, while a name with either kind of slash is taken
    // as given. A switch with nothing after it yields the program folder itself, which fails the
    // file test below.
    if (!path.contains(u'\\') && !path.contains(u'/')) path.prepend(Program_Folder);
    Ini_Path = path;
  }
  if (Ini_Path.isEmpty()) Ini_Path = Program_Folder + QStringLiteral("lumora.ini");
  Ini_Path = platform::Resolve_Path_Case(platform::To_Slashes(platform::Trim(Ini_Path)));
  // Tested before the first lookup, because a missing file would otherwise look like one whose
  // keys are all absent.
  if (!Is_Existing_File(Ini_Path)) {
    Show_Missing_Ini();
    Release_On_Fatal_Error();
    End_Process(kFatalExitCode);
  }

  // Default first, then the read: Read_Ini_Number leaves its target alone when the key is absent
  // or does not fit. Without "Tulostusmoodi", for example, Ini_Print_Mode stays 2. Swapping the
  // two steps would wipe out the file's value.
  Ini_Welcome = 0;                Read_Ini_Number(Ini_Welcome, QStringLiteral("Tervetuloa"));
  Ini_Login = 1;                  Read_Ini_Number(Ini_Login, QStringLiteral("Kirjautuminen"));
  Ini_Grading_Strictness = 1;     Read_Ini_Number(Ini_Grading_Strictness, QStringLiteral("Arvostelutiukkuus"));
  Ini_Help_View = 1;              Read_Ini_Number(Ini_Help_View, QStringLiteral("Apunäyttö"));
  Ini_Book_Series = 0;            Read_Ini_Number(Ini_Book_Series, QStringLiteral("Kirjasarja"));
  Ini_Dictionary = 1;             Read_Ini_Number(Ini_Dictionary, QStringLiteral("Sanakirja"));
  Ini_Settings_View = 1;          Read_Ini_Number(Ini_Settings_View, QStringLiteral("Asetusnäyttö"));
  Ini_Sound = 1;                  Read_Ini_Number(Ini_Sound, QStringLiteral("Ääni"));
  Ini_Printing = 1;               Read_Ini_Number(Ini_Printing, QStringLiteral("Tulostus"));
  Ini_Print_Mode = 2;             Read_Ini_Number(Ini_Print_Mode, QStringLiteral("Tulostusmoodi"));
  Ini_Error_Log = 1;              Read_Ini_Number(Ini_Error_Log, QStringLiteral("VirheLogi"));
  Ini_Register = 1;               Read_Ini_Number(Ini_Register, QStringLiteral("Rekisteri"));
  // Keeps the value as read, because Ini_Register may be set to 0 further down when the learner
  // folder cannot be used.
  Ini_Register_Read = Ini_Register;
  Ini_Button_Tips = 1;            Read_Ini_Number(Ini_Button_Tips, QStringLiteral("Painikeohjeet"));

  // Here the default is the word "Oletus", replaced by whatever text either section holds; the
  // text is not checked.
  auto look = [](QString& target, const char* key) {
    target = QStringLiteral("Oletus");
    const QString value = Common_Or_Language(QString::fromUtf8(key));
    if (value != kUnknown) target = value;
  };
  look(Ini_Menu_Picture, "Valikkokuva");
  look(Ini_Button_Bar, "Painikepalkki");
  look(Ini_Background_Model, "Taustamalli");

  // Three outcomes: absent or "oletus" keeps pale backgrounds on with Pale_Choice_Allowed at -1;
  // "0" turns them off with the choice at 0; other text, such as "1", keeps them on with the
  // choice at 0.
  Ini_Pale_Backgrounds = 1;
  Pale_Backgrounds_On = 1;
  const QString pale = Common_Or_Language(QStringLiteral("Taustavaalennus"));
  if (pale == kUnknown || pale.toLower() == u"oletus") {
    Pale_Choice_Allowed = -1;
  } else if (pale == u"0") {
    Pale_Choice_Allowed = 0;
    Ini_Pale_Backgrounds = 0;
    Pale_Backgrounds_On = 0;
  } else {
    Pale_Choice_Allowed = 0;
  }

  Data_Folder = Read_Folder(QStringLiteral("Data"));
  if (Data_Folder == kUnknownFolder) Report_Ini_Error(Language_Section, QStringLiteral("Data"), 2);
  Exercise_Folder = Read_Folder(QStringLiteral("Tehtavat"));
  // Severity 1 ends the program here; the other folders are reported with 2, and reading goes on.
  if (Exercise_Folder == kUnknownFolder) Report_Ini_Error(Language_Section, QStringLiteral("Tehtavat"), 1);
  Picture_Folder = Read_Folder(QStringLiteral("Kuvat"));
  if (Picture_Folder == kUnknownFolder) Report_Ini_Error(Language_Section, QStringLiteral("Kuvat"), 2);
  Sound_Folder = Read_Folder(QStringLiteral("Aanet"));
  if (Sound_Folder == kUnknownFolder) Report_Ini_Error(Language_Section, QStringLiteral("Aanet"), 2);
  Sound_Folder_2 = Read_Folder(QStringLiteral("Aanet2"));
  // This key is optional: without it the first sound folder serves for both and no message
  // appears. Sound_Folder must therefore be read earlier.
  if (Sound_Folder_2 == kUnknownFolder) Sound_Folder_2 = Sound_Folder;
  Learner_Folder = Read_Folder(QStringLiteral("Oppilas"));
  if (Learner_Folder == kUnknownFolder) {
    Report_Ini_Error(Language_Section, QStringLiteral("Oppilas"), 2);
    // With the register off, the loop below tests the folder once and asks nothing.
    Ini_Register = 0;
  }

  // The folder is tested even with the register off; only then nobody is asked.
  // The test changes the folder; the name box's listing of it is taken once
  // the login window shows (the program flow asks for it there).
  while (!Test_Folder_Writable(Learner_Folder) && Ini_Register == 1) {
    const QString question = QStringLiteral("Ohjelmaan ei voida kirjautua nimellä.") + kCrlf + kCrlf + Learner_Folder +
                             QStringLiteral(" -kansio puuttuu tai siihen ei ole kirjoitusoikeuksia!") + kCrlf + kCrlf +
                             QStringLiteral("Yritetäänkö uudestaan?");
    // Yes repeats the write test, so the folder can be put right while the message is open. Any
    // other answer turns the register off and start-up continues.
    if (platform::Message_Box(question, platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation,
                              QStringLiteral("Virhe!")) != platform::MsgResult::Yes) {
      Ini_Register = 0;
      break;
    }
  }

  Ini_Default_Save = 0;
  Read_Ini_Number(Ini_Default_Save, QStringLiteral("Oletustietojentallennus"));
}

// Depends on Ini_Path, so it is of use once Read_Ini_File has settled the path.
QString Read_Ini_Entry(const QString& section, const QString& key) { return Read_Ini_Key(section, key, Ini_Path); }

QString Read_Ini_Key(const QString& section, const QString& key, const QString& file) {
  const QString path = platform::Resolve_Path_Case(platform::To_Slashes(file));
  if (platform::Is_Drive_Letter_Path(path)) return kUnknown;
  const QString value = platform::Get_Private_Profile_String(section, key, QString(), path);
  // The empty fallback above makes "key=" and a missing key look alike, and both become "unknown".
  return value.isEmpty() ? kUnknown : value;
}

void Read_Ini_Number(std::int16_t& target, const QString& key) {
  const QString value = Common_Or_Language(key);
  if (value == kUnknown) return;
  try {
    // Example: "40000" is above 32767, the largest 16-bit value, so the conversion throws before
    // the assignment and the target keeps its default.
    target = platform::CInt(platform::Val(value));
  } catch (const platform::VbError&) {
    // A number beyond the switch's range is no setting anyone meant: the default stays.
  }
}

void Read_Ini_Number(float& target, const QString& key) {
  const QString value = Common_Or_Language(key);
  if (value == kUnknown) return;
  const double number = platform::Val(value);
  // The range is checked before the cast, since converting a double beyond float's range is
  // undefined. "1e39" exceeds FLT_MAX, about 3.4e38, and leaves the target as it was.
  if (std::isfinite(number) && std::fabs(number) <= FLT_MAX) target = static_cast<float>(number);
}

void Report_Ini_Error(const QString& section, const QString& key, std::int16_t severity) {
  QString text = QStringLiteral("Virhe tiedostossa ") + kCrlf + Ini_Path + kCrlf + kCrlf + QStringLiteral("Osiosta [") +
                 section + QStringLiteral("] puuttuu määrittely: ") + kCrlf + key + QStringLiteral("=") + kCrlf +
                 QStringLiteral("tai itse määrittely on virheellinen.") + kCrlf + kCrlf;
  if (severity == 1) {
    platform::Message_Box(text + kProgramEnds, platform::MsgButtons::Ok, platform::MsgIcon::Critical, kTitle);
    // Relied on not to return; otherwise the milder message below would follow the fatal one.
    End_Process(kFatalExitCode);
  }
  platform::Message_Box(text + QStringLiteral("Käytetään ohjelman oletusta."), platform::MsgButtons::Ok,
                        platform::MsgIcon::Exclamation, kTitle);
}

// Example: " Data\Kuvat " becomes "Data/Kuvat/". A folder that already ends in a slash gets no
// second one, so repeated calls do no harm. Empty text gives "/", the root.
QString Add_Trailing_Backslash(const QString& text) {
  QString folder = platform::To_Slashes(platform::Trim(text));
  if (!folder.endsWith(u'/')) folder.append(u'/');
  return folder;
}

// Tries a real write, because a read-only mount or a full disk may not show in the folder's
// attributes.
bool Test_Folder_Writable(const QString& folder) {
  if (folder.isEmpty() || platform::Is_Drive_Letter_Path(folder) || !QFileInfo(folder).isDir()) return false;
  const QString name = Unused_Test_File_Name(folder);
  if (name.isEmpty()) return false;
  QFile file(folder + name);
  // NewOnly: a file that appeared meanwhile is never overwritten.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  const QByteArray line("KESTROVA\r\n");
  const bool written = file.write(line) == line.size();
  file.close();
  // Read after close, because write may just fill a buffer and a disk error can first appear when
  // close flushes it.
  const bool closed = file.error() == QFileDevice::NoError;
  // The removal stands first so that it runs even after a failed write; placed last, it would be
  // skipped and the test file left behind.
  return file.remove() && written && closed;
}

// Walks down one level at a time. With "/srv/data" on disk, "/srv/Data/New" goes on inside "data"
// and creates "New" there. Levels made before a failure remain, and the caller is not told which
// letter case was used.
bool Resolve_Folder_Path(const QString& path) {
  const QString p = platform::To_Slashes(platform::Trim(path));
  // A drive of another system is nothing that could be made here.
  if (p.isEmpty() || platform::Is_Drive_Letter_Path(p)) return false;
  QString base = p.startsWith(u'/') ? QStringLiteral("/") : QString();  // relative: from the current folder
  for (const QString& part : p.split(u'/', Qt::SkipEmptyParts)) {
    QString next = base + part;
    if (!QFileInfo(next).isDir()) {
      // Looked up after the exact name has failed, so an exact match wins over a folder differing
      // in case. A plain file in the way is not listed, and mkdir then fails.
      const QString existing = Folder_Entry_Any_Case(base, part);
      if (!existing.isEmpty()) next = base + existing;
      else if (!QDir(base.isEmpty() ? QStringLiteral(".") : base).mkdir(part)) return false;
    }
    base = next + u'/';
  }
  return true;
}
