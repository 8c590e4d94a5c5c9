#pragma once
// Reader of the program's ini files, with the profile-string rules the course
// files were written for: sections and keys case-insensitive, the first match
// wins, ";" starts a comment line, values trimmed, one pair of enclosing quotes
// removed, at most 254 characters. UTF-8 when the file is valid UTF-8, else ANSI.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

class IniFile {
 public:
  static constexpr int kMaxValueLength = 254;

  // nullopt when the file cannot be read.
  static std::optional<IniFile> Load(const QString& path);
  static IniFile Parse(const QByteArray& bytes);

  std::optional<QString> Value(const QString& section, const QString& key) const;
  bool Has_Section(const QString& section) const;

 private:
  struct Entry {
    QString section;  // lower-cased
    QString key;      // lower-cased
    QString value;
  };
  std::vector<Entry> entries_;
  QStringList sections_;
};

// The value, or the default when the file, the section or the key is missing.
QString Get_Private_Profile_String(const QString& section, const QString& key, const QString& fallback,
                                   const QString& path);

}  // namespace platform
