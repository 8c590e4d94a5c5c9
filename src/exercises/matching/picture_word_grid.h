#pragma once
// The board of the reveal and typing rounds: a near-square grid of pictures
// over the left two thirds, and a column of white text boxes on the right for
// the entries shown without a picture. Each pictured entry's word label lies,
// hidden, over the bottom of its picture until the entry is answered.
//
// The layout is planned here without widgets; the screen applies the plan to
// its pictures and labels.
#include "exercise/box_layout.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>
#include <vector>

struct Measuring_Label;

// Entries shown with a picture (they come first in the round) and as text only.
inline std::int16_t Picture_Word_Pictured_Count = 0;
inline std::int16_t Picture_Word_Text_Count = 0;

// Splits the round: at most 25 pictures in sub-type 4, 16 otherwise; the
// further pictured entries lose their picture and are shown as text.
void Muodosta_Sovellus45_sisältö(std::int16_t subtype);

// N equal boxes in width x height with the gap g around and between them:
// a column (direction 1) or a row; a squared row shrinks its boxes to squares,
// spreading the saved width over the gaps or centring them in the height.
void Layout_Picture_Word_Boxes(platform::VbArray<BoxRect>& boxes, std::int16_t N, std::int32_t width,
                               std::int32_t height, std::int32_t gap, std::int16_t direction, bool square);

struct Picture_Grid_Shape {
  int Columns = 0;
  int Rows = 0;
  bool operator==(const Picture_Grid_Shape&) const = default;
};
// Columns and rows for p pictures: the smallest near-square grid that holds them.
Picture_Grid_Shape Picture_Word_Grid_Shape(int p);

// The board as the layout sees it: its inner size and the width of its frame.
struct Picture_Word_Board {
  double Scale_Width = 0;
  double Scale_Height = 0;
  std::int32_t Inset = 0;
};

// The word labels' design look, used where the layout reads the first label
// before it has placed it.
struct Picture_Word_Label_Design {
  QString Font_Name = QStringLiteral("Arial");
  bool Bold = true;
  std::int32_t Width = 1200;
};

// Where and how one entry is shown (index = round position; the extra label
// after the round has an entry too, hidden).
struct Picture_Word_Grid_Entry {
  BoxRect Picture;
  bool Picture_Shown = false;
  BoxRect Label;
  bool Label_Shown = false;
  bool Text_Item = false;  // a white box with a border, shown from the start
  QString Font_Name;
  float Font_Size = 8;
  std::int16_t Alignment = 2;  // 0 left, 2 centred
  bool Sets_Caption = false;   // pictured labels keep the word they were given
  QString Caption;
};

struct Picture_Word_Grid {
  Picture_Grid_Shape Shape;
  std::int32_t Picture_Area_Width = 0;
  std::int32_t Text_Column_Width = 0;
  QString Widest_Picture_Caption;  // among the pictured entries
  QString Widest_Word;             // among the text-only entries
  float Picture_Font_Size = 8;
  float Text_Font_Size = 8;
  std::vector<Picture_Word_Grid_Entry> Entries;  // 0..Round_Size
};

// Lays out the round after the split: fills Picture_Positions and plans every
// label and picture. LB0 measures the captions and is left as the layout
// leaves it.
Picture_Word_Grid Layout_Picture_Word_Round(std::int16_t variant, const Picture_Word_Board& board,
                                            const Picture_Word_Label_Design& design, Measuring_Label& LB0);
