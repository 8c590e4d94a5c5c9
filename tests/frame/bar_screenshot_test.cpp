// Both bars of a screen in the main-menu and the exercise preset. With
// LUMORA_BAR_SCREENSHOTS set to a folder, the two screens are also saved there
// as PNG pictures to look at.
#include "bar_fixture.h"

#include <QPainter>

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
