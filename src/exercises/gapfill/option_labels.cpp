/*
 * Builds a column of gap labels with lettered options and keeps it level with the text.
 * Show_Alternative_Labels discards the old labels and creates new ones, hidden, with the gap
 * number in the Tag and, for an option, the clip key behind it. Option_Gap and Option_Clip_Key
 * read that tag back. Place_Hint_Labels shows the labels and walks hints and options in step, so
 * both lists must stay in the same gap order.
 */
#include "exercises/gapfill/option_labels.h"

#include "exercise/exercise_loaders.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/label.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// One pixel is 15 twips at 96 dpi; the widget sizes come in pixels and the label sizes are in
// twips.
constexpr int kTwips = 15;

// An element of the label array of the name; the aid windows' lock tells the elements apart by the index.
platform::Label* New_Label(QWidget* column, const QString& name, int index, double size) {
  auto* l = new platform::Label(column);
  l->setObjectName(name);
  l->setProperty("Index", index);
  l->Set_FontName(QStringLiteral("Arial"));
  l->Set_FontSize(size);
  // The design element's look: an opaque label in the window's button face,
  // so that the option reads on the patterned side column.
  l->hide();
  return l;
}

}  // namespace

void Option_Labels::Clear() {
  // Deleting a label also takes it out of its parent column, so the column will not delete it a
  // second time.
  for (auto* l : Options) delete l;
  for (auto* l : Hints) delete l;
  Options.clear();
  Hints.clear();
  Picked = false;
}

// A tag "12;key" gives 12; a tag that does not begin with a whole number gives 0.
int Option_Gap(const platform::Label& option) {
  const QString tag = option.Tag.section(u';', 0, 0);
  bool ok = false;
  const int g = tag.toInt(&ok);
  return ok ? g : 0;
}

// Three characters go in front of the text, so "b) hund" gives "hund". This must match the caption
// format in Show_Alternative_Labels.
QString Option_Text(const platform::Label& option) { return platform::Trim(option.Caption().mid(3)); }

QString Option_Clip_Key(const platform::Label& option) {
  const QString key = option.Tag.section(u';', 1, 1);
  if (!key.isEmpty()) return key;
  std::int16_t alternative = 1;
  QString none;
  return Gap_Sound_Key(static_cast<std::int16_t>(Option_Gap(option)), 3, alternative, none);
}

void Show_Alternative_Labels(Gap_Window& w, QWidget* column, Option_Labels& labels, std::int16_t mode) {
  labels.Clear();
  List_Open_Gaps();
  const double columnWidth = column->width() * kTwips;
  const double optionWidth = 0.8 * columnWidth;
  platform::TextControl& t = w.Text();
  // The options take 70 % of the text's zoomed size but at least 6: 12 points at 150 % give 12.6.
  const double size = std::max(6.0, 0.7 * t.FontSize() * t.ZoomFactor() / 100.0);
  const bool numbered = Gap_Option(mode) == -1;
  const auto& items = Current_Exercise_Record.Items;
  double hintSize = 0;
  double common = 0;
  for (int p = 1; p <= Open_Gap_List.UBound(); ++p) {
    const int g = Open_Gap_List[p];
    if (!items.In_Range(g) || g < 1) continue;
    const Gap_Item& item = items[g];
    if (!item.Is_Gap_In_Mode.In_Range(mode) || item.Is_Gap_In_Mode[mode] != 1) continue;
    if (hintSize == 0) {
      // The largest size from 8 to 48 at which "99." stays narrower than a tenth of the column.
      hintSize = 8;
      for (int z = 8; z <= 48; ++z) {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(z);
        // The loop stops before the size is stored, so hintSize keeps the last one that fitted.
        if (QFontMetricsF(f).horizontalAdvance(QStringLiteral("99.")) * kTwips >= 0.1 * columnWidth) break;
        hintSize = z;
      }
    }
    // The hint labels are elements 1 to H, the options 0 to L.
    auto* hint = New_Label(column, QStringLiteral("Lbl_Vihje"), static_cast<int>(labels.Hints.size()) + 1,
                           std::max(6.0, hintSize));
    hint->Set_AutoSize(true);
    // Without numbering the label is still made, with no caption set, because its tag and position
    // carry the gap's options.
    if (numbered) {
      hint->Set_FontBold(true);
      hint->Set_Caption(QStringLiteral("%1. ").arg(labels.Hints.size() + 1));
    }
    hint->Tag = QString::number(g);
    labels.Hints.push_back(hint);
    // The options take the non-empty wrong entries in order, each keeping its own number.
    std::vector<int> wrong;
    for (int i = std::max(1, item.Choices.LBound()); i <= item.Choices.UBound(); ++i)
      if (!platform::Trim(item.Choices[i].Text).isEmpty()) wrong.push_back(i);
    const int j = static_cast<int>(wrong.size());
    // With j wrong entries there are j + 1 places, 0 to j. Three wrong entries and a draw of 0.6
    // give Int(2.4) = 2, so the right answer becomes option c.
    const int r = static_cast<int>(platform::Int(platform::Generator().Rnd() * (j + 1)));
    for (int k = 0, next = 0; k <= j; ++k) {
      QString text;
      std::int16_t n = 1;
      if (k == r) {
        text = item.Alternatives.Empty() ? QString() : platform::Trim(item.Alternatives[item.Alternatives.LBound()].Answer);
      } else {
        // next moves on only for wrong entries, so the place of the right answer skips none of
        // them.
        const int entry = wrong[next++];
        text = platform::Trim(item.Choices[entry].Text);
        // A wrong entry asks for its clip under 200 plus its own index, entry 3 under 203; the
        // right answer keeps 1.
        n = static_cast<std::int16_t>(200 + entry);
      }
      auto* option = New_Label(column, QStringLiteral("Lbl_YOVaihtoehto"), static_cast<int>(labels.Options.size()), size);
      option->Set_Caption(QString(QChar(u'a' + k)) + QStringLiteral(") ") + text);
      QString none;
      option->Tag = QString::number(g) + u';' + Gap_Sound_Key(static_cast<std::int16_t>(g), 3, n, none);
      option->Set_AutoSize(true);
      if (option->Width() >= optionWidth) {
        // Too long for one line: wrapped at the option width, every long option at one size.
        double f = common != 0 ? common : size;
        while (f > 6 && QFontMetricsF([&] { QFont q = option->Font(); q.setPointSizeF(f); return q; }())
                                .horizontalAdvance(text.section(u' ', 0, 0)) * kTwips > optionWidth)
          f -= 1;
        if (f != size && common < f) common = f;
        if (common != 0) option->Set_FontSize(common);
        // The width is set with automatic sizing off; switching it on again afterwards lets the
        // wrapped label grow in height.
        option->Set_AutoSize(false);
        option->Set_WordWrap(true);
        option->Set_Width(optionWidth);
        option->Set_AutoSize(true);
      } else {
        option->Set_AutoSize(false);
        option->Set_Width(optionWidth);
      }
      labels.Options.push_back(option);
    }
  }
  // Options built before the common size was found still have the old one, so all of them are set
  // again.
  if (common != 0)
    for (auto* o : labels.Options) o->Set_FontSize(common);
}

void Place_Hint_Labels(Gap_Window& w, QWidget* column, Option_Labels& labels) {
  if (w.Snapshot_Shown()) return;
  const double inner = column->height() * kTwips;
  double prev = 0;
  // Runs on across the hints: each hint takes the options with its own tag and leaves the index at
  // the next gap's first option.
  std::size_t a = 0;
  for (auto* hint : labels.Hints) {
    const int g = hint->Tag.toInt();
    bool shown = false;
    if (hint->Enabled() && Gap_Fields.In_Range(g)) {
      hint->Set_Left(50);
      const double y = Gap_Screen_Position(w.Text(), g, 2);
      // The hint's lower edge decides. With a height of 300 in a column of 6000, y may run from
      // just above -300 to just below 5700.
      if (y + hint->Height() > 0 && y + hint->Height() < inner) {
        // Where the group before reaches down to y or further, this one starts 1 % below its end:
        // 500 gives 505. A negative y with nothing before it gives 0.
        hint->Set_Top(prev < y ? y : 1.01 * prev);
        shown = true;
      }
      prev = 0;
    }
    hint->setVisible(shown);
    double top = hint->Top();
    for (; a < labels.Options.size() && labels.Options[a]->Tag.section(u';', 0, 0) == hint->Tag; ++a) {
      platform::Label* o = labels.Options[a];
      // Options of a hidden hint are still stepped over; otherwise the index would stick there and
      // later hints would find none.
      if (!shown) {
        o->hide();
        continue;
      }
      o->Set_Left(hint->Left() + hint->Width());
      o->Set_Top(top);
      top += o->Height() - 1;
      o->show();
      o->raise();
    }
    if (shown) prev = top;
  }
}
