/*
 * Puts a hint label beside the text for each open gap that qualifies and moves the labels with the
 * text. Build_Side_Hint_Labels loads them into Word_Labels, where element 0 is the hidden
 * template, so the loops start at 1. It leaves the vertical position to Place_Word_Labels, which
 * can run again without a rebuild. Count_Caption_Lines works out the wrapping on one shared
 * measuring label.
 */
#include "exercises/gapfill/side_hint_labels.h"

#include "core/general_routines.h"
#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/label.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QWidget>

namespace {

constexpr int kTwips = 15;
constexpr int kLeft = 150;

Measuring_Label Lbl_SanaMitta;

// Measures in the font last set on the shared label, so the caller sets the font first; the result
// is in twips.
double Measured_Width(const QString& caption) {
  Lbl_SanaMitta.Set_Caption(caption);
  return static_cast<double>(Lbl_SanaMitta.Width) * kTwips;
}

}  // namespace

// Fills lines greedily and counts one when a word no longer fits. If words one and two fit
// together but not with the third, one line is counted, the third starts the next, and the result
// is 2. The caller's size changes when a single word forces a smaller font.
double Count_Caption_Lines(const platform::Label& label, const QString& text, std::int32_t width, double& size) {
  platform::VbArray<QString> words;
  Split_Text(text, words, QStringLiteral(" "));
  // Each restart lowers the size, so the count ends.
  for (;;) {
    Lbl_SanaMitta.Font_Name = label.FontName();
    Lbl_SanaMitta.Font_Size = static_cast<float>(size);
    Lbl_SanaMitta.Font_Bold = false;
    QString caption;
    double lines = 0;
    int s = words.LBound();
    bool restart = false;
    for (int j = s; j <= words.UBound(); ++j) {
      caption = caption.isEmpty() ? words[j] : caption + u' ' + words[j];
      if (Measured_Width(caption) <= width) continue;
      // The line's first word is too wide alone, so a break cannot help and a smaller font is
      // tried.
      if (j == s) {
        const double fitted = Fit_Font_Size(words[j], QStringLiteral("Arial"), width / kTwips, 0, 8, 48, 0, 0, false);
        if (fitted < size) {
          size = fitted;
          restart = true;
          break;
        }
        // Too wide even at the smallest size: the word stands on a line of its own.
        if (j < words.UBound()) {
          // A last word is not counted here, since the open line is added on return.
          lines += 1;
          s = j + 1;
          caption.clear();
        }
        continue;
      }
      // The line starts again with this word.
      lines += 1;
      s = j;
      caption.clear();
      // Together with the loop's increment this visits the same word again, now as the first of
      // its line, so that its width is tested alone.
      --j;
    }
    if (!restart) return lines + 1;
  }
}

// A gap without an item, or a mode other than 1 and 2, gives an empty hint.
QString Side_Hint_Text(int gap, std::int16_t mode) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item) return QString();
  QString text;
  if (mode == 1) text = item->Gap_Prompt;
  else if (mode == 2 && item->Cloze_Prompts.In_Range(1)) text = item->Cloze_Prompts[1];
  text = platform::Trim(text);
  text.replace(QStringLiteral("( "), QStringLiteral("(") + QChar(0xA0));
  text.replace(QStringLiteral(" )"), QString(QChar(0xA0)) + u')');
  return text;
}

void Build_Side_Hint_Labels(Gap_Window& w, QWidget* column, Word_Labels& labels, std::int16_t mode) {
  platform::TextControl& t = w.Text();
  const bool numbered = Gap_Option(mode) == -1;
  const double columnWidth = column->width() * kTwips;
  const double zoom = t.ZoomFactor() / 100.0;
  int n = 0;
  double C = 0;
  // Open_Gap_List is used as it stands, so it must be current before the call.
  for (int p = 1; p <= Open_Gap_List.UBound(); ++p) {
    const int g = Open_Gap_List[p];
    const Gap_Item* item = Gap_Item_Of(g);
    if (!Gap_Is_Open(g) || !item || item->Leading_Value != 0) continue;
    ++n;
    platform::Label* l = labels.Load();
    const QString text = Side_Hint_Text(g, mode);
    l->Set_Caption(numbered ? QStringLiteral("(%1) ").arg(n) + text : text);
    Gap_Fields[g].Bank_Word = QString::number(n);
    l->Tag = QString::number(g);
    l->Set_Left(kLeft);
    // The font of the gap's own text, at the text's zoom.
    const double base = (Gap_Fields[g].Font_Size > 0 ? Gap_Fields[g].Font_Size : t.FontSize()) * zoom;
    l->Set_FontSize(base);
    l->raise();
    if (l->Left() + l->Width() > columnWidth) {
      double F = C != 0 ? C : base;
      const auto W = static_cast<std::int32_t>(platform::Round(0.8 * columnWidth));
      const double lines = platform::Round(Count_Caption_Lines(*l, l->Caption(), W, F));
      if (F != base) {
        if (C < F) C = F;
        l->Set_FontSize(C);
      }
      // Read while the label is still one line high; after wrapping it is multiplied by the line
      // count, so 3 lines of 300 give 900.
      const double line = l->Height();
      l->Set_AutoSize(false);
      l->Set_WordWrap(true);
      l->Set_Width(columnWidth - 2 * kLeft);
      l->Set_Height(lines * line);
    }
    l->show();
  }
  // Labels made before the smaller size was found are brought to it as well.
  if (C != 0)
    for (int i = 1; i < labels.Count(); ++i) labels[i]->Set_FontSize(C);
  if (platform::Label* tpl = labels[0]) tpl->hide();
  Place_Word_Labels(w, labels);
}

void Place_Word_Labels(Gap_Window& w, Word_Labels& labels) {
  long bottom = 0;
  for (int i = 1; i < labels.Count(); ++i) {
    platform::Label* l = labels[i];
    const int g = Tag_Gap(*l);
    const bool live = Gap_Is_Open(g) && Gap_Fields[g].Answered_Right == 0;
    // A label whose gap is solved or closed goes only when hints are to be hidden; otherwise it
    // keeps following its line.
    if (!live && Hide_Hint == -1) {
      l->Set_Enabled(false);
      l->hide();
      continue;
    }
    if (!Gap_Fields.In_Range(g) || g == 0) continue;
    const long y = Gap_Screen_Position(w.Text(), g, 2);
    if (l->Height() + y < 0) {
      l->hide();  // the line is above the view
      continue;
    }
    if (y == bottom && i > 1) {
      const platform::Label* above = labels[i - 1];
      l->Set_Top(above->Top() + above->Height());
    } else {
      // A label never starts above the end of the one before: with bottom at 900 and its line at
      // 600 it goes to 900, and a height of 300 moves bottom to 1200.
      l->Set_Top(static_cast<double>(std::max(y, bottom)));
      bottom = static_cast<long>(platform::Round(l->Top() + l->Height()));
    }
    l->show();
  }
}
