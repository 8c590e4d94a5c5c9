/*
 * Turns the text list of selectable looks into the five lists behind the settings choices.
 * Load_Look_Lists calls Reload_Look_Lists on first use; that empties the lists, reads the file,
 * has Parse_Look_List check its lines and then files each entry whose file exists under its own
 * list, in file order. A bad line is logged and skipped, so it does not cost the rest. Data_Folder
 * and Picture_Folder must be set before the first load.
 */
#include "core/look_lists.h"

#include "core/learner_data.h"  // Append_Run_Log
#include "core/program_settings.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Set before the file is opened, so a missing file also counts as loaded and Load_Look_Lists does
// not try again.
bool g_loaded = false;

const QStringList& Known_Lists() {
  static const QStringList lists = {QStringLiteral("arvosana"), QStringLiteral("tyyli"),
                                    QStringLiteral("valikkotausta"), QStringLiteral("painikepalkki"),
                                    QStringLiteral("teema")};
  return lists;
}

void Log_Left_Out(const QString& line, const QString& why) {
  Append_Run_Log(Look_List_File_Name + QStringLiteral(": ") + why + QStringLiteral(": ") + line);
}

bool File_Exists(const QString& folder, const QString& name) {
  return QFileInfo(platform::Resolve_Path_Case(folder + name)).isFile();
}

}  // namespace

QVector<Look_List_Entry> Parse_Look_List(const QString& text) {
  QVector<Look_List_Entry> entries;
  for (QString line : text.split(u'\n')) {
    line = line.trimmed();
    // A line with an empty list name begins with ";" and so passes for a comment, without a log
    // entry.
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    // The split keeps empty fields: "teema;;Sini;sini.kiz" still has four, and its empty group is
    // allowed.
    const QStringList f = line.split(u';');
    if (f.size() != 4) {
      Log_Left_Out(line, QStringLiteral("rivillä ei ole neljää kenttää"));
      continue;
    }
    Look_List_Entry e{f[0].trimmed().toLower(), f[1].trimmed(), f[2].trimmed(), f[3].trimmed()};
    if (!Known_Lists().contains(e.List)) {
      Log_Left_Out(line, QStringLiteral("tuntematon luettelo"));
      continue;
    }
    if (e.Name.isEmpty() || !platform::Is_Plain_File_Name(e.File) || e.File.contains(u'\\')) {
      Log_Left_Out(line, QStringLiteral("nimi puuttuu tai tiedoston nimi ei kelpaa"));
      continue;
    }
    entries.push_back(e);
  }
  return entries;
}

// Parse_Look_List gives the same entries back as long as the list name is known and in lower case
// and no field holds ";" or a line break.
QString Format_Look_List(const QVector<Look_List_Entry>& entries) {
  QString text;
  for (const Look_List_Entry& e : entries)
    text += e.List + u';' + e.Group + u';' + e.Name + u';' + e.File + u'\n';
  return text;
}

void Reload_Look_Lists() {
  g_loaded = true;
  Grade_Scale_List = platform::VbArray<Named_File>{1, 0};
  Menu_Style_List = platform::VbArray<Named_File>{1, 0};
  Menu_Background_Looks = platform::VbArray<LookEntry>{1, 0};
  Button_Bar_Looks = platform::VbArray<LookEntry>{1, 0};
  Exercise_Theme_Looks = platform::VbArray<LookEntry>{1, 0};

  QFile file(platform::Resolve_Path_Case(Data_Folder + Look_List_File_Name));
  if (!file.open(QIODevice::ReadOnly)) return;  // no file: empty lists
  const QString text = QString::fromUtf8(file.readAll());

  for (const Look_List_Entry& e : Parse_Look_List(text)) {
    const bool inData = e.List == QLatin1String("arvosana") || e.List == QLatin1String("tyyli");
    const QString& folder = inData ? Data_Folder : Picture_Folder;
    if (!File_Exists(folder, e.File)) {
      Log_Left_Out(e.List + u';' + e.Group + u';' + e.Name + u';' + e.File, QStringLiteral("tiedostoa ei ole"));
      continue;
    }
    if (e.List == QLatin1String("arvosana")) Grade_Scale_List.Push_Back({e.Name, Data_Folder + e.File});
    else if (e.List == QLatin1String("tyyli")) Menu_Style_List.Push_Back({e.Name, Data_Folder + e.File});
    else {
      // LookEntry takes the name before the group, the reverse of the file's order. Looks keep the
      // bare file name, while the two lists above store the full path.
      const LookEntry look{e.Name, e.Group, e.File, 0};
      if (e.List == QLatin1String("valikkotausta")) Menu_Background_Looks.Push_Back(look);
      else if (e.List == QLatin1String("painikepalkki")) Button_Bar_Looks.Push_Back(look);
      else Exercise_Theme_Looks.Push_Back(look);
    }
  }
}

void Load_Look_Lists() {
  if (!g_loaded) Reload_Look_Lists();
}
