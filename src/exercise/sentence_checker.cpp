#include "exercise/sentence_checker.h"

#include "exercise/character_comparison.h"
#include "platform/vb.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// How a shown word stands for the model.
enum Match_Kind : int { Same_Place = 1, Other_Place = 2, Similar = 3, Unmatched = 4 };

struct Word_Row {
  bool matched = false;
  int model_word = 0;  // counted from 1; 0 for a missing-word marker
  int kind = 0;
  QStringView shown;        // the typed word or the marker
  bool short_mark = false;  // a red "*" follows: the model word is longer
  QChar fill = u'P';        // the code of every character of shown ...
  qsizetype codes_at = -1;  // ... unless its own codes start here in the similar-word codes
};

const QString Missing_Marker = QStringLiteral(" * ");
const QString Marker_Word = QStringLiteral("*");

std::int16_t Clamp_Int16(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                          std::numeric_limits<std::int16_t>::max()));
}

// Index of the n-th blank (n >= 1), -1 when the text has fewer: then n reaches
// past its last word.
int Nth_Blank(const QString& text, int n) {
  int at = -1;
  for (int found = 0; found < n; ++found) {
    at = text.indexOf(u' ', at + 1);
    if (at < 0) return -1;
  }
  return at;
}

// Runs of blanks count as one.
std::vector<QStringView> Words_Of(const QString& text) {
  std::vector<QStringView> words;
  for (QStringView word : QStringView(text).tokenize(u' ', Qt::SkipEmptyParts)) words.push_back(word);
  return words;
}

// How many letters of each kind a word has, the kinds folded into 64 groups
// (letters that share a group only loosen the bound below), each count held
// at 255 at most.
using Letter_Counts = std::array<std::uint8_t, 64>;

std::vector<Letter_Counts> Count_Letters(const std::vector<QStringView>& words) {
  std::vector<Letter_Counts> counts(words.size(), Letter_Counts{});
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (QChar c : words[w]) {
      // Keep ä, å and ö off the common ASCII letters.
      const unsigned code = c.unicode();
      std::uint8_t& n = counts[w][(code + (code >= 128 ? 20 : 0)) & 63];
      if (n < 255) ++n;
    }
  }
  return counts;
}

// No comparison of the two words scores more than this: at best every typed
// letter that the reference also has (each reference letter used once) is
// right in place and the others are wrong; a negative score is returned as 0.
// The typed word's counts are exact only up to 255 letters, so no bound is
// claimed for a longer one.
int Score_Bound(const Letter_Counts& reference, const Letter_Counts& typed, qsizetype typed_length) {
  if (typed_length > 255) return std::numeric_limits<int>::max();
  // The typed counts add up to its length, so the sum fits in a byte.
  std::uint8_t common = 0;
  for (std::size_t g = 0; g < 64; ++g) common = static_cast<std::uint8_t>(common + std::min(reference[g], typed[g]));
  return std::max(0, 110 * static_cast<int>(common) - 10 * static_cast<int>(typed_length));
}

int Code_Points(QChar code) { return code == u'V' ? 100 : code == u'K' ? 50 : -20; }

}  // namespace

QString Insert_Word_At(const QString& text, int n, const QString& word) {
  const QString trimmed = platform::Trim(text);
  if (n <= 0) return word + trimmed;
  const int blank = Nth_Blank(trimmed, n);
  if (blank < 0) return trimmed + u' ' + word;
  return trimmed.left(blank + 1) + word + trimmed.mid(blank);
}

std::int16_t Count_In_Words(const QString& text, int n, const QString& marker) {
  if (n <= 0 || marker.isEmpty()) return 0;
  const QString trimmed = platform::Trim(text);
  const int blank = Nth_Blank(trimmed, n);
  const QStringView words = blank < 0 ? QStringView(trimmed) : QStringView(trimmed).left(blank + 1);
  long long count = 0;
  for (qsizetype at = words.indexOf(marker); at >= 0; at = words.indexOf(marker, at + marker.size())) ++count;
  return Clamp_Int16(count);
}

std::int16_t Check_Sentence(const QString& model, const QString& typed, QString& codes, QString& display,
                            std::int16_t& missing) {
  // Own references to the texts: the words below point into them while the
  // outputs are written, and a caller may hand the same text as both.
  const QString model_text = model, typed_text = typed;
  const std::vector<QStringView> typed_words = Words_Of(typed_text);
  const std::vector<QStringView> model_words = Words_Of(model_text);
  const int i = static_cast<int>(typed_words.size());
  const int k = static_cast<int>(model_words.size());
  // Words and rows are counted from 1, as the positions below are.
  auto typed_word = [&](int m) { return typed_words[static_cast<std::size_t>(m - 1)]; };
  auto model_word = [&](int z) { return model_words[static_cast<std::size_t>(z - 1)]; };

  std::vector<Word_Row> rows(static_cast<std::size_t>(i));
  auto row = [&](int m) -> Word_Row& { return rows[static_cast<std::size_t>(m - 1)]; };
  std::vector<char> taken(static_cast<std::size_t>(k) + 1, 0);
  auto set_row = [&](int m, int z, int kind, QChar fill) { row(m) = Word_Row{true, z, kind, typed_word(m), false, fill}; };

  // The same words: in place first, then the first free one elsewhere. An
  // earlier typed word may take the model word a later one has in place.
  for (int m = 1; m <= i; ++m) {
    const QStringView word = typed_word(m);
    if (m <= k && !taken[m] && model_word(m) == word) {
      set_row(m, m, Same_Place, u'V');
      taken[m] = 1;
      continue;
    }
    for (int z = 1; z <= k; ++z) {
      if (taken[z] || model_word(z) != word) continue;
      set_row(m, z, Other_Place, u'K');
      taken[z] = 1;
      break;
    }
  }

  // Similar words by their letters. A pair always scores the same, so each
  // pair is compared once (the table is left out for a huge paste). Every use
  // of a score asks whether it beats a threshold, so a pair whose letters
  // cannot beat it is not compared at all.
  const bool cache_scores = static_cast<long long>(i) * k <= (1 << 20);
  constexpr int Unknown = std::numeric_limits<int>::min();
  std::vector<int> scores(cache_scores ? static_cast<std::size_t>(i) * k : 0, Unknown);
  std::vector<Letter_Counts> typed_letters, model_letters;  // counted at the first need
  int last_model = 0, last_typed = 0;  // the last pair compared, for the shared colours
  // The score of the pair when it is above threshold, else threshold.
  auto score_above = [&](int z, int m, int threshold) {
    last_model = z, last_typed = m;
    if (typed_letters.empty()) typed_letters = Count_Letters(typed_words), model_letters = Count_Letters(model_words);
    const std::size_t tz = static_cast<std::size_t>(z - 1), tm = static_cast<std::size_t>(m - 1);
    if (Score_Bound(model_letters[tz], typed_letters[tm], typed_word(m).size()) <= threshold) return threshold;
    auto compare = [&] { return static_cast<int>(Compare_Character_Views(model_word(z), typed_word(m), 2)); };
    int s = Unknown;
    if (!cache_scores) {
      s = compare();
    } else {
      int& known = scores[static_cast<std::size_t>(m - 1) * k + (z - 1)];
      if (known == Unknown) known = compare();
      s = known;
    }
    return std::max(s, threshold);
  };
  auto best_free = [&](int m, int& best) {
    int winner = 0;
    best = 0;  // only a score above 0 counts; the first of equals wins
    for (int z = 1; z <= k; ++z) {
      if (taken[z]) continue;
      const int s = score_above(z, m, best);
      if (s > best) best = s, winner = z;
    }
    return winner;
  };
  QString similar_codes;
  std::vector<std::int32_t> colours;
  auto take_similar = [&](int m, int z) {
    last_model = z, last_typed = m;
    Compare_Character_Views(model_word(z), typed_word(m), 2, &colours);
    set_row(m, z, Similar, u'P');
    row(m).codes_at = similar_codes.size();
    // A letter in its own place is right only when the word is in its own place too.
    const QChar in_place = m == z ? u'V' : u'K';
    for (std::int32_t colour : colours)
      similar_codes += colour == Answer_Colour_Right ? in_place : colour == Answer_Colour_Displaced ? QChar(u'K') : QChar(u'P');
  };

  // The longest typed words first, in sentence order among equals.
  std::vector<int> by_length(static_cast<std::size_t>(i));
  std::iota(by_length.begin(), by_length.end(), 1);
  std::stable_sort(by_length.begin(), by_length.end(),
                   [&](int a, int b) { return typed_word(a).size() > typed_word(b).size(); });
  for (int z_word : by_length) {
    if (row(z_word).matched) continue;
    // Each round takes a free model word, so this ends within k rounds.
    for (;;) {
      int z_score = 0;
      const int idx = best_free(z_word, z_score);
      if (idx == 0) break;
      taken[idx] = 1;
      take_similar(z_word, idx);

      // A free typed word that fits this model word better, and no free one
      // better still, takes it over; the loser competes again at once.
      int mover = 0;
      for (int ah = 1; ah <= i && mover == 0; ++ah) {
        if (ah == z_word || row(ah).matched) continue;
        const int cd = score_above(idx, ah, z_score);
        if (cd <= z_score) continue;
        bool better_free = false;
        for (int z = 1; z <= k && !better_free; ++z)
          if (!taken[z] && score_above(z, ah, cd) > cd) better_free = true;
        if (!better_free) mover = ah;
      }
      if (mover == 0) break;
      row(z_word) = Word_Row{};
      take_similar(mover, idx);
    }
  }
  // The shared colours are those of the last comparison.
  if (last_model > 0) Compare_Characters(model_word(last_model).toString(), typed_word(last_typed).toString(), 2);

  // Extra words stand at their own place.
  for (int m = 1; m <= i; ++m)
    if (!row(m).matched) set_row(m, m, Unmatched, u'P');

  // A word shorter than its model word ends with one red "*".
  for (int m = 1; m <= std::min(i, k); ++m) {
    Word_Row& r = row(m);
    if (r.kind == Same_Place || r.model_word < 1 || r.model_word > k) continue;
    if (model_word(r.model_word).size() > r.shown.size()) r.short_mark = true;
  }

  // Missing words: a marker beside the typed word that stands for a neighbour
  // of the missing one, counted in a running copy of the typed text.
  const int missing_count = std::max(0, k - i);
  if (missing_count > 0) {
    QString tracking;
    for (QStringView word : typed_words) {
      if (!tracking.isEmpty()) tracking += u' ';
      tracking += word;
    }
    auto first_row_for = [&](int z) {
      for (int m = 1; m <= i; ++m)
        if (row(m).model_word == z) return m;
      return 0;
    };
    int placed = 0;
    for (int b = 1; b <= k && placed < missing_count; ++b) {
      if (taken[b]) continue;
      int after = 0, at = 0;
      if (const int g = first_row_for(b + 1); g > 0) {
        const int c = Count_In_Words(tracking, g - 1, Missing_Marker);
        after = g - 1 + c;
        at = g + c;
      } else if (const int g2 = first_row_for(b - 1); g2 > 0) {
        const int c = Count_In_Words(tracking, g2, Missing_Marker);
        after = g2 + c;
        at = g2 + 1 + c;
      } else {
        const int c = Count_In_Words(tracking, b - 1, Missing_Marker);
        after = b - 1 + c;
        at = b + c;
      }
      tracking = Insert_Word_At(tracking, after, Missing_Marker).replace(QStringLiteral("  "), QStringLiteral(" "));
      // The count can point past the rows already there; the marker then ends the sentence.
      at = std::min(at, static_cast<int>(rows.size()) + 1);
      rows.insert(rows.begin() + (at - 1), Word_Row{true, 0, Unmatched, Marker_Word, false, u'P'});
      ++placed;
    }
  }

  // Output: each row scores its mean points per character, a blank after each.
  qsizetype length = 0;
  for (const Word_Row& r : rows) length += r.shown.size() + (r.short_mark ? 1 : 0) + 1;
  codes.resize(length);
  display.resize(length);
  QChar* code_out = codes.data();
  QChar* text_out = display.data();
  long long total = 0;
  for (const Word_Row& r : rows) {
    const qsizetype n = r.shown.size();
    long long points = 0;
    if (r.codes_at >= 0) {
      for (qsizetype p = 0; p < n; ++p) points += Code_Points(*code_out++ = similar_codes[r.codes_at + p]);
    } else {
      std::fill_n(code_out, n, r.fill);
      code_out += n;
      points += static_cast<long long>(Code_Points(r.fill)) * n;
    }
    std::copy_n(r.shown.data(), n, text_out);
    text_out += n;
    if (r.short_mark) {
      *code_out++ = u'P';
      *text_out++ = u'*';
      points += Code_Points(u'P');
    }
    const qsizetype shown_length = n + (r.short_mark ? 1 : 0);
    if (shown_length > 0)
      total += static_cast<long long>(platform::Round(static_cast<double>(points) / static_cast<double>(shown_length)));
    *code_out++ = u' ';
    *text_out++ = u' ';
  }
  missing = Clamp_Int16(missing_count);
  return Clamp_Int16(total);
}
