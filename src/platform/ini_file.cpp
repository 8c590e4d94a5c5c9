/*
 * Decodes the bytes, splits them into lines and gathers section and key entries in file order,
 * which lookups then search from the front. Get_Private_Profile_String goes through Load_Kept,
 * which holds the last settled parse in a static guarded by a mutex, so repeated reads of one
 * unchanged file cost a stat and a copy. A newly kept file replaces the former one.
 */
#include "platform/ini_file.h"

#include "platform/ansi.h"
#include "platform/file_identity.h"

#include <QFile>
#include <QStringDecoder>

#include <mutex>

namespace platform {
namespace {

QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) {
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
  }
  return Ansi_To_Text(bytes);
}

QString Clean_Value(QString value) {
  value = value.trimmed();
  // Trimming came first, so blanks inside the quotes survive. The size test keeps a lone quote
  // from counting as both ends of a pair.
  if (value.size() >= 2 && ((value.front() == u'"' && value.back() == u'"') ||
                            (value.front() == u'\'' && value.back() == u'\'')))
    value = value.mid(1, value.size() - 2);
  return value.left(IniFile::kMaxValueLength);
}

}  // namespace

IniFile IniFile::Parse(const QByteArray& bytes) {
  IniFile ini;
  const QString text = Decode(bytes);
  QString section;
  bool inSection = false;
  for (QString line : text.split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      const qsizetype close = line.indexOf(u']');
      // "[ Main ] x" gives "main": text after the bracket is dropped. Without a closing bracket
      // the rest of the line is the name.
      section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toLower();
      inSection = true;
      ini.sections_.append(section);
      continue;
    }
    if (!inSection) continue;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) continue;
    // The first equals sign splits the line, so "a=b=c" gives key "a" and value "b=c".
    ini.entries_.push_back({section, line.left(eq).trimmed().toLower(), Clean_Value(line.mid(eq + 1))});
  }
  return ini;
}

std::optional<IniFile> IniFile::Load(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return Parse(f.readAll());
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  const QString s = section.trimmed().toLower(), k = key.trimmed().toLower();
  for (const auto& e : entries_)
    if (e.section == s && e.key == k) return e.value;
  return std::nullopt;
}

bool IniFile::Has_Section(const QString& section) const { return sections_.contains(section.trimmed().toLower()); }

namespace {

// The start-up reads some forty keys of one file: the file is parsed once
// while it keeps its identity. The program never writes its ini files.
struct Parsed_Ini {
  QString path;
  File_Identity identity;
  IniFile ini;
};

std::optional<IniFile> Load_Kept(const QString& path) {
  static std::mutex lock;
  static std::optional<Parsed_Ini> kept;
  const File_Identity identity = File_Identity::Of(path);
  {
    std::lock_guard<std::mutex> guard(lock);
    if (kept && kept->path == path && kept->identity == identity) return kept->ini;
  }
  auto ini = IniFile::Load(path);
  // The identity taken before the read must still hold after it; otherwise the content of a file
  // replaced meanwhile could be kept under the wrong identity. A result that is not kept is still
  // returned.
  if (ini && identity.Settled() && File_Identity::Of(path) == identity) {
    std::lock_guard<std::mutex> guard(lock);
    kept = Parsed_Ini{path, identity, *ini};
  }
  return ini;
}

}  // namespace

QString Get_Private_Profile_String(const QString& section, const QString& key, const QString& fallback,
                                   const QString& path) {
  const auto ini = Load_Kept(path);
  if (!ini) return fallback.left(IniFile::kMaxValueLength);
  return ini->Value(section, key).value_or(fallback.left(IniFile::kMaxValueLength));
}

}  // namespace platform
