#pragma once
// The readable sources of the sample exercises (sample/exercises/*.json) turned
// into exercise records. One source is one file of the course:
//   "kind": "tht"  a gap text (or a recording's text) -> qalNNN.tht
//   "kind": "eat"  a header with items                -> qalNNN.eat (named file)
//   "kind": "EAT"  the same as a book-series file     -> <series>NNN.EAT ("series", default "KM")
// See sample/exercises/README.md for the fields.
#include "course_builder.h"
#include "exercise/exercise_data.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace mkcourse {

struct Sample_Exercise {
  QString Source;     // the source's path below sample/
  QString Kind;       // "tht", "eat" or "EAT"
  int Number = 0;
  QString File_Name;  // the written file's name in the exercise folder
};

// Throw std::runtime_error on a source that does not describe its record.
Exercise_Record Gap_Text_Record(const QJsonObject& source);
Exercise_Header Header_Record(const QJsonObject& source);
// The sentence ranges of a text as the screen reads it: one per sentence, from
// its first letter to after its closing mark; at a split position a sentence
// goes on in the next range.
VbArray<Text_Range> Sentence_Ranges(const QString& plain, const QList<int>& splits);
QJsonObject Parse_Source(const QByteArray& json, const QString& name);

// The clip numbers of every sound file of the sample.
QSet<int> Sample_Clip_Numbers(const Course& course);
// Throws when an item's clip in the exercise's own range (N * 100 + 1 ... 99) is
// not among the clips, or a picture-naming type names a picture not in the list.
void Check_Exercise_Source(const QJsonObject& source, const QString& name, const QSet<int>& clips,
                           const QSet<int>& pictures);

// Writes every sample exercise into the course's exercise folder.
QList<Sample_Exercise> Write_Sample_Exercises(const Course& course);

}  // namespace mkcourse
