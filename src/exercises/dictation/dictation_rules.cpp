#include "exercises/dictation/dictation_rules.h"

#include "core/general_routines.h"
#include "exercise/character_comparison.h"
#include "exercise/sentence_checker.h"

#include <vector>

namespace {

const QString Letters = QStringLiteral(
    "abcçdëéèÈÉefghiíìÍÌjklmnopqrsßtuvwxyüzåäöABCÇDEFGHIJKLMNOPQRSßTUVWXYÜZÅÄÖ");
const QString Punctuation = QStringLiteral(".,;:-'!()[]?+\"");

QString N(const QString& x) { return Remove_Punctuation(Remove_Character(x, QStringLiteral(","))); }
QString P(const QString& x) { return Remove_Punctuation(x); }

std::uint32_t Code_Colour(QChar code, std::uint32_t current) {
  if (code == QLatin1Char('V')) return Dictation_Right_Colour;
  if (code == QLatin1Char('K')) return Dictation_Partly_Colour;
  if (code == QLatin1Char('P')) return Dictation_Wrong_Colour;
  return current;
}

}  // namespace

bool Dictation_Char_Allowed(QChar c) {
  return Letters.contains(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') ||
         Punctuation.contains(c);
}

QString Collapse_Double_Spaces(QString text) {
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  return text;
}

QStringList Accepted_Sentences_For(const DictationItem& item, const QString& model) {
  QStringList out{model};
  const auto& a = item.Alternatives;
  if (!a.In_Range(1) || a[1].Text.isEmpty()) return out;
  for (int i = 1; i <= a.UBound(); ++i) out << a[i].Text;
  return out;
}

bool Matches_Alternative(const DictationItem& item, const QString& typed) {
  const auto& a = item.Alternatives;
  if (!a.In_Range(1) || a[1].Text.isEmpty()) return false;
  for (int i = 1; i <= a.UBound(); ++i)
    if (typed == a[i].Text.trimmed()) return true;
  return false;
}

QString With_Model_Hyphen(const QString& model, const QString& typed) {
  if (model.trimmed().endsWith(QLatin1Char('-')) && !typed.endsWith(QLatin1Char('-'))) return typed + QLatin1Char('-');
  return typed;
}

bool Judged_As_Word(const QString& model) { return !model.trimmed().contains(QLatin1Char(' ')); }

Dictation_Judgement Judge_Sentence(const DictationItem& item, QString& model, const QString& typedIn,
                                   bool sentenceType) {
  Dictation_Judgement j;
  QString typed = Normalise_Apostrophes(Collapse_Double_Spaces(typedIn.trimmed()).trimmed()).trimmed();
  model = Normalise_Apostrophes(model);
  const QStringList accepted = Accepted_Sentences_For(item, model);
  const QString y = Remove_Punctuation(Remove_Character(typed, QStringLiteral(",")).trimmed());
  bool ok = false;
  for (int q = 1; q < accepted.size() && !ok; ++q)
    ok = N(accepted[q]) == y || Matches_Alternative(item, typed);
  if (!ok) ok = N(model) == y || Matches_Alternative(item, typed);
  if (ok) {
    j.Right = j.Accepted = true;
    QString shown = sentenceType ? model : QStringLiteral(" ") + model + QStringLiteral(" ") + item.Inflection_Mark;
    const QString shownNormal = Remove_Punctuation(Remove_Character(shown.trimmed(), QStringLiteral(",")));
    for (const QString& a : accepted)
      if (N(a) == shownNormal) shown = a;
    j.Text = shown;
    return j;
  }
  // The nearest accepted form: the first best alternative, the model only when strictly better.
  int best = 0;
  int max = -100000;
  QString codes, display;
  std::int16_t missing = 0;
  for (int q = 1; q < accepted.size(); ++q) {
    const int s = Check_Sentence(P(accepted[q]), P(typed), codes, display, missing);
    if (s > max) {
      max = s;
      best = q;
    }
  }
  const int m = Check_Sentence(P(model), P(typed), codes, display, missing);
  const QString chosen = m > max ? model : accepted[best];
  const int perfect = Check_Sentence(P(chosen), P(chosen), codes, display, missing);
  const int actual = Check_Sentence(P(chosen), P(typed), codes, display, missing);
  if (actual == perfect) {
    j.Right = true;
    j.Text = model;
    return j;
  }
  std::uint32_t colour = 0;
  for (int i = 0; i < display.size(); ++i) {
    if (i < codes.size()) colour = Code_Colour(codes[i], colour);
    const std::uint32_t c = display[i] == QLatin1Char(',') ? 0u : colour;
    j.Feedback.push_back({display[i], c});
    if (display[i] == QLatin1Char(',')) colour = 0;
  }
  return j;
}

Dictation_Judgement Judge_Word(const DictationItem& item, const QString& model, const QString& typedIn,
                               bool withMark) {
  Dictation_Judgement j;
  const QString typed = typedIn.trimmed();
  if (typed == model.trimmed()) {
    j.Right = j.Accepted = true;
    j.Text = withMark ? QStringLiteral(" ") + model + QStringLiteral(" ") + item.Inflection_Mark : model;
    return j;
  }
  if (Matches_Alternative(item, typed)) {
    j.Right = j.Accepted = true;
    j.Text = withMark ? QStringLiteral(" ") + typed : model;
    return j;
  }
  std::vector<std::int32_t> colours;
  Compare_Character_Views(model, typed, 2, &colours);
  for (int i = 0; i < typed.size(); ++i) {
    const std::uint32_t k = i < static_cast<int>(colours.size()) ? static_cast<std::uint32_t>(colours[i])
                                                                  : Dictation_Wrong_Colour;
    const QChar c = typed[i] == QLatin1Char(' ') && k == Dictation_Wrong_Colour ? QLatin1Char('_') : typed[i];
    j.Feedback.push_back({c, k});
  }
  if (model.size() > typed.size()) j.Feedback.push_back({QLatin1Char('*'), Dictation_Wrong_Colour});
  return j;
}

QString Word_At_Caret(const QString& t, int c) {
  c = std::clamp(c, 0, static_cast<int>(t.size()));
  int end = t.indexOf(QLatin1Char(' '), c);
  if (end < 0) end = static_cast<int>(t.size());
  const int start = c == 0 ? 0 : t.lastIndexOf(QLatin1Char(' '), c - 1) + 1;
  return t.mid(start, end - start).trimmed();
}
