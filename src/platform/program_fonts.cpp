#include "platform/program_fonts.h"

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <fontconfig/fontconfig.h>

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
  QByteArray xml = "<?xml version=\"1.0\"?>\n<fontconfig><selectfont><acceptfont>";
  for (const QString& family : Mapped_Families())
    xml += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
           "</string></patelt><patelt name=\"scalable\"><bool>true</bool></patelt></pattern>";
  xml += "</acceptfont><rejectfont><pattern/></rejectfont></selectfont></fontconfig>";
  return xml;
}

FcConfig* Parsed(const QByteArray& file, bool selected) {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  const auto* name = file.isEmpty() ? nullptr : reinterpret_cast<const FcChar8*>(file.constData());
  bool ok = FcConfigParseAndLoad(config, name, FcTrue);
  if (ok && selected)
    ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(Selection_Rules().constData()),
                                        FcTrue);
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
