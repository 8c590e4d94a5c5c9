#include "dictionary/dictionary_search.h"

#include "core/general_routines.h"
#include "dictionary/dictionary_forms.h"
#include "dictionary/dictionary_services.h"
#include "dictionary/open_dictionary.h"
#include "platform/vb.h"

#include <algorithm>

using dictionary::Entry;
using dictionary::Forms_Of;
using dictionary::Index_Entry;

namespace {

QString Strip(const QString& text, qsizetype n) {
  return Strip_Leading_Article(text, static_cast<std::int16_t>(std::clamp<qsizetype>(n, 0, 32767)));
}

}  // namespace

int Search_Middle(int lo, int hi) {
  const int sum = lo + hi;
  int mid = sum / 2;
  if (sum % 2 != 0 && mid % 2 != 0) ++mid;
  return mid;
}

namespace {

void Clear_Window() {
  for (int r = 0; r <= 14; ++r) Dictionary_Window[r] = 0;
}

QString Foreign_Item(const Dictionary_Entry& e) {
  return e.Inflection.isEmpty() ? e.Foreign_Word : e.Foreign_Word + QStringLiteral(", ") + e.Inflection;
}

}  // namespace

// ------------------------------------------------------------ Finnish search

bool Dictionary_Search::hae_koti_sanastosta(QString& word) {
  dictionary::Forms();
  word = platform::Trim(word.toLower());
  const qsizetype n = word.size();
  const int last = dictionary::Last_Index_Position();
  auto fin = [](int p) -> const QString& { return Entry(Index_Entry(p)).Finnish_Word; };
  auto pre_is_word = [&](int p) { return QStringView(Forms_Of(Index_Entry(p)).Finnish_Lower).left(n) == word; };

  int lo = 1, hi = last, mid = 1;
  bool found = false;
  if (last >= 1) {
    if (pre_is_word(1)) {
      found = true;
      mid = 1;
    } else if (pre_is_word(hi)) {
      found = true;
      mid = hi;
    }
  }
  while (!found && hi > lo + 1) {
    mid = Search_Middle(lo, hi);
    if (pre_is_word(mid)) {
      found = true;
      break;
    }
    const QString t = platform::Trim(fin(mid)).left(n).toLower();
    if (t < word) lo = mid;
    else if (t > word) hi = mid;
    else found = true;  // neither less nor greater: the bisection ends here
  }
  if (!found) {
    Shorten_Box(Dictionary_Side::Finnish);
    return false;
  }

  // The first index position whose word begins with the typed one.
  while (mid != 1 && pre_is_word(mid)) --mid;
  if (!pre_is_word(mid)) ++mid;
  mid = std::min(mid, last);

  Clear_Window();
  First_Match_Entry = Index_Entry(mid);
  // Row 0: the position before the first match (0 at the start of the index).
  do {
    --mid;
  } while (mid >= 1 && platform::Trim(fin(mid)) == word);
  mid = std::max(mid, 0);

  // Consecutive positions with one Finnish word share a row, which keeps the last of them.
  int k = 0;
  while (k != 14) {
    Dictionary_Window[k] = Index_Entry(mid);
    ++mid;
    if (mid > last) break;
    if (Forms_Of(Index_Entry(mid)).Finnish_Lower != Forms_Of(Dictionary_Window[k]).Finnish_Lower) ++k;
  }
  Current_Entry = Entry(Dictionary_Window[std::min(k, 13)]);

  view_.Clear_List(Dictionary_Side::Finnish);
  for (int r = 1; r <= 14; ++r)
    if (Dictionary_Window[r] != 0) view_.Add_List_Item(Dictionary_Side::Finnish, Entry(Dictionary_Window[r]).Finnish_Word);
  if (Scroll_Request == 0) view_.Select_List_Row(Dictionary_Side::Finnish, 0);
  return true;
}

// ------------------------------------------------------------ Swedish search

bool Dictionary_Search::hae_vieras_sanastosta(QString& word, std::int16_t list_flag) {
  return Foreign_Search(word, list_flag);
}

namespace {

// The typed Swedish word and the forms the search compares it with.
struct Foreign_Sought {
  QString word;
  bool art = false;
  QString kw;
  qsizetype m = 0;

  QString Form(int p) const {
    const auto& f = Forms_Of(p);
    return art ? f.Trimmed.Text : platform::Trim(f.Stripped.Text.left(m));
  }
  QString Key(int p, const QString& form) const {
    const auto& f = Forms_Of(p);
    return art ? f.Trimmed.Key : f.Stripped.Key_Of_Left(form.size());
  }
  bool Key_Matches(const QString& key) const { return platform::Trim(key.left(kw.size()).toLower()) == kw; }
};

// Steps of the search before the window is filled: preparation and bisection.
// Returns the position found, 0 when nothing begins with the word.
int Foreign_Bisection(Foreign_Sought& s, const QString& typed) {
  s.word = platform::Trim(typed.toLower());
  s.art = Strip(s.word, s.word.size()) != s.word;
  const int last = dictionary::Last_Entry();
  if (last < 1) return 0;
  int lo = 1, hi = last, mid = 1;
  s.m = s.word.size();
  s.kw = Collation_Key(s.word).toLower();
  const QString first = s.art ? Forms_Of(1).Lower : Forms_Of(1).Stripped.Text.left(s.m);
  s.m = s.kw.size();
  Current_Entry = Entry(1);
  if (first == s.word) return 1;
  const QString lastForm = s.art ? Forms_Of(hi).Lower : Forms_Of(hi).Stripped.Text.left(s.m);
  Current_Entry = Entry(hi);
  if (lastForm.toLower() == s.word) return hi;

  while (hi > lo + 1) {
    mid = Search_Middle(lo, hi);
    QString form = s.Form(mid);
    QString ke = s.Key(mid, form);
    const QString seen = form;
    if (s.Key_Matches(ke)) {
      // Near the key's hit, the first entry whose real spelling begins with the word.
      const int saved = mid;
      int dir = -1;
      for (;;) {
        if (platform::Trim(form.left(s.word.size())) == s.word) return mid;
        mid += dir;
        if (mid < 1 || mid > last) return saved;
        form = s.Form(mid);
        ke = s.Key(mid, form);
        if (!s.Key_Matches(ke)) {
          if (dir == 1) return saved;
          dir = 1;
          mid = saved;
        }
      }
    }
    const QString a = Strip(platform::Trim(ke.toLower()), s.m);
    const QString b = Strip(s.kw, s.m);
    if (a < b) lo = mid;
    if (a > b) hi = mid;
    const QString stripped = Strip(ke, s.m);
    if (stripped == b) {
      // The middle entry has no article while the typed word has one.
      if (seen == stripped && s.kw != b) ++mid;
      return std::min(mid, last);
    }
    if (a == b) return mid;  // neither less nor greater: the bisection ends here
  }
  return 0;
}

}  // namespace

bool Dictionary_Search::LöytyyköSanastosta(QString& word, std::int16_t /*unused*/) {
  dictionary::Forms();
  if (++Foreign_Search_Calls > 10) {
    Wanted_Finnish_Word.clear();
    Wanted_Base_Form.clear();
  }
  if (Window_Redraw_Pending == -1) {
    view_.Redraw_Frame();
    Window_Redraw_Pending = 0;
  }
  Foreign_Sought s;
  const bool found = Foreign_Bisection(s, word) != 0;
  word = s.word;
  return found;
}

bool Dictionary_Search::Foreign_Search(QString& word, std::int16_t list_flag) {
  dictionary::Forms();
  // F1: count the call, redraw a pending frame.
  Foreign_Search_Calls = static_cast<std::int16_t>(std::min(Foreign_Search_Calls + 1, 32767));
  if (Foreign_Search_Calls > 10) {
    Wanted_Finnish_Word.clear();
    Wanted_Base_Form.clear();
  }
  if (Window_Redraw_Pending == -1) {
    view_.Redraw_Frame();
    Window_Redraw_Pending = 0;
  }
  const std::int16_t old0 = Dictionary_Window[0], old1 = Dictionary_Window[1];

  // F2: bisection.
  Foreign_Sought s;
  int mid = Foreign_Bisection(s, word);
  word = s.word;
  if (mid == 0) {
    Shorten_Box(Dictionary_Side::Foreign);
    return false;
  }
  const int last = dictionary::Last_Entry();
  const qsizetype lw = s.word.size();
  if (list_flag == -1) Foreign_Match_List.ReDim(0, 0);

  const bool wanted = !Wanted_Finnish_Word.isEmpty() || !Wanted_Base_Form.isEmpty();
  const bool by_base = Wanted_Finnish_Word.isEmpty() && !Wanted_Base_Form.isEmpty();
  if (wanted) {
    // F3: back from the hit to the wanted sense, at most 100 entries.
    const QString wantedLower = Wanted_Finnish_Word.toLower();
    auto is_wanted = [&](int p) {
      return by_base ? Entry(p).Foreign_Base_Form == Wanted_Base_Form : Forms_Of(p).Finnish_Lower == wantedLower;
    };
    int steps = 0;
    while (!is_wanted(mid) && mid != 1 && steps <= 100) {
      ++steps;
      --mid;
    }
    if (!is_wanted(mid)) {
      // Not near: search again without the wanted sense.
      Wanted_Finnish_Word.clear();
      if (!Wanted_Base_Form.isEmpty() && !Find_Foreign_Word(Wanted_Base_Form, 0).isEmpty()) {
        QString base = Wanted_Base_Form;
        Wanted_Base_Form.clear();
        return Foreign_Search(base, 0);
      }
      Wanted_Base_Form.clear();
      QString again = s.word;
      return Foreign_Search(again, -1);
    }
  } else {
    // F4: back to the entry before the matching run, then the run itself.
    const QString sw = Strip(s.word, s.m);
    const QString swLeft = Strip(s.word.left(s.m), s.m);
    const QString kwLeft = s.kw.left(s.m);
    auto c_of = [&](int p) -> QString {
      const auto& f = Forms_Of(p);
      return s.art ? f.Trimmed.Text : f.Stripped.Text.left(std::min(s.m, lw));
    };
    // The keys agree, or the beginnings do once articles are removed; the
    // key is cut to the word's length except on the entry a walk starts from.
    auto matches = [&](int p, bool cut) {
      const auto& f = Forms_Of(p);
      const dictionary::Keyed_Text& t = s.art ? f.Trimmed : f.Stripped;
      const qsizetype clen = s.art ? t.Text.size() : std::min({s.m, lw, t.Text.size()});
      QStringView k = QStringView(t.Lower_Key).left(t.Key_Length(clen));
      if (cut) k = k.left(lw);
      if (k.left(s.m) == kwLeft) return true;
      return Strip(t.Text.left(clen), sw.size()) == swLeft;
    };
    bool cut = false;
    while (mid != 1 && matches(mid, cut)) {
      --mid;
      cut = true;
    }
    int j = mid + 1, count = 0;
    cut = false;
    while (j < last && count <= 500 && matches(j, cut)) {
      if (list_flag == -1) {
        ++count;
        Foreign_Match_List.ReDim_Preserve(count);
        Foreign_Match_List[count] = static_cast<std::int16_t>(j);
      }
      ++j;
      cut = true;
    }
    // F5: onto the first matching entry.
    const QString c = c_of(mid);
    if ((s.art && c != s.word) || (!s.art && c != Strip(s.word, lw))) mid = std::min(mid + 1, last);
  }

  // F6: a form leads to its base form unless a row-entry is spelled like it.
  if (list_flag == -1 && !Entry(mid).Own_Row) {
    bool own_spelled_so = false;
    for (int j = mid; j <= last - 1; ++j) {
      const auto& f = Forms_Of(j);
      if (f.Stripped.Text.left(std::min(s.m, lw)) != s.word) break;
      if (Entry(j).Own_Row && f.Stripped.Text == s.word) own_spelled_so = true;
    }
    if (!own_spelled_so) {
      Wanted_Finnish_Word.clear();
      Wanted_Base_Form.clear();
      QString base = Entry(mid).Foreign_Base_Form;
      return Foreign_Search(base, 0);
    }
  }

  // F7: row 0, the nearest earlier row-entry that is not what is sought.
  First_Match_Entry = static_cast<std::int16_t>(mid);
  const bool wanted_now = !Wanted_Finnish_Word.isEmpty() || !Wanted_Base_Form.isEmpty();
  const bool base_now = Wanted_Finnish_Word.isEmpty() && !Wanted_Base_Form.isEmpty();
  auto differs = [&](int i) {
    if (!wanted_now) {
      if (s.art) return Forms_Of(i).Trimmed.Text != s.word;
      return platform::Trim(Forms_Of(i).Stripped.Text.left(lw)) != s.word;
    }
    if (base_now) return Entry(i).Foreign_Base_Form != Wanted_Base_Form;
    return Entry(i).Finnish_Word != Wanted_Finnish_Word;
  };
  int i = mid;
  for (;;) {
    if (i > 0) --i;
    if (i == 0 || (Entry(i).Own_Row && differs(i))) break;
  }
  mid = i;

  // F8: a key moves the window by one row.
  if (Scroll_Request == -1) {
    auto same_word = [&](std::int16_t row_entry) {
      const QString& fw = Entry(row_entry).Foreign_Word;
      return wanted_now ? fw == s.word : fw.toLower() == s.word;
    };
    if (Scroll_Down == -1 && old0 >= mid) {
      if (same_word(Dictionary_Window[2])) {
        int j = std::max<int>(Dictionary_Window[1], 0);
        while (j < last && !Entry(j).Own_Row) ++j;
        mid = j;
      } else {
        mid = std::min(mid + 1, last);
      }
    } else if (Scroll_Down == 0 && old0 <= mid) {
      if (same_word(Dictionary_Window[0])) {
        const int row0 = Dictionary_Window[0];
        while (mid >= 1 && (mid >= row0 || !Entry(mid).Own_Row || mid >= old1)) --mid;
        mid = std::max(mid, 0);
      } else {
        mid = std::max(mid - 1, 0);
      }
    }
  }

  // F9: the rows, row-entries only, each Swedish word once.
  Clear_Window();
  Dictionary_Window[0] = static_cast<std::int16_t>(mid);
  int k = 1;
  while (k != 14) {
    ++mid;
    if (mid > last) break;
    const Dictionary_Entry& e = Entry(mid);
    if (!e.Own_Row) continue;
    bool repeated = false;
    for (int r = 0; r <= 14 && !repeated; ++r) {
      if (Dictionary_Window[r] == 0) continue;
      const Dictionary_Entry& o = Entry(Dictionary_Window[r]);
      if (o.Foreign_Word != e.Foreign_Word) continue;
      if (!Wanted_Finnish_Word.isEmpty()) repeated = o.Finnish_Word == e.Finnish_Word;
      else if (!Wanted_Base_Form.isEmpty()) repeated = o.Foreign_Base_Form == e.Foreign_Base_Form;
      else repeated = true;
    }
    if (repeated) continue;
    Dictionary_Window[k] = static_cast<std::int16_t>(mid);
    ++k;
  }
  Current_Entry = Entry(Dictionary_Window[k - 1]);
  view_.Clear_List(Dictionary_Side::Foreign);
  for (int r = 1; r <= 14; ++r)
    if (Dictionary_Window[r] != 0) view_.Add_List_Item(Dictionary_Side::Foreign, Foreign_Item(Entry(Dictionary_Window[r])));
  if (Scroll_Request == 0) view_.Select_List_Row(Dictionary_Side::Foreign, 0);
  return true;
}

// ------------------------------------------------------------ boxes

void Dictionary_Search::Shorten_Box(Dictionary_Side box) {
  std::int16_t& busy = box == Dictionary_Side::Finnish ? Finnish_Box_Busy : Foreign_Box_Busy;
  busy = 1;
  QString text = view_.Box_Text(box);
  if (!text.isEmpty()) text.chop(1);
  view_.Set_Box_Text(box, text);
  view_.Put_Caret_At_End(box);
  busy = 0;
  const int b = static_cast<int>(box);
  // The change handler searches the shorter text; inside it, its loop does.
  if (inChange_[b]) shortened_[b] = true;
  else Run_Change(box);
  view_.Repaint_Box(box);
}

void Dictionary_Search::Suomalainen_teksti_Change() { Run_Change(Dictionary_Side::Finnish); }

void Dictionary_Search::Englantilainen_teksti_Change() { Run_Change(Dictionary_Side::Foreign); }

void Dictionary_Search::Run_Change(Dictionary_Side box) {
  const int b = static_cast<int>(box);
  const bool finnish = box == Dictionary_Side::Finnish;
  const Dictionary_Side other = finnish ? Dictionary_Side::Foreign : Dictionary_Side::Finnish;
  if (inChange_[b]) return;
  // One pass per character taken back; a box holds at most a hundred.
  for (int pass = 0; pass <= Search_Box_Max_Length + 1; ++pass) {
    QString text = view_.Box_Text(box);
    if (text.isEmpty()) {
      Box_Switch_Allowed = -1;
      return;
    }
    if ((finnish ? Finnish_Box_Busy : Foreign_Box_Busy) == 1) return;
    if (text.size() > Search_Box_Max_Length) {
      text.truncate(Search_Box_Max_Length);
      (finnish ? Finnish_Box_Busy : Foreign_Box_Busy) = 1;
      view_.Set_Box_Text(box, text);
      (finnish ? Finnish_Box_Busy : Foreign_Box_Busy) = 0;
    }
    view_.Set_Box_Colour(box, Box_Active_Colour);
    view_.Set_Box_Colour(other, Box_Idle_Colour);
    if (finnish) view_.Set_Box_Text(other, QString());
    if (text == u" ") return;
    inChange_[b] = true;
    shortened_[b] = false;
    if (finnish) hae_koti_sanastosta(text);
    else hae_vieras_sanastosta(text, -1);
    inChange_[b] = false;
    if (!shortened_[b]) return;
  }
}
