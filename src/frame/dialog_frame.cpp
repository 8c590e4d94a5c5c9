/*
 * Draws the button strip at the foot of a secondary window and fits the window's picture boxes to
 * it. Dialog_Frame_Buttons computes the rectangles from the window size and the button states,
 * without drawing. Place_Dialog_Frame_Boxes can put the clickable boxes on those rectangles, and
 * Draw_Dialog_Frame paints strip, buttons and field onto the image from Dialog_Surface. It then
 * copies the finished image into the boxes, so that they blend into the strip. The boxes therefore
 * need their horizontal places before the drawing.
 */
#include "frame/dialog_frame.h"

#include "content/memory_pic.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"
#include "platform/picture_box.h"
#include "platform/vb.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// The surface under a window that has no drawing surface of its own.
class Dialog_Frame_Surface : public QWidget {
 public:
  // The surface covers the whole form, so it lets mouse events through to what is under it. The
  // object name is the key by which later calls find it again instead of making a second one.
  explicit Dialog_Frame_Surface(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Dialog_Frame_Surface"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QImage image;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    // Source and target are the same rectangle, so only the exposed part is copied, unscaled; this
    // relies on the image being as large as the widget.
    p.drawImage(event->rect(), image, event->rect());
  }
};

// For boxes a window must have: a missing one raises a VbError. Optional boxes are looked up with
// findChild directly.
platform::PictureBox& Box(QWidget& form, const char* name) {
  auto* box = form.findChild<platform::PictureBox*>(QString::fromLatin1(name));
  if (!box) throw platform::VbError(platform::VbError::InvalidCall, std::string("the window has no ") + name);
  return *box;
}

// Paints one icon without an alpha channel: the mask is ORed in, then the icon ANDed. For a
// background byte 80, mask FF and icon 3C give FF, then 3C, the icon's colour; mask 00 and icon FF
// leave 80. The order matters: with the AND first, the white mask would wipe out the icon.
void Draw_Icon(QImage& hdc, int x, int y, int cell, bool mirrored) {
  const int sx = (cell - 1) * Icon_Cell.Width;
  // Cells count from 1, so cell 13 starts at 12 * 41 = 492. The single cell is copied out because
  // mirroring the whole strip would also reverse the order of its cells.
  QImage mask = Memory_Pic(Icon_Mask_Strip).hdc()->copy(sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
  QImage icon = Memory_Pic(Icon_Strip).hdc()->copy(sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
  if (mirrored) {
    mask = mask.mirrored(true, false);
    icon = icon.mirrored(true, false);
  }
  QPainter p(&hdc);
  p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  p.drawImage(x, y, mask);
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(x, y, icon);
}

// One button, up (0) or down (1).
void Draw_Button(QImage& hdc, int x, int y0, std::int16_t state, int cell, bool mirrored = false) {
  const cMemoryPic& bar = Memory_Pic(Bar_Picture);
  // Any state other than 0 gets the pressed face. The caller draws only buttons that have a
  // rectangle, so -1 does not arrive here. Mirroring turns the icon, not the face.
  if (state == 0) {
    Copy_Piece(hdc, x, y0, bar, Button_Up_Piece);
    Draw_Icon(hdc, x + Icon_Offset_X_Up, y0 + Icon_Offset_Y_Up, cell, mirrored);
  } else {
    Copy_Piece(hdc, x, y0, bar, Button_Down_Piece);
    Draw_Icon(hdc, x + Icon_Offset_X_Down, y0 + Icon_Offset_Y_Down, cell, mirrored);
  }
}

// A line from the first point to the second, without the end point, as the window's line drawing does.
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
  p.setPen(colour);
  // drawLine paints its end point too, so the end is pulled back by one: from 10 to 20 covers 10
  // to 19. A line of no length or a slanting one draws nothing.
  if (y1 == y2 && x2 != x1) p.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
  else if (x1 == x2 && y2 != y1) p.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
}

// Gives the box the part of the surface it covers. Its position is used as a position on the
// surface, so it must already stand in its final place and the surface must be fully drawn.
void Copy_Under(QImage& surface, platform::PictureBox& box) {
  QImage& hdc = box.hdc();
  QPainter p(&hdc);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, surface, box.x(), box.y(), box.width(), box.height());
  // The painter has to let go of the box's image before the box is refreshed from it.
  p.end();
  box.Refresh();
}

}  // namespace

// Returns the image to draw on: the form's own if it is a Form_Surface, otherwise that of a child
// widget made on the first call and reused later. The form owns that child, so the reference must
// not outlive the form.
QImage& Dialog_Surface(QWidget& form) {
  if (auto* own = dynamic_cast<platform::Form_Surface*>(&form)) return own->Form_Image();
  auto* surface = form.findChild<Dialog_Frame_Surface*>(QStringLiteral("Dialog_Frame_Surface"), Qt::FindDirectChildrenOnly);
  if (!surface) surface = new Dialog_Frame_Surface(&form);
  surface->setGeometry(form.rect());
  // Lowered so that the form's other children stay in front; show is needed because a child added
  // to a visible window starts hidden.
  surface->lower();
  surface->show();
  // Replaced only when the size changes. A new image has undefined contents, so the caller must
  // fill it first.
  if (surface->image.size() != form.size()) surface->image = QImage(form.size(), QImage::Format_RGB32);
  return surface->image;
}

Dialog_Frame_Layout Dialog_Frame_Buttons(QSize window, std::int16_t exit_state, std::int16_t listen_state,
                                         std::int16_t back_state, std::int16_t field_shown,
                                         std::int16_t print_state) {
  // Before the bar pictures are read the strip has the sizes they come in.
  const int height = Bar_Tile.Height > 0 ? Bar_Tile.Height : 53;
  const int start = Bar_Tile.Height > 0 ? Bar_Left_End.Width : 15;
  const int step = Button_Up_Piece.Width > 0 ? Button_Up_Piece.Width : 57;
  // A button in any other state gets no rectangle and takes no room, so those after it move left.
  const auto offered = [](std::int16_t state) { return state == 0 || state == 1; };
  Dialog_Frame_Layout layout;
  const int W = window.width();
  layout.Strip_Top = window.height() - height;
  const int y0 = layout.Strip_Top;
  int x = start;
  // Order on the strip, from the left. With exit and listen offered but not print, exit starts at
  // 15, listen at 72, and x ends at 129.
  for (auto [state, face] : {std::pair{exit_state, &layout.Exit}, std::pair{print_state, &layout.Print},
                             std::pair{listen_state, &layout.Listen}}) {
    if (!offered(state)) continue;
    *face = QRect(x, y0, step, height);
    x += step;
  }
  // The margins leave room for the two-pixel rim drawn outside the field. In a window 640 wide
  // with x at 129, the field runs from 134 to 574 and the back button starts at 579. Without a
  // field the back button follows the other buttons directly.
  if (field_shown == -1) {
    x += 6;
    layout.Field = QRect(QPoint(x - 1, y0 + 11), QPoint(W - 66, y0 + 40));
    x = W - 61;
  }
  if (offered(back_state)) layout.Back = QRect(x, y0, step, height);
  return layout;
}

QRect Dialog_Frame_Box(const QRect& face) { return face.isEmpty() ? QRect() : face; }

// Boxes the window lacks are skipped, and the box of a button not offered keeps its old place.
// Call it before Draw_Dialog_Frame, which copies the picture from where each box stands.
void Place_Dialog_Frame_Boxes(QWidget& form, const Dialog_Frame_Layout& layout) {
  for (auto [name, face] : {std::pair{"IM_poistu", layout.Exit}, std::pair{"Im_Tulosta", layout.Print},
                            std::pair{"IM_SOITA", layout.Listen}, std::pair{"IM_PALAA", layout.Back}}) {
    auto* box = form.findChild<platform::PictureBox*>(QString::fromLatin1(name));
    if (box && !face.isEmpty()) box->setGeometry(Dialog_Frame_Box(face));
  }
}

void Draw_Dialog_Frame(std::int16_t exit_state, std::int16_t listen_state, std::int16_t back_state,
                       std::int16_t field_shown, QWidget& form, std::int16_t print_state) {
  QImage& hdc = Dialog_Surface(form);
  // Clears the earlier drawing and gives a new image defined contents.
  hdc.fill(form.palette().color(QPalette::Window));
  // Without the bar's pictures (a skin that did not load) there is no strip to draw.
  if (!Bar_Graphics_Loaded()) return;
  const int W = form.width();
  const Dialog_Frame_Layout layout =
      Dialog_Frame_Buttons(form.size(), exit_state, listen_state, back_state, field_shown, print_state);
  const int y0 = layout.Strip_Top;
  // Compared in lower case. The name decides which boxes are required: three for the dictionary,
  // the exit box for the four plain windows, none for others. Only the two printing windows look
  // for a print box, and may lack it.
  const QString name = form.objectName().toLower();
  const bool dictionary = name == QLatin1String("frmsanakirja");
  const bool printing = name == QLatin1String("frmraportti") || name == QLatin1String("frmohjelmainfo");
  const bool plain = printing || name == QLatin1String("frmpalaute") || name == QLatin1String("frmapu");
  platform::PictureBox* close = nullptr;
  platform::PictureBox* back = nullptr;
  platform::PictureBox* listen = nullptr;
  if (dictionary) {
    close = &Box(form, "IM_poistu");
    back = &Box(form, "IM_PALAA");
    listen = &Box(form, "IM_SOITA");
  } else if (plain) {
    close = &Box(form, "IM_poistu");
  }
  platform::PictureBox* print =
      printing ? form.findChild<platform::PictureBox*>(QStringLiteral("Im_Tulosta")) : nullptr;

  const cMemoryPic& bar = Memory_Pic(Bar_Picture);
  // Rounds down and adds one, and the loop runs to and including that number, so the row reaches
  // past the right edge. For a width of 640, 610 / 77 gives 7, then 8, so nine tiles cover 15 to
  // 707. The ends are drawn afterwards, over the tiles.
  const int tiles = static_cast<int>(platform::Int(double(W - 2 * Bar_Left_End.Width) / Bar_Tile.Width)) + 1;
  for (int i = 0; i <= tiles; ++i) Copy_Piece(hdc, Bar_Left_End.Width + Bar_Tile.Width * i, y0, bar, Bar_Tile);
  Copy_Piece(hdc, 0, y0, bar, Bar_Left_End);
  // Unlike the main bar's, the right end lies wholly inside the window.
  Copy_Piece(hdc, W - Bar_Right_End.Width, y0, bar, Bar_Right_End);

  if (!layout.Exit.isEmpty()) Draw_Button(hdc, layout.Exit.x(), y0, exit_state, 1);
  if (!layout.Print.isEmpty()) Draw_Button(hdc, layout.Print.x(), y0, print_state, 8);
  if (!layout.Listen.isEmpty()) Draw_Button(hdc, layout.Listen.x(), y0, listen_state, 13);

  if (!layout.Field.isNull()) {
    const int X1 = layout.Field.left(), Y1 = layout.Field.top(), X2 = layout.Field.right(), Y2 = layout.Field.bottom();
    QPainter p(&hdc);
    const QColor dark(150, 150, 150), light(215, 215, 215), darker(100, 100, 100), lighter(240, 240, 240),
        darkest(50, 50, 50), white(255, 255, 255);
    // Three nested frames make the field look sunken: dark above and to the left, light below and
    // to the right, with the contrast growing outwards from 150/215 to 50/255.
    Line(p, X1, Y1, X2, Y1, dark);
    Line(p, X1, Y1, X1, Y2, dark);
    Line(p, X1, Y2, X2, Y2, light);
    Line(p, X2, Y1, X2, Y2, light);
    Line(p, X1 - 1, Y1 - 1, X2 + 1, Y1 - 1, darker);
    Line(p, X1 - 1, Y1 - 1, X1 - 1, Y2 + 1, darker);
    Line(p, X1 - 1, Y2 + 1, X2 + 1, Y2 + 1, lighter);
    Line(p, X2 + 1, Y1 - 1, X2 + 1, Y2 + 1, lighter);
    Line(p, X1 - 2, Y1 - 2, X2 + 2, Y1 - 2, darkest);
    Line(p, X1 - 2, Y1 - 2, X1 - 2, Y2 + 2, darkest);
    Line(p, X1 - 2, Y2 + 2, X2 + 2, Y2 + 2, white);
    Line(p, X2 + 2, Y1 - 2, X2 + 2, Y2 + 2, white);
    // The field's inside, filled.
    if (X2 - 1 >= X1 + 1 && Y2 - 1 >= Y1 + 1) p.fillRect(QRect(QPoint(X1 + 1, Y1 + 1), QPoint(X2 - 1, Y2 - 1)), dark);
  }
  // The back button's play icon, turned to point left.
  if (!layout.Back.isEmpty()) Draw_Button(hdc, layout.Back.x(), y0, back_state, 6, true);

  {
    // Drawn after the buttons, so that the white row at y0 also crosses the tops of their faces.
    // The block ends the painter before the surface is read for the boxes.
    QPainter p(&hdc);
    Line(p, 0, y0 - 2, W, y0 - 2, Qt::black);
    Line(p, 0, y0 - 1, W, y0 - 1, Qt::white);
    Line(p, 0, y0, W, y0, Qt::white);
  }

  if (dictionary) {
    for (platform::PictureBox* box : {close, back, listen}) Copy_Under(hdc, *box);
  } else if (plain) {
    // Each window puts its boxes on their buttons (Place_Dialog_Frame_Boxes); here they take the top.
    close->move(close->x(), y0);
    Copy_Under(hdc, *close);
  }
  // A window without the background or the print box is served all the same.
  if (QWidget* background = form.findChild<QWidget*>(QStringLiteral("IM_TAUSTA")))
    background->resize(background->width(), std::max(0, y0));
  // A print button left out of the strip is not there to be pressed either.
  if (print) print->setVisible(print_state == 0 || print_state == 1);
  // isVisibleTo asks whether the box would show once the form does; isVisible would be false while
  // the form is still hidden, and the copy would be left out.
  if (print && close && print->isVisibleTo(&form)) {
    // The exit box has already been moved to the strip's top, so its y is the right one; the print
    // box keeps its own x.
    print->move(print->x(), close->y());
    Copy_Under(hdc, *print);
  }
  // The child surface exists only where Dialog_Surface had to make one; otherwise the drawing went
  // into the form's own image and the form itself is repainted.
  if (auto* surface = form.findChild<Dialog_Frame_Surface*>(QStringLiteral("Dialog_Frame_Surface"), Qt::FindDirectChildrenOnly))
    surface->update();
  else form.update();
}
