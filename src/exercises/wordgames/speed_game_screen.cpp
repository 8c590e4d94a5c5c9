/*
 * Runs the speed game as a modal window that alternates between two phases until the game ends. In
 * the first, a timer lights balls one after another and the player repeats them in the same order;
 * Draw_Ball both paints and keeps the score of that contest. A miss, or falling too far behind,
 * leads through End_Sequence to the second phase, where Show_Challenge asks for translations and a
 * full set of right answers brings the start button back. A wrong answer, or a sequence that ends
 * after the tenth challenge, closes the game. Form_Unload undoes what Form_Load did to the bar,
 * whichever way the window is left.
 */
#include "exercises/wordgames/speed_game_screen.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/menu_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "exercise/article_hint.h"
#include "exercise/box_layout.h"
#include "exercise/exercise_loaders.h"
#include "exercise/word_pairs.h"
#include "frame/bar_drawing.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_guard.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QScreen>

#include <cmath>

namespace {

constexpr int Ball_Pixels = 86;
constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000, Green = 0x008000;  // &HBBGGRR
const QString Arial = QStringLiteral("Arial");

int R(double v) { return static_cast<int>(platform::Round(v)); }
constexpr double T = platform::kTwipsPerPixel;

// Uses 3.1415 for pi and returns a float; the small error disappears when the ball positions are
// rounded to whole twips.
float Degrees_To_Radians(double degrees) { return static_cast<float>(degrees * 3.1415 / 180); }

void Place_Label(platform::Label* l, double left, double top, double width, double height) {
  l->Move_Twips(left, top, width, height);
}

QString Button_Picture_Package() { return Package_File_Path(QStringLiteral("pin.kiz")); }

// Today as the best results keep it.
QString Today() { return platform::Current_Clock().Now().date().toString(QStringLiteral("dd.MM.yyyy")); }

std::int16_t Running_Section() { return Section_Running_Number(Current_Section); }

// The font fitting measures in pixels; the game's limits are twips.
float Fit(const QString& text, double widthTwips, double heightTwips, std::int16_t smallest, std::int16_t largest,
          std::int16_t border, std::int16_t appearance, bool bold) {
  return Fit_Font_Size(text, Arial, R(widthTwips / T), R(heightTwips / T), smallest, largest, border, appearance,
                       bold);
}

}  // namespace

// ---------------------------------------------------------------- the answer box

Speed_Answer_Box::Speed_Answer_Box(QWidget* parent) : QLineEdit(parent) {
  setFrame(true);
  Set_Colours(White, Black);
}

// The colours also carry state: a green back tells tbEngSana_KeyPress that a row is already
// solved, and white text tells the focus handlers to pass it over. Changing the colours of a
// solved row therefore changes how it behaves.
void Speed_Answer_Box::Set_Colours(std::uint32_t back, std::uint32_t fore) {
  back_ = back;
  fore_ = fore;
  QPalette p = palette();
  p.setColor(QPalette::Base, platform::From_Bgr(back));
  p.setColor(QPalette::Text, platform::From_Bgr(fore));
  setPalette(p);
}

// ---------------------------------------------------------------- the sprite sheet

QImage Speed_Game_Ball_Sheet() {
  // Three columns for the states (0 lit, 1 at rest, 2 pressed) and five rows for the balls, with
  // one spare pixel at the left and top: 3 * 86 + 1 = 259 wide, 5 * 86 + 1 = 431 high. Draw_Ball
  // cuts its tiles with the same offsets, so both must change together.
  QImage sheet(3 * Ball_Pixels + 1, 5 * Ball_Pixels + 1, QImage::Format_RGB32);
  sheet.fill(Qt::black);
  const QColor hues[5] = {QColor(230, 40, 40), QColor(40, 150, 240), QColor(250, 200, 30), QColor(60, 190, 70),
                          QColor(170, 80, 220)};
  QPainter p(&sheet);
  p.setRenderHint(QPainter::Antialiasing);
  for (int b = 0; b < 5; ++b) {
    for (int s = 0; s < 3; ++s) {
      const QRectF tile(Ball_Pixels * s + 1, Ball_Pixels * b + 1, Ball_Pixels, Ball_Pixels);
      const QColor base = hues[b];
      QColor face = s == 0 ? base.lighter(150) : s == 1 ? base.darker(190) : base.darker(120);
      // The highlight sits 14 pixels up and left of the centre for a lit or resting ball, and 10
      // pixels down and right for a pressed one, which makes the pressed ball look pushed in.
      QRadialGradient g(tile.center() - QPointF(s == 2 ? -10 : 14, s == 2 ? -10 : 14), Ball_Pixels * 0.6);
      g.setColorAt(0, s == 0 ? QColor(255, 255, 235) : face.lighter(160));
      g.setColorAt(0.45, face);
      g.setColorAt(1, face.darker(200));
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(tile.adjusted(1, 1, -1, -1));
      if (s == 0) {
        // A lit ball has a bright ring, so it shows at a glance.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 200), 4));
        p.drawEllipse(tile.adjusted(3, 3, -3, -3));
      }
    }
  }
  return sheet;
}

// ---------------------------------------------------------------- the window

frmNopeuspeli::frmNopeuspeli() {
  // Is_Active compares the active window's object name with this one, so without this name the
  // balls would not be drawn and the layout would not run.
  setObjectName(QString::fromUtf8(Speed_Game_Window_Name.toUtf8()));
  PicNapit = Speed_Game_Ball_Sheet();
  picTausta = new platform::PictureBox(this);
  picTausta->setObjectName(QStringLiteral("picTausta"));
  picTausta->Set_BorderStyle(0);
  picTausta->Set_BackColor(platform::Rgb(70, 110, 160));
  picTausta->setFocusPolicy(Background_Focus_Policy(false));
  // Only element 0 of the balls, the word labels and the answer boxes is made here. Place_Balls
  // adds the other four balls and Layout_Challenge_Rows the other nine rows, and both lists keep
  // growing by index, so the order of creation is the numbering.
  auto* first = new platform::PictureBox(picTausta);
  first->setObjectName(QStringLiteral("PicNappi0"));
  PicNappi.push_back(first);
  picEnnatykset = new platform::PictureBox(picTausta);
  picEnnatykset->setObjectName(QString::fromUtf8("picEnnätykset"));
  picEnnatykset->Set_BorderStyle(0);
  picEnnatykset->setFocusPolicy(Qt::StrongFocus);
  auto* label = new platform::Label(picEnnatykset);
  label->setObjectName(QStringLiteral("lblFinSana0"));
  label->Set_BackStyle(platform::Label::Transparent);
  label->hide();
  lblFinSana.push_back(label);
  auto* box = new Speed_Answer_Box(picEnnatykset);
  box->setObjectName(QStringLiteral("tbEngSana0"));
  box->hide();
  tbEngSana.push_back(box);
  btnAloita = Nappain::Load_On(picTausta);
  btnAloita->setObjectName(QStringLiteral("btnAloita"));
  lblOtsikko = new platform::Label(picTausta);
  lblOtsikko->setObjectName(QStringLiteral("lblOtsikko"));
  lblOhje = new platform::Label(picTausta);
  lblOhje->setObjectName(QStringLiteral("lblOhje"));
  lblOhje->hide();
  for (int i = 0; i < 2; ++i) {
    lblPisteet[i] = new platform::Label(picTausta);
    lblPisteet[i]->setObjectName(QStringLiteral("lblPisteet%1").arg(i));
    lblPisteet[i]->Set_BackStyle(platform::Label::Transparent);
    lblPisteet[i]->Set_ForeColor(White);
    lblPisteet[i]->Set_FontBold(true);
  }
  lblPisteet[0]->Set_Caption(QStringLiteral("Pisteet:"));
  for (platform::Label* l : {lblOtsikko, lblOhje}) {
    l->Set_BackStyle(platform::Label::Transparent);
    l->Set_ForeColor(White);
    l->Set_FontBold(true);
  }
  tmrViive.Set_Owner(this, QStringLiteral("tmrViive"));
  tmrViive.On_Timer = [this] { tmrViive_Timer(); };
  connect(btnAloita, &Nappain::Click, this, [this] { btnAloita_Click(); });
  // Keys, clicks and focus changes of these controls are handled in eventFilter. Balls and boxes
  // made later install the filter and mouse tracking themselves; without tracking, the info line
  // would change only while a button is held.
  for (QWidget* w : {static_cast<QWidget*>(picTausta), static_cast<QWidget*>(picEnnatykset),
                     static_cast<QWidget*>(first), static_cast<QWidget*>(box)}) {
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
  first->setFocusPolicy(Ball_Focus_Policy(false));
  // Comes last because it hides row 0, sets the timer interval and writes the points label, all of
  // which must exist by then.
  Form_Load();
}

// Stops the timer before the members go, then lets Form_Unload restore the bar if no normal way
// out has done so.
frmNopeuspeli::~frmNopeuspeli() {
  tmrViive.Set_Enabled(false);
  if (!unloaded_) Form_Unload();
}

// Goes by the application's active window, so it is false while a message box is in front.
// Draw_Ball and Form_Resize then return without doing anything.
bool frmNopeuspeli::Is_Active() const {
  const QWidget* active = QApplication::activeWindow();
  return active && active->objectName() == Speed_Game_Window_Name;
}

void frmNopeuspeli::Form_Load() {
  // Before the bar pictures are loaded there are no bar buttons to switch.
  if (Bar_Buttons.In_Range(4)) Bar_State.Sanakirja_Disable();
  // State -1 on these two caption objects holds for the length of the game; Form_Unload sets them
  // back to 0.
  if (Caption_Objects.In_Range(2)) {
    Caption_Objects[1].State = -1;
    Caption_Objects[2].State = -1;
  }
  platform::Reseed_From_Clock();
  // Each section spans 20 numbers and each course 60. Section 2 of course 2 gives 20 + 60 = 80,
  // and the draw below then picks exercise 81 or 91 with about equal chance.
  const std::int16_t base = static_cast<std::int16_t>((Current_Section - 1) * 20 + (Current_Course - 1) * 60);
  const std::int16_t n = static_cast<std::int16_t>(base + (platform::Generator().Rnd() <= 0.5 ? 11 : 1));
  Current_Exercise_Number = n;
  // A failed load keeps the items of the exercise before; they are never this game's words.
  Eat_File_Loaded = 0;
  std::int16_t series = Ini_Book_Series;
  bool loaded = Load_Eat_File(series);
  if (!loaded) loaded = Load_Exercise_File(Format_000(n) + QStringLiteral(".eat"));
  // When both loads fail, the pair array is left with index 0 alone. Challenge_Candidates counts
  // from 1 and so finds nothing, and Show_Challenge offers the next sequence straight away.
  if (loaded) Build_Speed_Game_Pairs();
  else Speed_Game_Pairs = platform::VbArray<WordPair>(0, 0);
  Reset_Sequence();
  Challenge_Size = 1;
  Game_Points = 0;
  Challenge_Right = 0;
  lblPisteet[1]->Set_Caption(Points_Text(0));
}

// Brings the ball contest back to its start and hides the first challenge row. Points and
// Challenge_Size are left alone, since they run through the whole game. Ball_Step_Delay needs no
// reset: the first step computes it anew from the interval.
void frmNopeuspeli::Reset_Sequence() {
  for (int i = 0; i <= 310; ++i) {
    // No ball has number -1, so a press that runs ahead of the lit balls meets this filler, fails
    // the comparison in Draw_Ball and ends the sequence.
    Shown_Balls[i] = -1;
    Pressed_Balls[i] = -2;
  }
  Balls_Shown = 0;
  Balls_Pressed = 0;
  Ball_Step_Interval = 1000;
  tmrViive.Set_Interval(1000);
  lblFinSana[0]->hide();
  tbEngSana[0]->hide();
}

// ---------------------------------------------------------------- balls

std::int32_t frmNopeuspeli::TeePallukka(platform::PictureBox* ball) {
  if (!ball) return 0;
  // The round mask cuts off the corners of the square control, so a click there goes to the
  // background and does not count as a press.
  ball->setMask(QRegion(0, 0, Ball_Pixels, Ball_Pixels, QRegion::Ellipse));
  if (Ball_Regions.In_Range(Ball_Region_Count)) Ball_Regions[Ball_Region_Count] = Ball_Region_Count + 1;
  return Ball_Region_Count + 1;
}

void frmNopeuspeli::Place_Balls() {
  // TeePallukka writes at index Ball_Region_Count, so the count goes up and the array gets a new
  // slot after each ball, before the next call.
  Ball_Region_Count = 0;
  Ball_Regions.ReDim(0, 0);
  TeePallukka(PicNappi[0]);
  ++Ball_Region_Count;
  Ball_Regions.ReDim_Preserve(Ball_Region_Count);
  // The missing balls are created on the first layout; later layouts find them in the list and
  // only place and redraw them.
  for (int i = 1; i <= 4; ++i) {
    if (PicNappi.size() < i + 1) {
      auto* ball = new platform::PictureBox(picTausta);
      ball->setObjectName(QStringLiteral("PicNappi%1").arg(i));
      ball->Set_BorderStyle(0);
      ball->setFocusPolicy(Ball_Focus_Policy(Sequence_Running));
      ball->setMouseTracking(true);
      ball->installEventFilter(this);
      PicNappi.push_back(ball);
    }
    PicNappi[i]->show();
    TeePallukka(PicNappi[i]);
    ++Ball_Region_Count;
    Ball_Regions.ReDim_Preserve(Ball_Region_Count);
  }
  const double Wt = width() * T;
  // Half a ball's size in twips. The corner points below are ball centres, and subtracting r turns
  // them into the top left positions that Move_Twips needs.
  const int r = static_cast<int>(platform::Round(Ball_Pixels * T)) / 2;
  const int cx = R(Wt * 0.72);
  const int cy = R(picTausta->Height() * 0.514);
  // The balls form a regular pentagon standing on its point. With a = 1000, b is 325, the radius p
  // is 1051, d is 618 and e is 850, so the centres lie at (±1000, +325), (±618, -850) and (0,
  // +1051) from the middle, y counting downwards.
  const int a = R(Wt * 0.11);
  const int b = R(a * std::tan(Degrees_To_Radians(18)));
  const int p = R(std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b));
  const int d = R(p * std::cos(Degrees_To_Radians(54)));
  const int e = R(p * std::sin(Degrees_To_Radians(54)));
  // Balls 0 to 4 run anticlockwise from the right, ending with the one at the bottom.
  // Ball_Of_Key_Character returns numbers in this order, and on a QWERTY keyboard the keys h, t,
  // r, d and v lie in roughly the same ring.
  const QPoint corners[5] = {{cx + a - r, cy + b - r}, {cx + d - r, cy - e - r}, {cx - d - r, cy - e - r},
                             {cx - a - r, cy + b - r}, {cx - r, cy + p - r}};
  for (int i = 0; i < 5; ++i) {
    PicNappi[i]->Move_Twips(corners[i].x(), corners[i].y(), Ball_Pixels * T, Ball_Pixels * T);
    PicNappi[i]->raise();
    Draw_Ball(PicNappi[i], static_cast<std::int16_t>(i), 1);
  }
}

// Paints one ball and, depending on the state, moves the game on. State 0 records the ball as
// shown, state 2 judges it as a press, and state 1 just paints. With another window active nothing
// is painted, recorded or judged.
void frmNopeuspeli::Draw_Ball(platform::PictureBox* ball, std::int16_t index, std::int16_t state) {
  if (!ball || !Is_Active()) return;
  if (index < 0 || index > 4 || state < 0 || state > 2) return;
  {
    // The painter lives in its own block so that it has let go of the ball's image before
    // End_Sequence below repaints the same ball.
    QPainter p(&ball->hdc());
    p.drawImage(QPoint(0, 0), PicNapit,
                QRect(Ball_Pixels * state + 1, Ball_Pixels * index + 1, Ball_Pixels, Ball_Pixels));
  }
  if (state == 0) {
    // Balls_Shown is the index of the next free entry while writing and the number of balls lit so
    // far after the increment; the timer uses it in that second sense.
    if (Shown_Balls.In_Range(Balls_Shown)) Shown_Balls[Balls_Shown] = index;
    ++Balls_Shown;
  } else if (state == 2) {
    if (Pressed_Balls.In_Range(Balls_Pressed)) Pressed_Balls[Balls_Pressed] = index;
    // Balls_Pressed counts the right presses so far, so it points at the ball now due. After shown
    // balls 3, 1, 4 and two right presses, the third press must be 4.
    if (Shown_Balls.In_Range(Balls_Pressed) && Shown_Balls[Balls_Pressed] == index) {
      Add_Points(1);
    } else {
      End_Sequence(0);
      // End_Sequence has already redrawn and refreshed the balls, so the pressed look of this one
      // must not follow.
      return;
    }
  }
  ball->Refresh();
}

void frmNopeuspeli::Draw_All_Balls(std::int16_t state) {
  for (int i = 0; i < PicNappi.size() && i < 5; ++i) Draw_Ball(PicNappi[i], static_cast<std::int16_t>(i), state);
}

void frmNopeuspeli::PicNappi_MouseDown(int index) {
  if (Sequence_Running && index >= 0 && index < PicNappi.size())
    Draw_Ball(PicNappi[index], static_cast<std::int16_t>(index), 2);
}

// Puts the ball back to rest. After a miss the sequence is no longer running, so the release is
// ignored and the ball keeps the lit look End_Sequence gave it.
void frmNopeuspeli::PicNappi_MouseUp(int index) {
  if (Sequence_Running && index >= 0 && index < PicNappi.size())
    Draw_Ball(PicNappi[index], static_cast<std::int16_t>(index), 1);
}

void frmNopeuspeli::Ball_Key_Press(int character) {
  if (!Sequence_Running) return;
  const int ball = Ball_Of_Key_Character(character);
  if (ball >= 0) PicNappi_MouseDown(ball);
}

void frmNopeuspeli::Ball_Key_Up(int keyCode) {
  if (!Sequence_Running) return;
  const int ball = Ball_Of_Key_Code(keyCode);
  if (ball >= 0) PicNappi_MouseUp(ball);
}

// The flag and the focus policies have to change together: during a sequence a click may take the
// keys for the balls, and during a challenge it must leave them in the answer box. Place_Balls
// reads the flag for balls it creates later.
void frmNopeuspeli::Set_Sequence_Running(bool running) {
  Sequence_Running = running;
  picTausta->setFocusPolicy(Background_Focus_Policy(running));
  for (platform::PictureBox* ball : PicNappi) ball->setFocusPolicy(Ball_Focus_Policy(running));
}

void frmNopeuspeli::Add_Points(std::int16_t n) {
  // The sum is taken as int and held at 32767, the largest value the 16-bit points can store.
  Game_Points = static_cast<std::int16_t>(std::min(32767, Game_Points + n));
  lblPisteet[1]->Set_Caption(Points_Text(Game_Points));
  // Moves the comparison in Draw_Ball on to the next shown ball. Right answers in a challenge
  // raise it too, which has no effect on the balls because Reset_Sequence clears it before the
  // next sequence.
  ++Balls_Pressed;
}

// ---------------------------------------------------------------- the sequence

void frmNopeuspeli::btnAloita_Click() {
  if (Sequence_Running) return;
  lblOtsikko->Set_Caption(QStringLiteral("Parhaat tulokset"));
  lblOhje->hide();
  picEnnatykset->show();
  // Must come before the balls are drawn and the timer starts, since the old sequence's entries
  // would otherwise be compared with the new presses.
  Reset_Sequence();
  for (int i = 0; i < PicNappi.size() && i < 5; ++i) Draw_Ball(PicNappi[i], static_cast<std::int16_t>(i), 1);
  tmrViive.Set_Enabled(true);
  Set_Sequence_Running(true);
  btnAloita->hide();
  Show_Best_Results();
  // The ball keys reach the game from the background.
  picTausta->setFocus();
}

void frmNopeuspeli::tmrViive_Timer() {
  // Ending a sequence from here can open a message box, which runs its own event loop; the flag
  // keeps a further tick from starting a second step meanwhile.
  if (Ball_Step_Busy) return;
  Ball_Step_Busy = true;
  // Draws until the ball differs from the last one, so the same ball is not lit twice in a row and
  // each step is visible as a change.
  while (Next_Ball == Last_Ball) {
    Next_Ball = static_cast<std::int16_t>(platform::Int(platform::Generator().Rnd() * 5));
    if (Next_Ball > 4) Next_Ball = 4;
  }
  // The sequence ends when the player is 20 balls behind, for example 25 shown and 5 pressed, or
  // after 300 balls.
  if (Balls_Shown - Balls_Pressed >= 20 || Balls_Shown >= 300) {
    End_Sequence(0);
  } else if (Last_Ball < PicNappi.size() && Next_Ball < PicNappi.size()) {
    // The old ball goes to rest before the new one lights. Drawing state 0 raises Balls_Shown, so
    // the speed below is computed for the ball just lit: the first step of a sequence shortens
    // 1000 ms to 951 ms.
    Draw_Ball(PicNappi[Last_Ball], Last_Ball, 1);
    Last_Ball = Next_Ball;
    Draw_Ball(PicNappi[Last_Ball], Last_Ball, 0);
    update();
    const Step_Speed s = Next_Step_Speed(Balls_Shown, {Ball_Step_Delay, Ball_Step_Interval});
    Ball_Step_Delay = s.Delay;
    Ball_Step_Interval = s.Interval;
    tmrViive.Set_Interval(Ball_Step_Interval);
  }
  Ball_Step_Busy = false;
}

// The single end of a sequence and of the game. An outcome of -1 means a wrong answer and finishes
// the game; 0 means the ball contest is over and leads to a challenge while Challenge_Size is at
// most 10.
void frmNopeuspeli::End_Sequence(std::int16_t outcome) {
  // The timer and the running flag go off first, so neither a tick nor a click on a ball can act
  // while the message box or the challenge is up.
  tmrViive.Set_Enabled(false);
  Set_Sequence_Running(false);
  // Drawing in state 0 also appends these five balls to the shown list. The next sequence begins
  // with Reset_Sequence, which clears them.
  Draw_All_Balls(0);
  if (outcome == -1 || Challenge_Size > 10) {
    Insert_Best_Result(Learner_Data.Speed_Game_Best_Results, Game_Points, Today());
    Stop_Playback();
    // A game without points costs nothing here; otherwise the allowance of the running section
    // drops by one.
    Use_Speed_Game(Learner_Data.Speed_Game_Allowance, Running_Section(), Game_Points);
    platform::Message_Box(QStringLiteral("Vastasit väärit. Parempi onni seuraavassa pelissä."), platform::MsgButtons::Ok,
                          platform::MsgIcon::None, QStringLiteral("Game Over"), this);
    Form_Unload();
  } else {
    Show_Challenge();
  }
  // Raised after Show_Challenge has read it, so the first challenge asks 1 word, the second 2 and
  // the tenth 10. The value is then 11, and the end of the next sequence finishes the game.
  ++Challenge_Size;
}

// ---------------------------------------------------------------- the challenge

void frmNopeuspeli::Layout_Challenge_Rows() {
  const double W = picEnnatykset->ScaleWidth(), H = picEnnatykset->ScaleHeight();
  platform::VbArray<BoxRect> boxes;
  Layout_Boxes(boxes, 10, R(W * 0.5), R(H), R(W * 0.02));
  for (int i = 0; i <= 9; ++i) {
    // Row 0 comes from the constructor; rows 1 to 9 are created on the first call and stay hidden
    // until a challenge needs them.
    if (i > 0 && lblFinSana.size() <= i) {
      auto* label = new platform::Label(picEnnatykset);
      label->setObjectName(QStringLiteral("lblFinSana%1").arg(i));
      label->Set_BackStyle(platform::Label::Transparent);
      label->hide();
      lblFinSana.push_back(label);
      auto* box = new Speed_Answer_Box(picEnnatykset);
      box->setObjectName(QStringLiteral("tbEngSana%1").arg(i));
      box->hide();
      box->installEventFilter(this);
      box->setMouseTracking(true);
      tbEngSana.push_back(box);
    }
    if (!boxes.In_Range(i)) continue;
    const BoxRect& b = boxes[i];
    lblFinSana[i]->Set_AutoSize(false);
    Place_Label(lblFinSana[i], b.Left, b.Top, b.Width, b.Height);
    // The box takes the label's rectangle moved right by half the panel, so word and answer share
    // a line. Line edits are placed in pixels, hence the division by T, and a size of at least 1
    // keeps the geometry valid.
    tbEngSana[i]->setGeometry(R((W / 2 + b.Left) / T), R(b.Top / T), std::max(1, R(b.Width / T)),
                              std::max(1, R(b.Height / T)));
    tbEngSana[i]->setToolTip(Get_Message_Text(462));
  }
}

// Fills the panel with the piece of background lying behind it, which makes it look transparent
// and wipes any text printed earlier. It needs the panel's final position and a finished
// background picture, so Form_Resize calls it after both.
void frmNopeuspeli::Copy_Background_To_Panel() {
  QImage& panel = picEnnatykset->hdc();
  QPainter p(&panel);
  const QImage& back = picTausta->Image();
  p.drawImage(QPoint(0, 0), back,
              QRect(R(picEnnatykset->Left() / T), R(picEnnatykset->Top() / T), panel.width(), panel.height()));
  p.end();
  picEnnatykset->Refresh();
}

void frmNopeuspeli::Show_Challenge() {
  const int n = Challenge_Size;
  Copy_Background_To_Panel();
  platform::Reseed_From_Clock();
  Challenge_Words = Pick_Challenge_Words(Challenge_Candidates(Speed_Game_Pairs), n,
                                         [] { return platform::Generator().Rnd(); });
  // May be below n when the exercise has too few different translations. Judging and scoring go by
  // this count, so a short challenge can still be completed.
  Challenge_Rows = static_cast<int>(Challenge_Words.size());
  QString longestCaption, longestText;
  for (int i = 0; i < Challenge_Rows && i < lblFinSana.size(); ++i) {
    const Challenge_Word& w = Challenge_Words[i];
    lblFinSana[i]->Set_Caption(w.Translation + Article_Hint(w.Word));
    lblFinSana[i]->Set_FontName(Arial);
    lblFinSana[i]->show();
    Speed_Answer_Box* box = tbEngSana[i];
    // The expected Swedish word travels with its box, and tbEngSana_KeyPress compares the typed
    // text with it.
    box->Tag = w.Word;
    box->clear();
    // Also clears the solved mark that an earlier challenge left on this box.
    box->Set_Colours(White, Black);
    box->setEnabled(true);
    QFont f = box->font();
    f.setFamily(Arial);
    box->setFont(f);
    box->show();
    // One size serves all the rows, so the fitting uses the caption with the most characters.
    if (lblFinSana[i]->Caption().size() > longestCaption.size()) longestCaption = lblFinSana[i]->Caption();
    if (box->text().size() > longestText.size()) longestText = box->text();
  }
  Answer_Font_Size = Fit(longestText, tbEngSana[0]->width() * T * 0.95, tbEngSana[0]->height() * T, 8, 60, 1, 1, false);
  Word_Font_Size = Fit(longestCaption, lblFinSana[0]->Width() * 0.95, lblFinSana[0]->Height(), 8, 60,
                       static_cast<std::int16_t>(lblFinSana[0]->BorderStyle()), 0, lblFinSana[0]->FontBold());
  for (int i = 0; i < Challenge_Rows && i < lblFinSana.size(); ++i) {
    QFont f = tbEngSana[i]->font();
    // Qt accepts only point sizes above 0, so the size is held at 1 or more.
    f.setPointSizeF(std::max(1.0f, Answer_Font_Size));
    tbEngSana[i]->setFont(f);
    lblFinSana[i]->Set_FontSize(Word_Font_Size);
  }
  lblOtsikko->Set_Caption(QStringLiteral("Jatkoyritys"));
  lblOhje->show();
  // No words to ask: the next sequence may begin at once.
  if (Challenge_Rows == 0) {
    Challenge_Right = 0;
    btnAloita->toptext(QStringLiteral("Jatka"));
    btnAloita->settoptextToCenter();
    btnAloita->Enabled(true);
    btnAloita->show();
    btnAloita->RefreshTopPicture();
  }
  picEnnatykset->setFocus();
  // Called directly as well, because Qt sends no focus event when the panel already has the focus;
  // the cursor still has to reach the first open box.
  picEnnatykset_GotFocus();
}

// Enter in one box judges all the filled rows, not just that row. Rows left blank or already green
// are passed over, so the learner can answer in any order and press Enter as often as needed.
void frmNopeuspeli::tbEngSana_KeyPress(int index, int& key) {
  Ball_Key_Press(key);
  if (key != 13) return;
  // A key set to 0 tells eventFilter that the press is used up, so the line edit does not get it.
  key = 0;
  const int n = Challenge_Rows;
  bool wrong = false;
  QPointer<frmNopeuspeli> self(this);
  for (int i = 0; i < n && i < tbEngSana.size(); ++i) {
    Speed_Answer_Box* box = tbEngSana[i];
    if (Answer_Is_Empty(box->text()) || box->BackColor() == Green) continue;
    if (Answer_Is_Right(box->text(), box->Tag)) {
      std::int32_t kind = 1, flag = 1;
      std::int16_t clip = static_cast<std::int16_t>(platform::Val(Challenge_Words.value(i).Sound));
      // Text that gives no positive clip number simply means the word is not played.
      if (clip > 0) Play_Sound_Item(kind, clip, flag);
      // Each right word is worth as many points as the challenge has rows: with 3 rows, 3 points a
      // word and 9 in all.
      Add_Points(static_cast<std::int16_t>(n));
      box->Set_Colours(Green, White);
      picEnnatykset->setFocus();
      picEnnatykset_GotFocus();
      ++Challenge_Right;
      // Challenge_Right adds up over several Enter presses; when it reaches the row count the
      // button returns, and it starts from 0 for the next challenge.
      if (Challenge_Right >= n) {
        Challenge_Right = 0;
        btnAloita->toptext(QStringLiteral("Jatka"));
        btnAloita->settoptextToCenter();
        btnAloita->Enabled(true);
        btnAloita->show();
        btnAloita->RefreshTopPicture();
      }
    } else {
      wrong = true;
    }
  }
  (void)index;
  // Acting after the loop lets right answers further down still earn their points before the game
  // ends. The guard pointer is null if the window was destroyed during the loop.
  if (wrong && self) End_Sequence(-1);
}

// Gives the keys to the first visible box whose text is not white, that is, the first unsolved
// row. With no such row the focus stays where it is.
void frmNopeuspeli::picEnnatykset_GotFocus() {
  for (int i = 0; i <= 9 && i < tbEngSana.size(); ++i) {
    Speed_Answer_Box* box = tbEngSana[i];
    if (box->isVisibleTo(picEnnatykset) && box->ForeColor() != White) {
      box->setFocus();
      return;
    }
  }
}

// A solved box does not keep the focus; it is handed by way of the panel to the next unsolved row.
void frmNopeuspeli::tbEngSana_GotFocus(int index) {
  if (index >= 0 && index < tbEngSana.size() && tbEngSana[index]->ForeColor() == White) {
    picEnnatykset->setFocus();
    picEnnatykset_GotFocus();
  }
}

// ---------------------------------------------------------------- best results

void frmNopeuspeli::Show_Best_Results() {
  // After a challenge of 3 rows Challenge_Size is already 4, so indices 0 to 3 are hidden, which
  // covers all the rows that were in use. The limit of 9 is the last row there is.
  for (int i = 0; i <= std::min<int>(Challenge_Size - 1, 9) && i < lblFinSana.size(); ++i) {
    lblFinSana[i]->hide();
    tbEngSana[i]->hide();
  }
  Copy_Background_To_Panel();
  const double W = picEnnatykset->ScaleWidth(), H = picEnnatykset->ScaleHeight();
  picEnnatykset->Set_FontName(Arial);
  picEnnatykset->Set_FontBold(true);
  picEnnatykset->Set_ForeColor(Black);
  // The sample has dots above and a tail below the line, so the fitted size leaves room for the
  // full height of any usual letter.
  picEnnatykset->Set_FontSize(Fit(QStringLiteral("Äy"), W, H * 0.1, 5, 60,
                                            static_cast<std::int16_t>(picEnnatykset->BorderStyle()), 1, true));
  const QString name = Learner_Data.Learner_Name == u"Oletus" ? QString() : Learner_Data.Learner_Name;
  picEnnatykset->Set_CurrentX(W / 20);
  picEnnatykset->Set_CurrentY(H * 0.05);
  picEnnatykset->Print(name);
  picEnnatykset->Set_FontSize(Fit(QStringLiteral("Äy"), W, H * 0.075, 5, 60,
                                            static_cast<std::int16_t>(picEnnatykset->BorderStyle()), 1, true));
  platform::VbArray<BoxRect> boxes;
  Layout_Boxes(boxes, 10, R(W), R(H * 0.85), R(W * 0.05));
  const auto& best = Learner_Data.Speed_Game_Best_Results;
  for (int i = 0; i <= 9; ++i) {
    // Best results count from 1 and the boxes from 0, so line i shows entry i + 1. An entry
    // without a score leaves its place empty.
    if (!best.In_Range(i + 1) || !boxes.In_Range(i)) continue;
    const QString line = Best_Result_Line(best[i + 1]);
    if (line.isEmpty()) continue;
    picEnnatykset->Set_CurrentX(boxes[i].Left);
    // The list begins 15 % down the panel, below the learner's name, and its boxes were laid out
    // in the remaining 85 %.
    picEnnatykset->Set_CurrentY(H * 0.15 + boxes[i].Top);
    picEnnatykset->Print(line);
  }
  picEnnatykset->Refresh();
}

// ---------------------------------------------------------------- layout

void frmNopeuspeli::Place_Start_Button() {
  const double w = picTausta->Width(), h = picTausta->Height();
  btnAloita->setGeometry(R(w * 0.675 / T), R(h * 0.884 / T), std::max(1, R(w * 0.091 / T)),
                         std::max(1, R(h * 0.063 / T)));
  btnAloita->frameStyle(1);
  std::int16_t stretch = -1;
  btnAloita->HaeTopKuva(Button_Picture_Package(), 2, QString(), 1, stretch);
  btnAloita->TopPicture(true);
  // A caption already set is kept, so a resize after a completed challenge does not turn the
  // button's text back to the first one.
  if (btnAloita->toptext().isEmpty()) btnAloita->toptext(QStringLiteral("Aloita"));
  btnAloita->toptextFontSize(btnAloita->TopTextFontMax(btnAloita->toptext(), 8, 60));
  btnAloita->settoptextToCenter();
  btnAloita->RefreshTopPicture();
}

// Lays out the window from the back forwards: bars, background picture, balls, then the results
// panel, which copies its piece of the finished background. Calls before the window is active do
// nothing, and event() makes up for them at the first activation.
void frmNopeuspeli::Form_Resize() {
  if (!Is_Active() || isMinimized() || unloaded_) return;
  laidOut_ = true;
  const double W = width() * T, H = height() * T;
  if (Bar_Button_Count > 0) Place_Bars(*this);
  const double top = T * Caption_Bar_Height;
  picTausta->Move_Twips(0, top, W, std::max(T, T * Button_Bar_Top - top));
  const QRect screen = platform::Full_Screen_Area();
  // Takes two panels of 40 % of the background width and shares the remaining width among three
  // gaps. With both widths 30000 twips, (30000 - 24000) / 3 = 2000.
  Best_Results_Left = R((screen.width() * T - 2 * picTausta->ScaleWidth() * 0.4) / 3);
  // Without the game's background package the plain colour stays.
  picTausta->Clear_Picture();
  picTausta->Cls();
  Load_Package_Picture(picTausta, Picture_Folder + QStringLiteral("peli.kiz"), 1, QString(), 1, -1);
  if (Bar_Button_Count > 0) {
    Draw_Button_Bar(*this);
    Draw_Caption_Bar(*this);
  }
  Place_Balls();
  picEnnatykset->Move_Twips(Best_Results_Left, H * 0.19, W * 0.35, H * 0.45);
  Copy_Background_To_Panel();
  // True until Layout_Challenge_Rows has added the other rows, so the title, the instruction line
  // and the answer rows are placed on the first layout only.
  if (lblFinSana.size() == 1) {
    Place_Label(lblOtsikko, W * 0.08, H * 0.052, W * 0.33, H * 0.048);
    lblOtsikko->Set_Caption(QStringLiteral("Parhaat tulokset"));
    lblOtsikko->Set_Alignment(platform::Label::Center);
    lblOtsikko->Set_BorderStyle(0);
    lblOtsikko->Set_FontName(Arial);
    lblOtsikko->Set_FontSize(Fit(QStringLiteral("Äy"), lblOtsikko->Width(), lblOtsikko->Height(), 10, 50, 0, 0, lblOtsikko->FontBold()));
    Place_Label(lblOhje, W * 0.08, H * 0.65, W * 0.33, H * 0.048);
    lblOhje->Set_FontName(Arial);
    lblOhje->Set_BorderStyle(0);
    lblOhje->Set_Caption(QStringLiteral("Kirjoita ruotsiksi ja tarkasta enter-näppäimellä."));
    lblOhje->Set_FontBold(false);
    lblOhje->Set_FontSize(Fit(lblOhje->Caption(), lblOhje->Width(), lblOhje->Height(), 8, 40, 0, 0, false));
    lblOhje->Set_Alignment(platform::Label::Center);
    Layout_Challenge_Rows();
  }
  // A challenge on screen stays as it was; otherwise the list is drawn anew.
  if (lblOhje->isVisibleTo(picTausta) && !Sequence_Running) {
    for (int i = 0; i < Challenge_Rows && i < lblFinSana.size(); ++i) {
      lblFinSana[i]->raise();
      tbEngSana[i]->raise();
    }
  } else {
    Show_Best_Results();
  }
  Place_Start_Button();
  const double tw = picTausta->Width();
  Place_Label(lblPisteet[0], W * 0.644, H * 0.073, tw * 0.091, H * 0.047);
  lblPisteet[0]->Set_FontName(Arial);
  lblPisteet[0]->Set_FontSize(Fit(QStringLiteral("Pisteet: "), tw * 0.091, H * 0.05, 8, 64, 0, 0,
                                  lblPisteet[0]->FontBold()));
  Place_Label(lblPisteet[1], W * 0.734, H * 0.073, tw * 0.069, H * 0.047);
  lblPisteet[1]->Set_FontName(Arial);
  // The number takes the size fitted for its caption, so the two read as one line.
  lblPisteet[1]->Set_FontSize(lblPisteet[0]->FontSize());
  for (platform::Label* l : lblPisteet) {
    l->Set_BorderStyle(0);
    l->raise();
  }
  picEnnatykset->Refresh();
}

void frmNopeuspeli::resizeEvent(QResizeEvent* event) {
  Bar_Screen::resizeEvent(event);
  Form_Resize();
}

bool frmNopeuspeli::event(QEvent* event) {
  const bool handled = Bar_Screen::event(event);
  // The first resize may come before the window is active: then the first activation lays it out.
  if (event->type() == QEvent::WindowActivate && !laidOut_) Form_Resize();
  return handled;
}

// ---------------------------------------------------------------- keys and pointer

bool frmNopeuspeli::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The casts serve only to compare addresses: indexOf gives -1 for a widget not in the list, and
  // neither pointer is read through.
  const int ball = PicNappi.indexOf(static_cast<platform::PictureBox*>(watched));
  const int answer = tbEngSana.indexOf(static_cast<Speed_Answer_Box*>(watched));
  if (type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (answer >= 0) {
      int ascii = platform::Vb_Key_Ascii(key);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ascii = 13;
      // A key without a character, such as an arrow, goes on to the line edit unchanged.
      if (ascii == 0) return false;
      tbEngSana_KeyPress(answer, ascii);
      return ascii == 0;
    }
    Ball_Key_Press(platform::Vb_Key_Ascii(key));
    // Keys on the background, the panel or a ball are used up here whether or not they name a
    // ball, so they do not travel on to the dialog, where Qt would close the window on Escape.
    return true;
  }
  if (type == QEvent::KeyRelease) {
    // The balls have no key-release handler of their own.
    if (answer >= 0 || ball >= 0) return false;
    Ball_Key_Up(platform::Vb_Key_Code(static_cast<QKeyEvent*>(event)));
    return true;
  }
  if (type == QEvent::FocusIn) {
    if (answer >= 0) tbEngSana_GotFocus(answer);
    else if (watched == picEnnatykset) picEnnatykset_GotFocus();
    // The event is passed on so that the widget still does its own focus handling.
    return false;
  }
  if (ball >= 0) {
    // Qt reports the second of two quick presses as a double click and not as a press; without it
    // a ball hit twice in quick succession would lose one hit.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      PicNappi_MouseDown(ball);
      return true;
    }
    if (type == QEvent::MouseButtonRelease) {
      PicNappi_MouseUp(ball);
      return true;
    }
    if (type == QEvent::MouseMove) {
      Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(461), *this);
      return false;
    }
  }
  if (answer >= 0 && type == QEvent::MouseMove) Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(463), *this);
  return Bar_Screen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- leaving

void frmNopeuspeli::ppPalaa() {
  if (unloaded_) return;
  tmrViive.Set_Enabled(false);
  Set_Sequence_Running(false);
  Draw_All_Balls(0);
  Use_Speed_Game(Learner_Data.Speed_Game_Allowance, Running_Section(), Game_Points);
  Leaving_Exercise = true;
  Form_Unload();
}

// Runs its body once, since End_Sequence, ppPalaa and the destructor may all come here. It gives
// the bar back its earlier state.
void frmNopeuspeli::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  tmrViive.Set_Enabled(false);
  Ball_Region_Count = 0;
  if (Bar_Buttons.In_Range(4)) Bar_State.Sanakirja_Enable();
  if (Caption_Objects.In_Range(2)) {
    Caption_Objects[1].State = 0;
    Caption_Objects[2].State = 0;
  }
  // Ends the event loop that Show_Speed_Game waits in. From the destructor the window is normally
  // hidden already, and there is no loop left to end.
  if (isVisible()) done(QDialog::Accepted);
}

void Show_Speed_Game() {
  auto* game = new frmNopeuspeli;
  // Becomes null if the window is destroyed while exec() runs, and deleting a null pointer does
  // nothing.
  QPointer<frmNopeuspeli> guard(game);
  game->setGeometry(platform::Full_Screen_Area());
  // The game stays before the learner until it ends.
  platform::Keep_Window_Shown(*game);
  // Blocks until Form_Unload calls done(), so the lines below run after the game is over.
  game->exec();
  delete guard.data();
  // ppPalaa sets this flag on the way out; clearing it here keeps it from outliving the game.
  Leaving_Exercise = false;
}
