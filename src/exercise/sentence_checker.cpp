#include "exercise/sentence_checker.h"

#include "exercise/character_comparison.h"
#include "platform/vb.h"

#include <QStringList>

#include <algorithm>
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
  QString shown;
  QString codes;  // one letter per character of shown
};

const QString Missing_Marker = QStringLiteral(" * ");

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

// Codes of a similar word from the colours the comparison just left: a letter
// in its own place is right only when the word is in its own place too.
QString Codes_From_Colours(bool word_in_place) {
  QString codes;
  codes.reserve(Sentence_Colours.Count());
  for (std::int32_t colour : Sentence_Colours) {
    if (colour == Answer_Colour_Right) codes += word_in_place ? u'V' : u'K';
    else if (colour == Answer_Colour_Displaced) codes += u'K';
    else codes += u'P';
  }
  return codes;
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
  // Runs of blanks count as one; words are counted from 1 below.
  const QStringList typed_words = typed.split(u' ', Qt::SkipEmptyParts);
  const QStringList model_words = model.split(u' ', Qt::SkipEmptyParts);
  const int i = static_cast<int>(typed_words.size());
  const int k = static_cast<int>(model_words.size());
  auto typed_word = [&](int m) -> const QString& { return typed_words[m - 1]; };
  auto model_word = [&](int z) -> const QString& { return model_words[z - 1]; };

  std::vector<Word_Row> rows(static_cast<std::size_t>(i));  // rows[m - 1] is row m
  auto row = [&](int m) -> Word_Row& { return rows[static_cast<std::size_t>(m - 1)]; };
  std::vector<char> taken(static_cast<std::size_t>(k) + 1, 0);

  auto set_row = [&](int m, int z, int kind, QString row_codes) {
    row(m) = Word_Row{true, z, kind, typed_word(m), std::move(row_codes)};
  };

  // The same words: in place first, then the first free one elsewhere. An
  // earlier typed word may take the model word a later one has in place.
  for (int m = 1; m <= i; ++m) {
    const QString& word = typed_word(m);
    if (m <= k && !taken[m] && model_word(m) == word) {
      set_row(m, m, Same_Place, QString(word.size(), u'V'));
      taken[m] = 1;
    }
    if (row(m).matched) continue;
    for (int z = 1; z <= k; ++z) {
      if (taken[z] || model_word(z) != word) continue;
      set_row(m, z, Other_Place, QString(word.size(), u'K'));
      taken[z] = 1;
      break;
    }
  }

  // Similar words, the longest typed words first (in sentence order among equals).
  auto score = [&](int z, int m) { return Compare_Characters(model_word(z), typed_word(m), 2); };
  auto best_free = [&](int m, int& best) {
    int winner = 0;
    best = 0;  // only a score above 0 counts; the first of equals wins
    for (int z = 1; z <= k; ++z) {
      if (taken[z]) continue;
      const int s = score(z, m);
      if (s > best) best = s, winner = z;
    }
    return winner;
  };
  auto take_similar = [&](int m, int z) {
    score(z, m);  // again, for its colours
    set_row(m, z, Similar, Codes_From_Colours(m == z));
  };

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
        const int cd = score(idx, ah);
        if (cd <= z_score) continue;
        bool better_free = false;
        for (int z = 1; z <= k && !better_free; ++z)
          if (!taken[z] && score(z, ah) > cd) better_free = true;
        if (!better_free) mover = ah;
      }
      if (mover == 0) break;
      row(z_word) = Word_Row{};
      take_similar(mover, idx);
    }
  }

  // Extra words stand at their own place.
  for (int m = 1; m <= i; ++m)
    if (!row(m).matched) set_row(m, m, Unmatched, QString(typed_word(m).size(), u'P'));

  // A word shorter than its model word ends with one red "*".
  for (int m = 1; m <= std::min(i, k); ++m) {
    Word_Row& r = row(m);
    if (r.kind == Same_Place || r.model_word < 1 || r.model_word > k) continue;
    if (model_word(r.model_word).size() > r.shown.size()) {
      r.shown += u'*';
      r.codes += u'P';
    }
  }

  // Missing words: a marker beside the typed word that stands for a neighbour
  // of the missing one, counted in a running copy of the typed text.
  const int missing_count = std::max(0, k - i);
  QString tracking = typed_words.join(u' ');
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
    rows.insert(rows.begin() + (at - 1), Word_Row{true, 0, Unmatched, QStringLiteral("*"), QStringLiteral("P")});
    ++placed;
  }

  // Output: each row scores its mean points per character.
  codes.clear();
  display.clear();
  long long total = 0;
  for (const Word_Row& r : rows) {
    long long points = 0;
    for (QChar code : r.codes) points += Code_Points(code);
    codes += r.codes;
    display += r.shown;
    if (!r.shown.isEmpty())
      total += static_cast<long long>(platform::Round(static_cast<double>(points) / static_cast<double>(r.shown.size())));
    codes += u' ';
    display += u' ';
  }
  missing = Clamp_Int16(missing_count);
  return Clamp_Int16(total);
}
