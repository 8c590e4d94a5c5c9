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
  std::size_t longest = std::min(la, lb);

  // For words of ordinary size a table of the common run at each pair of
  // places answers every search at once; huge words are searched as they are.
  static std::vector<std::uint16_t> run_at;
  const std::size_t width = lb + 1;
  const bool table = (la + 1) * width <= (std::size_t{1} << 20) && longest <= 0xFFFF;
  if (table) {
    run_at.resize((la + 1) * width);
    std::uint16_t* const runs = run_at.data();
    std::uint16_t found = 0;
    std::fill_n(runs + la * width, width, std::uint16_t{0});
    for (std::size_t m = la; m-- > 0;) {
      std::uint16_t* const row = runs + m * width;
      const std::uint16_t* const next = row + width;
      row[lb] = 0;
      for (std::size_t v = lb; v-- > 0;) {
        const std::uint16_t n = a[m] == b[v] ? static_cast<std::uint16_t>(next[v + 1] + 1) : 0;
        row[v] = n;
        found = std::max(found, n);
      }
    }
    longest = std::min<std::size_t>(longest, found);  // no longer run can match anywhere
  }

  auto mark = [&](std::size_t v, std::size_t m, std::size_t n) {
    const std::int32_t colour = v == m ? Green : Yellow;
    std::fill(c2.begin() + v, c2.begin() + v + n, colour);
    std::fill(r.begin() + m, r.begin() + m + n, colour);
  };
  for (std::size_t n = longest; n >= 2; --n) {
    for (std::size_t v = 0; v + n <= lb; ++v) {
      // A typed run already coloured in part can match nowhere.
      if (!All_Red(c2, v, n)) continue;
      if (table) {
        for (std::size_t m = 0; m + n <= la; ++m) {
          if (run_at[m * width + v] < n || !All_Red(r, m, n)) continue;
          mark(v, m, n);
          break;
        }
      } else {
        const View run = b.substr(v, n);
        for (std::size_t m = a.find(run); m != View::npos; m = a.find(run, m + 1)) {
          if (!All_Red(r, m, n)) continue;
          mark(v, m, n);
          break;
        }
      }
    }
  }
  for (std::size_t p = 0; p < lb && p < la; ++p)
    if (a[p] == b[p] && c2[p] == Red && r[p] == Red) c2[p] = r[p] = Green;
}

}  // namespace

std::int16_t Compare_Character_Views(QStringView reference, QStringView typed, std::int16_t mode,
                                     std::vector<std::int32_t>* colours) {
  if (reference.isEmpty() || typed.isEmpty()) return 0;
  const View a(reinterpret_cast<const char16_t*>(reference.utf16()), reference.size());
  const View b(reinterpret_cast<const char16_t*>(typed.utf16()), typed.size());

  // Kept between calls only to spare the allocations.
  static std::vector<std::int32_t> c1, c2, r;
  c1.assign(b.size(), Red);
  c2.assign(b.size(), Red);
  r.assign(a.size(), Red);

  int score1 = 0, score2 = 0;
  if (mode != 2) {
    Method_1(a, b, c1);
    score1 = Points(c1);
  }
  if (mode != 1) {
    Method_2(a, b, c2, r);
    score2 = Points(c2);
  }
  const bool first = mode == 1 || score1 > score2;
  if (colours) *colours = first ? c1 : c2;
  return static_cast<std::int16_t>(first ? score1 : score2);
}

std::int16_t Compare_Characters(const QString& reference, const QString& typed, std::int16_t mode) {
  if (reference.isEmpty() || typed.isEmpty()) return 0;
  static std::vector<std::int32_t> colours;
  const std::int16_t score = Compare_Character_Views(reference, typed, mode, &colours);
  Sentence_Text = typed;
  Sentence_Colours.ReDim(0, static_cast<int>(colours.size()) - 1);
  std::copy(colours.begin(), colours.end(), Sentence_Colours.begin());
  return score;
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
