#include "core/learner_account.h"

#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/learner_code.h"
#include "platform/checked_save.h"
#include "platform/cipher.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_file_lock.h"
#include "platform/vb.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using platform::VbError;

namespace {

// The 40 texts that are kept enciphered on disk, in their fixed order.
template <class F>
void For_Each_Account_Text(F&& f) {
  for (int pair = 0; pair <= 3; ++pair) {
    f(Learner_Account.Account_Texts[pair].Second);
    f(Learner_Account.Account_Texts[pair].First);
  }
  for (int a = 0; a <= 3; ++a)
    for (int b = 0; b <= 3; ++b) {
      RegisterEntry& e = Learner_Account.Register_Entries[a + 4 * b];
      f(e.Data_Sub_Folder);
      f(e.Data_File_Name);
    }
}

QString Without_Zero_Characters(QString text) {
  text.remove(QChar(0));
  return text;
}

QString Random_Capitals(int count) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  QString out;
  for (int i = 0; i < count; ++i) {
    // Rounded to the nearest, halves to even, so "A" (0 and 1) is the likeliest letter.
    int p = static_cast<int>(platform::Round(platform::Generator().Rnd() * 26));
    if (p == 0) p = 1;
    out += letters[p - 1];
  }
  return out;
}

// The same learner signed in on another machine at another language or level
// has added that entry to the file since this program read it: the entry, and
// the data file it names, are kept. Entries are compared as stored (enciphered).
void Keep_Entries_Saved_Elsewhere(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  LearnerAccount onDisk;
  try {
    platform::Read_Record(f.readAll(), onDisk);
  } catch (const std::exception&) {
    return;
  }
  if (onDisk.Texts_Enciphered != Learner_Account.Texts_Enciphered) return;
  for (int i = 0; i <= 15; ++i) {
    RegisterEntry& ours = Learner_Account.Register_Entries[i];
    if (ours.Data_File_Name.isEmpty() && !onDisk.Register_Entries[i].Data_File_Name.isEmpty())
      ours = onDisk.Register_Entries[i];
  }
}

}  // namespace

int Program_Level_Number() {
  const double level = platform::Val(Program_Level_Text);
  if (level != std::floor(level) || level < 0 || level > 3)
    throw VbError(VbError::Subscript, "program level outside 0 to 3");
  return static_cast<int>(level);
}

QString Learner_File_Path(const QString& name) { return Learner_Folder + Laske_Tunnusluku(name) + QStringLiteral(".usr"); }

bool Read_Learner_File(const QString& name, Register_Read* outcome) {
  Register_Read result;
  try {
    // Found by the same rule as the login's existence test: exactly, else by letter case.
    QString path = Learner_File_Path(name);
    if (!Path_Exists(path, 1)) {
      if (outcome) *outcome = result;
      return false;
    }
    result.path = platform::Resolve_Path_Case(path);
    result.kind = Register_Read::Unreadable;
    QFile f(result.path);
    if (!f.open(QIODevice::ReadOnly)) throw VbError(VbError::FileIo, "register file cannot be opened");
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) throw VbError(VbError::FileIo, "register file cannot be read");
    f.close();
    result.kind = Register_Read::Damaged;
    // Every field must be there and both flags must be truth values: a damaged
    // record is never a record without a password or with texts half deciphered.
    LearnerAccount record;
    platform::Read_Record(bytes, record);
    if ((record.Texts_Enciphered != 0 && record.Texts_Enciphered != -1) ||
        (record.Identity_Scrambled != 0 && record.Identity_Scrambled != -1))
      throw VbError(VbError::BadRecord, "register flags are not truth values");
    Learner_Account = std::move(record);
    Decipher_Account_Texts();
    result.kind = Register_Read::Read;
    if (outcome) *outcome = result;
    return true;
  } catch (const std::exception&) {
    // Nothing of a damaged record stays in memory to be matched or rewritten.
    Learner_Account = LearnerAccount{};
    if (outcome) *outcome = result;
    return false;
  }
}

bool Write_Learner_File(const QString& name) {
  try {
    const QString path = Learner_File_Path(name);
    Encipher_Account_Texts();
    // One machine at a time reads, merges and replaces the file.
    platform::Shared_File_Lock lock(path);
    if (lock.Acquire() != platform::Shared_File_Lock::Outcome::Held) return false;
    Keep_Entries_Saved_Elsewhere(path);
    if (Learner_Account.Identity_Scrambled == 0) {
      // A password handed over already in its stored form is not hashed twice.
      if (!Is_Stored_Password_Form(Learner_Account.Account_Password))
        Learner_Account.Account_Password = Stored_Password_Form(Learner_Account.Account_Password);
      Learner_Account.Account_Name = Sala_salasana(Learner_Account.Account_Name);
      Learner_Account.Identity_Scrambled = -1;
    }
    const QByteArray bytes = platform::Write_Record(Learner_Account);
    // Written beside and renamed over the old file once it is known to be on
    // disk, so a failed write never leaves a learner without a register record.
    return platform::Save_File_Checked(path, bytes, {}, [&lock] { return lock.Still_Held(); }).ok;
  } catch (const std::exception&) {
    return false;
  }
}

bool New_Learner_Record(const QString& name, const QString& password) {
  Learner_Account = LearnerAccount{};
  Learner_Account.Account_Name = name;
  Learner_Account.Account_Password = password;
  return true;
}

QString Unique_Learner_File_Name(std::int16_t& nameLength, std::int16_t& extensionLength, std::int16_t& retries) {
  try {
    // Mixed with the clock, so that names drawn one after another still differ
    // and a test with a pinned clock and seed draws the same names.
    auto& g = platform::Generator();
    const auto& clock = platform::Current_Clock();
    g.Seed(static_cast<std::uint64_t>(g.Rnd() * 9007199254740992.0) ^
           static_cast<std::uint64_t>(clock.Now().toMSecsSinceEpoch()) ^ clock.Tick_Count());
    // Without a retry limit the draws still stop somewhere no real folder reaches.
    constexpr long long Draw_Bound = 1'000'000;
    for (long long attempt = 0; attempt < Draw_Bound; ++attempt) {
      const QString stem = Random_Capitals(nameLength);
      const QString extension = extensionLength > 0 ? Random_Capitals(extensionLength) : QStringLiteral("USR");
      const QString candidate = stem + u'.' + extension;
      if (!QFileInfo::exists(Learner_Folder + candidate)) return candidate;
      if (retries > 0 && attempt >= retries) return {};
    }
    return {};
  } catch (const std::exception&) {
    return {};
  }
}

QString Encipher_Learner_Field(QString& text, std::int32_t& length) {
  QByteArray ansi = platform::Text_To_Ansi(text).left(length);
  platform::SalaaTeksti(ansi);
  text = platform::Ansi_To_Text(ansi);
  return text;
}

void Encipher_Account_Texts() {
  if (Learner_Account.Texts_Enciphered == -1) return;
  For_Each_Account_Text([](QString& t) {
    std::int32_t length = static_cast<std::int32_t>(t.size());
    t = Without_Zero_Characters(Encipher_Learner_Field(t, length));
  });
  Learner_Account.Texts_Enciphered = -1;
}

void Decipher_Account_Texts() {
  if (Learner_Account.Texts_Enciphered == 0) return;
  For_Each_Account_Text([](QString& t) {
    try {
      QByteArray ansi = platform::Text_To_Ansi(t);
      platform::PuraSalaus(ansi);
      t = Without_Zero_Characters(platform::Ansi_To_Text(ansi));
    } catch (const std::exception&) {
      // one text that cannot be deciphered does not stop the others
    }
  });
  Learner_Account.Texts_Enciphered = 0;
}
