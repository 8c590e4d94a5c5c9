/*
 * Turns a learner's name into a file code and a password into a salted hash, and ties language and
 * level to one of the 16 register entries. Learner_File_Path builds on the file code, and
 * Write_Learner_File stores the hashed password, which Password_Matches later checks by hashing
 * the typed one again. Muodosta_käyttäjäindeksi fills entries in the shared Learner_Account, and
 * Valitse_käyttäjätiedosto then derives Learner_Data_Path from them.
 */
#include "core/learner_code.h"

#include "core/learner_account.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "platform/ansi.h"
#include "platform/password_library.h"
#include "platform/vb.h"

#include <QByteArray>
#include <QStringList>

using platform::VbError;

namespace {

// Applies to new forms; Parse_Form takes a salt of any length but zero.
constexpr int Salt_Bytes = 16;
// Parse_Form demands this exact length, so changing it would make existing stored passwords
// unreadable.
constexpr int Digest_Bytes = 32;
// A stored form read from a file may ask for any count; one far above ours
// would freeze the login on every key press.
constexpr long long Max_Iterations = 2'000'000;
const QString Form_Prefix = QStringLiteral("pbkdf2-sha256");

// Throws VbError when the hashing fails or its library cannot be loaded.
QByteArray Derive(const QByteArray& password, const QByteArray& salt, int iterations) {
  return platform::Pbkdf2_Hmac_Sha256(password, salt, iterations, Digest_Bytes);
}

struct Parsed_Form {
  int iterations = 0;
  QByteArray salt, digest;
};

// Expects prefix$iterations$salt$digest. Base64 never contains "$", so the split is unambiguous.
// The form is filled after the last check, so a refusal leaves it untouched.
bool Parse_Form(const QString& text, Parsed_Form& form) {
  const QStringList parts = text.split(u'$');
  if (parts.size() != 4 || parts[0] != Form_Prefix) return false;
  bool ok = false;
  const long long n = parts[1].toLongLong(&ok);
  if (!ok || n < 1 || n > Max_Iterations) return false;
  const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto digest = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != Digest_Bytes) return false;
  form.iterations = static_cast<int>(n);
  form.salt = salt.decoded;
  form.digest = digest.decoded;
  return true;
}

// The 1-based place of the character's first occurrence in the code alphabet, 0 when absent.
int Alphabet_Index(QChar c) { return static_cast<int>(Code_Alphabet.indexOf(c)) + 1; }

struct Language_Slot {
  const char16_t* language;
  int slot;
  const char16_t* folderWord;
};
// The slot numbers are positions in saved register files; renumbering would hand learners another
// language's data.
constexpr Language_Slot Language_Slots[] = {
    {u"englanti", 0, u"Englanti"}, {u"ruotsi", 1, u"Ruotsi"}, {u"saksa", 2, u"Saksa"}, {u"ranska", 3, u"Ranska"}};

}  // namespace

QString Laske_Tunnusluku(const QString& name) {
  QString s = platform::Trim(name.toUpper());
  if (s.size() > 50) throw VbError(VbError::InvalidCall, "name too long for a file code");
  s += Name_Filler_Table.left(50 - s.size());
  QString code;
  code.reserve(50);
  for (qsizetype i = 1; i <= s.size(); ++i) {
    // The shift runs 1, 2, 3, 4, 5, 0 and repeats: a first character at place 3 becomes the one at
    // place 4, and a sixth stays. Places past the end are not wrapped round but throw.
    const int position = Alphabet_Index(s[i - 1]) + static_cast<int>(i % 6);
    if (position < 1 || position > Code_Alphabet.size())
      throw VbError(VbError::InvalidCall, "character outside the name characters");
    code += Code_Alphabet[position - 1];
  }
  return code.toLower();
}

QString Sala_salasana(const QString& text) {
  QString t = text.toUpper();
  // Measured before trimming: longer text is neither trimmed nor padded.
  if (t.size() <= 20) {
    t = platform::Trim(t);
    t += Name_Filler_Table.left(20 - t.size());
  }
  QString out;
  out.reserve(t.size());
  for (qsizetype i = 1; i <= t.size(); ++i) {
    // The shift runs 1, 2, 3, 4, 0: a leading "A" (65) becomes "B" (66).
    const int code = platform::Ansi_Code(t[i - 1]) + static_cast<int>(i % 5);
    if (code <= 255) out += platform::Ansi_Char(code);  // a sum beyond the code page gives nothing
  }
  return out;
}

// Hashing and checking share this, so "kissa " equals "KISSA"; altering it would invalidate stored
// passwords.
QString Normalised_Password(const QString& password) { return platform::Trim(password.toUpper()); }

QString Stored_Password_Form(const QString& password) {
  const QByteArray p = Normalised_Password(password).toUtf8();
  // No password is stored as empty text, which Password_Matches accepts for an empty entry alone.
  if (p.isEmpty()) return {};
  QByteArray salt(Salt_Bytes, '\0');
  if (!platform::Random_Bytes(salt))
    throw VbError(VbError::InvalidCall, "no random salt");
  // Parse_Form refuses counts below 1 or above Max_Iterations, so the setting must not exceed that
  // limit either.
  const int iterations = Password_Iterations < 1 ? 1 : Password_Iterations;
  const QByteArray digest = Derive(p, salt, iterations);
  return Form_Prefix + u'$' + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
         QString::fromLatin1(digest.toBase64());
}

bool Password_Matches(const QString& typedPassword, const QString& storedForm) {
  const QByteArray p = Normalised_Password(typedPassword).toUtf8();
  if (storedForm.isEmpty()) return p.isEmpty();
  Parsed_Form form;
  if (!Parse_Form(storedForm, form) || p.isEmpty()) return false;
  try {
    // Uses the stored salt and count, so older forms still match after Password_Iterations
    // changes.
    const QByteArray digest = Derive(p, form.salt, form.iterations);
    return platform::Same_Bytes(digest, form.digest);
  } catch (const VbError&) {
    return false;
  }
}

bool Is_Stored_Password_Form(const QString& text) {
  Parsed_Form form;
  return Parse_Form(text, form);
}

void Muodosta_käyttäjäindeksi() {
  const QString language = Language_Section.toLower();
  const Language_Slot* found = nullptr;
  for (const auto& l : Language_Slots)
    if (language == QStringView(l.language)) found = &l;
  if (!found) return;
  const int level = Program_Level_Number();
  const QString word = QString::fromUtf16(found->folderWord);

  auto fill = [&](int index, const QString& levelText) {
    RegisterEntry& entry = Learner_Account.Register_Entries[index];
    // An entry that names a file is kept, or the learner would lose the way to existing data.
    if (!entry.Data_File_Name.isEmpty()) return;
    entry.Data_Sub_Folder = word + levelText + u'\\';
    std::int16_t nameLength = 25, extensionLength = 3, retries = 10;
    // Empty when no free name is found; the entry then still counts as missing.
    entry.Data_File_Name = Unique_Learner_File_Name(nameLength, extensionLength, retries);
  };
  // Example: "ruotsi" at level 1 fills entry 1 + 4 x 1 = 5 with "Ruotsi1\", then entry 1 with
  // "Ruotsi0\".
  fill(found->slot + 4 * level, Program_Level_Text);
  fill(found->slot, QStringLiteral("0"));
}

void Valitse_käyttäjätiedosto() {
  const QString language = Language_Section.toLower();
  const Language_Slot* found = nullptr;
  for (const auto& l : Language_Slots)
    if (language == QStringView(l.language)) found = &l;
  if (!found) return;
  const RegisterEntry& entry = Learner_Account.Register_Entries[found->slot + 4 * Program_Level_Number()];
  // The path is relative to Learner_Folder, and empty when the entry is missing.
  Learner_Data_Path = entry.Data_File_Name.isEmpty() ? QString() : entry.Data_Sub_Folder + entry.Data_File_Name;
}
