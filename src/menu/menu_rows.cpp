/*
 * Draws a row of menu items into the picture the host window keeps for it. Draw_Menu_Buttons runs
 * the steps in a fixed order: it copies the current style, sets the picture's font, measures the
 * items, sizes and places the picture, then paints the items and a frame round them. Measuring
 * also writes to the shared style slot, which later steps read. The items come from the global
 * menu tables and the host is reached through Menu_Form; without a host nothing is drawn.
 */
#include "menu/menu_rows.h"

#include "core/display_settings.h"
#include "menu/exercise_item_marks.h"
#include "menu/main_menu_window.h"  // Menu_Form
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

using platform::PictureBox;

namespace {

// Rows are painted on a QImage, so text is measured against one too; the metrics then follow an
// image's resolution and not the screen's.
const QPaintDevice* Measure_Device() {
  static const QImage device(1, 1, QImage::Format_RGB32);
  return &device;
}

QSizeF Text_Size(const QFont& font, const QString& text) {
  const QFontMetricsF m(font, const_cast<QPaintDevice*>(Measure_Device()));
  return {m.horizontalAdvance(text), m.height()};
}

std::int16_t Whole(double v) { return platform::CInt(v); }
// Sums are formed in 64 bits and narrowed once here, so they cannot wrap before the conversion
// sees them.
std::int16_t Sum16(long long v) { return platform::To_Int16(v); }
int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

std::int32_t Colour(const QString& text) { return Colour_Value(text); }

struct Item_Colours {
  std::int32_t Text = 0, Face = 0;
};

// Selection is decided first, then the active row, then the kind of item. A selected exercise
// looks the same in active and passive rows, while a selected menu item changes its face colour.
// The level is clamped to 0 to 2 because it indexes the exercise colours.
Item_Colours Colours_Of(const MenuStyle& s, bool selected, bool active, bool exercise, int level) {
  const auto lv = static_cast<std::size_t>(std::clamp(level, 0, 2));
  if (selected) {
    if (exercise) return {Colour(s.Active_Exercise_Text.Colour), Colour(s.Active_Exercise_Colour)};
    return {Colour(s.Active_Menu_Text.Colour), Colour(active ? s.Active_Menu_Colour : s.Passive_Active_Colour)};
  }
  if (active) {
    if (exercise) return {Colour(s.Exercise_Text.Colour), Colour(s.Exercise_Colours[lv])};
    return {Colour(s.Menu_Text.Colour), Colour(s.Menu_Colour)};
  }
  if (exercise) return {Colour(s.Passive_Exercise_Text.Colour), Colour(s.Passive_Exercise_Colours[lv])};
  return {Colour(s.Passive_Menu_Text.Colour), Colour(s.Passive_Menu_Colour)};
}

// The tip points right, 6 pixels from the row's edge. With H 24 and T 1 the tip is at y 13 and the
// base at x W - 8, from y 9 to y 17.
void Draw_Triangle(QPainter& p, const Menu_Item_Box& b, bool selected) {
  const QColor colour = selected ? QColor(255, 255, 255) : QColor(0, 0, 0);
  const double H = b.H;
  const QPolygon points({QPoint(b.W - 6, Nearest(b.T + H / 2)), QPoint(Nearest(b.W - H / 3), Nearest(b.T + H / 6 + 4)),
                         QPoint(Nearest(b.W - H / 3), Nearest(b.T + H - H / 6 - 4))});
  p.save();
  p.setPen(QPen(colour, 0));
  p.setBrush(colour);
  p.drawPolygon(points);
  p.restore();
}

// What the items of one drawing call share. The level and symbol state are handed on from item to
// item, so the drawing order matters.
struct Row_Call {
  MenuStyle style;
  Menu_Row_Measure m;
  std::int16_t group = 0, selected = 0;
  bool active = false;
  std::int16_t R = 0;
  QFont font;
  std::int16_t level = 0;
  Item_Symbol_State symbol;
};

void Draw_Item(QPainter& p, Row_Call& call, std::int16_t i) {
  const MenuStyle& s = call.style;
  const MenuLookItem& item = Menu_Row_Item(call.group, i);
  const bool exercise = item.Flag;
  const bool selected = i == call.selected;
  // An item that is no exercise asks for entry -1, and its entry is not read below.
  const ExerciseEntry& entry = exercise ? Menu_Exercise_Entry(item.Number) : Menu_Exercise_Entry(-1);
  if (exercise) call.level = Exercise_Level_Index(entry.Level_Letters, call.level);

  // Measuring may have left the shared font bold, so each item sets the weight on its own copy.
  QFont font = call.font;
  font.setBold(selected ? s.Active_Menu_Text.Bold : s.Menu_Text.Bold);
  const Item_Colours colours = Colours_Of(s, selected, call.active, exercise, call.level);

  Menu_Item_Box b;
  b.H = call.m.Item_Height;
  b.W = call.m.Row_Width;
  b.R = call.R;
  b.Mt = s.Margin_Top;
  // Items count from 1: at height 20, item 2 has T 21 and B 40.
  b.T = (i - 1) * b.H + 1;
  b.B = i * b.H;
  b.Face = colours.Face;
  const int H = b.H, W = b.W, T = b.T, B = b.B;

  Fill_Menu_Box(p, 0, T, W, B, b.Face);
  // Shades the top and bottom quarters over the plain face: at T 21 and B 40, from 21 to 25 and
  // from 35 to 40. An active row is light above and dark below; a passive one is the reverse.
  if (Menu_Gradient_On == -1) {
    const std::int32_t dark = Shade_Darker(b.Face, 0.05), light = Shade_Lighter(b.Face, 0.1);
    if (call.active) {
      Fill_Menu_Box(p, 0, B - H / 4.0, W, B, dark);
      Fill_Menu_Box(p, 0, T, W, B - 3.0 * H / 4, light);
    } else {
      Fill_Menu_Box(p, 0, T, W, B - 3.0 * H / 4, dark);
      Fill_Menu_Box(p, 0, B - H / 4.0, W, B, light);
    }
  }
  if (exercise) Draw_Result_Ground(p, b);

  // The edges come after the face and gradient, which would otherwise paint over them.
  const std::int32_t shadow = Shade_Darker(b.Face, 0.5), highlight = Shade_Lighter(b.Face, 0.5);
  Fill_Menu_Box(p, 2, B - 2, W, B, shadow);
  Fill_Menu_Box(p, W - 2, T + 2, W, B, shadow);
  if (exercise) {
    Fill_Menu_Box(p, 4, T + 4, H - 3, T + 5, shadow);
    Fill_Menu_Box(p, 4, T + 4, 6, T + H - 7, shadow);
    Draw_Result_Inner_Edges(p, b);
  }
  Fill_Menu_Box(p, 2, T, W - 2, T + 1, highlight);
  Fill_Menu_Box(p, 2, T, 4, B - 2, highlight);

  Draw_Menu_Text(p, font, call.m.Text_Left, T + b.Mt, Menu_Row_Text(item.Text), colours.Text, false);

  if (exercise) {
    Fill_Menu_Box(p, 6, T + H - 6, H - 1, T + H - 5, highlight);
    Fill_Menu_Box(p, H - 2, T + 6, H - 1, T + H - 5, highlight);
    Draw_Result_Outer_Edges(p, b);
    Draw_Type_Symbol(p, font, b, entry, call.group, i, call.symbol);
    Draw_Result_Value(p, font, b, Item_Result_Value(entry, item.Number, i), call.active, Colour(s.Passive_Menu_Colour));
  } else {
    Draw_Triangle(p, b, selected);
  }
}

// Light and dark swap between active and passive rows. The dark edges are painted last and so own
// the corners they share with the light ones.
void Frame_Row(QPainter& p, const PictureBox& picture, int W, bool active) {
  const int SW = picture.Inner_Width(), SH = picture.Inner_Height();
  const std::int32_t light = Make_Colour(active ? 240 : 150, active ? 240 : 150, active ? 240 : 150);
  const std::int32_t dark = active ? Make_Colour(150, 150, 150) : Make_Colour(235, 235, 235);
  Fill_Menu_Box(p, 0, 0, SW, 2, light);
  Fill_Menu_Box(p, 0, 0, 2, SH, light);
  Fill_Menu_Box(p, 0, SH - 2, W + 2, SH, dark);
  Fill_Menu_Box(p, SW - 2, 0, SW, SH, dark);
}

}  // namespace

// An unknown group or a negative count gives 0, so loops over the items simply do not run.
std::int16_t Menu_Row_Count(std::int16_t group) {
  return Menu_Look_Counts.In_Range(group) ? std::max<std::int16_t>(Menu_Look_Counts[group], 0) : 0;
}

// Outside the table this returns one shared empty item, so callers need no check of their own. The
// result is a reference, not a copy.
const MenuLookItem& Menu_Row_Item(std::int16_t group, std::int16_t item) {
  static const MenuLookItem none;
  if (!Menu_Look_Items.Allocated() || group < Menu_Look_Items.LBound(1) || group > Menu_Look_Items.UBound(1) ||
      item < Menu_Look_Items.LBound(2) || item > Menu_Look_Items.UBound(2))
    return none;
  return Menu_Look_Items(group, item);
}

// With numbers off, "12 Verbs" becomes "Verbs"; "12" has no space and "0 Start" no positive
// number, so both stay whole.
QString Menu_Row_Text(const QString& text) {
  if (Menu_Row_Numbers_On == -1) return text;
  if (platform::Val(text) > 0) {
    const qsizetype space = text.indexOf(u' ');
    if (space >= 0) return text.mid(space + 1);
  }
  return text;
}

// The picture must already have its font name and size, and the style slot must be in range. The
// maxima build on what out holds, so it has to start at zero.
void Measure_Menu_Row(std::int16_t group, const MenuStyle& style, PictureBox& picture, Menu_Row_Measure& out) {
  // One bold style is enough to measure in bold, so that the row has room whichever item is
  // selected.
  picture.Set_FontBold(style.Menu_Text.Bold || style.Active_Menu_Text.Bold || style.Active_Exercise_Text.Bold);
  const QFont& font = picture.Draw_Font();
  const std::int16_t count = Menu_Row_Count(group);
  bool anyExercise = false;
  for (std::int16_t i = 1; i <= count; ++i) {
    const MenuLookItem& item = Menu_Row_Item(group, i);
    anyExercise = anyExercise || item.Flag;
    out.Widest = std::max(out.Widest, Whole(Text_Size(font, Menu_Row_Text(item.Text)).width()));
    out.Tallest = std::max(out.Tallest, Whole(Text_Size(font, item.Text).height()));
  }
  const std::int16_t R = Whole(Text_Size(font, QStringLiteral("100%")).width());
  MenuStyle& slot = Menu_Styles[Menu_Style_Slot];
  slot.Result_Width = R;
  const std::int16_t H = Sum16(static_cast<long long>(style.Margin_Top) + out.Tallest + style.Margin_Bottom);
  // With side margins of 4, widest text 100, R 30 and H 20, W is 160. The H + 2 is for the square
  // at the left of an exercise; a row without exercises gives it back and ends at 138, its text
  // starting at 6 instead of 22.
  std::int16_t W = Sum16(static_cast<long long>(style.Margin_Left) + out.Widest + style.Margin_Right + R + H + 2);
  if (anyExercise) {
    out.Text_Left = Sum16(static_cast<long long>(style.Margin_Left) + H - 2);
  } else {
    out.Text_Left = Sum16(static_cast<long long>(style.Margin_Left) + 2);
    W = Sum16(static_cast<long long>(W) - H - 2);
  }
  out.Row_Width = W;
  out.Item_Height = H;
  slot.Layout_Value_2 = W;
  slot.Layout_Value_1 = H;
  // A row past 16 bits of pixels is an overflow, as every other measure here.
  const std::int16_t height = Sum16(static_cast<long long>(count) * H + 2);
  picture.Set_Pixel_Size(std::max(W + 2, 1), std::max<int>(height, 1));
}

// Works in twips, while itemHeight is in pixels. The picture must already have its size, since the
// fitting below uses it.
void Place_Menu_Row(std::int16_t group, std::int16_t row, std::int16_t itemHeight, std::int16_t, const MenuStyle&,
                    PictureBox& picture) {
  auto* host = dynamic_cast<Menu_Row_Host*>(Menu_Form);
  PictureBox* area = host ? host->Menu_Area() : nullptr;
  if (!area) return;
  const double px = platform::kTwipsPerPixel;
  const std::int16_t count = Menu_Row_Count(group);
  double left = 0, top = 0;
  PictureBox* previous = row > 0 ? host->Row_Picture(row - 1) : nullptr;
  if (row <= 0 || !previous) {
    left = area->Left() + 4 * px;
    top = area->Top() + 4 * px;
  } else {
    // The next row starts at the right edge of the one before, or at its middle once the step
    // reaches 20. Its top is level with the item selected there: selection 3 at height 20 puts it
    // 40 pixels lower.
    left = previous->Left() + (Menu_Placement_Step < 20 ? previous->Width() : previous->Width() / 2.0);
    const std::int16_t selected = Menu_Row_Selections.In_Range(row - 1) ? Menu_Row_Selections[row - 1] : 1;
    top = previous->Top() + (selected - 1) * itemHeight * px;
  }
  if (top / px + count * itemHeight > area->Inner_Height())
    top = area->Height() - count * itemHeight * px;
  // Pulls a row that is too wide back to the left: left 9000 and width 3000 in an area of 10000
  // give 7000.
  if (left + picture.Width() > area->Width()) left -= left + picture.Width() - area->Width();
  picture.Move_Twips(left, top, picture.Width(), picture.Height());
}

void Draw_Menu_Buttons(std::int16_t group, std::int16_t row, std::int16_t selectedItem, std::int16_t activeRow,
                       std::int32_t onlyItem) {
  auto* host = dynamic_cast<Menu_Row_Host*>(Menu_Form);
  PictureBox* picture = host ? host->Row_Picture(row) : nullptr;
  // Leaves before any state is touched; the slot check also covers the unchecked indexing in
  // Measure_Menu_Row.
  if (!picture || !Menu_Styles.In_Range(Menu_Style_Slot)) return;

  Row_Call call;
  call.group = group;
  call.selected = selectedItem;
  call.active = activeRow == -1;
  const std::int16_t count = Menu_Row_Count(group);
  std::int32_t first = 1, last = count;
  // With a single item only the painting is limited; the whole row is still measured, placed and
  // framed.
  if (onlyItem != -1) first = last = onlyItem;

  // This is a copy, so the granted font size stored in it below does not reach the shared style.
  call.style = Menu_Styles[Menu_Style_Slot];
  MenuStyle& s = call.style;
  picture->Set_ScaleMode(PictureBox::Pixels);
  picture->Set_FontSize(s.Menu_Text.Size);
  s.Menu_Text.Size = picture->FontSize();  // the size the font system granted
  picture->Set_FontName(s.Menu_Text.Name);
  picture->Set_FontSize(s.Menu_Text.Size);
  picture->Set_FontBold(s.Menu_Text.Bold);
  picture->Set_FontItalic(s.Menu_Text.Italic);
  picture->Set_ForeColor(static_cast<std::uint32_t>(Colour(s.Menu_Text.Colour)));

  Measure_Menu_Row(group, s, *picture, call.m);
  Place_Menu_Row(group, row, call.m.Item_Height, call.m.Row_Width, s, *picture);
  // Read from the shared slot because Measure_Menu_Row stores the width there, after the copy in
  // call.style was made.
  call.R = Menu_Styles[Menu_Style_Slot].Result_Width;
  call.font = picture->Draw_Font();

  QImage& surface = picture->hdc();
  QPainter p(&surface);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (std::int32_t i = first; i <= last; ++i) Draw_Item(p, call, static_cast<std::int16_t>(i));
  Frame_Row(p, *picture, call.m.Row_Width, call.active);
  // Ends painting first, so that no painter is active on the surface while the picture refreshes.
  p.end();
  picture->Refresh();
}
