#include "platform/font_folder_record.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace platform {

namespace {

constexpr std::string_view First_Line = "lumora font folders 1\n";

// The rules a record belongs to, as one line.
std::string Rules_Line(const std::string& rules) {
  char line[64];
  std::snprintf(line, sizeof line, "rules %016zx %zu\n", std::hash<std::string>{}(rules), rules.size());
  return line;
}

// How a folder stands: which folder it is and when it and its entries last
// changed; "missing" where there is none.
std::string Stamp(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return "missing";
  char stamp[160];
  std::snprintf(stamp, sizeof stamp, "looked %" PRIuMAX " %" PRIuMAX " %" PRIdMAX " %ld %" PRIdMAX " %ld",
                std::uintmax_t(info.st_dev), std::uintmax_t(info.st_ino), std::intmax_t(info.st_mtim.tv_sec),
                long(info.st_mtim.tv_nsec), std::intmax_t(info.st_ctim.tv_sec), long(info.st_ctim.tv_nsec));
  return stamp;
}

std::string Folder_Of(const char* file) {
  const char* slash = std::strrchr(file, '/');
  if (!slash || slash == file) return {};
  return std::string(file, std::size_t(slash - file));
}

bool Reads_Caches_Renamed(const std::string& rules) {
  return rules.find("<remap-dir") != std::string::npos || rules.find(" salt=") != std::string::npos;
}

// Text as an element's content, as the rules' own writer escapes it.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The rules without their font folders: every <dir> and <reset-dirs>
// element, as the rules' writer writes them (an opening and a closing tag).
bool Without_Folders(const std::string& rules, std::string& out) {
  out.clear();
  std::size_t at = 0;
  for (;;) {
    std::size_t open = std::string::npos;
    std::string_view close;
    for (const auto& [start, end] : {std::pair<std::string_view, std::string_view>{"<dir>", "</dir>"},
                                     {"<dir ", "</dir>"},
                                     {"<reset-dirs>", "</reset-dirs>"},
                                     {"<reset-dirs ", "</reset-dirs>"}}) {
      const std::size_t found = rules.find(start, at);
      if (found < open) {
        open = found;
        close = end;
      }
    }
    if (open == std::string::npos) break;
    const std::size_t end = rules.find(close, open);
    if (end == std::string::npos) return false;
    out.append(rules, at, open - at);
    at = end + close.size();
  }
  out.append(rules, at, std::string::npos);
  return true;
}

}  // namespace

std::string Font_Folder_Record(FcConfig* config, const std::string& rules) {
  if (!config || Reads_Caches_Renamed(rules)) return {};
  std::string record(First_Line);
  record += Rules_Line(rules);
  std::set<std::string> looked;
  if (FcStrList* folders = FcConfigGetFontDirs(config)) {
    while (const FcChar8* name = FcStrListNext(folders)) {
      const std::string folder = reinterpret_cast<const char*>(name);
      if (folder.empty() || folder.find('\n') != std::string::npos) {
        FcStrListDone(folders);
        return {};
      }
      if (!looked.insert(folder).second) continue;
      record += Stamp(folder) + ' ' + folder + '\n';
    }
    FcStrListDone(folders);
  }
  // The folders that held the fonts, in the order the set holds them: read in
  // that order, each folder's fonts come in the same order again.
  std::vector<std::string> held;
  const FcFontSet* set = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) return {};
    const std::string folder = Folder_Of(reinterpret_cast<const char*>(file));
    // A font from a folder the read did not name: not one to read again alone.
    if (!looked.count(folder)) return {};
    if (held.empty() || held.back() != folder) {
      for (const std::string& earlier : held)
        if (earlier == folder) return {};  // one folder's fonts apart: another order
      held.push_back(folder);
    }
  }
  if (held.empty()) return {};
  for (const std::string& folder : held) record += "held " + folder + '\n';
  return record;
}

std::string Narrowed_Font_Rules(const std::string& rules, const std::string& record) {
  if (rules.empty() || Reads_Caches_Renamed(rules)) return {};
  const std::string head = std::string(First_Line) + Rules_Line(rules);
  if (record.compare(0, head.size(), head) != 0) return {};
  std::set<std::string> looked;
  std::vector<std::string> held;
  std::size_t at = head.size();
  while (at < record.size()) {
    const std::size_t end = record.find('\n', at);
    if (end == std::string::npos) return {};
    const std::string_view line(record.data() + at, end - at);
    at = end + 1;
    if (line.substr(0, 5) == "held ") {
      const std::string folder(line.substr(5));
      if (!looked.count(folder)) return {};
      held.push_back(folder);
      continue;
    }
    if (!held.empty()) return {};  // the folders looked in come first
    // A stamp, then the folder: the folder as it stands now must give the
    // same stamp.
    const bool missing = line.substr(0, 8) == "missing ";
    std::size_t name = 0;
    if (missing) {
      name = 8;
    } else {
      if (line.substr(0, 7) != "looked ") return {};
      std::size_t fields = 0;
      for (name = 7; name < line.size() && fields < 6; ++name)
        if (line[name] == ' ') ++fields;
      if (fields != 6) return {};
    }
    const std::string folder(line.substr(name));
    if (folder.empty() || Stamp(folder) != line.substr(0, name - 1)) return {};
    looked.insert(folder);
  }
  if (held.empty()) return {};
  std::string narrowed;
  const std::string_view tail = "</fontconfig>\n";
  if (!Without_Folders(rules, narrowed) || narrowed.size() < tail.size() ||
      narrowed.compare(narrowed.size() - tail.size(), tail.size(), tail) != 0)
    return {};
  narrowed.resize(narrowed.size() - tail.size());
  for (const std::string& folder : held) narrowed += "<dir>" + Escaped(folder) + "</dir>";
  narrowed += tail;
  return narrowed;
}

}  // namespace platform
