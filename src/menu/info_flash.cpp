/*
 * Builds and runs a panel with a Swedish text, its Finnish translation, a picture and a sound
 * player, all of them children of picKehys. Show_Info_Flash lays the panel out, loads the texts,
 * the picture and the clip record, and opens the sound; Leave_Info_Flash stops and hides it all
 * and hands back to the section menu. One scroll bar drives both panes through TX_Scrolli_Change.
 * A timer moves the slider while the player runs, and eventFilter lets the mouse interrupt that to
 * seek. The menu state, course and section are references to the caller's variables, so a change
 * here is seen there at once.
 */
#include "menu/info_flash.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/general_routines.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/exercise_loaders.h"
#include "frame/nappain.h"
#include "menu/menu_window_seams.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/vb.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }

// A negative size is cut to 0, so that a very small panel cannot give the widget an invalid
// rectangle.
void Move(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(R(left), R(top), std::max(0, R(width)), std::max(0, R(height)));
}

// A flash text: read whole, deciphered, handed on as the control's bytes.
QByteArray Read_Flash_Text(const QString& path) {
  // Path_Exists gets a local copy, so the caller's string cannot change. A missing file gives
  // empty bytes, which Show_Info_Flash takes as nothing to load.
  QString p = path;
  if (!Path_Exists(p, 1)) return {};
  QByteArray bytes = platform::Text_To_Ansi(Read_Whole_File(p));
  platform::PuraSalaus(bytes);
  return bytes;
}

}  // namespace

std::int16_t Info_Flash_Number(std::int16_t course, std::int16_t section) {
  static const char* const keys[] = {"11", "12", "13", "21", "22", "23", "31", "32", "33",
                                     "41", "42", "43", "51", "52", "53", "61", "62", "63"};
  // The two numbers are joined as text and the place in the table gives the result: course 3,
  // section 2 makes "32", index 7, so 361 + 7 = 368. The order of the keys therefore matters, and
  // the loop's 18 must match their count.
  const QString key = QString::number(course) + QString::number(section);
  for (int i = 0; i < 18; ++i)
    if (key == QLatin1String(keys[i])) return static_cast<std::int16_t>(361 + i);
  return 0;
}

// For course 2, section 3 and language "R" the name after the folder and the product code is
// 2J3R.sal.
QString Info_Flash_Text_Path(std::int16_t course, std::int16_t section, const QString& language) {
  return Exercise_Folder + Product_Code + QString::number(course) + u'J' + QString::number(section) + language +
         QStringLiteral(".sal");
}

// The controls belong to picKehys as their Qt parent, so the view itself deletes none of them. The
// menu variables are held by reference and must outlive the view.
Info_Flash_View::Info_Flash_View(platform::PictureBox* alue, platform::PictureBox* kehys, std::int16_t& menuState,
                                 std::int16_t& menuCourse, std::int16_t& menuSection)
    : aluePic(alue), picKehys(kehys), Menu_State(menuState), Menu_Course(menuCourse), Menu_Section(menuSection) {
  picKehys->Set_ScaleMode(platform::PictureBox::Pixels);
  txTietoisku = new platform::TextControl(picKehys);
  txTietoisku->setObjectName(QStringLiteral("txTietoisku"));
  txEnglish = new platform::TextControl(picKehys);
  txEnglish->setObjectName(QStringLiteral("txEnglish"));
  tiKuva = new platform::PictureBox(picKehys);
  tiKuva->setObjectName(QStringLiteral("tiKuva"));
  TX_Scrolli = new QScrollBar(Qt::Vertical, picKehys);
  TX_Scrolli->setObjectName(QStringLiteral("TX_Scrolli"));
  btn_kuvanäyttö = new QPushButton(picKehys);
  btn_kuvanäyttö->setObjectName(QStringLiteral("btn_kuvanäyttö"));
  frameSoitinNapit = new QPushButton(picKehys);
  frameSoitinNapit->setObjectName(QStringLiteral("frameSoitinNapit"));
  frameSoitinNapit->setFocusPolicy(Qt::NoFocus);
  nBox_4 = Nappain::Load_On(picKehys);
  nBox_4->setObjectName(QStringLiteral("nBox_4"));
  nBox_5 = Nappain::Load_On(picKehys);
  nBox_5->setObjectName(QStringLiteral("nBox_5"));
  slKohta = new QSlider(Qt::Horizontal, picKehys);
  slKohta->setObjectName(QStringLiteral("slKohta"));
  // Without tracking, Qt sends mouse moves only while a button is held, and the hint would not
  // come on mere hovering.
  slKohta->setMouseTracking(true);
  slKohta->installEventFilter(this);
  // The panel is shared with the section page of the menu, so the flash's controls stay hidden
  // until Show_Info_Flash asks for them.
  for (QWidget* w : std::initializer_list<QWidget*>{txTietoisku, txEnglish, tiKuva, TX_Scrolli, btn_kuvanäyttö,
                                                    frameSoitinNapit, nBox_4, nBox_5, slKohta})
    w->hide();

  timerMCI.Set_Interval(100);
  timerMCI.On_Timer = [this] { timerMCI_Timer(); };
  QObject::connect(TX_Scrolli, &QScrollBar::valueChanged, this, [this] { TX_Scrolli_Change(); });
  QObject::connect(btn_kuvanäyttö, &QPushButton::clicked, this, [this] { btn_kuvanaytto_Click(); });
  QObject::connect(nBox_4, &Nappain::MouseReleased, this, [this](short&, short&, float&, float&) { Play_Button_Released(); });
  QObject::connect(nBox_5, &Nappain::MouseReleased, this, [this](short&, short&, float&, float&) { Stop_Button_Released(); });
}

// The tick handler holds a bare pointer to this view, so the timer is stopped before the members
// go.
Info_Flash_View::~Info_Flash_View() { timerMCI.Set_Enabled(false); }

// The leading :: picks the free function; without it the name would find this member.
std::int16_t Info_Flash_View::Info_Flash_Number() const { return ::Info_Flash_Number(Menu_Course, Menu_Section); }

void Info_Flash_View::Show_Info_Flash() {
  // State 3 is set before anything is drawn, so that a resize lays out neither the course menu nor
  // the section menu, and Back leads to Leave_Info_Flash.
  Menu_State = 3;
  Seam_Set_Close_Hints(QStringLiteral("Poistu tietoiskusta"), QStringLiteral("Siirry takaisin harjoitusten valintaan."));
  if (Hide_Section_Menu) Hide_Section_Menu();
  picKehys->hide();
  txTietoisku->hide();
  txEnglish->hide();

  Load_Package_Picture(aluePic, Picture_Folder + QStringLiteral("Ruotsi.kiz"), 0, QStringLiteral("kirja2.jpg"), 1, -1);

  // Places are fractions of the parent's inner size, so the panel must be moved before its own
  // inner size is read. With W = 1000 the panel starts at 128 and is 744 wide; if all of that is
  // inner width, the Swedish pane gets 0.44 * 744, rounded to 327.
  const double W = R(aluePic->ScaleWidth()), H = R(aluePic->ScaleHeight());
  Move(picKehys, 0.128 * W, 0.09 * H, 0.744 * W, 0.91 * H);
  const double W2 = R(picKehys->ScaleWidth()), H2 = R(picKehys->ScaleHeight());
  Move(txTietoisku, 0.03 * W2, 0, 0.44 * W2, 0.78 * H2);
  Move(txEnglish, 0.59 * W2, 0, 0.44 * W2, 0.78 * H2);
  Move(tiKuva, 0.56 * W2, 0.03 * H2, 0.41 * W2, 0.74 * H2);

  const std::int16_t picture = Seam_Section_Running_Number(Current_Section);
  Load_Package_Picture(tiKuva, Picture_Folder + QStringLiteral("tisku.kiz"), 0, QString::number(picture) + QStringLiteral(".jpg"),
                       1, -1);
  tiKuva->show();

  Move(TX_Scrolli, 0.4855 * W2, 0.027 * H2, 0.03 * W2, 0.78 * H2);
  Move(frameSoitinNapit, 0, 0.87 * H2, 0.44 * W2, 0.1 * H2);
  Move(btn_kuvanäyttö, 0.56 * W2, 0.87 * H2, 0.44 * W2, 0.1 * H2);

  const QByteArray swedish = Read_Flash_Text(Info_Flash_Text_Path(Menu_Course, Menu_Section, QStringLiteral("R")));
  const QByteArray finnish = Read_Flash_Text(Info_Flash_Text_Path(Menu_Course, Menu_Section, QStringLiteral("S")));
  if (!swedish.isEmpty()) Prepare_Pane(*txTietoisku, swedish);
  if (!finnish.isEmpty()) Prepare_Pane(*txEnglish, finnish);
  Set_Up_Scrolling();

  // A failed load keeps the clip table of the record loaded before.
  Load_Exercise_Record(Info_Flash_Number());

  const auto& clips = Current_Exercise_Record.Ranges.Clip_Ranges;
  // An unallocated clip table has no upper bound to ask for; the slider then keeps the range it
  // had.
  if (clips.Allocated()) slKohta->setMaximum(std::max(0, clips.UBound()));
  slKohta->setTickInterval(1);
  Flash_Playing = 0;
  Init_MCI_Commands();
  Flash_Window_Start = 2000;
  Flash_Window_End = 20000;
  // (20000 - 2000) / 100 = 180, the distance in the recording that Seek_Slider_Position gives one
  // slider step.
  Flash_Seek_Step = (Flash_Window_End - Flash_Window_Start) / 100;
  timerMCI.Set_Enabled(true);

  Place_Player();

  txEnglish->show();
  txTietoisku->show();
  txEnglish->SetEditMode(2);
  txTietoisku->SetEditMode(2);

  const bool ready = Open_Sound_File(3);
  // Kept as text because timerMCI_Timer compares it with "True"; with any other value the timer
  // turns itself off at its next tick.
  Mci_In_Use = ready ? QStringLiteral("True") : QStringLiteral("False");
  slKohta->setVisible(ready);
  slKohta->setToolTip(Get_Message_Text(475));

  // The panel shows the part of the book picture that lies under it.
  {
    // The painter works straight on the panel's own image. Source mode replaces the old pixels
    // instead of blending with them, and the black fill covers whatever the book picture does not
    // reach. The block ends the painter before the panel is refreshed.
    QImage& panel = picKehys->hdc();
    QPainter p(&panel);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect source(picKehys->x(), picKehys->y(), R(picKehys->ScaleWidth()), R(picKehys->ScaleHeight()));
    p.fillRect(panel.rect(), Qt::black);
    p.drawImage(QPoint(0, 0), aluePic->Image(), source);
  }
  picKehys->Refresh();
  picKehys->show();

  nBox_4->show();
  nBox_5->show();
  TX_Scrolli->show();
  frameSoitinNapit->show();
  slKohta->setValue(0);

  tiKuva->show();
  txEnglish->hide();
  btn_kuvanäyttö->show();
  // The caption names what the next click brings, not what is showing now: the photo is up, so it
  // offers the translation.
  btn_kuvanäyttö->setText(QStringLiteral("Näytä suomennos"));
}

void Info_Flash_View::Prepare_Pane(platform::TextControl& pane, const QByteArray& text) {
  pane.SetPageHeight(29.7 * 576);
  pane.SetPageWidth(20.9 * 576);
  pane.SetPageMarginL(1152);
  pane.SetPageMarginT(576);
  pane.SetPageMarginR(576);
  pane.SetPageMarginB(576);
  pane.SetViewMode(0);
  Fit_Pane_Zoom(pane);
  // The text must be in the pane before the font is set, since the font goes to the selection,
  // which here is the whole loaded text.
  pane.Load(text, 5);
  pane.SetSelStart(0);
  pane.SetSelLength(pane.Text().size());
  pane.SetFontSize(28);
  pane.SetFontName(QStringLiteral("Arial"));
  // The first character is selected only to be looked at. If it is not a line break, the selection
  // is closed to length 0 before the break is written, so that it is inserted in front and the
  // first letter is not overwritten. A text that begins with a break gets no second one.
  pane.SetSelStart(0);
  pane.SetSelLength(1);
  if (pane.SelText() != u"\n") {
    pane.SetSelLength(0);
    pane.SetSelText(QStringLiteral("\n"));
  }
  pane.SetEditMode(1);
  pane.SetHideSelection(true);
}

// One bar step stands for 100 units of text height, so a height of 25000 gives a maximum of 250.
// An empty extent or an unchanged one leaves the bar alone.
void Info_Flash_View::Update_Scroll_Range(platform::TextControl& pane) {
  const int extent = platform::CLng(pane.TextHeight() / 100.0);
  if (extent > 0 && extent != TX_Scrolli->maximum()) {
    TX_Scrolli->setMaximum(extent);
    TX_Scrolli->setSingleStep(10);
    TX_Scrolli->setPageStep(100);
  }
}

void Info_Flash_View::Set_Up_Scrolling() {
  // Both extents are stored before the bar is used, because TX_Scrolli_Change takes the ratio of
  // the panes from them.
  Translation_Text_Extent = platform::CLng(txEnglish->TextHeight() / 100.0);
  Target_Text_Extent = platform::CLng(txTietoisku->TextHeight() / 100.0);
  // The range belongs to the longer text; on a tie to the Swedish one.
  if (Target_Text_Extent < Translation_Text_Extent) Update_Scroll_Range(*txEnglish);
  else Update_Scroll_Range(*txTietoisku);
  // While this is -1, TX_Scrolli_Change returns at once. Without it, setting the bar from the
  // pane's position would send the change back to the panes.
  Scroll_Sync_Busy = -1;
  txTietoisku->Refresh();
  txEnglish->Refresh();
  TX_Scrolli->setValue(platform::CLng(txTietoisku->ScrollPosY() / 100.0));
  Scroll_Sync_Busy = 0;
  TX_Scrolli->update();
}

void Info_Flash_View::TX_Scrolli_Change() {
  if (Scroll_Sync_Busy == -1) return;
  // isHidden tells only of the pane's own hiding, not of a hidden parent. Setting the bar to 0 may
  // call this method again, but the second call finds the value already 0 and the chain ends
  // there.
  if (txTietoisku->isHidden()) {
    TX_Scrolli->hide();
    TX_Scrolli->setValue(0);
    return;
  }
  const long v = TX_Scrolli->value();
  // Small differences are left alone, so the panes do not jump for every step: with the pane at
  // 100, bar value 3 differs by 200 and does nothing, while value 4 differs by 300 and moves it.
  if (std::abs(txTietoisku->ScrollPosY() - v * 100) > 250) {
    // The shorter text is scrolled in proportion, so that both reach their ends together. With
    // extents 120 and 200, bar value 100 puts the shorter pane at 100 * 100 * 120 / 200 = 6000 and
    // the longer at 10000.
    const double to = Target_Text_Extent < Translation_Text_Extent && Translation_Text_Extent != 0
                          ? v * 100.0 * Target_Text_Extent / Translation_Text_Extent
                          : v * 100.0;
    txTietoisku->SetScrollPosY(platform::CLng(to));
    txTietoisku->Refresh();
  }
  if (std::abs(txEnglish->ScrollPosY() - v * 100) > 250) {
    const double to = Translation_Text_Extent < Target_Text_Extent && Target_Text_Extent != 0
                          ? v * 100.0 * Translation_Text_Extent / Target_Text_Extent
                          : v * 100.0;
    txEnglish->SetScrollPosY(platform::CLng(to));
    txEnglish->Refresh();
  }
}

void Info_Flash_View::Style_Player_Button(Nappain& button, std::int32_t tipMessage, const QString& picture) {
  button.frameWidth(0);
  button.ToolTipTeksti(Get_Message_Text(tipMessage));
  std::int16_t stretch = -1;
  button.HaeTopKuva(Picture_Folder + QStringLiteral("muu.kiz"), 0, picture, 1, stretch);
  button.TopPicture(true);
  button.toptext(QString());
  button.RefreshTopPicture();
}

// Everything is measured from frameSoitinNapit, which must have its place already; it is lowered
// so that it lies behind the buttons. With a frame height of 50, play is 40 square at a margin of
// 5, stop starts at 50, and the slider begins at 90, where stop ends.
void Info_Flash_View::Place_Player() {
  frameSoitinNapit->lower();
  const double Lf = frameSoitinNapit->x(), Tf = frameSoitinNapit->y();
  const double Wf = frameSoitinNapit->width(), Hf = frameSoitinNapit->height();
  Move(nBox_4, Lf + 0.1 * Hf, Tf + 0.1 * Hf, 0.8 * Hf, 0.8 * Hf);
  Style_Player_Button(*nBox_4, 471, QStringLiteral("play.jpg"));
  Move(nBox_5, nBox_4->x() + nBox_4->width() + (nBox_4->y() - Tf), nBox_4->y(), nBox_4->width(), nBox_4->height());
  Style_Player_Button(*nBox_5, 473, QStringLiteral("stop.jpg"));
  Move(slKohta, Lf + 1.8 * Hf, nBox_4->y(), 0.99 * Wf - 1.8 * Hf, 0.8 * Hf);
}

void Info_Flash_View::timerMCI_Timer() {
  if (Mci_In_Use != u"True") {
    timerMCI.Set_Enabled(false);
    return;
  }
  const platform::MciControl& player = frmNappikuvat::Instance().MCISoitin;
  // The timer ends itself once the player is not playing; Play_Button_Released and a seek during
  // playing start it again.
  if (QString::number(player.Mode()) != Mci_Mode_Playing) {
    timerMCI.Set_Enabled(false);
    return;
  }
  const auto start = static_cast<std::int32_t>(platform::Val(Clip_Start_Text));
  const auto end = static_cast<std::int32_t>(platform::Val(Clip_End_Text));
  slKohta->setValue(Follow_Slider_Value(player.Position(), start, end, Flash_Play_Start, slKohta->maximum()));
}

void Info_Flash_View::Show_Slider_Hint() {
  Seam_Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(476), picKehys->window());
}

// A tick during a drag would pull the slider away from under the mouse, so following pauses from
// press to release.
void Info_Flash_View::Stop_Slider_Follow() {
  if (!slKohta->isHidden() && Flash_Playing == 1) timerMCI.Set_Enabled(false);
}

void Info_Flash_View::Seek_Slider_Position() {
  if (slKohta->isHidden()) return;
  platform::MciControl& player = frmNappikuvat::Instance().MCISoitin;
  if (Flash_Playing == 1) {
    // With the default window, slider value 10 gives 2000 + 10 * 180 = 3800. The player is stopped
    // and moved there first, and only then told to play on to the window's end.
    const std::int32_t start = Flash_Window_Start + slKohta->value() * Flash_Seek_Step;
    player.Set_Command(Mci_Cmd_Stop);
    player.Set_Notify(false);
    player.Set_Wait(false);
    player.Set_Shareable(false);
    player.Set_To(start);
    player.Set_Command(QStringLiteral("Seek"));
    player.Set_From(start);
    player.Set_To(Flash_Window_End);
    player.Set_Command(Mci_Cmd_Play);
    Set_Clip_Range(start, Flash_Window_End);
    timerMCI.Set_Enabled(true);
    return;
  }
  player.Set_To(static_cast<long long>(slKohta->value()) * Flash_Seek_Step);
  player.Set_Command(QStringLiteral("Seek"));
}

void Info_Flash_View::Play_Button_Released() {
  // At the far end of the slider nothing is left to read.
  if (slKohta->value() == slKohta->maximum()) return;
  int n = slKohta->value();
  // Clip numbers start at 1, while the slider rests at 0.
  if (n == 0) n = 1;
  const auto& clips = Current_Exercise_Record.Ranges.Clip_Ranges;
  if (!clips.Allocated()) return;
  // Back to the start of the passage the clip belongs to.
  for (;;) {
    // The walk goes on only while this clip continues the one before and that one also continues
    // into the next; it never goes below 1. From clip 5, with 4 and 5 continuing backwards and 3
    // not, it ends at 3.
    if (!clips.In_Range(n) || clips[n].Continues_Previous == 0 || n <= 1) break;
    --n;
    if (!clips.In_Range(n) || clips[n].Continues_Next != -1) break;
  }
  // The clip number is padded to four digits, so clip 3 ends the key with 0003.
  QString key = Format_000(Current_Exercise_Record.Settings.Sound_Key_Base) +
                QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
  Sound_Stem_Folder = Sound_Folder;
  // The slider follows from the clip the reading starts at: from the slider's
  // own place it would stand still while the passage's earlier clips play.
  Flash_Play_Start = static_cast<std::int16_t>(std::min(slKohta->value(), n));
  timerMCI.Set_Enabled(true);
  // The clip is started under the flash's own number, and the global gets its old value back at
  // once, so that the menu does not see the flash as the current exercise.
  const std::int16_t kept = Current_Exercise_Number;
  Current_Exercise_Number = Info_Flash_Number();
  Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -1, 3, 1);
  Current_Exercise_Number = kept;
}

void Info_Flash_View::Stop_Button_Released() { Stop_Playback(); }

// The photo and the translation share the right half of the panel, so exactly one of them is shown
// after each click.
void Info_Flash_View::btn_kuvanaytto_Click() {
  if (!tiKuva->isHidden()) {
    tiKuva->hide();
    txEnglish->show();
    btn_kuvanäyttö->setText(QStringLiteral("Näytä valokuva"));
  } else {
    tiKuva->show();
    txEnglish->hide();
    btn_kuvanäyttö->setText(QStringLiteral("Näytä suomennos"));
  }
}

// The state goes back to 2 before the section menu is shown, and the sound stops before the
// controls are hidden.
void Info_Flash_View::Leave_Info_Flash() {
  Menu_State = 2;
  Seam_Set_Close_Hints(QStringLiteral("Palaa päävalikkoon"), QStringLiteral("Siirry takaisin päävalikkoon."));
  Stop_Playback();
  Flash_Playing = 0;
  timerMCI.Set_Enabled(false);
  // Every control of the flash goes, so that none stays over the section menu.
  for (QWidget* w : std::initializer_list<QWidget*>{txTietoisku, txEnglish, tiKuva, TX_Scrolli, btn_kuvanäyttö,
                                                    frameSoitinNapit, nBox_4, nBox_5, slKohta})
    w->hide();
  if (Show_Section_Menu) Show_Section_Menu();
}

bool Info_Flash_View::eventFilter(QObject* watched, QEvent* event) {
  if (watched == slKohta) {
    switch (event->type()) {
      case QEvent::MouseMove: Show_Slider_Hint(); break;
      case QEvent::MouseButtonPress: Stop_Slider_Follow(); break;
      case QEvent::MouseButtonRelease:
        // The slider takes the release first, so that the seek uses its new value.
        slKohta->event(event);
        Seek_Slider_Position();
        return true;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}
