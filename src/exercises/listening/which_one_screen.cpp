/*
 * Runs a listening exercise in which the learner hears one word of a pair and clicks the button
 * that shows it. Form_Load builds the pairs, score rows and buttons and arms Timer2, whose tick
 * plays the sound and unlocks the buttons. A press and release on a word gives the verdict, which
 * Timer1 leaves on view before Show_Pair opens the next pair or the same one can be tried again.
 * These steps share Current_Pair, Previous_Pair and the number buttons' colours, and Current_Pair
 * must be set before Show_Pair runs. When no pair is left open, the deferred close starts.
 */
#include "exercises/listening/which_one_screen.h"

#include "content/package_clips.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "frame/tooltip.h"
#include "exercise/help_view.h"
#include "exercise/screen_help.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercise/word_pairs.h"
#include "exercises/listening/listening_commands.h"
#include "exercises/listening/which_one_layout.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/wait_window.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace {

// Blue is the high byte and red the low one, so 0xFF0000 is blue and 0x0000FF is red.
constexpr std::uint32_t Blue = 0xFF0000, White = 0xFFFFFF, Green = 0x00C000, Red = 0x0000FF, Black = 0x000000,
                        Orange = 0x0080FF;

const QString Info_Go_To_Item = QStringLiteral("#c100Siirry#c000 harjoituskohtaan #p100");
// The quotation mark left open here is closed by the MouseEnter handler after it has added the
// word.
const QString Info_Choose_Word = QStringLiteral("#c100Valitse#c000 vaihtoehto #p100'");
const QString Info_Listen_Right = QStringLiteral("#c100Kuuntele#c000 oikea ratkaisu");

int R(double v) { return static_cast<int>(platform::Round(v)); }

// Takes twips and sets pixels; width and height never fall below one pixel, however small the
// area.
void Place(QWidget* w, double left, double top, double width, double height) {
  const double t = platform::kTwipsPerPixel;
  w->setGeometry(R(left / t), R(top / t), std::max(1, R(width / t)), std::max(1, R(height / t)));
}

void Dress_Top_Picture(Nappain* b) {
  std::int16_t stretch = -1;  // the drawn buttons' face picture covers the face
  b->HaeTopKuva(Picture_Folder + QStringLiteral("pin.kiz"), 2, QString(), 1, stretch);
}

// Its own inverse: a blue face with a white number becomes white with blue, and a second call
// restores it. The marking of the current number depends on this.
void Swap_Colours(Nappain* b) {
  const std::uint32_t face = b->TopColor();
  b->TopColor(b->toptextColor());
  b->toptextColor(face);
}

}  // namespace

Frmkummankuulet::Frmkummankuulet() {
  setObjectName(QStringLiteral("Frmkummankuulet"));
  Picture1 = new platform::PictureBox(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->Set_BorderStyle(0);
  // Without tracking, moves would arrive only while a mouse button is held, and eventFilter could
  // not restore the result line on a plain hover.
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);
  Kuuntelu_nappi = Nappain::Load_On(Picture1);
  Kuuntelu_nappi->setObjectName(QStringLiteral("Kuuntelu_nappi"));
  Teksti1_nappi = Nappain::Load_On(Picture1);
  Teksti1_nappi->setObjectName(QStringLiteral("Teksti1_nappi"));
  Teksti2_nappi = Nappain::Load_On(Picture1);
  Teksti2_nappi->setObjectName(QStringLiteral("Teksti2_nappi"));
  // Element 0 stays null so that a button's index equals its pair number; loops over the vector
  // start at 1.
  Numero_Nappi.push_back(nullptr);

  connect(Kuuntelu_nappi, &Nappain::MouseMove, this,
          [this](short&, short&, float&, float&) { Set_Info_Text(Info_Listen_Right, *this); });
  connect(Kuuntelu_nappi, &Nappain::MousePressed, this, [this](short&, short&, float&, float&) {
    Stop_Playback();
    Play_Heard_Word(Current_Pair);
  });
  for (int side = 1; side <= 2; ++side) {
    Nappain* b = Word_Button(side);
    connect(b, &Nappain::MouseEnter, this,
            [this, b] { Set_Info_Text(Info_Choose_Word + b->toptext() + QStringLiteral("'"), *this); });
    connect(b, &Nappain::MousePressed, this, [this, side](short&, short&, float&, float&) { Word_Pressed_On(side); });
    connect(b, &Nappain::MouseReleased, this, [this, side](short&, short&, float&, float&) { Word_Released_On(side); });
  }
  // Timer1 is the pause after an answer and Timer2 the pause before a pair's sound, two seconds
  // each. Both handlers switch their own timer off, so each start gives one tick.
  Timer1.Set_Interval(2000);
  Timer2.Set_Interval(2000);
  Timer1.On_Timer = [this] { Timer1_Timer(); };
  Timer2.On_Timer = [this] { Timer2_Timer(); };
  Own_Timer(Timer1, QStringLiteral("Timer1"));
  Own_Timer(Timer2, QStringLiteral("Timer2"));
}

// Pairs are numbered from 1, so the upper bound is also their count.
int Frmkummankuulet::Pair_Count() const { return Listening_Pairs.UBound(); }

// The order matters: Picture1 is placed before Layout_Buttons reads its size, and the pairs are
// built before anything is sized by their count. An exercise without pairs closes the wait window,
// sets the failure text and returns false.
bool Frmkummankuulet::Form_Load() {
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  if (Bar_Button_Count > 0) Place_Bars(*this);
  Place_Picture1();
  Current_Pair = 1;
  Previous_Pair = 0;
  Timer1.Set_Enabled(false);
  Timer2.Set_Enabled(false);
  Last_Answer_Right = true;
  Word_Pressed = false;
  All_Pairs_Solved = false;
  Right_Answers = 0;
  Wrong_Answers = 0;
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  Build_Listening_Pairs();
  const int n = Pair_Count();
  if (n < 1) {
    Wait_Dialog.Sulje(1);
    Set_Load_Failure(QStringLiteral("Tehtävää ei saada ladattua!"), QStringLiteral("harjoituksessa ei ole yhtään sanaparia"));
    return false;
  }
  // One element more than there are pairs, so that pair k uses element k; 0 means open and 1
  // solved.
  Pair_Solved = QVector<std::int16_t>(n + 1, 0);
  // The table only grows here. An empty one gets its bounds from ReDim, while one with rows is
  // extended with its contents kept.
  if (Score_Items.UBound() < n) {
    if (Score_Items.Count() == 0) Score_Items.ReDim(0, n);
    else Score_Items.ReDim_Preserve(n);
  }
  // The 100 points are split evenly, 12.5 a pair when there are eight. The early return above
  // keeps n from being zero in this division.
  for (int k = 0; k <= n; ++k) Score_Items[k].Available = 100.0f / static_cast<float>(n);
  Wait_Dialog.Vaihda(40, QStringLiteral("-1"));
  Layout_Buttons();
  Wait_Dialog.Vaihda(60, QStringLiteral("-1"));
  Install_Form_Tooltips(*this);
  // Started here because the Show_Pair call below passes reset as false and so leaves Timer2
  // alone. The word buttons stay locked until its tick.
  Timer2.Set_Enabled(true);
  Set_Word_Buttons_Enabled(false);
  Wait_Dialog.Vaihda(80, QStringLiteral("-1"));
  Show_Pair(Current_Pair, false, true);
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  return true;
}

// Fills the space between the caption bar and the button bar, or down to the window's bottom edge
// when there is no button bar. The height is kept to at least 15 twips in case the bars meet.
void Frmkummankuulet::Place_Picture1() {
  const double top = picCaptionBar()->y() * platform::kTwipsPerPixel + picCaptionBar()->height() * platform::kTwipsPerPixel;
  const double bottom = picPalkki()->isVisible() || Bar_Button_Count > 0 ? picPalkki()->y() * platform::kTwipsPerPixel
                                                                         : height() * platform::kTwipsPerPixel;
  Picture1->Move_Twips(0, top, width() * platform::kTwipsPerPixel, std::max(15.0, bottom - top));
}

// Meant to run once per screen, after Place_Picture1: it appends new number buttons to
// Numero_Nappi, so a second run would add another set behind the first, and indexes would still
// reach the old ones.
void Frmkummankuulet::Layout_Buttons() {
  const double t = platform::kTwipsPerPixel;
  const QRect screen = geometry();
  const double SW = screen.width() * t, SH = screen.height() * t;
  const double PH = Picture1->Height();
  // The vertical gap unit. With a height of 8000 it is 100, which puts the listen button at 300
  // and the word buttons from about 2386 to 3786.
  const int u = R(PH / 80);

  const double lw = SW / 4, lh = PH / 7 - 2 * u;
  Place(Kuuntelu_nappi, SW / 2 - lw / 2, 3 * u, lw, lh);
  Kuuntelu_nappi->frameStyle(1);
  Kuuntelu_nappi->frameColor(Blue);
  Dress_Top_Picture(Kuuntelu_nappi);
  Kuuntelu_nappi->TopPicture(true);
  Kuuntelu_nappi->toptext(QStringLiteral("Kuuntele"));
  Kuuntelu_nappi->toptextFontSize(Kuuntelu_nappi->TopTextFontMax(QStringLiteral("Kuuntele"), 2, 100));
  Kuuntelu_nappi->ToolTipTeksti(QStringLiteral("Kuuntele sana"));
  Kuuntelu_nappi->settoptextToCenter();
  Kuuntelu_nappi->RefreshTopPicture();

  const double wh = PH / 5 - 2 * u, ww = wh * 1.5, wt = PH / 7 * 2 + u;
  Place(Teksti1_nappi, PH / 10, wt, ww, wh);
  Place(Teksti2_nappi, SW - SW / 10 - ww, wt, ww, wh);
  for (Nappain* b : {Teksti1_nappi, Teksti2_nappi}) {
    b->frameStyle(1);
    b->frameColor(Red);
    Dress_Top_Picture(b);
    b->TopPicture(true);
    b->ToolTipTeksti(Get_Message_Text(301));
  }

  // The widest word of the whole exercise sets one size for every pair.
  QVector<QString> words;
  for (int k = 1; k <= Pair_Count(); ++k) words << Listening_Pairs[k].WordA << Listening_Pairs[k].WordB;
  // The font's default size will do for measuring, since the widths are only compared with each
  // other to find the widest word.
  const QFontMetricsF metrics(QFont(Teksti1_nappi->TopTextFontName()));
  const QString widest = listening::Fit_Word_Font(words, [&](const QString& w) { return metrics.horizontalAdvance(w) * t; });
  Word_Font_Size = Teksti1_nappi->TopTextFontMax(widest, 2, 100);

  listening::Which_One_Sizes z;
  z.SW = SW;
  z.SH = SH;
  z.PW = Picture1->Width();
  z.PH = PH;
  z.BH = picPalkki()->height() * t;
  // The grid is centred between this edge and the bottom of Picture1.
  z.Word_Bottom = wt + wh;
  const QVector<QRect> cells = listening::Layout_Number_Buttons(Pair_Count(), z);
  // Worked out once, on the first button, and reused so that all the numbers have the same size.
  std::int16_t numberFont = 0;
  for (int k = 1; k <= Pair_Count(); ++k) {
    Nappain* b = Nappain::Load_On(Picture1);
    b->setObjectName(QStringLiteral("Numero_Nappi%1").arg(k));
    b->setProperty("Index", k);
    Numero_Nappi.push_back(b);
    const QRect& c = cells[k];
    Place(b, c.x(), c.y(), c.width(), c.height());
    b->frameWidth(100);
    // A blue face with a white number marks an open pair that is not the current one; the current
    // one has the two swapped, and a solved one turns green.
    b->TopColor(Blue);
    b->frameColor(Orange);
    Dress_Top_Picture(b);
    b->ProgressBarVisible(false);
    b->ballVisible(false);
    b->FrameRounding(100);
    b->toptext(QString::number(k));
    b->toptextColor(White);
    b->ToolTipTeksti(QStringLiteral("Siirry tehtäväkohtaan"));
    if (k == 1) numberFont = b->TopTextFontMax(QStringLiteral("1"), 8, 60);
    b->toptextFontSize(numberFont);
    b->settoptextToCenter();
    b->RefreshTopPicture();
    b->show();
    connect(b, &Nappain::MouseEnter, this,
            [this, k] { Set_Info_Text(Info_Go_To_Item + QString::number(k), *this); });
    connect(b, &Nappain::MousePressed, this, [this, k](short&, short&, float&, float&) { Numero_Nappi_MousePressed(k); });
    connect(b, &Nappain::MouseReleased, this, [this, k](short&, short&, float&, float&) { Numero_Nappi_MouseReleased(k); });
  }
}

// WordA is the word that is played, WordB the other one. A Heard_Word_Side of 2 puts WordB on
// Teksti2_nappi, which leaves the first button for the heard word; Word_Released_On judges by the
// same rule, so the two must change together.
void Frmkummankuulet::Place_Words(int pair) {
  const WordPair& p = Listening_Pairs[pair];
  Heard_Button()->toptext(p.WordA);
  (Heard_Word_Side == 2 ? Teksti2_nappi : Teksti1_nappi)->toptext(p.WordB);
}

void Frmkummankuulet::Set_Word_Colours(std::uint32_t colour) {
  for (Nappain* b : {Teksti1_nappi, Teksti2_nappi}) b->toptextColor(colour);
}

// Opens pair k with its words on random sides. With reset true it also locks the word buttons and
// restarts the wait for the sound; markingFirst is for the first pair, when there is no earlier
// number to restore. The progress is drawn from Current_Pair, so callers set that to k first.
void Frmkummankuulet::Show_Pair(int k, bool reset, bool markingFirst) {
  platform::Reseed_From_Clock();
  // Gives 1 or 2 with equal chance: 0.3 doubles to 0.6 and yields 1, 0.7 doubles to 1.4 and yields
  // 2.
  Heard_Word_Side = static_cast<std::int16_t>(platform::Int(platform::Generator().Rnd() * 2) + 1);
  Place_Words(k);
  Set_Word_Colours(Black);
  for (Nappain* b : {Teksti1_nappi, Teksti2_nappi}) {
    b->toptextFontSize(Word_Font_Size);
    b->settoptextToCenter();
    b->RefreshTopPicture();
  }
  Mark_Current_Number(k, markingFirst);
  if (reset) {
    Set_Word_Buttons_Enabled(false);
    // Switched off and on again so that the wait starts afresh, even if the timer was already
    // running.
    Timer2.Set_Enabled(false);
    Timer2.Set_Enabled(true);
    // Drops a press made on the earlier pair, so that its release cannot answer this one.
    Word_Pressed = false;
  }
  Draw_Progress(*this, listening::Available_Points(Current_Pair), listening::Available_Points(0));
}

// Swaps the colours of the new number and returns the previous one to its resting look: green if
// solved, otherwise swapped back to blue. It must run once per change of pair, because a repeated
// swap would undo the highlight.
void Frmkummankuulet::Mark_Current_Number(int k, bool markingFirst) {
  Nappain* b = Numero_Nappi.value(k);
  if (!b) return;
  if (markingFirst) {
    b->TopColor(White);
    b->toptextColor(Blue);
    b->RefreshTopPicture();
    return;
  }
  Swap_Colours(b);
  b->RefreshTopPicture();
  // Previous_Pair is 0 until a pair has been left, and then there is no button to restore.
  if (Previous_Pair >= 1 && Previous_Pair != k) {
    Nappain* p = Numero_Nappi.value(Previous_Pair);
    if (!p) return;
    if (Pair_Solved.value(Previous_Pair) == 1) {
      p->TopColor(Green);
      p->toptextColor(White);
    } else {
      Swap_Colours(p);
    }
    p->frameColor(Orange);
    p->RefreshTopPicture();
  }
}

void Frmkummankuulet::Enable_Number_Buttons(bool flag) {
  for (int k = 1; k < Numero_Nappi.size(); ++k) Numero_Nappi[k]->Enabled(flag);
}

void Frmkummankuulet::Set_Word_Buttons_Enabled(bool flag) {
  Teksti1_nappi->Enabled(flag);
  Teksti2_nappi->Enabled(flag);
}

// Plays the A side's clip. A pair outside the table or without a positive clip number stays
// silent, and callers carry on as usual.
void Frmkummankuulet::Play_Heard_Word(int pair) {
  if (!Listening_Pairs.In_Range(pair)) return;
  std::int32_t kind = 1, flag = 1;
  std::int16_t clip = Listening_Pairs[pair].SoundA;
  if (clip > 0) Play_Sound_Item(kind, clip, flag);
}

// Ends the wait that Show_Pair or Form_Load began. The buttons are unlocked in the same tick that
// starts the sound, so the learner can answer while it is still playing.
void Frmkummankuulet::Timer2_Timer() {
  Stop_Playback();
  Play_Heard_Word(Current_Pair);
  Timer2.Set_Enabled(false);
  Set_Word_Buttons_Enabled(true);
  Kuuntelu_nappi->Enabled(true);
  Enable_Number_Buttons(true);
}

// Records that a press was seen; a release without one is ignored.
void Frmkummankuulet::Word_Pressed_On(int) { Word_Pressed = true; }

// Judges the answer. A right one scores, paints the number green and picks the next open pair; a
// wrong one scores and leaves the pair open. Either way the word buttons are locked until a timer
// frees them.
void Frmkummankuulet::Word_Released_On(int side) {
  if (!Word_Button(side)->Enabled()) return;
  if (Pair_Solved.value(Current_Pair) == 1 || !Word_Pressed) return;
  Nappain* chosen = Word_Button(side);
  // Side 1 is right when Heard_Word_Side is 2, and side 2 when it is 1. For example, side 2 with a
  // value of 2 compares false with true, which is wrong.
  const bool right = (side == 1) == (Heard_Word_Side == 2);
  Nappain* number = Numero_Nappi[Current_Pair];
  if (right) {
    Last_Answer_Right = true;
    number->hide();
    number->TopColor(Green);
    number->toptextColor(White);
    number->show();
    ++Right_Answers;
    // Scored and drawn before Current_Pair moves on, so that the points go to the pair just
    // answered.
    Score_Event(Current_Pair, 7, -1, 100.0f);
    AsetaINFO();
    Draw_Progress(*this, listening::Available_Points(Current_Pair), listening::Available_Points(0));
    // Remembered for Mark_Current_Number, which settles this button's colours when the next pair
    // is shown.
    Previous_Pair = Current_Pair;
    Pair_Solved[Current_Pair] = 1;
    number->RefreshTopPicture();
    int next = 0;
    // Searches from pair 1 by face colour, so a skipped pair comes first: with 1 and 3 solved and
    // 2 open, pair 2 is next. The current button must already be green, or the search could return
    // it.
    for (int k = 1; k <= Pair_Count(); ++k)
      if (Numero_Nappi[k]->TopColor() != Green) {
        next = k;
        break;
      }
    if (next == 0) All_Pairs_Solved = true;
    else Current_Pair = static_cast<std::int16_t>(next);
    chosen->toptextColor(Green);
    // The listen and number buttons stay locked through both pauses, until Timer2's tick. After a
    // wrong answer they remain usable.
    Kuuntelu_nappi->Enabled(false);
    Enable_Number_Buttons(false);
  } else {
    Last_Answer_Right = false;
    chosen->toptextColor(Red);
    ++Wrong_Answers;
    Score_Event(Current_Pair, 3, -1, 100.0f);
    AsetaINFO();
    Draw_Progress(*this, listening::Available_Points(Current_Pair), listening::Available_Points(0));
  }
  chosen->RefreshTopPicture();
  if (All_Pairs_Solved) {
    Start_Deferred_Close();  // stops Timer1 and Timer2 and arms Lopetuskello
  } else {
    // Restarted so that the coloured word stays on view for the full pause.
    Timer1.Set_Enabled(false);
    Timer1.Set_Enabled(true);
  }
  Set_Word_Buttons_Enabled(false);
  Word_Pressed = false;
}

// After a right answer Current_Pair already names the next pair, and Show_Pair keeps the word
// buttons locked until its sound. After a wrong one the same words simply become clickable again,
// back in black.
void Frmkummankuulet::Timer1_Timer() {
  Timer1.Set_Enabled(false);
  if (Last_Answer_Right) Show_Pair(Current_Pair, true, false);
  else Set_Word_Buttons_Enabled(true);
  Set_Word_Colours(Black);
  Teksti1_nappi->RefreshTopPicture();
  Teksti2_nappi->RefreshTopPicture();
}

// Shows the points of the pressed pair before the release selects it; Current_Pair is unchanged
// here.
void Frmkummankuulet::Numero_Nappi_MousePressed(int index) {
  Draw_Progress(*this, listening::Available_Points(index), listening::Available_Points(0));
}

// Moves to pair j. An open pair starts as usual, with the pause and then the sound; a solved one
// is only reviewed, with its sound played at once, the heard word in green and the word buttons
// locked. The current pair's own number and any number after the last pair is solved are ignored.
void Frmkummankuulet::Numero_Nappi_MouseReleased(int j) {
  if (j == Current_Pair || j < 1 || j > Pair_Count() || All_Pairs_Solved) return;
  // A pending answer timer would open the new pair before its sound.
  Timer1.Set_Enabled(false);
  Set_Word_Colours(Black);
  // Saved before Current_Pair changes, since both branches need it to restore the number being
  // left.
  Previous_Pair = Current_Pair;
  if (Pair_Solved[j] == 0) {
    Current_Pair = static_cast<std::int16_t>(j);
    Show_Pair(j, true, false);
    // Locked after Show_Pair until Timer2's tick, so that the pair cannot be changed again before
    // its sound.
    Enable_Number_Buttons(false);
    Set_Word_Buttons_Enabled(false);
    Kuuntelu_nappi->Enabled(false);
    return;
  }
  Current_Pair = static_cast<std::int16_t>(j);
  // A tick still pending would unlock the word buttons of a pair that is only being reviewed.
  Timer2.Set_Enabled(false);
  Swap_Colours(Numero_Nappi[j]);
  // An open pair goes from white with blue back to blue with white. A solved one under review goes
  // from white with green back to green with white.
  if (Nappain* p = Numero_Nappi.value(Previous_Pair)) {
    if (Pair_Solved.value(Previous_Pair) == 1 && p->TopColor() != White) {
      p->TopColor(Green);
      p->toptextColor(White);
    } else {
      Swap_Colours(p);
    }
  }
  Stop_Playback();
  // The sides are drawn again for a review too, so the heard word may have moved since it was
  // answered.
  Heard_Word_Side = static_cast<std::int16_t>(platform::Int(platform::Generator().Rnd() * 2) + 1);
  Place_Words(j);
  Heard_Button()->toptextColor(Green);
  for (Nappain* b : {Teksti1_nappi, Teksti2_nappi}) {
    b->toptextFontSize(Word_Font_Size);
    b->settoptextToCenter();
  }
  Stop_Playback();
  Play_Heard_Word(j);
  Set_Word_Buttons_Enabled(false);
  // Redrawn last, once texts, colours and sizes are all set. The previous number can be null,
  // hence the test.
  for (Nappain* b : {Numero_Nappi[j], Numero_Nappi.value(Previous_Pair), Teksti1_nappi, Teksti2_nappi})
    if (b) b->RefreshTopPicture();
}

void Frmkummankuulet::Form_Activate() {
  if (Screen_Help_Shown == 0) Tile_Package_Picture(Picture1, 64, QString());
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  Exercise_Screen::Form_Activate();
}

// Stops both pauses, so that no tick plays a sound or opens a pair after the screen has been left.
void Frmkummankuulet::Leaving_Steps() {
  Timer1.Set_Enabled(false);
  Timer2.Set_Enabled(false);
}

// Before the screen is loaded only the base handles a resize. Later the bars and Picture1 are
// placed again, while the buttons keep the positions Layout_Buttons gave them.
void Frmkummankuulet::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  if (!Loaded()) return;
  if (Bar_Button_Count > 0) Place_Bars(*this);
  Place_Picture1();
  if (Bar_Button_Count > 0) {
    Bar_State.Harjoitus();
    Draw_Button_Bar(*this);
    Draw_Caption_Bar(*this);
  }
}

// A move over the bare picture brings back the result line that a button's hint had replaced. The
// bar is then told of the move in twips, and the event still goes on to the base.
bool Frmkummankuulet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Picture1 && event->type() == QEvent::MouseMove) {
    auto* m = static_cast<QMouseEvent*>(event);
    AsetaINFO();
    if (Bar_Button_Count > 0) {
      Draw_Caption_Bar(*this);
      const double t = platform::kTwipsPerPixel;
      float x = static_cast<float>(m->position().x() * t), y = static_cast<float>(m->position().y() * t);
      Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(m->buttons()), Shift_Number(m->modifiers()), x, y);
    }
  }
  return Exercise_Screen::eventFilter(watched, event);
}

void Frmkummankuulet::AsetaINFO() {
  listening::Show_Listening_Result_Line(*this, Screen_Exercise_Number, Right_Answers, Wrong_Answers);
}

// The dictionary is scored against the current pair only if it opened; otherwise the points and
// the progress stay as they were.
void Frmkummankuulet::ppSanakirja() {
  if (!Open_Dictionary(QString(), 2, 0)) return;
  Score_Event(Current_Pair, 5, -1, 100.0f);
  Draw_Progress(*this, listening::Available_Points(Current_Pair), listening::Available_Points(0));
}

// Fills the help view from the pair's A side, the word that is heard. The inputs are reset first,
// so fields not set here keep nothing from an earlier help view.
void Frmkummankuulet::ppApunaytto() {
  if (!Listening_Pairs.In_Range(Current_Pair)) return;
  const WordPair& p = Listening_Pairs[Current_Pair];
  listening::Reset_Help_Inputs();
  Help_Inputs.Help_Extra_Hint = p.CueA;
  Help_Inputs.Help_Extra_Hint_2.clear();
  Help_Inputs.Help_Translation = p.TranslationA + QStringLiteral("\r\n");
  Help_Inputs.Help_Answer = p.WordA;
  Help_Inputs.Help_Picture_Number = platform::CInt(platform::Val(p.PictureA));
  Help_Inputs.Help_Answer_Sound = p.SoundA;
  // The lists get a single element 0, as this exercise has no list of answers to offer.
  Help_Inputs.Help_Answer_List = platform::VbArray<QString>(0, 0);
  Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, 0);
  Help_Inputs.Help_Spare_List = platform::VbArray<QString>(0, 0);
  Show_Exercise_Help(Current_Pair);
}

void Frmkummankuulet::ppKuuntelu() {
  Stop_Playback();
  Play_Heard_Word(Current_Pair);
}

// Registers a function that builds the screen, so each call to it gives a new one with its own
// counters and timers.
void Register_Listening_Screens() {
  Register_Exercise_Screen(QStringLiteral("Frmkummankuulet"), [] { return new Frmkummankuulet; });
}
