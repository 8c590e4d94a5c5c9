/*
 * Fills a column with the words of the open gaps mixed with distractors, and puts a dropped word
 * into its gap. Build_Word_Bank fits the font and loads the labels, Shuffle_Word_Bank deals words
 * to random slots for the gaps near the view, and Place_Word_In_Gap gives a freed label its next
 * word. Bank_Slot_Count and the range Bank_View_First to Bank_View_Last are shared by these steps,
 * so the bank must be built before it is shuffled. A wrong word stays in the gap named by
 * Flash_Item until Take_Back_Wrong_Word restores the blank.
 */
#include "exercises/gapfill/word_bank.h"

#include "core/general_routines.h"
#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gap_answers.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int kTwips = 15;
constexpr int kGap = 100;  // twips between two words of the column

// The first alternative stands for the gap in the bank. The result is empty both for a blank
// answer and for none at all; Has_Answer tells the two apart.
QString Model_Answer(int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item || item->Alternatives.Empty()) return {};
  return platform::Trim(item->Alternatives[item->Alternatives.LBound()].Answer);
}

bool Has_Answer(int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  return item && !item->Alternatives.Empty();
}

std::vector<QString> Distractor_Words() {
  std::vector<QString> words;
  const auto& pairs = Current_Exercise_Record.Settings.Distractor_Pairs;
  // Empty entries are kept, so that a word's index in the vector remains its pair's place counted
  // from 0, which Shuffle_Word_Bank puts into the tag.
  for (int k = pairs.LBound(); k <= pairs.UBound(); ++k) words.push_back(platform::Trim(pairs[k].First));
  return words;
}

// Compares whole captions exactly, including case, among labels 1 to upTo; the template is left
// out.
bool Caption_Shown(const Word_Labels& labels, int upTo, const QString& word) {
  for (int i = 1; i <= upTo && i < labels.Count(); ++i)
    if (labels[i]->Caption() == word) return true;
  return false;
}

double Inner_Height(const QWidget* column) { return column->contentsRect().height() * kTwips; }

// A free slot from a uniform draw, searched upward with one wrap-round; 0
// when the search passes the last slot a second time (every slot is taken).
int Free_Slot(std::vector<bool>& taken) {
  // Element 0 is unused, so that the slot numbers match the label numbers.
  const int slotCount = static_cast<int>(taken.size()) - 1;
  if (slotCount < 1) return 0;
  // With 4 slots a draw of 0.6 gives Int(2.4) + 1 = 3; if 3 and 4 are taken the search goes on at
  // 1.
  int j = static_cast<int>(platform::Int(platform::Generator().Rnd() * slotCount)) + 1;
  bool wrapped = false;
  while (taken[static_cast<std::size_t>(j)]) {
    if (++j > slotCount) {
      if (wrapped) return 0;
      wrapped = true;
      j = 1;
    }
  }
  // The slot is booked here already, so a caller that gets a number must fill it.
  taken[static_cast<std::size_t>(j)] = true;
  return j;
}

void Deal(Word_Labels& labels, int slot, const QString& caption, const QString& tag) {
  if (platform::Label* l = labels[slot]) {
    l->Set_Caption(caption);
    l->Tag = tag;
  }
}

// The first unsolved gap in text order whose word no shown label carries; 0 none.
int Unshown_Unsolved_Gap(const Word_Labels& labels) {
  for (int p = 1; p <= Open_Gap_List.UBound(); ++p) {
    const int g = Open_Gap_List[p];
    if (!Gap_Fields.In_Range(g) || Gap_Fields[g].Answered_Right != 0 || !Has_Answer(g)) continue;
    // The comparison is by word and not by tag: a gap counts as served when a visible label has
    // the same word for another gap.
    const QString word = Model_Answer(g);
    bool shown = false;
    for (int i = 1; i < labels.Count() && !shown; ++i)
      shown = labels[i]->Visible() && labels[i]->Caption() == word;
    if (!shown) return g;
  }
  return 0;
}

}  // namespace

// Scope 1 shows a repeated word once and deals for the whole text. Scope 0 may load fewer labels
// than gaps and refills them as gaps are solved. Other values give 2. Text that does not start
// with a number reads as 0.
int Bank_Scope() {
  const double v = platform::Val(Current_Exercise_Record.Settings.Family_Options[1].Text);
  return v == 1 ? 1 : v == 0 ? 0 : 2;
}

QString Distractor_Tag(int k) { return QStringLiteral("Bluffi ") + QString::number(k); }

// "Bluffi 3" gives 3. Since 0 is a valid distractor, a tag without the word gives -1, as a plain
// gap number does.
int Distractor_Of(const QString& tag) {
  QString t = platform::Trim(tag).toLower();
  if (!t.contains(QStringLiteral("bluffi"))) return -1;
  t.remove(QStringLiteral("bluffi "));
  const double d = platform::Val(t);
  return d >= 0 && d <= 32767 ? static_cast<int>(d) : -1;
}

// A height of 6000 with labels of 300 holds Int(6000 / 400) = 15 rows, less one for the hidden
// template, below which the column starts. A very low column gives -1, which Build_Word_Bank
// raises to 0.
int Bank_Slots(double innerHeight, double labelHeight) {
  return static_cast<int>(platform::Int(innerHeight / (labelHeight + kGap))) - 1;
}

// Half of the free slots go to the gaps above the view: 10 slots with 6 placed leave 2.
int Upward_Budget(int slotCount, int placed) { return static_cast<int>(platform::Round((slotCount - placed) / 2.0)); }

// Changes width and height only when it returns true. In a column of 3000 a label of 3500 gets 1 +
// Int(3800 / 3000) = 2 lines, a width of 2400 and twice the height.
bool Wrap_Bank_Label(double columnWidth, double& width, double& height) {
  const double margin = 0.1 * columnWidth;
  if (width + 2 * margin <= columnWidth) return false;
  const double lines = 1 + platform::Int((width + margin) / columnWidth);
  width = columnWidth - 2 * margin;
  height = lines * height;
  return true;
}

std::int16_t Open_Gaps_In_View(Gap_Window& w, std::int16_t& first) {
  platform::TextControl& t = w.Text();
  const long height = static_cast<long>(t.height()) * kTwips;
  long best = 10000, lowTop = 0;
  int top = 0, low = 0;
  for (int g = 1; g <= Gap_Fields.UBound(); ++g) {
    if (!Gap_Is_Open(g)) continue;
    const long y = Gap_Screen_Position(t, g, 2);
    // A line whose top is at the view's edge (the text's first line, unscrolled) is in view.
    if (y >= 0 && y < best) {
      top = g;
      best = y;
    }
    if (y < height && y > lowTop) {
      low = g;
      lowTop = y;
    }
  }
  // Turns a gap number into its place in Open_Gap_List, the unit the covered range is kept in; 0
  // when it is not listed.
  auto position = [](int gap) {
    for (int p = 1; p <= Open_Gap_List.UBound(); ++p)
      if (Open_Gap_List[p] == gap) return p;
    return 0;
  };
  // When no gap qualifies, first is left untouched, so the caller must set it beforehand.
  if (top != 0) {
    const int p = position(top);
    first = static_cast<std::int16_t>(p != 0 ? p : top);
  }
  return static_cast<std::int16_t>(low != 0 ? position(low) : 0);
}

void Build_Word_Bank(Gap_Window&, QWidget* column, Word_Labels& labels, std::int16_t mode) {
  List_Open_Gaps();
  platform::Label* tpl = labels[0];
  if (!tpl) return;
  const auto& items = Current_Exercise_Record.Items;
  auto in_mode = [&](int g) {
    return items.In_Range(g) && items[g].Is_Gap_In_Mode.In_Range(mode) && items[g].Is_Gap_In_Mode[mode] == 1;
  };
  int widest = 0;
  QString widestText;
  for (int p = 1; p <= Open_Gap_List.UBound(); ++p) {
    const int g = Open_Gap_List[p];
    if (!in_mode(g) || Gap_Fields[g].Closed != 0 || !Has_Answer(g)) continue;
    // The template serves as a ruler: its width after the caption is set tells which word needs
    // the most room.
    tpl->Set_Caption(items[g].Alternatives[items[g].Alternatives.LBound()].Answer);
    if (tpl->Width() > widest) {
      widest = static_cast<int>(platform::Round(tpl->Width()));
      widestText = tpl->Caption();
    }
  }
  const double columnWidth = column->width() * kTwips;
  const double inner = Inner_Height(column);
  const int widthLimit = static_cast<int>(platform::Round(0.8 * columnWidth)) / kTwips;
  float size = Fit_Font_Size(widestText, QStringLiteral("Arial"), widthLimit,
                             static_cast<int>(platform::Round(column->height() * kTwips)) / kTwips, 8, 48, 0, 0, true);
  tpl->Set_FontName(QStringLiteral("Arial"));
  tpl->Set_FontSize(size);
  // This first count, at the size that suits the widest word, decides whether the rows need a
  // smaller font.
  Bank_Slot_Count = static_cast<std::int16_t>(Bank_Slots(inner, tpl->Height()));
  const int listed = Open_Gap_List.UBound();
  if (listed > Bank_Slot_Count && Bank_Slot_Count < 30) {
    // More gaps than slotCount: a smaller font lets more words in.
    const int rows = listed > 30 ? 28 : listed + 2;
    const int row = static_cast<int>(platform::Round(inner / rows)) - kGap;
    size = Fit_Font_Size(widestText, QStringLiteral("Arial"), widthLimit, std::max(1, row / kTwips), 8, 48, 0, 0, true);
  }
  tpl->Set_FontSize(size);
  Bank_Slot_Count = static_cast<std::int16_t>(Bank_Slots(inner, tpl->Height()));

  const int scope = Bank_Scope();
  // n serves as the index of the label loaded last, so the bank must hold only the template on
  // entry.
  int n = 0;
  for (const QString& d : Distractor_Words()) {
    // Distractors are loaded before the answers, so in scope 1 an answer equal to a distractor
    // gets no label of its own.
    if (d.isEmpty() || (scope == 1 && Caption_Shown(labels, n, d))) continue;
    ++n;
    platform::Label* l = labels.Load();
    l->Set_Caption(d);
    l->Set_FontSize(size);
    l->raise();
  }
  // In scope 0 with too few slots, the answers get what the distractors leave: 20 gaps, 12 slots
  // and 3 distractors give a limit of 9. Next_Unsolved_Gap_Near_View brings in the other gaps
  // later.
  const int limit = listed <= Bank_Slot_Count || scope != 0 ? listed : Bank_Slot_Count - n;
  for (int j = 1; j <= limit && j <= listed; ++j) {
    const int g = Open_Gap_List[j];
    if (!in_mode(g) || !Has_Answer(g)) continue;  // an item without answers gets no label
    const QString word = Model_Answer(g);
    if (scope == 1 && Caption_Shown(labels, n, word)) {
      // Marks the gap as served by another label, so that Shuffle_Word_Bank does not deal its word
      // again.
      Gap_Fields[g].Shared_Word = -1;
      continue;
    }
    ++n;
    platform::Label* l = labels.Load();
    l->Set_Caption(word);
    l->Set_FontSize(size);
    l->raise();
    // The left offset counts twice, to keep the same margin on the right.
    if (2 * l->Left() + l->Width() > columnWidth) {
      const double lines = 1 + platform::Int((l->Left() + l->Width()) / columnWidth);
      const double line = l->Height();
      l->Set_AutoSize(false);
      l->Set_WordWrap(true);
      l->Set_Width(columnWidth - 2 * l->Left());
      l->Set_Height(lines * line);
    }
  }
  tpl->Set_Top(0);
  tpl->hide();
  // The count is taken again from the height of the last label, which may have been wrapped; with
  // no label loaded this is the template. The limits below keep it between 0 and the number of
  // labels.
  Bank_Slot_Count = static_cast<std::int16_t>(Bank_Slots(inner, labels[n]->Height()));
  if (Bank_Slot_Count > n) Bank_Slot_Count = static_cast<std::int16_t>(n);
  if (Bank_Slot_Count < 0) Bank_Slot_Count = 0;
}

void Shuffle_Word_Bank(Gap_Window& w, QWidget* column, Word_Labels& labels) {
  const int slotCount = std::min<int>(Bank_Slot_Count, labels.Count() - 1);
  std::vector<bool> taken(static_cast<std::size_t>(std::max(0, slotCount)) + 1, false);
  if (w.Snapshot_Shown()) return;
  std::int16_t first = 0;
  std::int16_t last = Open_Gaps_In_View(w, first);
  if (first == 0) first = 1;
  if (Bank_View_First <= first && Bank_View_Last >= last) return;  // the covered range still holds the view

  for (platform::Label* l : labels.SANA) {
    l->hide();
    l->Set_Caption(QString());
  }
  int placed = 0;
  // Distractors are dealt first, so a shortage of slots leaves out answers before it leaves out
  // distractors.
  const std::vector<QString> wrong = Distractor_Words();
  for (std::size_t k = 0; k < wrong.size(); ++k) {
    if (wrong[k].isEmpty()) continue;
    const int j = Free_Slot(taken);
    if (j == 0) break;
    Deal(labels, j, wrong[k], Distractor_Tag(static_cast<int>(k)));
    ++placed;
  }
  // A shared label can belong to a gap anywhere in the text, so the view does not limit the range
  // here.
  if (Bank_Scope() == 1) {
    first = 1;
    last = static_cast<std::int16_t>(Open_Gap_List.UBound());
  }
  for (int p = first; p <= last && p <= Open_Gap_List.UBound(); ++p) {
    const int g = Open_Gap_List[p];
    // Solved gaps need no word, and a gap with Shared_Word set already has one on another label.
    if (!Gap_Fields.In_Range(g) || Gap_Fields[g].Answered_Right != 0 || Gap_Fields[g].Shared_Word != 0) continue;
    if (!Has_Answer(g)) continue;
    const int j = Free_Slot(taken);
    if (j == 0) break;
    Deal(labels, j, Model_Answer(g), QString::number(g));
    ++placed;
  }
  // Stored before the walk outwards, which only widens the range from here.
  Bank_View_First = first;
  Bank_View_Last = last;

  // The slotCount left take the words of the gaps just above the view, then below,
  // turn about, until the slotCount are full or a pass each way placed nothing.
  int budget = Upward_Budget(slotCount, placed);
  if (budget != 0) {
    int p = first, direction = -1;
    const int listed = Open_Gap_List.UBound();
    int idlePasses = 0, placedInPass = 0;
    for (;;) {
      p += direction;
      // Tested before the list is read, so a step past either end closes the pass instead of
      // indexing outside it.
      if (p < 1 || budget < 1 || p > listed) {
        idlePasses = placedInPass == 0 ? idlePasses + 1 : 0;
        placedInPass = 0;
        if (slotCount - placed == 0 || idlePasses >= 2) break;
        budget = slotCount - placed;
        if (direction == -1) {
          p = last;
          direction = 1;
        } else {
          p = first;
          direction = -1;
        }
        // Goes back to the step at the top, so the new pass begins beside the range and not on its
        // edge.
        continue;
      }
      const int g = Open_Gap_List[p];
      const Gap_Item* item = Gap_Item_Of(g);
      if (Gap_Fields.In_Range(g) && Gap_Fields[g].Answered_Right == 0 && item && item->Leading_Value == 0 &&
          Has_Answer(g)) {
        if (const int j = Free_Slot(taken); j != 0) {
          Deal(labels, j, Model_Answer(g), QString::number(g));
          ++placed;
          ++placedInPass;
          --budget;
        }
      }
      // first moves along with the walk, so that a later upward pass goes on from here.
      if (direction == -1) first = static_cast<std::int16_t>(p);
      if (p < Bank_View_First) Bank_View_First = static_cast<std::int16_t>(p);
      if (p > Bank_View_Last) Bank_View_Last = static_cast<std::int16_t>(p);
    }
  }

  // One column: 10 % margin on the left, at most 80 % wide, 100 twips apart.
  platform::Label* tpl = labels[0];
  const double columnWidth = column->width() * kTwips;
  // The column starts below the hidden template's row, the row Bank_Slots has left out.
  double y = tpl ? platform::Round(tpl->Top() + tpl->Height() + kGap) : kGap;
  if (tpl) tpl->hide();
  for (int i = 1; i <= slotCount; ++i) {
    platform::Label* l = labels[i];
    l->Set_BorderStyle(0);
    l->Set_Top(y);
    l->Set_Left(0.1 * columnWidth);
    double width = l->Width(), height = l->Height();
    if (Wrap_Bank_Label(columnWidth, width, height)) {
      l->Set_AutoSize(false);
      l->Set_WordWrap(true);
      l->Set_Width(width);
      l->Set_Height(height);
    }
    l->show();
    // Uses the height after wrapping, so a label of several lines pushes the following ones down.
    y = platform::Round(l->Top() + l->Height() + kGap);
  }
}

// Searches from the covered range up to the start of the list, then down to its end: with 4 to 8
// covered, 3, 2, 1 and then 9 onwards. The range grows to the gap found, so a second call looks
// past it; do not call it just to look.
QString Next_Unsolved_Gap_Near_View() {
  if (Bank_View_First >= 2) {
    for (int d = Bank_View_First - 1; d >= 1; --d) {
      const int g = Open_Gap_List[d];
      if (Gap_Fields.In_Range(g) && Gap_Fields[g].Answered_Right == 0) {
        Bank_View_First = static_cast<std::int16_t>(d);
        return QString::number(g);
      }
    }
  }
  for (int i = Bank_View_Last + 1; i <= Open_Gap_List.UBound(); ++i) {
    if (i < 1) continue;
    const int g = Open_Gap_List[i];
    if (Gap_Fields.In_Range(g) && Gap_Fields[g].Answered_Right == 0) {
      if (i > Bank_View_Last) Bank_View_Last = static_cast<std::int16_t>(i);
      return QString::number(g);
    }
  }
  return QString();
}

void Take_Back_Wrong_Word(Gap_Window& w, Word_Labels& labels) {
  // -1 means that no wrong word is waiting, so repeated calls do nothing.
  if (Flash_Item == -1) return;
  Flag_Scope busy(Text_Update_Busy, -1);
  for (int i = 1; i < labels.Count(); ++i) {
    platform::Label* l = labels[i];
    if (l->ForeColor() == static_cast<std::uint32_t>(Wrong_Colour)) {
      // The selected label gets its selection colour back, another one the plain 0.
      l->Set_ForeColor(i == Selected_Item ? Selected_Colour : 0);
      break;
    }
  }
  const int g = Flash_Item;
  // Cleared before the exits below, so that the same word is not taken back twice.
  Flash_Item = -1;
  if (!Gap_Fields.In_Range(g) || g == 0 || Gap_Fields[g].Answered_Right != 0) return;
  platform::TextControl& t = w.Text();
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  Write_Gap_Text(t, g, Gap_Fields[g].Blank_Text);
  const Gap_Field& f = Gap_Fields[g];
  // The bounds are read after the blank is written, since the blank and the word may differ in
  // length.
  t.SetSelLength(0);
  t.SetSelStart(f.Start);
  t.SetSelLength(f.End - f.Start);
  t.RemoveSelectionBackground();
  if (Highlighted_Gap == g) Highlighted_Gap = 0;  // its highlight went with the wrong colour
  Select_Gap(t, Active_Gap);
  t.SetSelLength(0);
  t.SetFormatSelection(formatting);
}

// Returns -1 when the word is accepted and 0 otherwise. Dropped_Word is empty on return in each
// case, so one drop is used once.
std::int16_t Place_Word_In_Gap(Gap_Window& w, Word_Labels& labels, int gap) {
  if (gap == 0 || Dropped_Word.isEmpty()) return 0;
  if (!Gap_Is_Open(gap)) {
    Dropped_Word.clear();
    return 0;
  }
  // A wrong word still shown in a gap goes before another word comes.
  Take_Back_Wrong_Word(w, labels);
  platform::TextControl& t = w.Text();
  const QString word = Dropped_Word;
  // same means the gap's own bank word; the check after it also accepts other alternatives. The
  // difference decides below whether the label is given a new word.
  const bool same = Normalise_Apostrophes(Model_Answer(gap)) == Normalise_Apostrophes(word);
  const std::int16_t c = Check_Alternatives(word, gap);
  std::int16_t result = 0;
  if (same || c == -1) {
    std::int16_t r = 0;
    {
      Flag_Scope busy(Text_Update_Busy, -1);
      Write_Gap_Text(t, gap, word);
      QString none;
      r = Check_Gap_Answer(w, gap, none);
    }
    w.Stop_Timer1();
    w.Hide_Snapshot();
    w.Relayout_Hint_Boxes(true);
    Play_Gap_Sound(w, gap, word);
    const int L = Selected_Item;
    // A word accepted as another alternative may be the bank word of a different gap, so its label
    // is kept. Outside scope 0 the labels are not refilled either.
    if (same && r == -1 && Bank_Scope() == 0 && labels[L] && L >= 1) {
      int n = static_cast<int>(platform::Val(Next_Unsolved_Gap_Near_View()));
      // More gaps in view than slots leaves some of them without a word in the
      // bank: the freed label takes one of those, or the exercise could not end.
      if (n < 1) n = Unshown_Unsolved_Gap(labels);
      platform::Label* l = labels[L];
      if (n < 1 || !Has_Answer(n)) {
        l->Set_Caption(QString());
      } else {
        l->Set_Caption(Model_Answer(n));
        l->Tag = QString::number(n);
      }
      if (l->Caption().isEmpty()) {
        // The bank closes up over the freed place.
        const int count = labels.Count();
        // With labels 1 to 5 and place 3 freed, 4 moves to 3 and 5 to 4, and the last label is
        // unloaded. The tag must move with the caption, as it names the word's gap.
        for (int j = L; j <= count - 2; ++j) {
          labels[j]->Set_Caption(labels[j + 1]->Caption());
          labels[j]->Tag = labels[j + 1]->Tag;
        }
        // The selected label is itself the last one, so the selection and its look pass to the
        // label before it ahead of the unloading.
        if (L == count - 1 && L == Selected_Item) {
          labels[L - 1]->Set_ForeColor(labels[L]->ForeColor());
          labels[L - 1]->Set_FontBold(labels[L]->FontBold());
          Selected_Item = static_cast<std::int16_t>(L - 1);
        }
        labels.Unload_Last();
      }
      // The slot count must not exceed the labels left, or a slot would name a label that no
      // longer exists.
      if (Bank_Slot_Count > labels.Count() - 1) Bank_Slot_Count = static_cast<std::int16_t>(labels.Count() - 1);
    }
    w.Hide_Snapshot();
    if (const std::int16_t next = Next_Open_Gap(Active_Gap); next != 0) {
      w.Vaihda_AktiivinenAukkokohta(next);
      if (Gap_Fields.In_Range(Active_Gap)) {
        Flag_Scope busy(Text_Update_Busy, -1);
        t.SetSelLength(0);
        t.SetSelStart(Gap_Fields[Active_Gap].Start + 1);
      }
    }
    result = -1;
  } else {
    // Remembers the gap so that its blank can be restored; the next drop on an open gap does this
    // at the latest.
    Flash_Item = static_cast<std::int16_t>(gap);
    {
      Flag_Scope busy(Text_Update_Busy, -1);
      const bool formatting = t.FormatSelection();
      t.SetFormatSelection(true);
      Write_Gap_Text(t, gap, word);
      const Gap_Field& f = Gap_Fields[gap];
      t.SetSelLength(0);
      // Write_Gap_Text comes first, so the colour covers the word just written and not the bounds
      // of the blank.
      t.SetSelStart(f.Start);
      t.SetSelLength(f.End - f.Start);
      t.SetTextBkColor(Wrong_Colour);
      t.SetSelLength(0);
      t.SetFormatSelection(formatting);
    }
    if (platform::Label* l = labels[Selected_Item]; l && Selected_Item >= 1) l->Set_ForeColor(Wrong_Colour);
    t.Refresh();
    w.Restart_Timer1(500);
  }
  Dropped_Word.clear();
  return result;
}

QImage Drag_Picture(bool drop) {
  // A word card; over a gap that takes it, with a green arrow down into a slot.
  QImage image(32, 32, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it is cleared before painting.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(255, 250, 220));
  p.drawRoundedRect(QRectF(2, 3, 22, 14), 3, 3);
  p.setPen(QPen(QColor(70, 70, 70), 1.5));
  p.drawLine(QPointF(6, 8), QPointF(20, 8));
  p.drawLine(QPointF(6, 12), QPointF(16, 12));
  if (drop) {
    // The arrow is filled without an outline; its tip at (23.5, 30) stays inside the 32-pixel
    // picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    QPainterPath arrow;
    arrow.moveTo(20, 14);
    arrow.lineTo(27, 14);
    arrow.lineTo(27, 21);
    arrow.lineTo(31, 21);
    arrow.lineTo(23.5, 30);
    arrow.lineTo(16, 21);
    arrow.lineTo(20, 21);
    arrow.closeSubpath();
    p.drawPath(arrow);
  } else {
    // Otherwise the card carries a blue plus, its two strokes crossing at (25, 22).
    p.setPen(QPen(QColor(30, 30, 160), 2));
    p.drawLine(QPointF(20, 22), QPointF(30, 22));
    p.drawLine(QPointF(25, 17), QPointF(25, 27));
  }
  return image;
}
