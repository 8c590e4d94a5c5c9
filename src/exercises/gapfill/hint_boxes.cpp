/*
 * Lays out the hint labels under the open gaps of the text and keeps neighbours on one line from
 * covering each other. Relayout_Hint_Boxes walks Open_Gap_List, gives each gap still open a label,
 * fills it from Hint_Box_Text and turns the gap's screen position, in twips, into pixel geometry.
 * A second pass over the stored places then separates boxes with the same top. Text_View_Busy is
 * -1 during the work, and the scroll position found at the start is put back at the end.
 */
#include "exercises/gapfill/hint_boxes.h"

#include "content/text_pictures.h"
#include "core/display_settings.h"
#include "exercise/exercise_data.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int kTwips = 15;

// A place in twips. Width 0 marks a box that was not laid out in this pass, and the separating
// pass skips it.
struct Box_Place {
  long left = 0, top = 0, width = 0, height = 0;
  long Right() const { return left + width; }
};

QSizeF Text_Size(const QFont& font, const QString& text) {
  const QFontMetricsF m(font);
  return {m.horizontalAdvance(text), m.height()};
}

// Qt refuses point sizes of zero or less, hence the floor of 1.
QFont Sized(QFont font, double points) {
  font.setPointSizeF(std::max(1.0, points));
  return font;
}

}  // namespace

// Modes 2 to 4 read cloze texts 1 to 3. Other modes, a missing item or an index out of range give
// an empty text.
QString Hint_Box_Text(int gap, std::int16_t mode) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item) return {};
  if (mode == 0) return platform::Trim(item->Mode0_Label_Text);
  if (mode >= 2 && mode <= 4 && item->Cloze_Label_Texts.In_Range(mode - 1))
    return platform::Trim(item->Cloze_Label_Texts[mode - 1]);
  return {};
}

void Relayout_Hint_Boxes(Gap_Window& w, Hint_Boxes& boxes, bool reuse, int& alignment) {
  alignment = Display_Settings.Hint_Centred == 1 ? 2 : 1;
  platform::TextControl& t = w.Text();
  const bool snapshot = w.Snapshot_Shown();
  // This return comes before the busy flag and the update lock are set, so nothing needs undoing.
  if (snapshot && reuse) return;
  struct Busy {
    Busy() { Text_View_Busy = -1; }
    ~Busy() { Text_View_Busy = 0; }
  } busy;
  const long scroll = t.ScrollPosY();
  t.SetLockWindowUpdate(true);
  const double zoom = t.ZoomFactor() / 100.0;
  const long containerWidth = t.width() * kTwips;
  const long height = t.height() * kTwips;
  // Slot 0 stands for the template, so places[i] belongs to boxes.Boxes[i - 1].
  std::vector<Box_Place> places(boxes.Boxes.size() + 1);
  std::vector<QLabel*> used;
  int i = 0;
  for (int k = 1; k <= Open_Gap_List.UBound(); ++k) {
    const int g = Open_Gap_List[k];
    if (!Gap_Is_Open(g)) continue;
    QLabel* box = nullptr;
    // Boxes are handed out by order, not by gap: once a gap closes, later gaps move to earlier
    // boxes, so the tag and text are set again each time.
    if (reuse) {
      ++i;
      if (i > int(boxes.Boxes.size())) break;
      box = boxes.Boxes[i - 1];
    } else {
      box = new QLabel(boxes.Template ? boxes.Template->parentWidget() : &t);
      if (boxes.Template) {
        box->setFont(boxes.Template->font());
        box->setStyleSheet(boxes.Template->styleSheet());
        box->setAlignment(boxes.Template->alignment());
      }
      box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
      boxes.Boxes.push_back(box);
      places.emplace_back();
      i = int(boxes.Boxes.size());
    }
    box->setProperty("Tag", g);
    if (!box->isEnabled()) continue;
    box->hide();
    const QString text = Hint_Box_Text(g, Gap_Mode);
    if (box->text() != text) box->setText(text);
    if (text.isEmpty() && Gap_Mode != 3) continue;
    const long x = Gap_Screen_Position(t, g, 1);
    const long y = Gap_Screen_Position(t, g, 2);
    const long lineBottom = Gap_Screen_Position(t, g, 3);
    // With more than 50 gaps, those over two text heights away are left hidden to save measuring.
    if (reuse && Open_Gap_List.UBound() > 50 && (y < -2 * height || y > 2 * height)) continue;
    const Gap_Item* item = Gap_Item_Of(g);
    const long lift = item ? item->Label_Offset : 0;
    const Gap_Field& f = Gap_Fields[g];
    if (!reuse) {
      // The gap's font as the text has it at the gap's start.
      const long selStart = t.SelStart(), selLength = t.SelLength();
      // Reading the font means moving the caret, so the busy flag is raised meanwhile, and the
      // selection and the flag's old value are put back afterwards.
      const std::int16_t saved = Text_Update_Busy;
      Text_Update_Busy = -1;
      t.SetSelLength(0);
      t.SetSelStart(f.Start + 1);
      QFont font(t.FontName());
      // Two thirds of the gap's font, zoomed: 12 points at 150 % gives 12.
      font.setPointSizeF(std::max(1.0, 2.0 / 3.0 * t.FontSize() * zoom));
      font.setBold(false);
      font.setItalic(false);
      t.SetSelStart(selStart);
      t.SetSelLength(selLength);
      Text_Update_Busy = saved;
      box->setFont(font);
    }
    long offset = 0;
    if (alignment == 2) {
      const long w0 = box->width() * kTwips;
      const QString typed = f.Typed ? QString(f.Answer_Text) : QString();
      const double typedWidth = Text_Size(Sized(t.font(), f.Font_Size * zoom), typed).width() * kTwips;
      // Centres the box under the typed answer: an answer of 900 twips and a box of 600 shift it
      // right by 150.
      offset = std::lround((typedWidth - w0) / 2);
    }
    const QSizeF size = Text_Size(box->font(), text);
    Box_Place& p = places[i];
    p.width = std::lround(size.width() * kTwips) + 2 * kTwips;
    p.height = std::lround(size.height() * kTwips);
    const double line = Text_Size(Sized(boxes.Measure_Font, 16 * zoom), text).height() * kTwips;
    p.left = x + offset;
    // A line made taller by a picture keeps its text at its foot: the box is
    // measured from the text line there, not from the line's top, so that it
    // stays under the text and leaves the gap's number free. The text line is
    // the one of the gap's own font (the box has its name), as the text is drawn.
    const double textLine =
        Text_Size(Sized(box->font(), f.Font_Size * zoom), QStringLiteral("Ag")).height() * kTwips;
    // With a text line of 300, a line of 900 lowers the box by 600; one of 400 exceeds it by only
    // 100, not over half, and is ignored.
    const double taller = double(lineBottom - y) - textLine;
    p.top = std::lround(line) + y - lift + (taller > textLine / 2 ? std::lround(taller) : 0L);
    if (p.left < 0) p.left = 0;
    if (p.Right() > containerWidth) p.left = containerWidth - p.width;
    box->setGeometry(int(p.left / kTwips), int(p.top / kTwips), int(p.width / kTwips), int(p.height / kTwips));
    box->raise();
    // With Hide_Hint set, a gap answered right or closed loses its hint.
    const bool show = !text.isEmpty() && (Hide_Hint == 0 || (f.Answered_Right != -1 && f.Closed != -1));
    box->setVisible(show);
    if (show) box->update();
  }
  if (boxes.Template) boxes.Template->hide();
  const long spacing = std::lround(zoom * 100);
  // Boxes that meet on one line are pushed apart (the template, element 0, takes no part).
  for (int k = 2; k <= i && k < int(places.size()); ++k) {
    Box_Place& a = places[k - 1];
    Box_Place& b = places[k];
    if (a.top != b.top || a.Right() < b.left || a.width == 0 || b.width == 0) continue;
    // The left box gives way first: with b at 1300, a width of 500 and spacing 100, a moves to
    // 700. If that falls below 0, a stays at 0 and b moves right.
    a.left = b.left - a.width - spacing;
    if (a.left < 0) {
      a.left = 0;
      b.left = a.width + spacing;
    }
    if (k > 2) {
      // Moving a left may run it into the box before it; then a and b both go to the right of that
      // one.
      const Box_Place& z = places[k - 2];
      if (z.top == a.top && z.width != 0 && z.Right() >= a.left) {
        a.left = z.Right() + spacing;
        b.left = a.Right() + spacing;
      }
    }
    for (int j : {k - 1, k}) {
      QLabel* box = boxes.Boxes[j - 1];
      box->move(int(places[j].left / kTwips), int(places[j].top / kTwips));
    }
  }
  t.SetLockWindowUpdate(false);
  // Moving the caret for the fonts can scroll the text, so the first position is restored.
  t.SetScrollPosY(scroll);
  w.Stop_Timer1();
}
