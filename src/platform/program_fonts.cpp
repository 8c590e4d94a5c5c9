#include "platform/program_fonts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

// fonts-wine puts its files in wine's own folder, which fontconfig does not read.
// Its "MS Sans Serif" is a single bitmap size; the scalable Tahoma stands in for
// it, as it does on Windows for the dialog font.
const char* const Wine_Font_Folder = "/usr/share/wine/fonts/";
const char* const Wine_Fonts[] = {"tahoma.ttf", "tahomabd.ttf"};

struct Mapping {
  const char* family;
  QStringList substitutes;  // the first present one draws the family
};

constexpr int Rows = 10;

const Mapping& Row(int i) {
  static const Mapping table[Rows] = {
      {"Tahoma", {"Tahoma", "DejaVu Sans"}},
      {"MS Sans Serif", {"Tahoma", "DejaVu Sans"}},
      {"Microsoft Sans Serif", {"Tahoma", "DejaVu Sans"}},
      {"MS Shell Dlg", {"Tahoma", "DejaVu Sans"}},
      {"Arial", {"Liberation Sans", "DejaVu Sans"}},
      {"Helvetica", {"Liberation Sans", "DejaVu Sans"}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Courier", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Comic Sans MS", {"DejaVu Sans"}},
  };
  return table[i];
}

// What the registration found: each family without a font of its own, with
// the present fonts that draw it.
std::vector<std::pair<QString, QStringList>>& Substitutions() {
  static std::vector<std::pair<QString, QStringList>> found;
  return found;
}

// Every family the table names or draws with, each once.
QStringList Mapped_Families() {
  QStringList all;
  for (int i = 0; i < Rows; ++i) {
    all << QString::fromLatin1(Row(i).family);
    all << Row(i).substitutes;
  }
  all.removeDuplicates();
  return all;
}

// Fontconfig's rules for which fonts a configuration holds: the scalable
// fonts of the mapped families, no other. (Bitmap faces stay out, as the
// machine's rules keep them out of the matching.)
QByteArray Selection_Rules() {
  QByteArray xml = "<selectfont><acceptfont>";
  for (const QString& family : Mapped_Families())
    xml += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
           "</string></patelt><patelt name=\"scalable\"><bool>true</bool></patelt></pattern>";
  xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont>";
  return xml;
}

// The machine's configuration as one document, its includes written out in
// place, without the machine's own accept rules: in fontconfig an accepted
// font is held whatever any rule rejects, so a package's rule that accepts its
// family (fonts-terminus, which a desktop such as Fluxbox brings) would put its
// fonts into the program's set past the rejection of everything else. The
// machine's rejections, its matching and its settings are kept as they are.
class Flattening {
 public:
  bool Ok() const { return ok_; }
  QByteArray Document() const { return out_; }

  // Names are looked up as the configuration being made would look them up
  // (with no configuration, fontconfig would first read its whole default one).
  Flattening(FcConfig* config, const QString& file) : config_(config), writer_(&out_) {
    writer_.writeStartDocument();
    writer_.writeStartElement(QStringLiteral("fontconfig"));
    Include(file, false);
    writer_.writeEndElement();
    writer_.writeEndDocument();
  }

 private:
  static constexpr int Deepest = 16;  // fontconfig's own files go three deep

  // A file, or a folder's files whose names begin with a digit and end in
  // ".conf" in their names' order, each read once, as fontconfig reads them.
  void Include(const QString& path, bool missingIsFine) {
    const QFileInfo info(path);
    if (!info.exists()) {
      if (!missingIsFine) ok_ = false;
      return;
    }
    const QString real = info.canonicalFilePath();
    if (read_.contains(real)) return;
    read_ << real;
    if (info.isDir()) {
      QStringList names = QDir(path).entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::Readable, QDir::NoSort);
      std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
      for (const QString& name : names)
        if (name.front().isDigit()) Include(QDir(path).filePath(name), true);
      return;
    }
    QFile f(path);
    if (depth_ >= Deepest || !f.open(QIODevice::ReadOnly)) {
      ok_ = false;
      return;
    }
    ++depth_;
    Copy_File(f, info.absolutePath());
    --depth_;
  }

  void Copy_File(QFile& f, const QString& folder) {
    QXmlStreamReader reader(&f);
    int level = 0;      // below <fontconfig>
    int skipping = 0;   // the level an <acceptfont> left out began at
    while (!reader.atEnd() && ok_) {
      const QXmlStreamReader::TokenType token = reader.readNext();
      if (token == QXmlStreamReader::StartElement) {
        ++level;
        if (level == 1 || skipping) {
          if (level == 1 && reader.name() != QLatin1String("fontconfig")) ok_ = false;
          continue;
        }
        if (reader.name() == QLatin1String("acceptfont")) {
          skipping = level;
          continue;
        }
        if (level == 2 && reader.name() == QLatin1String("include")) {
          Copy_Include(reader);
          --level;
          continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        writer_.writeStartElement(reader.name().toString());
        for (const QXmlStreamAttribute& a : attributes)
          if (a.name() != QLatin1String("prefix") || a.value() != QLatin1String("relative"))
            writer_.writeAttribute(a.name().toString(), a.value().toString());
        if (attributes.value(QLatin1String("prefix")) == QLatin1String("relative")) {
          // A folder named from the file's own folder, which the document has not.
          writer_.writeCharacters(QDir(folder).filePath(reader.readElementText().trimmed()));
          writer_.writeEndElement();
          --level;
        }
      } else if (token == QXmlStreamReader::EndElement) {
        if (skipping == level) skipping = 0;
        else if (level > 1 && !skipping) writer_.writeEndElement();
        --level;
      } else if (token == QXmlStreamReader::Characters && level > 1 && !skipping) {
        writer_.writeCharacters(reader.text().toString());
      }
    }
    if (reader.hasError()) ok_ = false;
  }

  // <include>: its file or folder written out here, named as fontconfig names
  // it (the user's configuration folder for prefix="xdg"; "~" and a relative
  // name as fontconfig's own look-up finds them).
  void Copy_Include(QXmlStreamReader& reader) {
    const QXmlStreamAttributes attributes = reader.attributes();
    const bool missingIsFine = attributes.value(QLatin1String("ignore_missing")) == QLatin1String("yes");
    const QString prefix = attributes.value(QLatin1String("prefix")).toString();
    const QString name = reader.readElementText().trimmed();
    if (reader.hasError() || name.isEmpty()) {
      ok_ = false;
      return;
    }
    QString path;
    if (prefix == QLatin1String("xdg")) {
      QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
      if (home.isEmpty() && !qEnvironmentVariableIsEmpty("HOME")) home = qEnvironmentVariable("HOME") + "/.config";
      if (home.isEmpty()) return;  // fontconfig leaves it out too
      path = home + '/' + name;
    } else if (QDir::isAbsolutePath(name)) {
      path = name;
    } else {
      FcChar8* found = FcConfigGetFilename(config_, reinterpret_cast<const FcChar8*>(name.toUtf8().constData()));
      if (!found) {
        if (!missingIsFine) ok_ = false;
        return;
      }
      path = QString::fromUtf8(reinterpret_cast<const char*>(found));
      FcStrFree(found);
    }
    Include(path, missingIsFine);
  }

  FcConfig* config_;
  QByteArray out_;
  QXmlStreamWriter writer_;
  QSet<QString> read_;
  int depth_ = 0;
  bool ok_ = true;
};

// The configuration file fontconfig itself reads when none is named.
QString Machine_Configuration(FcConfig* config, const QByteArray& file) {
  FcChar8* found =
      FcConfigGetFilename(config, file.isEmpty() ? nullptr : reinterpret_cast<const FcChar8*>(file.constData()));
  if (!found) return {};
  const QString path = QString::fromUtf8(reinterpret_cast<const char*>(found));
  FcStrFree(found);
  return path;
}

FcConfig* Parsed(const QByteArray& file, bool selected) {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  bool ok = false;
  if (selected) {
    const QString path = Machine_Configuration(config, file);
    if (!path.isEmpty()) {
      Flattening flat(config, path);
      QByteArray xml = flat.Document();
      const int end = xml.lastIndexOf("</fontconfig>");
      if (flat.Ok() && end >= 0) {
        xml.insert(end, Selection_Rules());
        ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.constData()), FcTrue);
      }
    }
  } else {
    const auto* name = file.isEmpty() ? nullptr : reinterpret_cast<const FcChar8*>(file.constData());
    ok = FcConfigParseAndLoad(config, name, FcTrue);
  }
  if (ok) ok = FcConfigBuildFonts(config);
  if (!ok) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

int Font_Count(FcConfig* config) {
  const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  return set ? set->nfont : 0;
}

std::shared_future<void>& Configuration_Read() {
  static std::shared_future<void> reading;
  return reading;
}

std::once_flag& Registration() {
  static std::once_flag once;
  return once;
}

void Register() {
  // Qt's font database starts with fontconfig's own start, which is then done.
  if (Configuration_Read().valid()) Configuration_Read().wait();
  for (const char* file : Wine_Fonts) {
    const QString path = QString::fromLatin1(Wine_Font_Folder) + QString::fromLatin1(file);
    if (QFile::exists(path)) QFontDatabase::addApplicationFont(path);
  }
  const QStringList present = QFontDatabase::families();
  for (int i = 0; i < Rows; ++i) {
    const Mapping& m = Row(i);
    const QString family = QString::fromLatin1(m.family);
    if (present.contains(family, Qt::CaseInsensitive)) continue;  // the real font is there
    QStringList usable;
    for (const QString& s : m.substitutes)
      if (present.contains(s, Qt::CaseInsensitive)) usable << s;
    if (!usable.isEmpty()) Substitutions().emplace_back(family, usable);
  }
}

bool installed = false;

}  // namespace

FcConfig* Program_Font_Configuration(const QByteArray& file) {
  if (FcConfig* selected = Parsed(file, true)) {
    if (Font_Count(selected) > 0) return selected;
    FcConfigDestroy(selected);
  }
  return Parsed(file, false);
}

void Read_Font_Configuration_Ahead() {
  if (Configuration_Read().valid()) return;
  Configuration_Read() = std::async(std::launch::async, [] {
                           if (FcConfig* config = Program_Font_Configuration()) {
                             // Kept for the run: a reload for a changed font folder would bring
                             // back every font, and Qt's database does not read them again.
                             FcConfigSetRescanInterval(config, 0);
                             FcConfigSetCurrent(config);  // holds its own reference
                             FcConfigDestroy(config);
                           } else {
                             FcInit();  // fontconfig's own start, with what it finds
                           }
                         }).share();
}

void Read_Font_Configuration() {
  Read_Font_Configuration_Ahead();
  Configuration_Read().wait();
}

void Register_Program_Font_Files() { std::call_once(Registration(), Register); }

void Install_Program_Fonts() {
  if (installed) return;
  installed = true;
  Register_Program_Font_Files();  // done here, or waited for when a worker is doing it
  for (const auto& [family, usable] : Substitutions()) QFont::insertSubstitutions(family, usable);
}

QString Drawn_Family(const QString& family) { return QFontInfo(QFont(family)).family(); }

bool Is_Program_Face(const QString& family) {
  for (int i = 0; i < Rows; ++i) {
    const Mapping& m = Row(i);
    if (family.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0) return true;
    for (const QString& s : m.substitutes)
      if (family.compare(s, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace platform
