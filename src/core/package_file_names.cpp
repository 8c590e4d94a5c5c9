/*
 * Lists the start-up picture packages and maps each file name to its full path. Product_Code and
 * Picture_Folder must be set before Build_Package_File_Names runs, because the paths are not
 * updated when they change later.
 */
#include "core/package_file_names.h"

#include "core/program_settings.h"

// With the product code "qal" the first name is "Sqal.KIZ".
QStringList Start_Up_Package_Names() {
  return {QStringLiteral("S") + Product_Code + QStringLiteral(".KIZ"),     QStringLiteral("L") + Product_Code + QStringLiteral(".KIZ"),  QStringLiteral("PW.KIZ"),
          QStringLiteral("VJ") + Product_Code + QStringLiteral(".KIZ"),    QStringLiteral("TJ") + Product_Code + QStringLiteral(".KIZ"), QStringLiteral("PIILO") + Product_Code + QStringLiteral(".KIZ"),
          QStringLiteral("Sovellus.KIZ"),    QStringLiteral("Tietoja.KIZ"),  QStringLiteral("bliukusin.ppz"),
          QStringLiteral("dialogi.kiz"),     QStringLiteral("AukPin.KIZ"),   QStringLiteral("PalPin.KIZ"),
          QStringLiteral("pin.kiz"),         QStringLiteral("lkuv.kiz")};
}

void Build_Package_File_Names() {
  Package_File_Names.clear();
  for (const QString& name : Start_Up_Package_Names()) Package_File_Names.insert(name, Picture_Folder + name);
  // This name must match the list entry exactly, capitals included, or the path comes out empty.
  Bar_Look_Package_Path = Package_File_Names.value(QStringLiteral("bliukusin.ppz"));
}

QString Package_File_Path(const QString& fileName) { return Package_File_Names.value(fileName); }
