/*
 * Checks that a shown screen, when resized, moves its button bar to the new bottom edge and
 * stretches both bars to the new width.
 */
#include "bar_fixture.h"

#include <QCoreApplication>

using namespace bar_test;

TEST_F(BarFixture, ScreenLaysItsBarsOutAgainWhenResized) {
  Bar_Screen& s = Screen(800, 600);
  EXPECT_EQ(s.findChild<platform::PictureBox*>(QStringLiteral("picPalkki")), s.picPalkki());
  EXPECT_EQ(s.findChild<platform::PictureBox*>(QStringLiteral("picCaptionBar")), s.picCaptionBar());
  EXPECT_TRUE(s.picPalkki()->hasMouseTracking());
  s.show();
  // A window manager that keeps no full-screen state gives the screen another size.
  s.showNormal();
  QCoreApplication::processEvents();
  s.resize(1024, 700);
  QCoreApplication::processEvents();
  // The strip is 94 high, so its top lies at 606; 310 pixels of width stay free.
  EXPECT_EQ(Button_Bar_Top, 700 - 94);
  EXPECT_EQ(Bar_Free_Width, 1024 - 714);
  EXPECT_EQ(s.picPalkki()->geometry(), QRect(0, 606, 1024, 94));
  EXPECT_EQ(s.picCaptionBar()->width(), 1024);
}
