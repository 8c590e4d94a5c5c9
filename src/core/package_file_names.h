#pragma once
// The full paths of the picture packages, built once at start-up from the
// picture folder and the product code, looked up by file name ("Sqal.KIZ").
#include <QMap>
#include <QString>
#include <QStringList>

inline QMap<QString, QString> Package_File_Names;
// The entries the look selection and the exercise launcher set later.
inline QString Bar_Look_Package_Path;
inline QString Menu_Background_Package_Path;
inline QString Background_Look_Package_Path;
inline QString Exercise_Sound_Package;
// The learner's menu background: its picture is this name + ".jpg".
inline QString Menu_Background_Name = QStringLiteral("Oletus");

// The file names of the packages built at start-up, in their order.
QStringList Start_Up_Package_Names();
// Builds the start-up entries from Picture_Folder and Product_Code.
void Build_Package_File_Names();
// The start-up path of a package by its file name; empty when not built.
QString Package_File_Path(const QString& fileName);
