/*
 * Decides whether the typing box holds something to judge, and turns a wrong answer into coloured
 * characters. Feedback_Text flattens those characters into the form Text_To_Judge takes as
 * lastShownText, so feedback left untouched is recognised.
 */
#include "exercises/listening/big_picture_typing.h"

#include "exercise/character_comparison.h"
#include "platform/vb.h"

#include <vector>

namespace big_picture {

QString Text_To_Judge(const QString& boxText, const QString& lastWrongText, const QString& lastShownText) {
  if (boxText.isEmpty()) return QString();
  // An unchanged wrong answer is not scored a second time, marker or not.
  if (!lastShownText.isEmpty() && boxText == lastShownText) return QString();
  QString text = boxText;
  // A star at the end marks earlier feedback, so the stars go before the comparison: "kat*" is
  // judged as "kat".
  if (text.endsWith(u'*')) text.remove(u'*');
  if (text.isEmpty() || text == lastWrongText) return QString();
  return text;
}

QVector<Typed_Char> Wrong_Answer_Feedback(const QString& word, const QString& typed) {
  std::vector<std::int32_t> colours;
  Compare_Character_Views(word, typed, 1, &colours);
  QVector<Typed_Char> out;
  for (qsizetype i = 0; i < typed.size(); ++i) {
    // Characters beyond the end of the colour list count as wrong.
    const std::uint32_t colour =
        i < static_cast<qsizetype>(colours.size()) ? static_cast<std::uint32_t>(colours[static_cast<std::size_t>(i)])
                                                   : Typed_Wrong_Colour;
    const QChar c = typed[i] == u' ' && colour == Typed_Wrong_Colour ? QChar(u'_') : typed[i];
    out.push_back({c, colour});
  }
  // Trimming first keeps outer spaces from hiding a missing letter: "kat " against "katt" still
  // gets the star.
  if (platform::Trim(typed).size() < word.size()) out.push_back({QChar(u'*'), Typed_Wrong_Colour});
  return out;
}

QString Feedback_Text(const QVector<Typed_Char>& feedback) {
  QString s;
  for (const Typed_Char& c : feedback) s += c.Char;
  return s;
}

}  // namespace big_picture
