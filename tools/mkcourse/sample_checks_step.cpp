// Checks of the sample course's sources against each other, run after the
// files are written: every item clip that an exercise names lies in its own range
// (exercise N: N * 100 + 1 ... N * 100 + 99) and is a clip of a sound file, and
// every word picture an exercise names is a word of the list.
#include "course_builder.h"
#include "exercise_sources.h"
#include "picture_packages.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <stdexcept>

namespace mkcourse {

QSet<int> Sample_Clip_Numbers(const Course& course) {
  QSet<int> clips;
  static const QRegularExpression clipLine(QStringLiteral("^(\\d+)\\s"));
  for (const QString& file : course.Sample_Files(QStringLiteral("sounds"), QStringLiteral("_*.txt")))
    for (const QString& line : course.Sample_Text(file).split(u'\n')) {
      const auto m = clipLine.match(line.trimmed() + u' ');
      if (m.hasMatch()) clips.insert(m.captured(1).toInt());
    }
  return clips;
}

void Check_Exercise_Source(const QJsonObject& src, const QString& name, const QSet<int>& clips,
                           const QSet<int>& pictures) {
  const int number = src.value(u"number").toInt();
  // The comprehension screen finds its clips by a key of its own; every other
  // screen plays an item's number as a record of the item sound file.
  const bool keyed = src.value(u"type").toString() == u"L/K ymmärtäminen";
  auto check_clip = [&](const QJsonValue& v, const QString& model) {
    const int clip = v.isString() ? v.toString().toInt() : v.toInt();
    const bool own = clip > number * 100 && clip < number * 100 + 100;
    if (clip > 0 && !own && !keyed)
      throw std::runtime_error(QStringLiteral("%1: the clip %2 of \"%3\" lies outside the exercise's own numbers %4-%5")
                                   .arg(name).arg(clip).arg(model).arg(number * 100 + 1).arg(number * 100 + 99)
                                   .toStdString());
    if (own && !clips.contains(clip))
      throw std::runtime_error(QStringLiteral("%1: the clip %2 of \"%3\" is in no sound file of sample/sounds")
                                   .arg(name).arg(clip).arg(model).toStdString());
  };
  // The types whose item value is a picture of "PW.KIZ".
  static const QStringList pictureTypes = {QStringLiteral("Yhdistely"), QStringLiteral("Ristikko"),
                                           QStringLiteral("Kuvasana")};
  const bool namesPictures = pictureTypes.contains(src.value(u"type").toString());
  for (const QJsonValue& itemValue : src.value(u"items").toArray()) {
    const QJsonObject item = itemValue.toObject();
    QJsonArray parts = item.value(u"parts").toArray();
    if (item.contains(u"part")) parts.prepend(item.value(u"part"));
    if (item.contains(u"texts")) parts.prepend(item.value(u"texts"));
    for (const QJsonValue& p : parts) check_clip(p.toArray().at(3), p.toArray().at(0).toString());
    for (const QJsonValue& v : item.value(u"variants").toArray()) check_clip(v.toArray().at(1), v.toArray().at(0).toString());
    const int picture = item.value(u"value").toInt();
    if (namesPictures && picture > 0 && !pictures.contains(picture))
      throw std::runtime_error(
          QStringLiteral("%1: picture %2 is no word of sample/words/sanakuvat.txt").arg(name).arg(picture).toStdString());
  }
}

namespace {

void Check_Samples(Course& course) {
  const QSet<int> clips = Sample_Clip_Numbers(course);
  QSet<int> pictures;
  for (const Sample_Word& w : Sample_Words(course.Sample_Dir())) pictures.insert(w.number);
  for (const QString& source : course.Sample_Files(QStringLiteral("exercises"), QStringLiteral("*.json")))
    Check_Exercise_Source(Parse_Source(course.Sample_Text(source).toUtf8(), source), source, clips, pictures);
}

Step_Registration step(45, "sample checks", Check_Samples);

}  // namespace
}  // namespace mkcourse
