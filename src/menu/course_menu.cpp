// The course menu: the course picture with a button for each section at the
// places of the course's layout file, the six course buttons down the left
// edge, the trophies of the sections done well, and the legend under them.
#include "menu/main_menu_window.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "frame/wait_window.h"
#include "menu/progress_tree.h"
#include "menu/section_info_page.h"
#include "core/menu_data.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

namespace {

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }


void Append_Log(const QString& text) { Append_Run_Log(text); }

}  // namespace

// Layout points arrive as fractions of the picture and leave as twips, because Scale_Course_Layout
// multiplies them in place. The fallback below therefore has to give fractions too.
void frmPaavalikko::Read_Course_Layout() {
  const QString path = Data_Folder + QStringLiteral("L") + QString::number(Menu_Course) + QStringLiteral(".ppd");
  if (!Read_Layout_File(path, Course_Layout_Points)) {
    // Without its layout the course still opens, its sections side by side across the picture.
    Append_Log(QStringLiteral("Kurssin asettelutiedostoa %1 ei voitu lukea.").arg(path));
    // The count is kept at 1 or more for a course with no sections. With 4 sections the points run
    // from 0.2 + 0.7 * 1 / 5 = 0.34 for the first to 0.76 for the fourth, at half height.
    const int n = std::max<int>(1, Course_Table[Menu_Course].Section_Count);
    for (int k = 1; k <= kLayoutPoints; ++k) Course_Layout_Points[k] = {0.2 + 0.7 * k / (n + 1), 0.5, 0.1};
  }
  Scale_Course_Layout();
}

// Multiplies the stored points themselves, so it may run just once per reading; a second run would
// scale them again. Size goes by the height alone, so it keeps its proportion on a wide picture.
void frmPaavalikko::Scale_Course_Layout() {
  for (int k = 1; k <= kLayoutPoints; ++k) {
    Tree_Point& p = Course_Layout_Points[k];
    p.X *= aluePic->Width();
    p.Y *= aluePic->Height();
    p.Size *= aluePic->Height();
  }
}

// The layout file shares the background's name with the last four characters swapped, so
// "tree.jpg" leads to "tree.ppd". A shorter name has nothing to cut and throws before any file is
// read.
void frmPaavalikko::Read_Tree_Layout(const QString& backgroundName) {
  if (backgroundName.size() < 4)
    throw platform::VbError(platform::VbError::InvalidCall, "Invalid procedure call: background name");
  Read_Layout_File(Picture_Folder + backgroundName.left(backgroundName.size() - 4) + QStringLiteral(".ppd"),
                   Tree_Layout_Points);
  Scale_Tree_Layout();
}

// Works in place like the course scaling, but against imPuupohja: an X of 0.5 on a picture 6000
// wide becomes 3000.
void frmPaavalikko::Scale_Tree_Layout() {
  for (int k = 1; k <= kLayoutPoints; ++k) {
    Tree_Point& p = Tree_Layout_Points[k];
    p.X *= imPuupohja->Width();
    p.Y *= imPuupohja->Height();
    p.Size *= imPuupohja->Height();
  }
}

// Uses picApu as a scratch box, overwritten by each call, and copies its image into the icon. The
// icon takes the button's present size, so the button must have its geometry first.
void frmPaavalikko::Set_Course_Button_Picture(int c) {
  // Entries 1 to 6 are the plain pictures and 7 to 12 those of the chosen course: course 3 uses
  // entry 9 while it is chosen, else entry 3.
  const std::int16_t entry = static_cast<std::int16_t>(c == Menu_Course ? c + 6 : c);
  Load_Package_Picture(picApu, Picture_Folder + QStringLiteral("Lbtns.azz"), entry, QString(), 1, -1);
  QPushButton* b = btnLuokka[c];
  b->setIcon(QIcon(QPixmap::fromImage(picApu->Image())));
  b->setIconSize(b->size());
}

void frmPaavalikko::Show_Course_Menu() {
  Wait_Dialog.Avaa(QStringLiteral("Avataan kurssivalikko"), QStringLiteral("Odota hetki..."), -1, -1,
                    QStringLiteral("-1"));

  // Buttons left from another view are hidden first, since the course may need fewer than are
  // showing; empty slots are skipped.
  for (int k = 1; k <= 20; ++k)
    if (Nappaimet[k]) Nappaimet[k]->hide();
  picKehys->hide();
  Info_Flash->slKohta->hide();
  Info_Flash->timerMCI.Set_Enabled(false);
  for (int k = 1; k <= 3; ++k)
    if (nBox[k]) nBox[k]->hide();

  Load_Package_Picture(aluePic, Main_Menu_Package_Path(QStringLiteral("lkuv.kiz")), 0,
                       QStringLiteral("L") + QString::number(Menu_Course) + QStringLiteral(".jpg"), 1, -1);
  // Scaling reads aluePic's width and height, so the layout is read after the course picture is
  // loaded.
  Read_Course_Layout();

  const int size = Nearest(aluePic->ScaleHeight() / 10);
  // Section buttons occupy slots 5 to 20, section s at s + 4, which leaves room for 16 at most.
  const int n = std::min<int>(Course_Table[Current_Course].Section_Count, 16);
  std::int16_t stretch = -1;
  for (int i = 5; i <= n + 4; ++i) {
    const int s = i - 4;
    Nappain* b = Nappaimet[i];
    b->resize(size, size);
    // The point is the button's centre: it is turned from twips to pixels, then moved back by half
    // a side.
    b->move(Nearest(Course_Layout_Points[s].X / platform::kTwipsPerPixel - size / 2.0),
            Nearest(Course_Layout_Points[s].Y / platform::kTwipsPerPixel - size / 2.0));
    b->HaeTopKuva(Picture_Folder + QStringLiteral("paitau.kiz"), 1, QString(), 1, stretch);
    b->TopPicture(true);
    b->BallTextColor(0x808080);
    b->frameWidth(80);
    b->frameColor(0xFF0000);
    // The ball is 70 percent of the button's side, 42 pixels on a 60-pixel button, handed over in
    // twips. The two centring lines below read this width back, so it is set before them.
    b->BallWidth(Nearest(size * 0.7 * platform::kTwipsPerPixel));
    b->BallLeft(Nearest(b->GetTopPictureWidth() / 2.0 - b->BallWidth() / 2.0));
    b->BallTop(Nearest(b->GetTopPictureHeight() / 2.0 - b->BallWidth() / 2.0));
    b->BallText(QString::number(s));
    // The largest fitting font depends on the text, so the number is set first.
    b->BallTextFontSize(static_cast<float>(b->BallFontMax(b->BallText())));
    b->BallPicture(true);
    b->HaePalloKuva(Picture_Folder + QStringLiteral("muu.kiz"), 0, QStringLiteral("nt02.jpg"), 1, stretch);
    b->ballVisible(true);
    b->RefreshBall();
    b->ProgressBarVisible(false);
    b->RefreshTopPicture();
    b->frameStyle(0);
    b->FrameRounding(100);
    Wait_Dialog.Vaihda(static_cast<std::int16_t>(Nearest(i / 10.0 * 100)), QStringLiteral("-1"));
  }
  for (int i = 5; i <= n + 4; ++i) Nappaimet[i]->show();
  Info_Flash->tiKuva->hide();

  for (int c = 1; c <= 6; ++c) {
    // A course button without its picture is still a course button.
    try {
      Set_Course_Button_Picture(c);
    } catch (const std::exception&) {
    }
    btnLuokka[c]->show();
  }

  for (int s = 1; s <= n; ++s) {
    // Section_Done_Count and Section_Average are read below for this same section, so the call
    // stays ahead of the tests.
    Nappain_MouseEnter(s + 4);
    if (Section_Done_Count != 20) continue;
    QString trophy;
    // Tested from the top down, so an average of 85 gets the second trophy. Below 70 the name
    // stays empty and the button keeps its numbered ball.
    if (Section_Average >= 90) trophy = QStringLiteral("Pokaali1.jpg");
    else if (Section_Average >= 80) trophy = QStringLiteral("Pokaali2.jpg");
    else if (Section_Average >= 70) trophy = QStringLiteral("Pokaali3.jpg");
    if (trophy.isEmpty()) continue;
    Nappain* b = Nappaimet[s + 4];
    b->HaeTopKuva(Picture_Folder + QStringLiteral("pokaali.kiz"), 0, trophy, 1, stretch);
    b->ballVisible(false);
    b->RefreshTopPicture();
  }

  picSelite->show();
  Draw_Section_Legend();
  Wait_Dialog.Sulje(1);
}

// Sizes everything from the picture's client area. With 800 by 600, the width is 744 / 6 = 124,
// times 1.3 is 161, and the height is 48; the button tops fall at 6, 60, 114 and so on.
void frmPaavalikko::Place_Course_Buttons() {
  const double W = aluePic->ScaleWidth(), H = aluePic->ScaleHeight();
  const int bw = Nearest(static_cast<int>(Nearest(W - 0.07 * W) / 6) * 1.3);
  const int bh = Nearest(0.08 * H);
  // The scratch box gets the button size before the loop, as each button's picture is loaded into
  // it.
  picApu->resize(bw, bh);
  for (int c = 1; c <= 6; ++c) {
    QPushButton* b = btnLuokka[c];
    b->setText(QString());
    b->setGeometry(Nearest(0.01 * W), Nearest(c * 0.01 * H + bh * (c - 1)), bw, bh);
    b->show();
    Set_Course_Button_Picture(c);
  }
  // The legend takes what is left under the sixth button. Eight gaps of one percent are
  // subtracted: six above the buttons, one above the legend and one below it. At height 600 it
  // starts at 330 and is 264 high, ending at 594.
  picSelite->setGeometry(Nearest(0.01 * W), Nearest(btnLuokka[6]->y() + btnLuokka[6]->height() + 0.01 * H),
                         btnLuokka[1]->width(), Nearest(H - 8 * 0.01 * H - 6 * btnLuokka[1]->height()));
  picSelite->Set_BackColor(0xE0FFFF);
}
