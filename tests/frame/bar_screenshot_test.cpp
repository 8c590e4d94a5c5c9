// Both bars of a screen in the main-menu and the exercise preset. With
// LUMORA_BAR_SCREENSHOTS set to a folder, the two screens are also saved there
// as PNG pictures to look at.
#include "bar_fixture.h"

#include <QPainter>

#include <set>

using namespace bar_test;

namespace {

QImage Shot(Bar_Screen& screen) {
  // The content area between the bars, as a screen would fill it.
  QImage shot = screen.grab().toImage();
  QPainter p(&shot);
  p.fillRect(QRect(0, Caption_Bar_Height, shot.width(), Button_Bar_Top - Caption_Bar_Height), QColor(236, 242, 250));
  return shot;
}

}  // namespace

TEST_F(BarFixture, MainMenuAndExerciseScreensShowBothBars) {
  const QByteArray folder = qgetenv("LUMORA_BAR_SCREENSHOTS");
  Window_Title = QStringLiteral("Ruotsia koululaisille");
  Bar_Screen& menu = Screen(1024, 300);
  Bar_State.Tyhjä();
  Bar_State.Päävalikko();
  Bar_State.Redraw(menu);
  Set_Base_Info_Text(QStringLiteral("Valitse kurssi ja harjoitus."), menu);
  const QImage menuShot = Shot(menu);

  Window_Title = QStringLiteral("Harjoitus 5: Perhe ja koti");
  Inside_Exercise = true;
  Bar_Screen& exercise = Screen(1024, 300);
  Bar_State.Harjoitus();
  Bar_State.Redraw(exercise);
  Set_Base_Info_Text(Format_Code('V', 4) + QStringLiteral("Oikein 7/10 ") + Format_Code('n', 0) + Info_Part_Mark +
                         QStringLiteral("Aihe: perheenjäsenet ja kodin huoneet") + Info_Part_Mark,
                     exercise);
  Draw_Progress(exercise, 7, 10);
  const QImage exerciseShot = Shot(exercise);

  // Both show the caption bar's title and the strip's buttons in their own sets.
  EXPECT_NE(menuShot, exerciseShot);
  if (!folder.isEmpty()) {
    menuShot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/bars_main_menu.png"));
    exerciseShot.save(QString::fromLocal8Bit(folder) + QStringLiteral("/bars_exercise.png"));
  }
}

// Every button the sample course shows has an icon: each cell the bar's
// buttons and the secondary windows' frame (close, print, listen, back) use
// holds a visible picture in the icon mask.
TEST_F(BarFixture, EveryShownButtonHasItsIcon) {
  std::set<int> cells = {1, 6, 8, 13};
  for (int i = Bar_Buttons.LBound(); i <= Bar_Buttons.UBound(); ++i)
    if (Bar_Buttons[i].Icon > 0) cells.insert(Bar_Buttons[i].Icon);
  const QImage& mask = *Memory_Pic(Icon_Mask_Strip).hdc();
  for (int cell : cells) {
    const QRect area((cell - 1) * Icon_Cell.Width, Icon_Cell.Source_Y, Icon_Cell.Width, Icon_Cell.Height);
    int opaque = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (mask.valid(x, y) && mask.pixelColor(x, y) == Qt::white) ++opaque;
    EXPECT_GT(opaque, 20) << "icon cell " << cell;
  }
}
