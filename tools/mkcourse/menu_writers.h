#pragma once
// Writers of the menu's data files: each gives the plain lines its reader
// expects, and Menu_Text_File stores lines as the program's enciphered text files.
#include "core/menu_data.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace mkcourse {

// The lines in the ANSI code page, each ending in CR LF, enciphered whole.
// Throws when a character has no place in the code page.
QByteArray Menu_Text_File(const QStringList& lines);

// "ht.ht": the highest row number, then listed name, dispatch name and symbol of each row.
QStringList Exercise_Types_Lines(const QList<ExerciseType>& rows);
// "arvosana.asr": the scale's name, the count, then threshold and label of each grade.
QStringList Grade_Scale_Lines(const QString& name, const QList<std::pair<int, QString>>& grades);

struct Course_Lines {
  int number = 0;
  int a = 0, b = 0;
  QString name;
  QStringList sections;
};
// "LX.ppd": a course line "n;a;b;name" followed by its section names, course by course.
QStringList Course_Sections_Lines(const QList<Course_Lines>& courses);

struct Look_Item {
  QString text;
  int number = 0;
  bool flag = false;
};
// ".var" (a menu look): the highest group and item numbers, then each group's
// count and its items of text, number and flag ("#TRUE#" or "#FALSE#").
QStringList Menu_Look_Lines(int itemMax, const QList<QList<Look_Item>>& groups);

}  // namespace mkcourse
