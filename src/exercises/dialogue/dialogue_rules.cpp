/*
 * Judges typed answers and works out the values the screen needs for its answer box, feedback
 * colours, shuffle and alternative rows. Judge_Typed_Line first looks for equality without
 * punctuation, and only when that fails scores the sentence against the models to build feedback.
 * It may change the line it is given, so the caption and clip must be read after judging.
 * Feedback_Colours then turns the codes into colours.
 */
#include "exercises/dialogue/dialogue_rules.h"

#include "core/general_routines.h"
#include "exercise/character_comparison.h"
#include "exercise/sentence_checker.h"
#include "platform/colour.h"
#include "platform/services.h"
#include "platform/vb.h"

#include <algorithm>

using platform::Trim;

QString Korjaa_tuplavälit(const QString& Lause) {
  QString text = Lause;
  // The search resumes at the same place, so three spaces shrink to two and then to one.
  for (qsizetype at = text.indexOf(u"  "); at >= 0; at = text.indexOf(u"  ", at)) text.remove(at, 1);
  return text;
}

QString Korjaa_hipsut(const QString& Lause) { return Normalise_Apostrophes(Lause); }

QString Answered_Line_Caption(const DialogueLine& line) {
  if (line.State == 1 || line.State == 2) return Dialogue_Speakers[line.State].Name + QStringLiteral(": ") + line.Text;
  return line.Text;
}

Typed_Judgement Judge_Typed_Line(DialogueLine& line, const QString& boxText, const QString& name1,
                                 const QString& name2) {
  Typed_Judgement out;
  QString box = Remove_Character(boxText, QStringLiteral("*"));
  box = Korjaa_tuplavälit(Trim(box));
  line.Text = Korjaa_hipsut(line.Text);
  box = Korjaa_hipsut(Trim(box));
  out.Normalised_Box_Text = box;

  // The speaker's "name:" goes before the marks do: removing the marks takes the colon.
  QString answer = Trim(Strip_Speaker_Prefix(name1, name2, Trim(Remove_Character(Trim(box), QStringLiteral(",")))));
  answer = Trim(Remove_Punctuation(answer));
  QString model = Trim(Remove_Punctuation(Remove_Character(line.Text, QStringLiteral(","))));
  // Both sides have lost their commas and marks, so "Yes of course" matches "Yes, of course.".
  if (model != answer) {
    for (const DialogueVariant& v : line.Variants) {
      if (v.Text.isEmpty()) continue;
      // Not trimmed: the last variant tried stays the model for the final test.
      model = Remove_Punctuation(Remove_Character(v.Text, QStringLiteral(",")));
      if (model == answer) {
        // The line takes over the accepted variant, so that the caption and clip shown afterwards
        // agree with what was typed.
        line.Text = v.Text;
        line.Sound = v.Sound;
        break;
      }
    }
  }
  out.Right = Trim(answer) == Trim(model);
  if (out.Right) return out;

  // A speaker's name typed in front is left out of the comparison here too, so
  // that the words are coloured as they were judged; it goes back in front of
  // the feedback as typed, in the colour the box starts with.
  const QString trimmed = Trim(box);
  const QString words = Strip_Speaker_Prefix(name1, name2, trimmed);
  const QString name = trimmed.left(trimmed.size() - words.size());
  const QString typed = Remove_Punctuation(Trim(words));
  QString codes, shown;
  std::int16_t missing = 0;
  std::int16_t best = Check_Sentence(Remove_Punctuation(line.Text), typed, codes, shown, missing);
  const DialogueVariant* winner = nullptr;
  for (const DialogueVariant& v : line.Variants) {
    if (v.Text.isEmpty()) continue;
    const std::int16_t score = Check_Sentence(Remove_Punctuation(v.Text), typed, codes, shown, missing);
    // A variant must beat the best score so far; on a tie the line's own text or the earlier
    // variant stays.
    if (score > best) {
      best = score;
      winner = &v;
    }
  }
  // The trial runs overwrote codes and shown, so the chosen model is checked once more into the
  // result.
  Check_Sentence(Remove_Punctuation(winner ? winner->Text : line.Text), typed, out.Feedback_Codes,
                 out.Feedback_Text, missing);
  if (!name.isEmpty()) {
    out.Feedback_Text.prepend(name + u' ');
    // One blank for each character of the name and for the space keeps codes and text in step:
    // "Anna:" gets six.
    out.Feedback_Codes.prepend(QString(name.size() + 1, u' '));
  }
  return out;
}

int Answer_Box_Length(const DialogueLine& line) {
  qsizetype longest = line.Text.size();
  for (const DialogueVariant& v : line.Variants) longest = std::max(longest, v.Text.size());
  if (line.State == 1 || line.State == 2) longest += Dialogue_Speakers[line.State].Name.size() + 2;
  return static_cast<int>(longest) + 10;
}

std::vector<std::uint32_t> Feedback_Colours(const QString& text, const QString& codes, std::uint32_t start) {
  std::vector<std::uint32_t> colours;
  colours.reserve(static_cast<std::size_t>(text.size()));
  std::uint32_t colour = start;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i < codes.size()) {
      switch (codes[i].unicode()) {
        case u'V': colour = 0x8000; break;
        case u'K': colour = 0xC0C0; break;
        case u'P': colour = 0xC0; break;
        default: break;
      }
    }
    // The black carries on after the comma until a later code changes it.
    if (text[i] == u',') colour = 0;
    colours.push_back(colour);
  }
  return colours;
}

std::vector<int> Draw_Alternative_Order(int count) {
  // The zeros mark unfilled places and cannot collide with a draw, which runs from 1 to count.
  std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)), 0);
  for (int j = 0; j < count; ++j) {
    int d = 0;
    do {
      d = static_cast<int>(platform::Int(platform::Generator().Rnd() * count)) + 1;
    } while (std::find(order.begin(), order.end(), d) != order.end());
    order[static_cast<std::size_t>(j)] = d;
  }
  return order;
}

Alternative_Row_Box Alternative_Row(int i, double w, double h, int m) {
  Alternative_Row_Box row;
  row.Left = m;
  // With h 3000 and m 60 the rows start at 60, 1060 and 2060 and are 840 high, so their tops lie a
  // third of the box apart.
  row.Top = static_cast<int>(platform::Round(i * (h - 6 * m) / 3 + (2 * i + 1) * m));
  row.Width = static_cast<int>(platform::Round(w - 2 * m));
  row.Height = static_cast<int>(platform::Round((h - 8 * m) / 3));
  return row;
}
