/*
 * Paints the button strip, the infobar strip, the caption bar and the status row by copying pieces
 * of the bar pictures into the picture boxes' images. Each strip is walked with a running x that
 * places a piece, notes the bounds of the object there in the bar tables and moves on, so changing
 * one width shifts everything after it. State picks the look: 0 is up, 1 is down, and a button in
 * another state leaves its slot bare. Draw_Status_Row walks nothing and relies on the bounds the
 * last Draw_Button_Bar left in Info_Objects[3].
 */
#include "frame/bar_drawing.h"

#include "content/memory_pic.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/program_settings.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "platform/vb.h"

#include <QPainter>

QWidget* Form_With_Bars(QWidget* form) {
  if (!form || !form->findChild<QWidget*>(QString::fromLatin1(Button_Bar_Name)) ||
      !form->findChild<QWidget*>(QString::fromLatin1(Caption_Bar_Name)))
    return nullptr;
  return form;
}

// Unlike Form_With_Bars, which answers null, this throws, so callers need not test the result but
// must pass a form that carries the bar.
platform::PictureBox& Bar_Box(QWidget& form, const char* name) {
  auto* box = form.findChild<platform::PictureBox*>(QString::fromLatin1(name));
  if (!box) throw platform::VbError(platform::VbError::InvalidCall, std::string("the form has no ") + name);
  return *box;
}

void Copy_Piece(QImage& target, int x, int y, const cMemoryPic& source, const Bar_Piece& piece) {
  QPainter p(&target);
  // Source mode overwrites the target pixels, alpha included, instead of blending, so nothing
  // painted earlier shows through the piece.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, *source.hdc(), piece.Source_X, piece.Source_Y, piece.Width, piece.Height);
}

void Stretch_Piece(QImage& target, int x, int y, int width, int height, const cMemoryPic& source,
                   const Bar_Piece& piece) {
  // A field squeezed to zero width or less leaves the target untouched.
  if (width <= 0 || height <= 0) return;
  QPainter p(&target);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(QRect(x, y, width, height), *source.hdc(),
              QRect(piece.Source_X, piece.Source_Y, piece.Width, piece.Height));
}

namespace {

// The icon over a button face: the mask ORed in, then the icon ANDed.
void Draw_Icon(QImage& target, int x, int y, std::int16_t icon) {
  // Icons are numbered from 1 and lie side by side in both strips, so icon 7 starts six cell
  // widths from the left.
  const int sx = (icon - 1) * Icon_Cell.Width;
  QPainter p(&target);
  // The order matters: where the mask is white the OR turns the face white and the AND then leaves
  // the icon's own colour. Where the mask is black and the icon white, both steps keep the face.
  // With the AND first, the white mask would wipe the icon out.
  p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  p.drawImage(x, y, *Memory_Pic(Icon_Mask_Strip).hdc(), sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  p.drawImage(x, y, *Memory_Pic(Icon_Strip).hdc(), sx, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
}

void Draw_Button_Strip(QImage& hdc) {
  const int w = Button_Bar_Width;
  const int y = Button_Strip_Top;
  const cMemoryPic& bar = Memory_Pic(Bar_Picture);
  // The tiles deliberately overrun the space between the ends. With 100 pixels to fill and tiles
  // of 30, Int gives 3, tiles becomes 4 and the loop paints five, 150 pixels in all. The ends are
  // therefore copied afterwards, over the surplus.
  const int tiles = static_cast<int>(platform::Int(double(w - 2 * Bar_Left_End.Width) / Bar_Tile.Width)) + 1;
  for (int i = 0; i <= tiles; ++i) Copy_Piece(hdc, Bar_Left_End.Width + Bar_Tile.Width * i, y, bar, Bar_Tile);
  Copy_Piece(hdc, 0, y, bar, Bar_Left_End);
  // One column of the right end falls outside the bar.
  Copy_Piece(hdc, w - Bar_Right_End.Width + 1, y, bar, Bar_Right_End);

  int x = Bar_Left_End.Width;
  for (int i = 1; i <= Bar_Button_Count; ++i) {
    Bar_Button& b = Bar_Buttons[i];
    b.Left = platform::To_Int16(x);
    // A button in any other state gets no face or icon, but x still moves on below, so its
    // neighbours stay where they are.
    if (b.State == 0) {
      Copy_Piece(hdc, x, y, bar, Button_Up_Piece);
      Draw_Icon(hdc, x + Icon_Offset_X_Up, y + Icon_Offset_Y_Up, b.Icon);
    } else if (b.State == 1) {
      Copy_Piece(hdc, x, y, bar, Button_Down_Piece);
      Draw_Icon(hdc, x + Icon_Offset_X_Down, y + Icon_Offset_Y_Down, b.Icon);
    }
    b.Right = platform::To_Int16(x + Button_Up_Piece.Width);
    // Spacing is a share of the free width, rounded down: 0.1 of 205 pixels gives a gap of 20.
    x += Button_Up_Piece.Width + static_cast<int>(platform::Int(double(b.Spacing) * Bar_Free_Width));
  }
}

void Draw_Info_Strip(QWidget& form, platform::PictureBox& box) {
  QImage& hdc = box.hdc();
  const cMemoryPic& info = Memory_Pic(Infobar_Picture);
  const int f = Info_Field_Width;
  int x = 0;
  Copy_Piece(hdc, x, 0, info, Infobar_Left_End);
  x += Infobar_Left_End.Width;
  Copy_Piece(hdc, x, 0, info, Infobar_Separator);
  x += Infobar_Separator.Width;
  // Without an icon the slot and its separator go too, so the strip still ends
  // at the bar's right edge (Place_Bars left them out of the field width).
  if (Info_Icon_Mode != -1) {
    if (Info_Icon_Mode == 0) Copy_Piece(hdc, x, 0, info, Info_Icon_Off);
    else if (Info_Icon_Mode == 1) Copy_Piece(hdc, x, 0, info, Info_Icon_On);
    Info_Objects[1].Left = platform::To_Int16(x);
    x += Info_Icon_On.Width;
    Info_Objects[1].Right = platform::To_Int16(x);
    Copy_Piece(hdc, x, 0, info, Infobar_Separator);
    x += Infobar_Separator.Width;
  }
  Info_Objects[2].Left = platform::To_Int16(x);
  Copy_Piece(hdc, x, 0, info, Info_Field_Left);
  x += Info_Field_Left.Width;
  Stretch_Piece(hdc, x, 0, f, Info_Field_Middle.Height, info, Info_Field_Middle);
  x += f;
  Copy_Piece(hdc, x, 0, info, Info_Field_Right);
  x += Info_Field_Right.Width;
  Info_Objects[2].Right = platform::To_Int16(x);
  // The status row has the right end of the info field's inside.
  Info_Objects[3].Right = platform::To_Int16(x - Info_Field_Right.Width);
  // The status row lies inside object 2, so the two overlap: if the inside of the field ends at
  // 400, the row runs from 352 to 400. Object_At takes the higher number, which gives the row
  // precedence there.
  Info_Objects[3].Left = platform::To_Int16(Info_Objects[3].Right - Status_Row_Width);
  if (Display_Settings.Menu_Settings.Show_Status_Row == 1) Draw_Info_Runs(form);
  Copy_Piece(hdc, x, 0, info, Infobar_Separator);
  Copy_Piece(hdc, x + Infobar_Separator.Width, 0, info, Infobar_Separator);
  x += 2 * Infobar_Separator.Width;

  Info_Objects[4].Left = platform::To_Int16(x);
  // The display has the same total width whether it is on or off, so the right end lands in the
  // same place when State is -1 and a stretched separator fills the space.
  const int display = Info_Field_Left.Width + 16 + Info_Field_Right.Width;
  if (Info_Objects[4].State == -1) {
    Stretch_Piece(hdc, x, 0, display, Infobar_Separator.Height, info, Infobar_Separator);
  } else {
    Copy_Piece(hdc, x, 0, info, Info_Field_Left);
    const int middle = x + Info_Field_Left.Width;
    Stretch_Piece(hdc, middle, 0, 16, Info_Field_Middle.Height, info, Info_Field_Middle);
    if (Result_Gauge_Level > 0 && Inside_Exercise) Draw_Gauge_Lines(hdc, middle);
    Copy_Piece(hdc, middle + 16, 0, info, Info_Field_Right);
  }
  x += display;
  Copy_Piece(hdc, x, 0, info, Infobar_Right_End);
  Info_Objects[4].Right = platform::To_Int16(x);
}

// Text as the system code page shows it.
QString Ansi_Form(const QString& text) { return platform::Ansi_To_Text(platform::Text_To_Ansi(text)); }

}  // namespace

// Both strips share one image, so they are drawn together and shown by a single refresh.
void Draw_Button_Bar(QWidget& form) {
  platform::PictureBox& box = Bar_Box(form, Button_Bar_Name);
  Draw_Button_Strip(box.hdc());
  Draw_Info_Strip(form, box);
  box.Refresh();
}

void Draw_Caption_Bar(QWidget& form) {
  platform::PictureBox& box = Bar_Box(form, Caption_Bar_Name);
  QImage& hdc = box.hdc();
  const int w = Caption_Bar_Width;
  const cMemoryPic& caption = Memory_Pic(Caption_Bar_Picture);
  const cMemoryPic& language = Memory_Pic(Language_Picture);
  Stretch_Piece(hdc, 0, 0, w, Caption_Bar_Height, caption, Caption_Background_Piece);
  const QString title = Product_Title + QStringLiteral(" - ") + Window_Title;
  Draw_Bar_Text(box, language.Width() + 6, 12, title);
  // The window manager's task list names the window as its caption bar does.
  if (QWidget* window = form.window(); window->windowTitle() != title) window->setWindowTitle(title);

  // The caption buttons are laid out from the right edge leftwards, so Right is known before Left
  // and the close button, number 3, comes first.
  int x = w - 1;
  Copy_Piece(hdc, x, 0, caption, Caption_Background_Piece);
  x -= 1;
  // The null at index 0 lets the object number index the pieces directly; the loop stops at 1 and
  // never reaches it.
  const Bar_Piece* up[] = {nullptr, &About_Up_Piece, &Minimise_Up_Piece, &Close_Up_Piece};
  const Bar_Piece* down[] = {nullptr, &About_Down_Piece, &Minimise_Down_Piece, &Close_Down_Piece};
  for (int i = 3; i >= 1; --i) {
    Bar_Object& o = Caption_Objects[i];
    o.Right = platform::To_Int16(x);
    x -= up[i]->Width;
    if (o.State == 0) Copy_Piece(hdc, x, 0, caption, *up[i]);
    else if (o.State == 1) Copy_Piece(hdc, x, 0, caption, *down[i]);
    o.Left = platform::To_Int16(x);
    if (i > 1) {
      Copy_Piece(hdc, x, 0, caption, Caption_Background_Piece);
      x -= 1;
    }
  }
  {
    // The block ends this painter before the refresh. Qt allows one active painter on an image at
    // a time, so none may be held open across Copy_Piece or the other helpers either.
    QPainter p(&hdc);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 6, *language.hdc(), 0, 0, language.Width(), language.Height());
  }
  box.Refresh();
}

void Draw_Status_Row(QWidget& form) {
  platform::PictureBox& box = Bar_Box(form, Button_Bar_Name);
  const int left = Info_Objects[3].Left, right = Info_Objects[3].Right;
  // Stretching the field background over the row erases the old text and caret first.
  Stretch_Piece(box.hdc(), left, 0, Status_Row_Width, Info_Field_Middle.Height, Memory_Pic(Infobar_Picture),
                Info_Field_Middle);
  // Centres the text: with bounds 352 and 400 and a text 30 pixels wide, x is 352 + 24 - 15 = 361.
  const int x = left + (right - left) / 2 - Bar_Text_Width(box, Status_Text) / 2;
  Draw_Bar_Text(box, x, 20, Status_Text);
  if (Status_Caret_Visible == -1 && Status_Caret_Position >= 0) {
    // The position counts the characters before the caret. Position 0 puts it at the start of the
    // text, and one beyond the end puts it after the last character.
    const int caretX = x + Bar_Text_Width(box, Status_Text.left(Status_Caret_Position));
    const int bottom = 20 + Bar_Text_Height(box, Status_Text) - 1;
    // A line whose end point is left out.
    QPainter p(&box.hdc());
    if (bottom > 21) p.fillRect(QRect(caretX, 21, 1, bottom - 21), platform::From_Bgr(box.ForeColor()));
  }
}

// Measures the same converted text, in the same font, that Draw_Bar_Text paints, so centring and
// caret agree with what is drawn.
int Bar_Text_Width(const platform::PictureBox& box, const QString& text) {
  return QFontMetrics(box.Draw_Font(), &box.Image()).horizontalAdvance(Ansi_Form(text));
}

int Bar_Text_Height(const platform::PictureBox& box, const QString& text) {
  Q_UNUSED(text);
  return QFontMetrics(box.Draw_Font(), &box.Image()).height();
}

void Draw_Bar_Text(platform::PictureBox& box, int x, int y, const QString& text) {
  QPainter p(&box.hdc());
  p.setFont(box.Draw_Font());
  p.setPen(platform::From_Bgr(box.ForeColor()));
  const QFontMetrics m(box.Draw_Font(), &box.Image());
  // Qt places text by its baseline, so the ascent is added to turn the given top into one.
  p.drawText(QPoint(x, y + m.ascent()), Ansi_Form(text));
}
