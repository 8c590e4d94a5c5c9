#include "exercise/character_comparison.h"

#include <algorithm>
#include <string_view>
#include <vector>

platform::VbArray<std::int32_t> Sentence_Colours;
QString Sentence_Text;

namespace {

constexpr std::int32_t Green = Answer_Colour_Right;
constexpr std::int32_t Yellow = Answer_Colour_Displaced;
constexpr std::int32_t Red = Answer_Colour_Wrong;

using View = std::u16string_view;

View View_Of(const QString& text) { return View(reinterpret_cast<const char16_t*>(text.utf16()), text.size()); }

int Points(const std::vector<std::int32_t>& colours) {
  int total = 0;
  for (std::int32_t c : colours) {
    total += c == Green ? 100 : c == Yellow ? 50 : -10;
    total = std::clamp(total, -32000, 32000);
  }
  return total;
}

bool All_Red(const std::vector<std::int32_t>& colours, std::size_t from, std::size_t count) {
  for (std::size_t p = from; p < from + count; ++p)
    if (colours[p] != Red) return false;
  return true;
}

// In-place letters first; then in each gap between them the longest pieces of
// two or more typed letters that occur, in order, in the matching stretch of the
// reference.
void Method_1(View a, View b, std::vector<std::int32_t>& c1) {
  const int la = static_cast<int>(a.size()), lb = static_cast<int>(b.size());
  for (int p = 0; p < lb && p < la; ++p)
    if (a[p] == b[p]) c1[p] = Green;

  int d = 0;
  for (;;) {
    if (d >= la - 1 || d >= lb - 1) break;
    while (d < lb - 1 && d < la - 1 && c1[d] == Green) ++d;
    if (d >= la) break;
    int e = d;
    while (e < lb - 1 && c1[e] == Red) ++e;
    if (c1[e] == Green && e > d) --e;
    if (e <= d) {
      d = e + 1;
      continue;
    }
    // The reference letters that face the gap; past the typed word's end all of them.
    int pool_end = d;
    while (pool_end < la && (pool_end >= lb || c1[pool_end] == Red)) ++pool_end;
    int pool_start = d;

    int s = d;
    while (s < e) {
      const View pool = a.substr(pool_start, pool_end - pool_start);
      int length = 2;
      std::size_t at = pool.find(b.substr(s, length));
      if (at != View::npos) {
        while (length + 1 <= e - s + 1) {
          const std::size_t longer = pool.find(b.substr(s, length + 1));
          if (longer == View::npos) break;
          ++length;
          at = longer;
        }
        std::fill(c1.begin() + s, c1.begin() + s + length, Yellow);
        pool_start += static_cast<int>(at) + length;
        s += length;
      } else {
        ++s;
      }
    }
    d = e + 1;
  }
}

// Runs common to both words, longest first, each letter used once on either
// side; then single letters that stand in the same place.
void Method_2(View a, View b, std::vector<std::int32_t>& c2, std::vector<std::int32_t>& r) {
  const std::size_t la = a.size(), lb = b.size();
  for (std::size_t n = std::min(la, lb); n >= 2; --n) {
    for (std::size_t v = 0; v + n <= lb; ++v) {
      // A typed run already coloured in part can match nowhere.
      if (!All_Red(c2, v, n)) continue;
      const View run = b.substr(v, n);
      for (std::size_t m = a.find(run); m != View::npos; m = a.find(run, m + 1)) {
        if (!All_Red(r, m, n)) continue;
        const std::int32_t colour = v == m ? Green : Yellow;
        std::fill(c2.begin() + v, c2.begin() + v + n, colour);
        std::fill(r.begin() + m, r.begin() + m + n, colour);
        break;
      }
    }
  }
  for (std::size_t p = 0; p < lb && p < la; ++p)
    if (a[p] == b[p] && c2[p] == Red && r[p] == Red) c2[p] = r[p] = Green;
}

}  // namespace

std::int16_t Compare_Characters(const QString& reference, const QString& typed, std::int16_t mode) {
  if (reference.isEmpty() || typed.isEmpty()) return 0;
  const View a = View_Of(reference), b = View_Of(typed);

  // Kept between calls only to spare the allocations.
  static std::vector<std::int32_t> c1, c2, r;
  c1.assign(b.size(), Red);
  c2.assign(b.size(), Red);
  r.assign(a.size(), Red);
  Sentence_Colours.ReDim(0, static_cast<int>(b.size()) - 1);

  int score1 = 0, score2 = 0;
  if (mode != 2) {
    Method_1(a, b, c1);
    score1 = Points(c1);
  }
  if (mode != 1) {
    Method_2(a, b, c2, r);
    score2 = Points(c2);
  }

  Sentence_Text = typed;
  const bool first = mode == 1 || score1 > score2;
  const std::vector<std::int32_t>& chosen = first ? c1 : c2;
  std::copy(chosen.begin(), chosen.end(), Sentence_Colours.begin());
  return static_cast<std::int16_t>(first ? score1 : score2);
}

QString Remove_Character(const QString& text, const QString& ch) {
  if (ch.isEmpty()) return text;
  return QString(text).remove(ch, Qt::CaseSensitive);
}

QString Remove_Punctuation(const QString& text) {
  QString result = text;
  for (const char* mark : {".", "!", "?", ",", ":", ";"}) result = Remove_Character(result, QString::fromLatin1(mark));
  return result;
}
