// Which of the program's windows are kept above the desktop's panels: the
// full-screen window at the front, while a smaller window of the program
// stands in front of it.
#include "platform/desk_order.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

using platform::Program_Window;

// The owner is an index into the list of windows handed to Above_Panels, and -1 stands for no
// owner.
Program_Window Full(int owner = -1) {
  Program_Window w;
  w.shown = true;
  w.full_screen = true;
  w.owner = owner;
  return w;
}

// A shown window that is not full-screen. The type decides whether it counts as standing in front:
// dialogs and plain windows do, tooltips and pop-ups do not.
Program_Window Small(Qt::WindowType type = Qt::Dialog) {
  Program_Window w;
  w.shown = true;
  w.type = type;
  return w;
}

TEST(DeskOrder, TheFrontFullScreenWindowStandsAbovePanelsWhileASmallerWindowIsInFront) {
  Program_Window hidden = Small();
  hidden.shown = false;
  Program_Window minimisedAid = Small();
  minimisedAid.minimised = true;
  Program_Window minimisedMenu = Full();
  minimisedMenu.minimised = true;
  struct Case {
    const char* what;
    std::vector<Program_Window> windows;
    // One flag for each window, in the same order as the list.
    std::vector<bool> above;
  };
  // At most one window is raised. With {Full(), Full(0), Small()} it is the second, which stands
  // over its owner at index 0. With {Full(2), Small(), Full()} it is the first, since being owned
  // outweighs the place in the list. Index 7 points past the end and counts as no owner.
  const Case cases[] = {
      {"the menu alone", {Full()}, {false}},
      {"a help window over the screen the menu owns", {Full(), Full(0), Small()}, {false, true, false}},
      {"the owner made after its screen", {Full(2), Small(), Full()}, {true, false, false}},
      {"the settings over the menu", {Full(), Small()}, {true, false}},
      {"a plain window in front", {Full(), Small(Qt::Window)}, {true, false}},
      {"a tooltip", {Full(), Small(Qt::ToolTip)}, {false, false}},
      {"a pop-up menu", {Full(), Small(Qt::Popup)}, {false, false}},
      {"a closed dialog", {Full(), hidden}, {false, false}},
      {"a minimised dialog", {Full(), minimisedAid}, {false, false}},
      {"a minimised full-screen window", {minimisedMenu, Small()}, {false, false}},
      {"an owner out of the list", {Full(7), Small()}, {true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Above_Panels(c.windows), c.above) << c.what;
}

TEST(DeskOrder, AWindowIsTiedToOneOwnerAtATime) {
  QWidget menu, other, screen;
  EXPECT_EQ(platform::Tied_Owner(screen), nullptr);
  platform::Tie_To_Owner(screen, &menu);
  EXPECT_EQ(platform::Tied_Owner(screen), &menu);
  // The new tie replaces the old one without untying first.
  platform::Tie_To_Owner(screen, &other);
  EXPECT_EQ(platform::Tied_Owner(screen), &other);
  platform::Tie_To_Owner(screen, &screen);  // never to itself
  // Tying a window to itself also drops the tie to the other window.
  EXPECT_EQ(platform::Tied_Owner(screen), nullptr);
  // Tied again first, so that the null below has a tie to clear.
  platform::Tie_To_Owner(screen, &menu);
  platform::Tie_To_Owner(screen, nullptr);
  EXPECT_EQ(platform::Tied_Owner(screen), nullptr);
}

}  // namespace
