#pragma once
// The lists the settings dialog and the look chooser offer: grade scales and
// menu styles (files in the data folder) and the menu-background, button-bar
// and exercise-theme looks (packages in the picture folder). They come from
// "olemukset.txt" in the data folder, one entry a line "list;group;name;file".
#include "core/display_settings.h"

#include <QString>
#include <QStringList>

inline const QString Look_List_File_Name = QStringLiteral("olemukset.txt");

struct Look_List_Entry {
  QString List;  // arvosana, tyyli, valikkotausta, painikepalkki or teema
  QString Group;
  QString Name;
  QString File;
  bool operator==(const Look_List_Entry&) const = default;
};

// The entries of the file's text; a line that is not "list;group;name;file"
// with a known list, a name and a plain file name is left out and logged.
QVector<Look_List_Entry> Parse_Look_List(const QString& text);
QString Format_Look_List(const QVector<Look_List_Entry>& entries);

// Fills the five lists from the file (read once; Reload_Look_Lists reads again).
// No file gives empty lists; an entry whose file is missing is left out and logged.
void Load_Look_Lists();
void Reload_Look_Lists();
