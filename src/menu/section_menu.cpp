// The section menu: the twenty exercise buttons of a section in a ring round
// the book picture, joined by lines that stay green while every exercise so
// far is done; and its refresh after an exercise without a rebuild.
#include "menu/main_menu_window.h"

#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/program_settings.h"
#include "frame/wait_window.h"
#include "menu/progress_tree.h"
#include "menu/section_info_page.h"
#include "core/menu_data.h"
#include "content/package_pictures.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

namespace {

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

// Colours with red in the lowest byte: 0xC000 is green 192, the same green as the QColor in
// Draw_Button_Link.
constexpr std::uint32_t Green = 0xC000;
constexpr std::uint32_t Red = 255;

// The running exercise number of position 1 of the shown section.
std::int16_t First_Running_Number(std::int16_t course, std::int16_t section) {
  // Exercise_Running_Number is given only a position, so the wanted course and section are put
  // into the globals for the call and the old values restored afterwards.
  const std::int16_t keepCourse = Current_Course, keepSection = Current_Section;
  Current_Course = course;
  Current_Section = section;
  const std::int16_t first = Exercise_Running_Number(1);
  Current_Course = keepCourse;
  Current_Section = keepSection;
  return first;
}

QString Reward_Picture(int p) { return QString::number(p) + QStringLiteral(".jpg"); }

}  // namespace

// Joins the centres of buttons n - 1 and n, so n runs from 2 to 20 and both buttons must already
// stand in their final places. The line goes onto the picture area's own surface, beneath the
// buttons.
void frmPaavalikko::Draw_Button_Link(std::int16_t n, bool red) {
  const Nappain* a = Nappaimet[n - 1];
  const Nappain* b = Nappaimet[n];
  const QPoint from(Nearest(a->x() + a->width() / 2.0), Nearest(a->y() + a->height() / 2.0));
  const QPoint to(Nearest(b->x() + b->width() / 2.0), Nearest(b->y() + b->height() / 2.0));
  QPainter p(&aluePic->hdc());
  p.setPen(QPen(red ? QColor(255, 0, 0) : QColor(0, 192, 0), std::max(1, DrawWidth), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(from, to);
  p.end();
  aluePic->Refresh();
}

// Builds the menu with its buttons hidden: first the looks, then the background, then places and
// lines, and only then are they shown. The side panel's progress tree and page come last.
void frmPaavalikko::Show_Section_Menu() {
  picSelite->hide();
  Wait_Dialog.Avaa(QStringLiteral("Avataan jaksovalikko"), QStringLiteral("Odota hetki..."), -1, -1,
                    QStringLiteral("-1"));
  for (int n = 1; n <= 20; ++n) Nappaimet[n]->hide();
  for (int n = 1; n <= 6; ++n) btnLuokka[n]->hide();
  Info_Flash->slKohta->hide();
  Info_Flash->timerMCI.Set_Enabled(false);

  const int uw = Nearest(Nearest(aluePic->ScaleWidth()) / 8.0);
  const int uh = Nearest(Nearest(aluePic->ScaleHeight()) / 8.0);
  // p moves on only when an exercise has a score, so reward pictures are handed out without gaps:
  // if just exercises 1 and 3 are done, they get pictures p and p + 1.
  int p = First_Running_Number(Menu_Course, Menu_Section);
  const double tx = platform::kTwipsPerPixel, ty = platform::kTwipsPerPixel;
  std::int16_t stretch = -1;
  int s[21] = {};

  for (int n = 1; n <= 20; ++n) {
    Nappain* b = Nappaimet[n];
    s[n] = Nearest(Exercise_Score(Course_Exercise_Array(Menu_Course, Menu_Section, n).Number));
    b->ProgressBarVisible(false);
    b->resize(uw, uh);
    b->FrameRounding(40);
    b->frameWidth(uw * 0.05 * tx);
    b->BallTextColor(0);
    b->BallWidth(Nearest(tx * uw * 0.2));
    b->BallLeft(Nearest(tx * uw * 0.66));
    b->BallTop(Nearest(ty * uh * 0.03));
    b->BallText(QString::number(n));
    b->BallTextFontSize(static_cast<float>(b->BallFontMax(b->BallText())));
    b->BallPicture(true);
    b->HaePalloKuva(Picture_Folder + QStringLiteral("muu.kiz"), 0, QStringLiteral("nt02.jpg"), 1, stretch);
    b->ballVisible(true);
    b->RefreshBall();
    if (s[n] < 1) {
      b->HaeTopKuva(Picture_Folder + QStringLiteral("paitau.kiz"), 1, QString(), 1, stretch);
      b->TopPicture(true);
      b->ProgressBarVisible(false);
    } else {
      b->HaeTopKuva(Picture_Folder + QStringLiteral("jvpkuvat.qal"), 0, Reward_Picture(p), 1, stretch);
      ++p;
      b->TopPicture(true);
      b->ProgressBarDirection(1);
      b->frameStyle(0);
      b->FrameRounding(40);
      b->ProgressBarValue(static_cast<std::int16_t>(s[n]));
      b->ProgressBarVisible(true);
    }
    b->ToolTipTeksti(QStringLiteral("Harjoitus ") + QString::number(n));
    b->frameColor(s[n] != 0 ? Green : Red);
    b->RefreshTopPicture(false);
    // Twenty buttons at 5 each bring the wait window to 100.
    Wait_Dialog.Vaihda(static_cast<std::int16_t>(5 * n), QStringLiteral("-1"));
  }

  // Has to come before the lines, which are drawn onto this same picture area; loading the picture
  // afterwards would replace them.
  Load_Package_Picture(aluePic, Picture_Folder + QStringLiteral("Ruotsi.kiz"), 0, QStringLiteral("kirja1.jpg"), 1, -1);
  DrawWidth = Nearest(uw * 0.05);

  // A grid cell is 1.3 buttons wide. With uw 100, cw is 130 and x0 is -100, so column 1 starts at
  // 30 and column 6 at 680, ending at 780 of a width of about 800.
  const int cw = Nearest(uw * 1.3), ch = Nearest(uh * 1.3);
  const int x0 = Nearest(-cw / 1.3), y0 = Nearest(-ch / 4.0);
  bool link = false;
  for (int n = 1; n <= 20; ++n) {
    int left;
    double top;
    // The ring runs clockwise: 1 to 6 along the top, 7 to 10 down the right side, 11 to 16 back
    // along the bottom and 17 to 20 up the left side. The half rows make 7 sit one cell below 6
    // and 17 one cell above 16.
    if (n <= 6) {
      left = n * cw + x0;
      top = 0.5 * ch + y0;
    } else if (n <= 10) {
      left = 6 * cw + x0;
      top = (n - 5.5) * ch + y0;
    } else if (n <= 16) {
      left = (17 - n) * cw + x0;
      top = 5.5 * ch + y0;
    } else {
      left = cw + x0;
      top = (21.5 - n) * ch + y0;
    }
    Nappaimet[n]->move(left, Nearest(top));
    // Never reset within the loop: if exercise 4 has no score, the line from 3 to 4 and all later
    // ones are red.
    if (s[n] == 0) link = true;
    if (n >= 2) Draw_Button_Link(static_cast<std::int16_t>(n), link);
  }
  for (int n = 1; n <= 20; ++n) Nappaimet[n]->show();
  Info_Flash->tiKuva->hide();

  Lay_Out_Progress_Tree(*this);
  Panel_Mode = 1;
  Show_Section_Page();
  Wait_Dialog.Sulje(1);
}

// Updates scores, pictures, frames and lines in place; sizes and positions stay as
// Show_Section_Menu left them. Exercise_Running_Number is called without swapping the globals, so
// the current course and section must be the ones the menu shows.
void frmPaavalikko::Refresh_Exercise_Button() {
  int p = Exercise_Running_Number(1);
  bool link = false;
  std::int16_t stretch = -1;
  for (int n = 1; n <= 20; ++n) {
    Nappain* b = Nappaimet[n];
    const int s = Nearest(Exercise_Score(Course_Exercise_Array(Menu_Course, Menu_Section, n).Number));
    if (s < 1) {
      b->ProgressBarVisible(false);
    } else {
      b->ProgressBarValue(static_cast<std::int16_t>(s));
      b->ProgressBarVisible(true);
    }
    b->TopPicture(true);
    if (s < 1) {
      b->HaeTopKuva(Picture_Folder + QStringLiteral("paitau.kiz"), 1, QString(), 1, stretch);
    } else {
      b->HaeTopKuva(Picture_Folder + QStringLiteral("jvpkuvat.qal"), 0, Reward_Picture(p), 1, stretch);
      ++p;
    }
    if (s == 0) link = true;
    // Drawn over the old line between the same two centres, so a link that has turned green covers
    // its red one.
    if (n >= 2) Draw_Button_Link(static_cast<std::int16_t>(n), link);
    b->frameColor(s != 0 ? Green : Red);
    b->RefreshTopPicture();
  }

  Draw_Progress_Tree(*this);

  const double SW = picKehys->ScaleWidth(), SH = picKehys->ScaleHeight();
  // One unlocked button is enough to shorten the text page from 96 to 86 percent of the frame's
  // height, which leaves room for the buttons below it.
  const bool unlocked = Tree_Unlock_Flags[1] || Tree_Unlock_Flags[2];
  rtTietoisku->setGeometry(Nearest(0.02 * SW), Nearest(0.01 * SH), Nearest(0.96 * SW),
                           Nearest((unlocked ? 0.86 : 0.96) * SH));
  for (int k = 1; k <= 2; ++k) {
    if (!nBox[k]) continue;
    if (Tree_Unlock_Flags[k]) {
      if (k == 2) Set_Speed_Game_Button_Look();
      nBox[k]->show();
    } else {
      nBox[k]->hide();
    }
  }
  // The page holds the exercises' grades, so it is filled again after a score may have changed.
  Fill_Section_Info_Page(*this);
  Show_Section_Page();
}
