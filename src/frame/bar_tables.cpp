/*
 * Fills the shared bar tables and works out where the two bars lie on a form. Load_Bar_Graphics
 * comes first: it sizes the tables, sets the geometry and picture pieces, loads the pictures and
 * finally writes the hint texts. Place_Bars then combines the piece widths with the form's size,
 * so it gives useful widths only after loading. Bar_Graphics_Loaded lets callers test for that,
 * and Set_Close_Hints changes one entry later on. The results lie in global variables, so the
 * widths are those of the form placed last.
 */
#include "frame/bar_tables.h"

#include "content/memory_pic.h"
#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "frame/bar_drawing.h"

namespace {

// Size comes before source position, in the field order of Bar_Piece; swapping the pairs would
// compile unnoticed.
Bar_Piece Piece(std::int32_t w, std::int32_t h, std::int32_t x, std::int32_t y) { return {w, h, x, y}; }

void Tips(Bar_Object& o, std::int32_t title, std::int32_t text) {
  o.Tip_Title = Get_Message_Text(title);
  o.Tip_Text = Get_Message_Text(text);
}
void Tips(Bar_Button& b, std::int16_t icon, std::int32_t title, std::int32_t text) {
  b.Icon = icon;
  b.Tip_Title = Get_Message_Text(title);
  b.Tip_Text = Get_Message_Text(text);
}

}  // namespace

void Load_Bar_Graphics() {
  Bar_Button_Count = 12;
  Bar_Buttons.ReDim(0, Bar_Button_Count);
  // The loops give numbered default texts; the Tips calls at the end overwrite them with message
  // texts for the objects they cover, so those calls must come later.
  for (int i = 1; i <= Bar_Button_Count; ++i) {
    Bar_Button& b = Bar_Buttons[i];
    b.Icon = static_cast<std::int16_t>(i);
    b.Tip_Text = QStringLiteral("Tämä on info painikkeelle nro ") + QString::number(i);
    b.Tip_Title = QStringLiteral("Painike nro ") + QString::number(i);
    b.Spacing = 0;
    b.State = 0;
  }
  Infobar_Button_Count = 4;
  Infobar_Buttons.ReDim(0, Infobar_Button_Count);
  for (int i = 1; i <= Infobar_Button_Count; ++i) {
    Infobar_Buttons[i].Tip_Text = QStringLiteral("Tämä on info infopain nro ") + QString::number(i);
    Infobar_Buttons[i].Tip_Title = QStringLiteral("Infobar painike nro ") + QString::number(i);
  }
  Info_Object_Count = 4;
  Info_Objects.ReDim(0, Info_Object_Count);
  for (int i = 1; i <= Info_Object_Count; ++i)
    Info_Objects[i].Tip_Text = Info_Objects[i].Tip_Title = QStringLiteral("Infoobjekti nro ") + QString::number(i);
  Caption_Object_Count = 3;
  Caption_Objects.ReDim(0, Caption_Object_Count);

  // A pressed icon sits 2 pixels further right and down (7 to 9, 3 to 5). The 41-pixel cell still
  // fits the 57 by 53 face: 9 + 41 = 50 and 5 + 41 = 46.
  Icon_Offset_X_Up = 7;
  Icon_Offset_Y_Up = 3;
  Icon_Offset_X_Down = 9;
  Icon_Offset_Y_Down = 5;
  // The height is the 41 rows of the infobar strip plus the 53 rows of the button pieces: 41 + 53
  // = 94. A change to one of these needs the others changed too.
  Button_Bar_Height = 94;
  Button_Strip_Top = 41;
  Content_Top = 40;
  Caption_Bar_Height = 40;

  // These pieces lie side by side in the bar picture: the tile ends at 171 + 77 = 248, where the
  // left end starts, and that ends at 248 + 15 = 263, where the right end starts.
  Bar_Left_End = Piece(15, 53, 248, 0);
  Bar_Right_End = Piece(15, 53, 263, 0);
  Bar_Tile = Piece(77, 53, 171, 0);
  Button_Up_Piece = Piece(57, 53, 0, 0);
  Button_Down_Piece = Piece(57, 53, 57, 0);
  // Source_X stays 0 because the column depends on the icon number: Draw_Icon takes (number - 1) *
  // 41, so icon 8 starts at 287.
  Icon_Cell = Piece(41, 41, 0, 0);
  Caption_Background_Piece = Piece(1, 40, 0, 0);
  About_Up_Piece = Piece(20, 40, 1, 0);
  About_Down_Piece = Piece(20, 40, 21, 0);
  Minimise_Up_Piece = Piece(20, 40, 41, 0);
  Minimise_Down_Piece = Piece(20, 40, 61, 0);
  Close_Up_Piece = Piece(20, 40, 81, 0);
  Close_Down_Piece = Piece(20, 40, 101, 0);
  Infobar_Left_End = Piece(15, 41, 47, 0);
  Infobar_Right_End = Piece(15, 41, 62, 0);
  Infobar_Separator = Piece(3, 41, 8, 0);
  Info_Icon_Off = Piece(16, 41, 77, 0);
  Info_Icon_On = Piece(16, 41, 93, 0);
  Info_Field_Left = Piece(11, 41, 109, 0);
  Info_Field_Right = Piece(11, 41, 120, 0);
  Info_Field_Middle = Piece(2, 41, 131, 0);
  Status_Margin_Piece = Piece(8, 41, 157, 0);

  // A picture missing from its package leaves its memory picture as it was.
  const QString look = Bar_Look_Package_Path;
  Load_Package_Picture(Memory_Pic(Caption_Bar_Picture), look, 0, QStringLiteral("captionbar.jpg"), 1, -1);
  // The mask strip and the icon strip must share one cell layout, since Draw_Icon cuts both at the
  // same place.
  Load_Package_Picture(Memory_Pic(Icon_Mask_Strip), look, 0, QStringLiteral("ikonit maski.bmp"), 3, -1);
  Load_Package_Picture(Memory_Pic(Icon_Strip), look, 0, QStringLiteral("ikonit.bmp"), 3, -1);
  Load_Package_Picture(Memory_Pic(Infobar_Picture), look, 0, QStringLiteral("infobar.jpg"), 1, -1);
  Load_Package_Picture(Memory_Pic(Bar_Picture), look, 0, QStringLiteral("palkki.jpg"), 1, -1);
  // Language_Section plus ".jpg" names the entry to take from this separate package.
  Load_Package_Picture(Memory_Pic(Language_Picture), Picture_Folder + QStringLiteral("ik.kiz"), 0,
                       Language_Section + QStringLiteral(".jpg"), 1, -1);

  // Values are in blue-green-red order: 0x0000FF under 'P' is red and 0xFF0000 under 'S' is blue.
  // A small letter has the lighter tone of its pair, except that 'k' and 'K' share one yellow.
  static const struct { std::int32_t colour; char letter; } colours[] = {
      {0xFFFFFF, 'n'}, {0xC0C0C0, 'N'}, {0x00FFFF, 'k'}, {0x00FFFF, 'K'}, {0x8080FF, 'p'}, {0x0000FF, 'P'},
      {0x80FF80, 'v'}, {0x008000, 'V'}, {0xFFC0C0, 's'}, {0xFF0000, 'S'}, {0xFFFF80, 'c'}, {0xC0C000, 'C'},
      {0xFFC0FF, 'm'}, {0xC000C0, 'M'}, {0x80C0FF, 'o'}, {0x0080FF, 'O'}};
  // Must equal the number of entries above: the loop reads colours[0] to colours[15], and a larger
  // count would read past the end.
  Info_Colour_Count = 16;
  Info_Colours.ReDim(0, Info_Colour_Count);
  for (int i = 1; i <= Info_Colour_Count; ++i) {
    Info_Colours[i].Colour = colours[i - 1].colour;
    Info_Colours[i].Letter = QString(QChar(colours[i - 1].letter));
  }

  // The shares add up to 1 (0.25 + 0.25 + 0.5), so the gaps use up the free width. With 310 free
  // pixels they are 77.5, 77.5 and 155, after buttons 2, 6 and 8.
  Bar_Buttons[2].Spacing = 0.25f;
  Bar_Buttons[6].Spacing = 0.25f;
  Bar_Buttons[8].Spacing = 0.5f;

  Info_Icon_Mode = 0;
  Info_Text.clear();
  Infobar_Buttons[2].State = 2;
  Status_Text.clear();

  Tips(Info_Objects[1], 21, 22);
  Tips(Info_Objects[2], 23, 24);
  Tips(Info_Objects[3], 25, 26);
  Tips(Info_Objects[4], 71, 72);
  Tips(Infobar_Buttons[1], 27, 28);
  Tips(Infobar_Buttons[2], 29, 30);
  Tips(Infobar_Buttons[3], 31, 32);
  Tips(Infobar_Buttons[4], 33, 34);
  // The same choice of icon and messages as in Päävalikko; keep the two in step.
  if (Ini_Login != 0) Tips(Bar_Buttons[1], 1, 35, 36);
  else Tips(Bar_Buttons[1], 14, 67, 68);
  Tips(Bar_Buttons[2], 2, 37, 38);
  Tips(Bar_Buttons[3], 4, 59, 60);  // the settings button
  Tips(Bar_Buttons[4], 3, 41, 42);
  Tips(Bar_Buttons[5], 12, 43, 44);
  Tips(Bar_Buttons[6], 13, 45, 46);
  Tips(Bar_Buttons[7], 7, 47, 48);
  Tips(Bar_Buttons[8], 6, 51, 52);
  Bar_Buttons[9].Icon = 9;
  Tips(Bar_Buttons[10], 17, 55, 56);
  Tips(Bar_Buttons[11], 9, 39, 40);
  Tips(Bar_Buttons[12], 11, 61, 62);
  Tips(Caption_Objects[1], 63, 64);
  Tips(Caption_Objects[2], 65, 66);
  Tips(Caption_Objects[3], 67, 68);
}

void Set_Close_Hints(const QString& title, const QString& text) {
  // Before the first loading there is no entry 3, and the call does nothing. A later Päävalikko or
  // Harjoitus replaces both texts again.
  if (!Caption_Objects.In_Range(3)) return;
  Caption_Objects[3].Tip_Title = title;
  Caption_Objects[3].Tip_Text = text;
}

// Judges by the geometry and the table sizes and does not look at the pictures. A true result also
// means that dividing by Bar_Tile.Width is possible.
bool Bar_Graphics_Loaded() {
  return Bar_Tile.Width > 0 && Bar_Tile.Height > 0 && Bar_Buttons.In_Range(Bar_Button_Count) &&
         Infobar_Buttons.In_Range(Infobar_Button_Count) && Caption_Objects.In_Range(3);
}

void Place_Bars(QWidget& form) {
  platform::PictureBox& palkki = Bar_Box(form, Button_Bar_Name);
  platform::PictureBox& caption = Bar_Box(form, Caption_Bar_Name);
  // Qt widgets count in pixels already; the form has no scale mode to switch.
  const std::int32_t w = form.width();
  // Twelve buttons of 57 and two ends of 15 take 714 pixels, so a form 1024 wide leaves 310. A
  // form narrower than 714 gives a negative value.
  Bar_Free_Width = w - (Bar_Button_Count * Button_Up_Piece.Width + 2 * Bar_Right_End.Width);
  // Adds up all that is not stretched: 18, then 19 for the icon slot, 25 and 56, together 118, so
  // a form 1024 wide gets a field of 906. Without the slot (mode -1) it is 925. The mode is read
  // here, so changing it later does not by itself change the width.
  std::int32_t fixed = Infobar_Left_End.Width + Infobar_Separator.Width;
  if (Info_Icon_Mode != -1) fixed += Info_Icon_On.Width + Infobar_Separator.Width;
  fixed += Info_Field_Left.Width + Info_Field_Right.Width + Infobar_Separator.Width;
  fixed += Info_Field_Left.Width + 16 + Info_Field_Right.Width + Infobar_Separator.Width + Infobar_Right_End.Width;
  Info_Field_Width = w - fixed;

  Button_Bar_Top = form.height() - Button_Bar_Height;
  Button_Bar_Width = w;
  palkki.setGeometry(0, Button_Bar_Top, Button_Bar_Width, Button_Bar_Height);
  Caption_Bar_Width = Button_Bar_Width;
  caption.setGeometry(0, 0, Caption_Bar_Width, Caption_Bar_Height);
  // The font comes before the first drawing, so that a new screen's title is
  // not painted once in the default font.
  for (platform::PictureBox* box : {&palkki, &caption}) {
    box->Set_ScaleMode(platform::PictureBox::Pixels);
    box->Set_FontName(QStringLiteral("MS SANS SERIF"));
    box->Set_FontSize(10);
    box->Set_ForeColor(0xFFFFFF);
  }
  // Only the caption bar is drawn here; the button bar waits for Redraw, when the screen has set
  // its states.
  Draw_Caption_Bar(form);
}
