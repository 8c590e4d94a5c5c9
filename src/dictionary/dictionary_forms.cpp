/*
 * Works out the lower-cased, article-free and character-order forms of the dictionary's entries
 * and keeps them in shared tables until their sources change. Forms() compares a stamp of the
 * entries, the article list and the alphabet with the present state, and on a difference rebuilds
 * the vector of forms and the two lookup maps. Forms_Of, First_With_Trimmed and All_With_Stripped
 * read these tables without checking the stamp, so Forms() has to run before them. Entry and
 * Index_Entry read the dictionary's own tables instead, waiting for them first, and answer a
 * position out of range with an empty entry or 0.
 */
#include "dictionary/dictionary_forms.h"

#include "core/general_routines.h"
#include "core/text_files.h"
#include "platform/ansi.h"
#include "platform/vb.h"

#include <QHash>

#include <array>

#include <cmath>
#include <limits>

namespace dictionary {

namespace {

// The trimmed replacement of each flagged character code, or null.
std::array<QString, 301> Replacements;
std::array<bool, 301> Replaced{};

// Has to run before a rebuild calls Keyed_Text::Set, which reads these two tables and not
// Alphabet_Table.
void Take_Replacements() {
  for (std::size_t n = 0; n < Alphabet_Table.size(); ++n) {
    Replaced[n] = Alphabet_Table[n].Replace == -1;
    Replacements[n] = Replaced[n] ? platform::Trim(Alphabet_Table[n].Text) : QString();
  }
}

}  // namespace

// The same key as Collation_Key, character by character. Most words hold no
// replaced character: their key is the text itself and needs no lengths.
void Keyed_Text::Set(const QString& text) {
  Text = text;
  Key_Ends.clear();
  qsizetype first = 0;
  auto replaced = [](QChar c) {
    const int n = platform::Ansi_Code(c);
    return n >= 0 && n <= 300 && Replaced[static_cast<std::size_t>(n)];
  };
  while (first < text.size() && !replaced(text[first])) ++first;
  if (first == text.size()) {
    Key = text;
    Lower_Key = text.toLower();
    return;
  }
  Key = text.left(first);
  bool same_length = true;
  for (qsizetype i = first; i < text.size(); ++i) {
    const QChar c = text[i];
    if (replaced(c)) {
      const QString& r = Replacements[static_cast<std::size_t>(platform::Ansi_Code(c))];
      // A replacement of two characters, or an empty one, shifts what follows it in the key, so
      // the lengths must then be recorded.
      same_length = same_length && r.size() == 1;
      Key += r;
    } else {
      Key += c;
    }
  }
  Lower_Key = Key.toLower();
  if (same_length) return;
  // One more element than the text has characters. Three characters, the middle one replaced by
  // two, give 0, 1, 3, 4, so Key_Length(2) is 3. Lengths are capped at 65535 to fit the element
  // type.
  Key_Ends.reserve(text.size() + 1);
  Key_Ends.push_back(0);
  qsizetype length = 0;
  for (const QChar c : text) {
    length += replaced(c) ? Replacements[static_cast<std::size_t>(platform::Ansi_Code(c))].size() : 1;
    Key_Ends.push_back(static_cast<std::uint16_t>(std::min<qsizetype>(length, 65535)));
  }
}

// A negative n counts as 0, and an n beyond the text gives the whole key.
qsizetype Keyed_Text::Key_Length(qsizetype n) const {
  if (n < 0) n = 0;
  if (Key_Ends.empty()) return std::min(n, Key.size());
  if (n >= static_cast<qsizetype>(Key_Ends.size())) return Key.size();
  return Key_Ends[static_cast<std::size_t>(n)];
}

namespace {

// What the forms were made from. The entries are compared by address, count and lower bound, not
// by content; the article list and the alphabet are compared in full.
struct Stamp {
  const void* data = nullptr;
  int count = -1;
  int lower = 0;
  QString excluded;
  std::array<Alphabet_Entry, 301> alphabet{};

  bool Matches_Now() const {
    if (data != Dictionary_Entries.Items().data() || count != Dictionary_Entries.Count() ||
        lower != Dictionary_Entries.LBound() || excluded != Excluded_Words)
      return false;
    for (std::size_t n = 0; n < alphabet.size(); ++n)
      if (alphabet[n].Replace != Alphabet_Table[n].Replace || alphabet[n].Text != Alphabet_Table[n].Text) return false;
    return true;
  }
  void Take_Now() {
    data = Dictionary_Entries.Items().data();
    count = Dictionary_Entries.Count();
    lower = Dictionary_Entries.LBound();
    excluded = Excluded_Words;
    alphabet = Alphabet_Table;
  }
};

const Entry_Forms& Empty_Forms() {
  static const Entry_Forms empty = [] {
    Entry_Forms f;
    f.Trimmed.Set(QString());
    f.Stripped.Set(QString());
    return f;
  }();
  return empty;
}

std::vector<Entry_Forms> forms;
QHash<QString, int> first_trimmed;
QHash<QString, QList<int>> all_stripped;

}  // namespace

const std::vector<Entry_Forms>& Forms() {
  Wait_For_Dictionary();  // the entries are made at their first use
  static Stamp made;
  if (made.Matches_Now()) return forms;
  Take_Replacements();
  forms.clear();
  first_trimmed.clear();
  all_stripped.clear();
  forms.resize(static_cast<std::size_t>(std::max(0, Dictionary_Entries.Count())));
  for (int p = Dictionary_Entries.LBound(); p <= Dictionary_Entries.UBound(); ++p) {
    const Dictionary_Entry& e = Dictionary_Entries[p];
    Entry_Forms& f = forms[static_cast<std::size_t>(p - Dictionary_Entries.LBound())];
    f.Lower = e.Foreign_Word.toLower();
    f.Trimmed.Set(platform::Trim(f.Lower));
    f.Stripped.Set(Strip_Leading_Article(f.Lower, platform::To_Int16(std::min<qsizetype>(f.Lower.size(), 32767))));
    f.Finnish_Lower = e.Finnish_Word.toLower();
    // Position 0 is no entry; the first of equal words answers.
    if (p >= 1) {
      // The first position is kept for equal words, while the article-free map collects each
      // position in ascending order.
      if (!first_trimmed.contains(f.Trimmed.Text)) first_trimmed.insert(f.Trimmed.Text, p);
      all_stripped[f.Stripped.Text].append(p);
    }
  }
  made.Take_Now();
  return forms;
}

// Checks the size of the forms as well as the table's range, since the table may have grown after
// the forms were made.
const Entry_Forms& Forms_Of(long long p) {
  const long long at = p - Dictionary_Entries.LBound();
  if (!Dictionary_Entries.In_Range(p) || at < 0 || at >= static_cast<long long>(forms.size())) return Empty_Forms();
  return forms[static_cast<std::size_t>(at)];
}

int First_With_Trimmed(const QString& text) { return first_trimmed.value(text, 0); }

// The reference points into the map, so it must not be kept across a Forms() call that rebuilds.
const QList<int>& All_With_Stripped(const QString& text) {
  static const QList<int> none;
  const auto at = all_stripped.constFind(text);
  return at == all_stripped.cend() ? none : *at;
}

const Dictionary_Entry& Entry(long long p) {
  Wait_For_Dictionary();  // the entries are made at their first use
  static const Dictionary_Entry empty;
  return Dictionary_Entries.In_Range(p) ? Dictionary_Entries[p] : empty;
}

std::int16_t Index_Entry(long long p) {
  Wait_For_Dictionary();  // the entries are made at their first use
  if (p < 1 || !Dictionary_Word_Index.In_Range(p)) return 0;
  return Dictionary_Word_Index[p];
}

int Last_Entry() {
  Wait_For_Dictionary();
  return std::max(0, Dictionary_Entries.UBound());
}

int Last_Index_Position() { return std::max(0, Dictionary_Word_Index.UBound()); }

// The range is tested before the cast, because converting a double that does not fit is undefined:
// "40000" gives 0, "2.5" gives 2.
std::int16_t Entry_Number_Value(const QString& text) {
  const double value = platform::Round(platform::Val(text));
  if (!std::isfinite(value) || value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    return 0;
  return static_cast<std::int16_t>(value);
}

}  // namespace dictionary
