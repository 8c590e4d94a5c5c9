#include "platform/program_fonts.h"

#include "platform/font_folder_record.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QThread>

#include <expat.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <future>
#include <mutex>
#include <utility>
#include <vector>
#include <set>
#include <thread>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>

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

// The faces a configuration's set left out, each with the set's reference to
// it (a face read from fontconfig's cache keeps the cache in memory).
using Left_Out = std::vector<FcPattern*>;

void Drop(Left_Out& left) {
  for (FcPattern* font : left) FcPatternDestroy(font);
  left.clear();
}

// A family name as fontconfig's listing compares it: blanks left out and
// letters in one case (the mapped names are ASCII).
char Listing_Letter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Listing_Key(const char* name) {
  std::string key;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') key += Listing_Letter(*c);
  return key;
}

// Whether a name, compared as above, is the key; without copying the name:
// this runs for every family name of every installed face.
bool Same_Listing(const char* name, const std::string& key) {
  std::size_t k = 0;
  for (const char* c = name; *c; ++c) {
    if (*c == ' ') continue;
    if (k == key.size() || key[k] != Listing_Letter(*c)) return false;
    ++k;
  }
  return k == key.size();
}

bool Is_Scalable(FcPattern* font) {
  FcBool scalable = FcFalse;
  for (int i = 0; FcPatternGetBool(font, FC_SCALABLE, i, &scalable) == FcResultMatch; ++i)
    if (scalable) return true;
  return false;
}

// The built set cut down to the scalable fonts of the mapped families, no
// other. (Bitmap faces stay out, as the machine's rules keep them out of the
// matching.) Done on the built set rather than with fontconfig's own
// <acceptfont> rules: those are tried against every installed face, which at
// a desktop's five thousand faces took most of the program's font start-up.
void Keep_Only_Program_Fonts(FcConfig* config, Left_Out& left) {
  FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  if (!set) return;
  std::vector<std::string> wanted;
  for (const QString& family : Mapped_Families()) wanted.push_back(Listing_Key(family.toUtf8().constData()));
  auto mapped = [&wanted](FcPattern* font) {
    FcPatternIter names;
    if (!FcPatternFindIter(font, &names, FC_FAMILY)) return false;
    const int count = FcPatternIterValueCount(font, &names);
    for (int i = 0; i < count; ++i) {
      FcValue family;
      if (FcPatternIterGetValue(font, &names, i, &family, nullptr) != FcResultMatch || family.type != FcTypeString)
        continue;
      for (const std::string& key : wanted)
        if (Same_Listing(reinterpret_cast<const char*>(family.u.s), key)) return true;
    }
    return false;
  };
  // A desktop's thousands of faces are looked at in parts, side by side.
  const int count = set->nfont;
  const int parts = std::clamp(count / 1000, 1, 4);
  std::vector<char> keep(static_cast<std::size_t>(count), 0);
  auto look = [&](int part) {
    for (int i = part * count / parts; i < (part + 1) * count / parts; ++i)
      keep[static_cast<std::size_t>(i)] = mapped(set->fonts[i]) && Is_Scalable(set->fonts[i]);
  };
  std::vector<std::thread> helpers;
  for (int part = 1; part < parts; ++part) helpers.emplace_back(look, part);
  look(0);
  for (std::thread& helper : helpers) helper.join();
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    FcPattern* font = set->fonts[i];
    if (keep[static_cast<std::size_t>(i)]) set->fonts[kept++] = font;
    else left.push_back(font);  // the set's reference, handed on
  }
  set->nfont = kept;
}

// The machine's configuration as one document, its includes written out in
// place, without the machine's own accept rules: in fontconfig an accepted
// font is held whatever any rule rejects, so a package's rule that accepts its
// family (fonts-terminus, which a desktop such as Fluxbox brings) would put its
// fonts into the program's set past the rejection of everything else. The
// machine's rejections, its matching and its settings are kept as they are.
class Flattening {
 public:
  // Where an element of the machine's configuration goes.
  enum class Route { Rules, Fonts, Both };

  bool Ok() const { return ok_; }
  // The rules, without the font folders.
  const std::string& Rules() const { return out_; }
  // What says which fonts there are: the font and cache folders and the
  // selection rules (the machine's rejections).
  const std::string& Font_Rules() const { return fonts_; }

  // Names are looked up as the configuration being made would look them up
  // (with no configuration, fontconfig would first read its whole default one).
  Flattening(FcConfig* config, const QString& file) : config_(config) {
    out_ = fonts_ = "<?xml version=\"1.0\"?>\n<fontconfig>";
    Include(QFile::encodeName(file).toStdString(), false);
    out_ += "</fontconfig>\n";
    fonts_ += "</fontconfig>\n";
  }

 private:
  static constexpr int Deepest = 16;  // fontconfig's own files go three deep

  // A file, or a folder's files whose names begin with a digit and end in
  // ".conf" in their names' order, each read once, as fontconfig reads them.
  // Plain C library calls: this runs on the font thread ahead of the first
  // window, where Qt's file classes cost more than the files' reading.
  void Include(const std::string& path, bool missingIsFine) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
      if (!missingIsFine) ok_ = false;
      return;
    }
    // Once each, however it is named (a link in conf.d names a file elsewhere).
    if (!read_.insert({info.st_dev, info.st_ino}).second) return;
    if (S_ISDIR(info.st_mode)) {
      for (const std::string& name : Configuration_Files_In(path)) Include(path + '/' + name, true);
      return;
    }
    std::string bytes;
    if (depth_ >= Deepest || !Read_Whole(path, bytes)) {
      ok_ = false;
      return;
    }
    // A file of rules only (no accept rule, include, folder, selection or
    // scan rule) is written in as it stands, without its parse: most of the
    // machine's files are such.
    if (Pasted_As_It_Stands(bytes)) return;
    ++depth_;
    Copy_File(bytes, Folder_Of(path));
    --depth_;
  }

  // The names a folder's include reads: regular readable files whose names
  // begin with a digit and end in ".conf", in byte order.
  static std::vector<std::string> Configuration_Files_In(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".conf") != 0) continue;
      if (name[0] < '0' || name[0] > '9') continue;
      const std::string full = folder + '/' + name;
      struct stat info {};
      if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(full.c_str(), R_OK) != 0) continue;
      names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Folder_Of(const std::string& path) {
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
      char cwd[PATH_MAX];
      if (::getcwd(cwd, sizeof cwd)) absolute = std::string(cwd) + '/' + absolute;
    }
    const std::size_t slash = absolute.rfind('/');
    return slash == 0 ? std::string("/") : absolute.substr(0, slash);
  }

  // A file's elements written in place of its <include>, into the rules: only
  // for a file whose rules say nothing of which fonts there are and need
  // nothing from the file itself (fontconfig reads its files as
  // UTF-8 whatever they declare). Its header, document type and root element
  // are left out.
  bool Pasted_As_It_Stands(const std::string& bytes) {
    // An include is looked for as the element: the word itself is in the
    // comments of several of fontconfig's own files.
    for (const char* word : {"acceptfont", "<include", "relative", "<dir", "<cachedir", "selectfont", "reset-dirs",
                             "remap-dir", "scan", "<config", "<!ENTITY", "]>"})
      if (::memmem(bytes.data(), bytes.size(), word, std::strlen(word))) return false;
    // The root element, past the declaration, document type, comments and
    // white space before it; nothing but comments and white space after it.
    std::size_t at = Past_Misc(bytes, 0, true);
    if (bytes.compare(at, 11, "<fontconfig") != 0) return false;
    const std::size_t open = bytes.find('>', at);
    if (open == std::string::npos) return false;
    const std::string_view head(bytes.data() + at + 11, open - at - 11);
    if (head.find_first_not_of(" \t\r\n/") != std::string_view::npos) return false;  // attributes on the root
    if (bytes[open - 1] == '/') return Past_Misc(bytes, open + 1, false) == bytes.size();  // <fontconfig/>
    const std::size_t close = bytes.rfind("</fontconfig");
    if (close == std::string::npos || close < open) return false;
    const std::size_t end = bytes.find('>', close);
    if (end == std::string::npos || Past_Misc(bytes, end + 1, false) != bytes.size()) return false;
    out_.append(bytes, open + 1, close - open - 1);
    return true;
  }

  // Past white space, comments and processing instructions (and, before the
  // root, the document type without an inner part), from at.
  static std::size_t Past_Misc(const std::string& bytes, std::size_t at, bool prolog) {
    for (;;) {
      at = bytes.find_first_not_of(" \t\r\n", at);
      if (at == std::string::npos) return bytes.size();
      std::size_t end = std::string::npos;
      if (bytes.compare(at, 4, "<!--") == 0) {
        end = bytes.find("-->", at + 4);
        if (end != std::string::npos) end += 3;
      } else if (bytes.compare(at, 2, "<?") == 0) {
        end = bytes.find("?>", at + 2);
        if (end != std::string::npos) end += 2;
      } else if (prolog && bytes.compare(at, 9, "<!DOCTYPE") == 0) {
        end = bytes.find('>', at);
        if (end != std::string::npos) end += 1;
      } else {
        return at;
      }
      if (end == std::string::npos) return at;
      at = end;
    }
  }

  static bool Read_Whole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[16384];
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0) break;
      else if (errno != EINTR) {
        ok = false;
        break;
      }
    }
    ::close(fd);
    return ok;
  }

  // One file's parse (expat, as fontconfig itself reads its files: a general
  // XML reader took most of the program's font start-up here).
  struct File_State {
    Flattening* self = nullptr;
    XML_Parser parser = nullptr;
    std::string folder;
    int level = 0;     // 1 for <fontconfig>
    Route route = Route::Rules;  // of the element at level 2 being copied
    int skipping = 0;  // the level an <acceptfont> left out began at
    enum class Capture { None, Include, Relative } capture = Capture::None;
    int captureLevel = 0;
    std::string text;             // a captured element's text
    std::string includePrefix;    // and an <include>'s attributes
    bool includeMissingIsFine = false;
  };

  static void Escaped(std::string& out, const char* text, std::size_t length, bool attribute) {
    for (std::size_t i = 0; i < length; ++i) {
      const char c = text[i];
      if (c == '&') out += "&amp;";
      else if (c == '<') out += "&lt;";
      else if (c == '>') out += "&gt;";
      else if (attribute && c == '"') out += "&quot;";
      else out += c;
    }
  }

  static void Fail(File_State& f) {
    f.self->ok_ = false;
    XML_StopParser(f.parser, XML_FALSE);
  }

  static void On_Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    File_State& f = *static_cast<File_State*>(data);
    ++f.level;
    if (f.capture != File_State::Capture::None) return Fail(f);  // an element inside a name
    if (f.level == 1) {
      if (std::strcmp(name, "fontconfig") != 0) Fail(f);
      return;
    }
    if (f.skipping) return;
    if (std::strcmp(name, "acceptfont") == 0) {
      f.skipping = f.level;
      return;
    }
    auto attribute = [attributes](const char* wanted) -> const char* {
      for (const XML_Char** a = attributes; *a; a += 2)
        if (std::strcmp(a[0], wanted) == 0) return a[1];
      return nullptr;
    };
    if (f.level == 2 && std::strcmp(name, "include") == 0) {
      const char* missing = attribute("ignore_missing");
      const char* prefix = attribute("prefix");
      f.includeMissingIsFine = missing && std::strcmp(missing, "yes") == 0;
      f.includePrefix = prefix ? prefix : "";
      f.capture = File_State::Capture::Include;
      f.captureLevel = f.level;
      f.text.clear();
      return;
    }
    if (f.level == 2) f.route = Route_Of(name, attributes);
    std::string out;
    out += '<';
    out += name;
    bool relative = false;
    for (const XML_Char** a = attributes; *a; a += 2) {
      if (std::strcmp(a[0], "prefix") == 0 && std::strcmp(a[1], "relative") == 0) {
        relative = true;
        continue;
      }
      out += ' ';
      out += a[0];
      out += "=\"";
      Escaped(out, a[1], std::strlen(a[1]), true);
      out += '"';
    }
    out += '>';
    f.self->Emit(f.route, out);
    if (relative) {
      // A folder named from the file's own folder, which the document has not.
      f.capture = File_State::Capture::Relative;
      f.captureLevel = f.level;
      f.text.clear();
    }
  }

  static void On_End(void* data, const XML_Char* name) {
    File_State& f = *static_cast<File_State*>(data);
    const int level = f.level--;
    if (f.skipping) {
      if (f.skipping == level) f.skipping = 0;
      return;
    }
    if (level == 1) return;
    if (f.capture == File_State::Capture::Include && level == f.captureLevel) {
      f.capture = File_State::Capture::None;
      f.self->Copy_Include(QString::fromUtf8(f.text).trimmed(), QString::fromStdString(f.includePrefix),
                           f.includeMissingIsFine);
      if (!f.self->ok_) XML_StopParser(f.parser, XML_FALSE);
      return;
    }
    std::string out;
    if (f.capture == File_State::Capture::Relative && level == f.captureLevel) {
      f.capture = File_State::Capture::None;
      const QByteArray path = QDir(QFile::decodeName(f.folder.c_str())).filePath(QString::fromUtf8(f.text).trimmed()).toUtf8();
      Escaped(out, path.constData(), static_cast<std::size_t>(path.size()), false);
    }
    out += "</";
    out += name;
    out += '>';
    f.self->Emit(f.route, out);
  }

  static void On_Text(void* data, const XML_Char* text, int length) {
    File_State& f = *static_cast<File_State*>(data);
    if (f.level <= 1 || f.skipping) return;
    if (f.capture != File_State::Capture::None) f.text.append(text, static_cast<std::size_t>(length));
    else {
      std::string out;
      Escaped(out, text, static_cast<std::size_t>(length), false);
      f.self->Emit(f.route, out);
    }
  }

  // The font folders go to the fonts' document only; the cache folders, the
  // selection rules and the rules applied as a font is scanned (as fontconfig
  // does for a folder whose cache is out of date) to both. The rules'
  // document then holds no font at all.
  static Route Route_Of(const char* element, const XML_Char** attributes) {
    for (const char* fonts : {"dir", "reset-dirs", "remap-dir"})
      if (std::strcmp(element, fonts) == 0) return Route::Fonts;
    for (const char* both : {"cachedir", "selectfont", "config"})
      if (std::strcmp(element, both) == 0) return Route::Both;
    if (std::strcmp(element, "match") == 0)
      for (const XML_Char** a = attributes; *a; a += 2)
        if (std::strcmp(a[0], "target") == 0 && std::strcmp(a[1], "scan") == 0) return Route::Both;
    return Route::Rules;
  }

  void Emit(Route route, const std::string& text) {
    if (route != Route::Fonts) out_ += text;
    if (route != Route::Rules) fonts_ += text;
  }

  void Copy_File(const std::string& bytes, const std::string& folder) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
      ok_ = false;
      return;
    }
    File_State state;
    state.self = this;
    state.parser = parser;
    state.folder = folder;
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, &On_Start, &On_End);
    XML_SetCharacterDataHandler(parser, &On_Text);
    const XML_Status status = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    if (status != XML_STATUS_OK) ok_ = false;
    XML_ParserFree(parser);
  }

  // <include>: its file or folder written out here, named as fontconfig names
  // it (the user's configuration folder for prefix="xdg"; "~" and a relative
  // name as fontconfig's own look-up finds them).
  void Copy_Include(const QString& name, const QString& prefix, bool missingIsFine) {
    if (name.isEmpty()) {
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
    Include(QFile::encodeName(path).toStdString(), missingIsFine);
  }

  FcConfig* config_;
  std::string out_;
  std::string fonts_;
  std::set<std::pair<dev_t, ino_t>> read_;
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

// Whether a configuration (null: the one in use) holds a file among its
// fonts.
bool Holds_Font(FcConfig* config, const std::string& path) {
  for (const FcSetName name : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* set = FcConfigGetFonts(config, name);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
          path == reinterpret_cast<const char*>(file))
        return true;
    }
  }
  return false;
}

// Wine's Tahoma faces that are installed and not yet application fonts of the
// configuration (null: the one in use).
std::vector<std::string> Wine_Faces_Missing_From(FcConfig* config) {
  std::vector<std::string> missing;
  for (const char* file : Wine_Fonts) {
    std::string path = std::string(Wine_Font_Folder) + file;
    if (::access(path.c_str(), R_OK) == 0 && !Holds_Font(config, path)) missing.push_back(std::move(path));
  }
  return missing;
}

// Wine's Tahoma faces as application fonts of the configuration: read with it
// on its thread, not by Qt's font database on the way to the first window (a
// face is read whole to be added, a millisecond or two). The program's
// configuration takes them from the fonts' read among the fonts found.
void Add_Wine_Fonts(FcConfig* config) {
  for (const std::string& path : Wine_Faces_Missing_From(config))
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
}

int Font_Count(FcConfig* config) {
  const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  return set ? set->nfont : 0;
}

// A configuration of fonts only, from the flattened font folders and selection
// rules, cut down to the program's fonts; with what the read looked at.
struct Font_Set_Read {
  FcConfig* config = nullptr;
  Left_Out left;
  std::string folders;  // font_folder_record.h

  void Forget() {
    if (config) FcConfigDestroy(config);
    config = nullptr;
    Drop(left);
    folders.clear();
  }
};

Font_Set_Read Read_Font_Set(const std::string& xml) {
  Font_Set_Read read;
  if (xml.empty()) return read;
  read.config = FcConfigCreate();
  if (!read.config) return read;
  if (!FcConfigParseAndLoadFromMemory(read.config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue) ||
      !FcConfigBuildFonts(read.config)) {
    FcConfigDestroy(read.config);
    read.config = nullptr;
    return read;
  }
  Keep_Only_Program_Fonts(read.config, read.left);
  return read;
}

// The fonts by the rules: from only the folders that held the program's fonts
// where the record says those are all there is to read, else from every
// folder, the record then made anew.
Font_Set_Read Read_Font_Set(const std::string& rules, const std::string& record) {
  if (const std::string narrowed = Narrowed_Font_Rules(rules, record); !narrowed.empty()) {
    Font_Set_Read read = Read_Font_Set(narrowed);
    if (read.config && Font_Count(read.config) > 0) {
      read.folders = record;
      return read;
    }
    read.Forget();
  }
  Font_Set_Read read = Read_Font_Set(rules);
  read.folders = Font_Folder_Record(read.config, rules);
  return read;
}

// The machine's rules with the program's fonts. The rules and the fonts are
// read side by side: the fonts on a thread started before the machine's files
// are read (a thread takes a while to start), from a document of the font
// folders and selection rules alone; the rules into a configuration of no
// font folder, which then takes the fonts found.
FcConfig* Selected(const QByteArray& file, Left_Out& left, const Font_Start_Guess& guess, Font_Start_Guess* found) {
  std::promise<std::string> fontRules;
  // With a guess (what the last start found) the fonts are read at once,
  // while the machine's files are read; they are read again where the files
  // now say otherwise.
  std::future<Font_Set_Read> fonts =
      std::async(std::launch::async, [guess, document = fontRules.get_future()]() mutable {
        Font_Set_Read read = guess.rules.empty() ? Font_Set_Read{} : Read_Font_Set(guess.rules, guess.folders);
        // Wine's faces are read here too, while the rules are read.
        if (read.config) Add_Wine_Fonts(read.config);
        const std::string actual = document.get();
        if (!guess.rules.empty() && actual == guess.rules) return read;
        read.Forget();
        read = Read_Font_Set(actual, {});
        if (read.config) Add_Wine_Fonts(read.config);
        return read;
      });
  FcConfig* config = FcConfigCreate();
  bool given = false, ok = false;
  if (config) {
    const QString path = Machine_Configuration(config, file);
    if (!path.isEmpty()) {
      Flattening flat(config, path);
      if (flat.Ok()) {
        if (found) found->rules = flat.Font_Rules();
        fontRules.set_value(flat.Font_Rules());
        given = true;
        ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(flat.Rules().c_str()), FcTrue) &&
             FcConfigBuildFonts(config);  // no folder: an empty set, for the fonts found
      }
    }
  }
  if (!given) fontRules.set_value({});
  Font_Set_Read read = fonts.get();
  left = std::move(read.left);
  if (found) found->folders = read.folders;
  // The fonts found, Wine's faces among them, as the configuration's own.
  FcFontSet* set = ok ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
  const FcFontSet* program = read.config ? FcConfigGetFonts(read.config, FcSetSystem) : nullptr;
  // None of the program's fonts: the machine's whole configuration is read instead.
  ok = set && program && program->nfont > 0;
  const FcFontSet* wine = read.config ? FcConfigGetFonts(read.config, FcSetApplication) : nullptr;
  for (const FcFontSet* from : {program, wine}) {
    for (int i = 0; ok && from && i < from->nfont; ++i) {
      FcPatternReference(from->fonts[i]);
      if (!FcFontSetAdd(set, from->fonts[i])) {
        FcPatternDestroy(from->fonts[i]);
        ok = false;
      }
    }
  }
  if (read.config) FcConfigDestroy(read.config);
  if (!ok && config) {
    FcConfigDestroy(config);
    config = nullptr;
  }
  return config;
}

FcConfig* Parsed(const QByteArray& file, bool selected, Left_Out& left, const Font_Start_Guess& guess = {},
                 Font_Start_Guess* found = nullptr) {
  if (selected) return Selected(file, left, guess, found);
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  const auto* name = file.isEmpty() ? nullptr : reinterpret_cast<const FcChar8*>(file.constData());
  if (!FcConfigParseAndLoad(config, name, FcTrue) || !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  Add_Wine_Fonts(config);
  return config;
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
  // Given to Qt here only where the configuration in use does not hold them.
  for (const std::string& path : Wine_Faces_Missing_From(nullptr))
    QFontDatabase::addApplicationFont(QFile::decodeName(path.c_str()));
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

// The program's configuration, with the faces it left out for the caller to drop.
FcConfig* Program_Font_Configuration(const QByteArray& file, Left_Out& left, const Font_Start_Guess& guess = {},
                                     Font_Start_Guess* found = nullptr) {
  if (FcConfig* selected = Parsed(file, true, left, guess, found)) {
    if (Font_Count(selected) > 0) return selected;
    FcConfigDestroy(selected);
  }
  return Parsed(file, false, left);
}

// The thread that reads the configuration, joined at the program's end.
std::future<void>& Configuration_Thread() {
  static std::future<void> thread;
  return thread;
}

}  // namespace

FcConfig* Program_Font_Configuration(const QByteArray& file) { return Program_Font_Configuration(file, {}, nullptr); }

FcConfig* Program_Font_Configuration(const QByteArray& file, const Font_Start_Guess& guess, Font_Start_Guess* found) {
  Left_Out left;
  FcConfig* config = Program_Font_Configuration(file, left, guess, found);
  Drop(left);
  return config;
}

namespace {

// Where the start keeps the font folders and selection rules it found, for
// the next start to read the fonts by while it reads the machine's files, and
// (in the file of the same name ending in ".read") what reading them looked
// at: in the user's cache folder, one pair for each configuration named.
std::string Kept_Font_Rules_Path() {
  std::string folder;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') folder = cache;
  else if (const char* home = std::getenv("HOME"); home && *home == '/') folder = std::string(home) + "/.cache";
  else return {};
  const char* named = std::getenv("FONTCONFIG_FILE");
  char name[32];
  std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(named ? named : ""));
  return folder + "/lumora/font-folders-" + name + ".xml";
}

constexpr std::size_t Most_Kept_Rules = 1024 * 1024;

std::string Kept_Folders_Path(const std::string& rulesPath) {
  return rulesPath.empty() ? std::string() : rulesPath.substr(0, rulesPath.size() - 4) + ".read";
}

// A kept file's bytes; empty where there is none, or it is larger than a
// start writes.
std::string Kept_File(const std::string& path) {
  std::string bytes;
  if (path.empty()) return bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[16384];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < Most_Kept_Rules;)
    bytes.append(buffer, std::size_t(n));
  ::close(fd);
  if (bytes.size() >= Most_Kept_Rules) bytes.clear();
  return bytes;
}

std::string Kept_Font_Rules(const std::string& path) {
  std::string bytes = Kept_File(path);
  // Only a document as the start writes one: anything else is no guess, and
  // fontconfig is not made to tell of its errors.
  const std::string_view head = "<?xml version=\"1.0\"?>\n<fontconfig>", tail = "</fontconfig>\n";
  if (bytes.size() < head.size() + tail.size() || bytes.compare(0, head.size(), head) != 0 ||
      bytes.compare(bytes.size() - tail.size(), tail.size(), tail) != 0)
    bytes.clear();
  return bytes;
}

// Written whole or not at all: a start that reads a half-written file would
// only read the fonts twice, but another may be reading it meanwhile.
void Keep_File(const std::string& path, const std::string& bytes) {
  if (path.empty() || bytes.empty()) return;
  const std::string folder = path.substr(0, path.rfind('/'));
  ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  const std::string temporary = path + "." + std::to_string(::getpid());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  if (::close(fd) == 0 && written && ::rename(temporary.c_str(), path.c_str()) == 0) return;
  ::unlink(temporary.c_str());
}

}  // namespace

void Read_Font_Configuration_Ahead() {
  if (Configuration_Read().valid()) return;
  // Called before the application object: the first thread Qt meets becomes
  // its main thread, so it meets this one before the worker.
  QThread::currentThread();
  auto ready = std::make_shared<std::promise<void>>();
  Configuration_Read() = ready->get_future().share();
  Configuration_Thread() = std::async(std::launch::async, [ready] {
    Left_Out left;
    const std::string rulesPath = Kept_Font_Rules_Path(), foldersPath = Kept_Folders_Path(rulesPath);
    Font_Start_Guess guess{Kept_Font_Rules(rulesPath), {}};
    if (!guess.rules.empty()) guess.folders = Kept_File(foldersPath);
    Font_Start_Guess found;
    if (FcConfig* config = Program_Font_Configuration({}, left, guess, &found)) {
      // Kept for the run: a reload for a changed font folder would bring
      // back every font, and Qt's database does not read them again.
      FcConfigSetRescanInterval(config, 0);
      FcConfigSetCurrent(config);  // holds its own reference
      FcConfigDestroy(config);
    } else {
      FcInit();  // fontconfig's own start, with what it finds
    }
    ready->set_value();
    if (!found.rules.empty() && found.rules != guess.rules) Keep_File(rulesPath, found.rules);
    if (!found.rules.empty() && found.folders != guess.folders) {
      if (found.folders.empty()) ::unlink(foldersPath.c_str());
      else Keep_File(foldersPath, found.folders);
    }
    // Only memory comes back from here on, while the fonts are in use.
    Drop(left);
  });
  // The thread starts on this one's processor, and would wait there until
  // this one gave way: it is given way to at once.
  std::this_thread::yield();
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
