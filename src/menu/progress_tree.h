#pragma once
// The tree inside the ring of exercise buttons: a creature climbs it as the
// section's scores pass three levels, and a trophy replaces it at the top when
// the section is done well. The levels also unlock the tree's items (info
// flash, speed game, trophy) through Tree_Unlock_Flags of the window.
#include "menu/menu_layout.h"
#include "platform/vb_array.h"

#include <QString>

#include <array>
#include <cstdint>

class frmPaavalikko;

struct Tree_Level {
  std::int32_t Threshold = 0;  // the score an exercise needs to count for the level
  std::int32_t Cap = 0;        // the most the level can hold
};

// Set once when the main window loads.
inline std::int32_t Tree_Exercise_Count = 0;
inline platform::VbArray<Tree_Level> Tree_Levels{1, 3};

struct Tree_Counts {
  std::int32_t a = 0, b = 0, c = 0;
  std::array<bool, 4> Unlock{};  // 1 info flash, 2 speed game, 3 trophy click
};

// The level counts and unlock flags from the section's whole-number scores.
Tree_Counts Count_Tree_Levels(const std::array<std::int32_t, 20>& scores);
// The creature's place on its path, 0 up to 300 (100 per segment).
double Tree_Progress(const Tree_Counts& counts);

// Where the creature or the trophy stands, in the picture area's pixels.
struct Tree_Figure {
  bool Trophy = false;
  double Left = 0, Top = 0, Width = 0, Height = 0;
  bool Faces_Left = false;  // the segment runs from right to left
};
// points: the layout scaled to the tree picture, in pixels; u: an eighth of the
// picture area's width; treeLeft, treeTop: the tree picture's corner.
Tree_Figure Place_Tree_Figure(const Tree_Counts& counts, const platform::VbArray<Tree_Point>& points, double u,
                              double treeLeft, double treeTop);

// The levels of the table the window loads with; the window form is the seam's.
void Set_Progress_Tree_Limits();
void Set_Progress_Tree_Limits(frmPaavalikko& menu);
void Lay_Out_Progress_Tree(frmPaavalikko& menu);
void Draw_Progress_Tree(frmPaavalikko& menu);
