/*
 * Runs the crossword window: builds its controls, loads and lays out an exercise, and passes keys
 * and mouse to the solving code. The form is itself the Crossword_Surface, so the solving
 * functions call back into it to paint, play words and show progress. Form_Load must keep its
 * order: words, layout, placed words, grid, screen geometry, then painting. Draw_Crossword ties
 * the views together by taking the active word and refreshing hint pictures, selection frame and
 * clue. The dictionary, help and listening aids act on the cursor word and can charge its score
 * items.
 */
#include "exercises/crossword/crossword_screen.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "exercise/form_tooltips.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_data.h"
#include "exercises/crossword/crossword_drawing.h"
#include "exercises/crossword/crossword_generator.h"
#include "exercises/crossword/crossword_layout.h"
#include "exercises/crossword/crossword_screen_geometry.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/dialogs.h"
#include "platform/key_codes.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <cmath>

namespace crossword {

namespace {

const QString Load_Failed_Text = QStringLiteral("Ristikkoharjoitusta ei saatu ladattua.");
constexpr double Clue_Label_Height = 555;
constexpr double Clue_Shadow_Offset = 20;

QString Word_Picture_Package() { return Picture_Folder + QStringLiteral("PW.KIZ"); }

int Round_Even(double v) { return static_cast<int>(platform::Round(v)); }

// Takes twips and rounds to pixels. A negative width or height becomes 0.
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Round_Even(left / platform::kTwipsPerPixel), Round_Even(top / platform::kTwipsPerPixel),
                 std::max(0, Round_Even(width / platform::kTwipsPerPixel)),
                 std::max(0, Round_Even(height / platform::kTwipsPerPixel)));
}

double Twips(int pixels) { return static_cast<double>(pixels) * platform::kTwipsPerPixel; }

}  // namespace

frmIsoristikko::frmIsoristikko() {
  setObjectName(QStringLiteral("frmIsoristikko"));
  Build_Controls();
  TimerLisavihje.Set_Interval(10);
  TimerLisavihje.On_Timer = [this] { TimerLisavihje_Timer(); };
  Own_Timer(TimerLisavihje, QStringLiteral("TimerLisävihje"));
  // The timer fires shortly after construction and switches itself off in its handler, so the
  // information line is written once more after the opening.
  TimerLisavihje.Set_Enabled(true);
}

frmIsoristikko::~frmIsoristikko() = default;

// Creates the controls without final positions; Layout_Crossword_Screen places them. The hint
// pictures run 1..12 in the left column and 13..24 in the right, and element 0 of the arrays stays
// unused.
void frmIsoristikko::Build_Controls() {
  for (int i = 0; i < 2; ++i) {
    Kuvakehyspohja[static_cast<std::size_t>(i)] = new platform::PictureBox(this);
    Kuvakehyspohja[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Kuvakehyspohja"));
    Kuvakehyspohja[static_cast<std::size_t>(i)]->setProperty("Index", i);
  }
  pohja = new platform::PictureBox(this);
  pohja->setObjectName(QStringLiteral("pohja"));
  pohja->Set_FontName(QStringLiteral("Arial"));
  pohja->Set_FontBold(true);
  pohja->setMouseTracking(true);
  // The board, the hint pictures and the framed copies send their mouse events through
  // eventFilter, which turns them into the handlers below.
  pohja->installEventFilter(this);
  for (int k = 1; k <= 12; ++k) {
    for (int side = 0; side < 2; ++side) {
      auto* holder = new platform::PictureBox(Kuvakehyspohja[static_cast<std::size_t>(side)]);
      holder->setObjectName(side == 0 ? QStringLiteral("Kuvapohja_A") : QStringLiteral("Kuvapohja_B"));
      holder->setProperty("Index", k);
      holder->Set_BackColor(0xFFFFFF);
      holder->hide();
      (side == 0 ? Kuvapohja_A : Kuvapohja_B)[static_cast<std::size_t>(k)] = holder;
      auto* image = new platform::ImageControl(holder);
      image->setObjectName(QStringLiteral("Vihjekuva"));
      // Side 0 gives 1..12 and side 1 gives 13..24: the third picture on the right is number 15.
      // Hint_Slots uses the same numbers.
      image->setProperty("Index", k + side * 12);
      image->Set_Stretch(true);
      image->setMouseTracking(true);
      image->installEventFilter(this);
      image->hide();
      Vihjekuva[static_cast<std::size_t>(k + side * 12)] = image;
    }
  }
  // One selection frame per column, hidden until a word with a picture becomes active. Its image
  // is a copy lying over the real hint picture, so it needs its own mouse handling.
  for (int i = 0; i < 2; ++i) {
    auto* frame = new platform::PictureBox(Kuvakehyspohja[static_cast<std::size_t>(i)]);
    frame->setObjectName(QStringLiteral("Valinta"));
    frame->setProperty("Index", i);
    frame->Set_BackColor(0x00C0FF);
    frame->hide();
    Valinta[static_cast<std::size_t>(i)] = frame;
    auto* image = new platform::ImageControl(frame);
    image->setObjectName(QStringLiteral("valinta2"));
    image->setProperty("Index", i);
    image->Set_Stretch(true);
    image->setMouseTracking(true);
    image->installEventFilter(this);
    valinta2[static_cast<std::size_t>(i)] = image;
  }
  // The shadow is created before the clue label, since a later sibling is stacked above an earlier
  // one.
  lblVarjo = new platform::Label(pohja);
  lblVarjo->setObjectName(QStringLiteral("lblVarjo"));
  lblVarjo->Set_Caption(QStringLiteral("Varjo"));
  lblVarjo->Set_BackStyle(platform::Label::Transparent);
  LB_vihje = new platform::Label(pohja);
  LB_vihje->setObjectName(QStringLiteral("LB_vihje"));
  LB_vihje->Set_Caption(QStringLiteral("Vihje"));
  LB_vihje->Set_BackStyle(platform::Label::Transparent);
  LB_vihje->Set_Height(Clue_Label_Height);
  connect(LB_vihje, &platform::Label::Click, this, [this] { LB_vihje_Click(); });

  mnuPOPUP_Sana = new QMenu(QStringLiteral("Sana"), this);
  mnuPOPUP_Sana_Kuuntele = mnuPOPUP_Sana->addAction(QStringLiteral("&Kuuntele sana(t)"));
  mnuPOPUP_Sana_Sanakirja = mnuPOPUP_Sana->addAction(QStringLiteral("&Sanakirja"));
  mnuPOPUP_Sana_Apunaytto = mnuPOPUP_Sana->addAction(QStringLiteral("&Apunäyttö"));
  connect(mnuPOPUP_Sana_Kuuntele, &QAction::triggered, this, [this] { ppKuuntelu(); });
  connect(mnuPOPUP_Sana_Sanakirja, &QAction::triggered, this, [this] { ppSanakirja(); });
  connect(mnuPOPUP_Sana_Apunaytto, &QAction::triggered, this, [this] { ppApunaytto(); });

  // The keys are the window's: no control takes the focus from it.
  for (QWidget* w : findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
  // The form itself takes the keyboard focus, so its event method sees the keys.
  setFocusPolicy(Qt::StrongFocus);
}

// Loads the exercise step by step while the wait window shows the progress. Each step uses what
// the one before it left in the shared data. On failure the wait window is closed and a reason
// recorded before false is returned.
bool frmIsoristikko::Form_Load() {
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  Install_Form_Tooltips(*this);
  Right_Count = 0;
  Wrong_Count = 0;
  Wait_Dialog.Vaihda(10, QStringLiteral("-1"));
  Reset_Board_Colours_And_Counters();
  Load_Crossword_Words(0);
  // Used by the three checks below: words in the exercise, a usable layout, and at least one score
  // item on the board.
  const auto fail = [this](const QString& reason) {
    platform::Message_Box(Load_Failed_Text, platform::MsgButtons::Ok, platform::MsgIcon::None, Product_Title);
    Wait_Dialog.Sulje(1);
    Set_Load_Failure(QString(), reason);
    return false;
  };
  if (Word_Count() == 0) return fail(QStringLiteral("ristikossa ei ole sanoja"));
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  if (!Choose_Crossword_Layout()) return fail(QStringLiteral("ristikon sanoja ei saatu asetettua"));
  Wait_Dialog.Vaihda(30, QStringLiteral("-1"));
  Build_Placed_Words();
  Wait_Dialog.Vaihda(40, QStringLiteral("-1"));
  Fill_Grid();
  if (!Board_Has_Score_Items()) return fail(QStringLiteral("ristikon kaikki ruudut ovat valmiina"));
  Wait_Dialog.Vaihda(50, QStringLiteral("-1"));
  AsetaINFO();
  Wait_Dialog.Vaihda(60, QStringLiteral("-1"));
  // Comes after the layout is chosen, because the array is sized from the number of laid-out
  // words.
  Reset_Word_Solved();
  pohja->Set_BackColor(static_cast<std::uint32_t>(Board_Colour));
  Layout_Crossword_Screen();
  Wait_Dialog.Vaihda(70, QStringLiteral("-1"));
  Board_Top = 100;
  // Needs the position of the clue line, so the screen layout must already have run.
  Fit_Grid_To_Window(*pohja, LB_vihje->Top());
  Cell_Size = static_cast<std::int16_t>(Round_Even(Cell_Text_Height(*pohja)));
  const Placed_Word& first = Placed_Words[0];
  Cursor_Col = static_cast<std::int16_t>(first.Column - 1);
  Cursor_Row = static_cast<std::int16_t>(first.Row - 1);
  // The two conventions are opposite: a placed word's Direction is 0 for across, while
  // Cursor_Across is 1 for across. In the stored layout, across is 2.
  Cursor_Across = first.Direction == 0 ? 1 : 0;
  Wait_Dialog.Vaihda(80, QStringLiteral("-1"));
  pohja->Set_AutoRedraw(true);
  Set_Screen_Mouse_Pointer(0);
  Draw_Initial_Board(*pohja);
  Draw_Crossword();
  Draw_Crossword_Cursor_Cell();
  Wait_Dialog.Vaihda(90, QStringLiteral("-1"));
  // Must follow Draw_Crossword, which loads the hint pictures. Run earlier, it would find no
  // picture and hide the holders.
  Tutki_Kuvat();
  Install_Form_Tooltips(*this);
  Alusta_harjoitus_uudestaan();
  Wait_Dialog.Vaihda(99, QStringLiteral("-1"));
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  // Score item 1 is missing when there are no scored rows, and then no progress is drawn.
  if (Score_Items.In_Range(1)) Draw_Progress(*this, Score_Items[1].Available, Score_Items[0].Available);
  return true;
}

void frmIsoristikko::Form_Activate() {
  // The bars lost their drawing when the shown window sized them.
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  Exercise_Screen::Form_Activate();
}

// Places the controls on the full screen area. The geometry is worked out in twips from the screen
// and the two bars; Place turns it into pixels. It also resets the hint slots, so it belongs
// before the painting that fills them.
void frmIsoristikko::Layout_Crossword_Screen() {
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  // The bars first: the layout takes their heights.
  if (Bar_Button_Count > 0) Place_Bars(*this);
  const double caption_top = Twips(picCaptionBar()->y());
  const Crossword_Screen_Geometry g =
      Layout_Geometry(Twips(screen.width()), Twips(screen.height()), Twips(picCaptionBar()->height()), caption_top,
                      Twips(picPalkki()->height()));
  Place(Kuvakehyspohja[0], g.Left_Column.Left, g.Left_Column.Top, g.Left_Column.Width, g.Left_Column.Height);
  Place(Kuvakehyspohja[1], g.Right_Column.Left, g.Right_Column.Top, g.Right_Column.Width, g.Right_Column.Height);
  Place(pohja, g.Board.Left, g.Board.Top, g.Board.Width, g.Board.Height);
  for (int k = 1; k <= 12; ++k) {
    const bool shown = k <= g.N;
    for (int side = 0; side < 2; ++side) {
      platform::PictureBox* holder = (side == 0 ? Kuvapohja_A : Kuvapohja_B)[static_cast<std::size_t>(k)];
      platform::ImageControl* image = Vihjekuva[static_cast<std::size_t>(k + side * 12)];
      // Each slot starts with no word. Slots beyond the number that fits in a column are marked
      // not visible, so Place_Hint_Pictures passes over them.
      Hint_Slots[k + side * 12] = Hint_Slot{shown, QString()};
      if (!shown) {
        holder->hide();
        image->hide();
        continue;
      }
      const Twips_Rect& h = g.Holder[static_cast<std::size_t>(k)];
      const Twips_Rect& p = g.Picture[static_cast<std::size_t>(k)];
      Place(holder, h.Left, h.Top, h.Width, h.Height);
      holder->Set_BorderStyle(1);
      holder->show();
      Place(image, 50, 50, p.Width, p.Height);
      image->show();
    }
  }
  for (int i = 0; i < 2; ++i) {
    // The frame is a square of side S and its image sits 50 twips in on each side: with S at 1500
    // the image is 1400 wide.
    Place(Valinta[static_cast<std::size_t>(i)], 0, 0, g.S, g.S);
    Place(valinta2[static_cast<std::size_t>(i)], 50, 50, g.S - 100, g.S - 100);
  }
  // The clue line at the foot of the board, one size for every clue.
  LB_vihje->Set_ForeColor(static_cast<std::uint32_t>(Answer_Colours[5]));
  LB_vihje->Set_FontName(QStringLiteral("Arial"));
  LB_vihje->Set_FontSize(24);
  LB_vihje->Set_WordWrap(false);
  LB_vihje->Set_AutoSize(false);
  // The board reaches under the button bar: the line and its shadow (20 twips
  // lower) stand wholly above the bar.
  const double under_bar =
      Bar_Button_Count > 0 ? std::max(0.0, g.Board.Top + g.Board.Height - Twips(picPalkki()->y())) : 0.0;
  LB_vihje->Move_Twips(50, pohja->ScaleHeight() - under_bar - LB_vihje->Height() - 50 - Clue_Shadow_Offset,
                       pohja->ScaleWidth() - 100);
  // The font is fitted to the clue with the most characters, so the size need not change from one
  // clue to the next.
  QString longest;
  const auto& words = Crossword_Data.Crossword_Words;
  for (int i = 0; i <= words.UBound(); ++i)
    if (words[i].Clue.size() > longest.size()) longest = words[i].Clue;
  const QString font = LB_vihje->FontName();
  LB_vihje->Set_FontSize(Fit_Font_Size(longest, font, Round_Even(pohja->Width() * 0.8), LB_vihje->Height(), 8, 24, 0,
                                       0, false));
  LB_vihje->Set_BackStyle(platform::Label::Transparent);
  LB_vihje->Set_BorderStyle(0);
  LB_vihje->Set_Alignment(platform::Label::Center);
  lblVarjo->Set_AutoSize(false);
  lblVarjo->Set_FontName(LB_vihje->FontName());
  lblVarjo->Set_FontSize(LB_vihje->FontSize());
  lblVarjo->Set_Caption(LB_vihje->Caption());
  // The shadow copies the font, text and size of the clue line, so this must come after the line
  // has been fitted and placed.
  lblVarjo->Move_Twips(LB_vihje->Left() + Clue_Shadow_Offset, LB_vihje->Top() + Clue_Shadow_Offset, LB_vihje->Width(),
                       LB_vihje->Height());
  Tile_Package_Picture(pohja, 59, QString());
  Tile_Package_Picture(Kuvakehyspohja[0], 48, QString());
  Tile_Package_Picture(Kuvakehyspohja[1], 48, QString());
  // The board reaches 100 twips into the button bar's place; the bars stay on top.
  picPalkki()->raise();
  picCaptionBar()->raise();
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
}

// Hides the holder of each hint picture that has no image after the first painting, so no empty
// frame stays on the screen.
void frmIsoristikko::Tutki_Kuvat() {
  for (int k = 1; k <= 24; ++k) {
    platform::ImageControl* image = Vihjekuva[static_cast<std::size_t>(k)];
    if (!image->Picture().isNull()) continue;
    platform::PictureBox* holder = k <= 12 ? Kuvapohja_A[static_cast<std::size_t>(k)] : Kuvapohja_B[static_cast<std::size_t>(k - 12)];
    holder->hide();
  }
}

// A number outside the slots gives an empty tag. Callers turn the tag into a number, which fails
// on an empty string and so means "no word".
QString frmIsoristikko::Vihjekuva_Tag(int k) const { return Hint_Slots.In_Range(k) ? Hint_Slots[k].Tag : QString(); }

// Repaints the active word and brings the hint pictures, selection frame and clue into line with
// it. The pictures must be loaded before the frame is moved, because the frame copies the picture
// from its slot.
void frmIsoristikko::Draw_Crossword() {
  QString clue;
  const int word = Paint_Active_Word(*pohja, clue);
  for (const Picture_Load& load : Place_Hint_Pictures(Hint_Slots, word))
    Load_Package_Picture(Vihjekuva[static_cast<std::size_t>(load.Slot)], Word_Picture_Package(),
                         static_cast<std::int16_t>(load.Picture), QString(), 2, -1);
  Move_Selection_Frame(word);
  Write_Clue(clue, word);
}

void frmIsoristikko::Move_Selection_Frame(int word) {
  const Placed_Word* w = Word_In_Slot(word);
  // A word without a picture, or one with no slot showing it, leaves the frames as they were.
  if (w == nullptr || w->Picture_Number == 0) return;
  const int k = Hint_Slot_Of(Hint_Slots, word);
  if (k == 0) return;
  // Numbers 1..12 lie in the left column and the rest in the right, where the holder index is k -
  // 12: picture 15 sits in right-hand holder 3.
  const int side = k <= 12 ? 0 : 1;
  platform::PictureBox* holder = side == 0 ? Kuvapohja_A[static_cast<std::size_t>(k)] : Kuvapohja_B[static_cast<std::size_t>(k - 12)];
  // Both frames are hidden first, so at most one column shows a selection.
  Valinta[0]->hide();
  Valinta[1]->hide();
  platform::PictureBox* frame = Valinta[static_cast<std::size_t>(side)];
  // The frame starts 50 twips above the holder and its image is set in by 50 twips, which lines
  // the copy up with the picture's holder.
  frame->move(Round_Even(50.0 / platform::kTwipsPerPixel), Round_Even((holder->Top() - 50.0) / platform::kTwipsPerPixel));
  valinta2[static_cast<std::size_t>(side)]->Set_Picture(Vihjekuva[static_cast<std::size_t>(k)]->Picture());
  // Remembers which hint picture the frame covers, so that clicks on the copy can be passed on to
  // it.
  valinta2Tag_[static_cast<std::size_t>(side)] = k;
  frame->raise();
  frame->show();
}

// Does nothing when the clue is already shown, which spares the label and its shadow a repaint on
// the many calls that keep the same word.
void frmIsoristikko::Write_Clue(const QString& clue, int word) {
  if (LB_vihje->Caption() == clue) return;
  LB_vihje->Set_Caption(clue);
  // The tag holds the word's slot as digits, the same form as Hint_Slot::Tag, so
  // Active_Hint_Picture can compare the two as text.
  LB_vihje->Tag = word >= 0 ? QString::number(word) : QString();
  lblVarjo->Set_AutoSize(false);
  lblVarjo->Set_FontName(LB_vihje->FontName());
  lblVarjo->Set_FontSize(LB_vihje->FontSize());
  lblVarjo->Set_Caption(clue);
  lblVarjo->Move_Twips(LB_vihje->Left() + Clue_Shadow_Offset, LB_vihje->Top() + Clue_Shadow_Offset, LB_vihje->Width(),
                       LB_vihje->Height());
  lblVarjo->Set_Alignment(LB_vihje->Alignment());
  lblVarjo->Set_ForeColor(static_cast<std::uint32_t>(Answer_Colours[4]));
  // Keeps the clue in front of its shadow, which lies 20 twips lower and to the right.
  LB_vihje->raise();
}

// The crossword:: prefix picks the free drawing function. Without it the name would mean this
// method, which takes no argument.
void frmIsoristikko::Draw_Crossword_Cursor_Cell() { crossword::Draw_Crossword_Cursor_Cell(*pohja); }
void frmIsoristikko::Draw_Word_Cell() { crossword::Draw_Word_Cell(*pohja); }
void frmIsoristikko::Draw_Checked_Cell(int column, int row) { crossword::Draw_Checked_Cell(*pohja, column, row); }

void frmIsoristikko::Show_Progress(std::int16_t item) {
  // Row 0 holds the totals, so both rows must exist before anything is drawn.
  if (!Score_Items.In_Range(item) || !Score_Items.In_Range(0)) return;
  Draw_Progress(*this, Score_Items[item].Available, Score_Items[0].Available);
}

void frmIsoristikko::Play_Word(std::int16_t clip) {
  Stop_Playback();
  std::int32_t kind = 1, flag = 1;
  Play_Sound_Item(kind, clip, flag);
}

void frmIsoristikko::Finish_Crossword() {
  Start_Deferred_Close();
  Bar_State.Palaute();
  Bar_State.Redraw(*this);
}

// Writes the information line: the result so far from score row 0, the best result stored for this
// exercise, and the right and wrong counts. A missing row or exercise counts as 0.
void frmIsoristikko::AsetaINFO() {
  const double best = Learner_Data.Exercise_Scores.In_Range(Screen_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Screen_Exercise_Number] : 0.0;
  const double result = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, platform::Format_Decimal_Fi(result, 1), platform::Format_Decimal_Fi(best, 1),
                   QString::number(Right_Count), QString::number(Wrong_Count), Current_Exercise_Title);
}

void frmIsoristikko::TimerLisavihje_Timer() {
  // Switched off first, so the handler runs once for each time the timer is enabled.
  TimerLisavihje.Set_Enabled(false);
  Result_Line_Shown = 0;
  AsetaINFO();
}

// Stops the timer so that it cannot fire while the screen is being left.
void frmIsoristikko::Leaving_Steps() { TimerLisavihje.Set_Enabled(false); }

int frmIsoristikko::Lisaa_indeksit() { return Lisää_indeksit(); }
void frmIsoristikko::Alusta_harjoitus_uudestaan() { crossword::Alusta_harjoitus_uudestaan(); }

void frmIsoristikko::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  // A resize can arrive before the exercise is loaded, as setGeometry causes one during the
  // opening. The bar is redrawn only once there are words and buttons.
  if (Word_Count() > 0 && Bar_Button_Count > 0) Draw_Button_Bar(*this);
}

// ---- the aids -------------------------------------------------------------

void frmIsoristikko::Charge_Cursor_Word(std::int16_t kind) {
  // Charges the aid once for each scored cell of the cursor word: a word with five scored cells
  // gives five events, and cells without an item cost nothing.
  for (std::int16_t item : Word_Score_Items(Cursor_Word())) Score_Event(item, kind, -1, 100.0f);
}

// Opens the dictionary for the cursor word. A solved word is looked up by its list entry, with
// clue and base form as extra search data; an unsolved one only by what the learner has typed, so
// the answer is not given away.
void frmIsoristikko::ppSanakirja() {
  const int w = Cursor_Word();
  const Placed_Word* word = Word_In_Slot(w);
  if (word == nullptr) return;
  // The cursor is saved and put back because the aid hands control to other code before this
  // method finishes. The help and listening aids do the same.
  const std::int16_t col = Cursor_Col, row = Cursor_Row;
  const bool solved = Word_Is_Solved(w);
  QString look_up;
  if (solved && Crossword_Data.Crossword_Words.In_Range(word->Word_Index)) {
    const Crossword_Word& e = Crossword_Data.Crossword_Words[word->Word_Index];
    Wanted_Finnish_Word = e.Clue;
    Wanted_Base_Form = e.Fifth_Part_Text;
    look_up = e.Word;
  } else {
    look_up = Shown_Word_Texts()[static_cast<std::size_t>(w)].toLower();
  }
  const bool opened = Open_Dictionary(look_up, 2, 0);
  // Only a dictionary that did open is charged for, and a solved word costs nothing.
  if (opened && !solved) {
    Charge_Cursor_Word(Score_Dictionary);
    const Crossword_Cell* first = Cell_At(Letter_Column(*word, 0), Letter_Row(*word, 0));
    // Shows the points of the word's own direction at its first letter, which may differ from the
    // cursor cell.
    if (first != nullptr) Show_Progress(word->Direction == 0 ? first->Across_Item : first->Down_Item);
  }
  Cursor_Col = col;
  Cursor_Row = row;
  Draw_Crossword_Cursor_Cell();
}

// Shows the help view for the cursor word. The view reads its content from the shared Help_Inputs,
// so the fields and lists set here must be complete before Fill_Exercise_Help; those with no
// content are cleared so nothing stays from an earlier exercise.
void frmIsoristikko::ppApunaytto() {
  const int w = Cursor_Word();
  const Placed_Word* word = Word_In_Slot(w);
  if (word == nullptr || !Crossword_Data.Crossword_Words.In_Range(word->Word_Index)) return;
  const std::int16_t col = Cursor_Col, row = Cursor_Row;
  Draw_Word_Cell();
  const Crossword_Word& e = Crossword_Data.Crossword_Words[word->Word_Index];
  Help_Inputs_Record& h = Help_Inputs;
  h.Help_Picture_Number = e.Picture_Number;
  h.Help_Answer_Sound = e.Sound_Number;
  h.Help_Extra_Hint.clear();
  h.Help_Extra_Hint_2.clear();
  h.Help_Answer_List_Sounds.ReDim(0, 0);
  h.Help_Answer_List_Sounds[0] = e.Sound_Number;
  h.Help_Translation = e.Clue;
  h.Help_Spare_List.ReDim(0, 0);
  // An empty text list gives -1, so the two arrays get no elements and the copy loop does not run.
  // Three texts give 2 and copy entries 0 to 2.
  const int last = e.Text_List.Empty() ? -1 : e.Text_List.UBound();
  h.Help_Alternatives.ReDim(0, last);
  h.Help_Alternative_Sounds.ReDim(0, last);
  for (int i = 0; i <= last; ++i) {
    h.Help_Alternatives[i] = e.Text_List[i].Text;
    h.Help_Alternative_Sounds[i] = e.Text_List[i].Sound;
  }
  h.Help_Answer = e.Word;
  h.Help_Answer_List.ReDim(0, 0);
  h.Help_Hint.clear();
  h.Help_Spare_Text = e.Second_Answer;
  h.Help_Inflection_1 = e.First_Answer_Trimmed;
  h.Help_Inflection_2 = e.Second_Answer_Trimmed;
  Fill_Exercise_Help();
  // The charge depends on the view having been shown, not on the request.
  if (Last_Help_View_Shown) Charge_Cursor_Word(Score_Help);
  Cursor_Col = col;
  Cursor_Row = row;
  Draw_Crossword_Cursor_Cell();
}

// Plays the cursor word. Listening to a solved word is free; an unsolved one is charged for and,
// in test mode, is not played at all.
void frmIsoristikko::ppKuuntelu() {
  const int w = Cursor_Word();
  const Placed_Word* word = Word_In_Slot(w);
  if (word == nullptr) return;
  const std::int16_t col = Cursor_Col, row = Cursor_Row;
  Draw_Word_Cell();
  const bool solved = Word_Is_Solved(w);
  if (!solved && Test_Mode == -1) {
    // Draw_Word_Cell has already run, so the cursor cell must be drawn again before leaving early.
    Draw_Crossword_Cursor_Cell();
    return;
  }
  Play_Word(word->Sound_Number);
  if (!solved) Charge_Cursor_Word(Score_Listening);
  Cursor_Col = col;
  Cursor_Row = row;
  Draw_Crossword_Cursor_Cell();
  // Brings the keyboard focus back to the form so that typing can go on.
  if (pohja->isVisible()) setFocus();
}

// ---- the keys ---------------------------------------------------------------

void frmIsoristikko::Form_KeyDown(int keyCode, int shift) { crossword::Form_KeyDown(keyCode, shift, *this); }
void frmIsoristikko::Form_KeyPress(int keyAscii) { crossword::Form_KeyPress(keyAscii, *this); }

// Handles key presses here rather than in keyPressEvent, because QWidget::event would use Tab to
// move the focus. Once the form is loaded, each press goes first to Form_KeyDown and then, if it
// has a character, to Form_KeyPress.
bool frmIsoristikko::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress && Loaded()) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = platform::Vb_Key_Code(key);
    const int shift = platform::Vb_Shift_State(key->modifiers());
    Form_KeyDown(code, shift);
    int ascii = platform::Vb_Key_Ascii(key);
    // A Ctrl+letter types its control character whatever the platform's event text says.
    if ((shift & 2) != 0 && code >= 65 && code <= 90) ascii = code - 64;
    // Gives Tab its character code whatever the event text holds; Form_KeyPress ignores it, as the
    // word jump has been made by then.
    if (code == 9) ascii = 9;
    if (ascii != 0) Form_KeyPress(ascii);
    return true;
  }
  // Accepting this event tells Qt to deliver the key as an ordinary key press and not as a
  // shortcut, so Ctrl combinations reach Form_KeyDown.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  return Exercise_Screen::event(event);
}

// ---- the mouse --------------------------------------------------------------

bool frmIsoristikko::Point_On_Board(double x, double y, int& column, int& row) const {
  // Cell_Size must be above 0 before it is used as a divisor. Points on or before the left and top
  // edges are off the board, so column and row never come out negative.
  if (Cell_Size <= 0 || x <= Board_Left || y <= Board_Top) return false;
  // With Board_Left at 200 and cells of 300 twips, x = 950 gives 750 / 300 = 2.5 and so column 2.
  column = static_cast<int>(std::floor((x - Board_Left) / Cell_Size));
  row = static_cast<int>(std::floor((y - Board_Top) / Cell_Size));
  return column < 26 && row < 24;
}

// Finds the visible hint slot whose word is the one named by the clue line's tag; 0 when that word
// has no picture on show.
int frmIsoristikko::Active_Hint_Picture() const {
  for (int k = 1; k <= 24; ++k)
    if (Hint_Slots[k].Visible && !Hint_Slots[k].Tag.isEmpty() && Hint_Slots[k].Tag == LB_vihje->Tag) return k;
  return 0;
}

void frmIsoristikko::pohja_MouseDown(int button, int shift, double x, double y) {
  if (button == 1) {
    int column = 0, row = 0;
    if (!Point_On_Board(x, y, column, row)) return;
    // Stays -1 unless the press moves the cursor to a letter cell. pohja_Click and pohja_DblClick
    // read it to ignore presses beside the words.
    Mouse_Off_Cell = -1;
    // During a right click this step is skipped, so the menu applies to the word the cursor is
    // already in and not to the cell under the mouse.
    if (Right_Click_Active != -1 && Is_Letter_Cell(column, row)) {
      Draw_Word_Cell();
      Cursor_Col = static_cast<std::int16_t>(column);
      Cursor_Row = static_cast<std::int16_t>(row);
      Choose_Typing_Direction(0, *this);
      Draw_Crossword();
      Draw_Crossword_Cursor_Cell();
      Mouse_Off_Cell = 0;
    }
    Show_Progress(Cursor_Item());
  } else if (button == 2) {
    const std::int16_t col = Cursor_Col, row = Cursor_Row;
    // Tells the two nested calls to leave the cursor where it is. It must stay set until the menu
    // has closed, because Vihjekuva_MouseDown tests it.
    Right_Click_Active = -1;
    pohja_MouseDown(1, shift, x, y);
    const int k = Active_Hint_Picture();
    // With no active hint picture k is 0, and the call still opens the menu for the cursor word.
    Vihjekuva_MouseDown(k, 2, shift, x, y);
    Cursor_Col = col;
    Cursor_Row = row;
    Right_Click_Active = 0;
    Draw_Crossword_Cursor_Cell();
  }
}

void frmIsoristikko::pohja_Click() {
  const int k = Active_Hint_Picture();
  if (k == 0 || Mouse_Off_Cell == -1) return;
  // A click plays the word only when it is solved, so it never costs points; an unsolved word
  // needs a double click or the menu.
  if (Word_Is_Solved(Hint_Slots[k].Tag.toInt())) ppKuuntelu();
}

void frmIsoristikko::pohja_DblClick() {
  if (Mouse_Off_Cell != -1) ppKuuntelu();
}

// Builds the tooltip for the cell under the mouse. The shared cursor is moved there for a moment
// so that Choose_Typing_Direction can pick the word, then restored; nothing may be painted from
// the cursor in between.
void frmIsoristikko::pohja_MouseMove(int button, int shift, double x, double y) {
  QString tip;
  int column = 0, row = 0;
  float bx = static_cast<float>(x - Board_Left), by = static_cast<float>(y - Board_Top);
  if (Point_On_Board(x, y, column, row)) {
    Mouse_Off_Cell = -1;
    if (Is_Letter_Cell(column, row)) {
      const std::int16_t col = Cursor_Col, r = Cursor_Row, across = Cursor_Across;
      Cursor_Col = static_cast<std::int16_t>(column);
      Cursor_Row = static_cast<std::int16_t>(row);
      // The flag -1 keeps the board from being redrawn on each mouse move.
      Choose_Typing_Direction(-1, *this);
      const int a = Word_Through(column, row, 1), d = Word_Through(column, row, 0);
      const bool both = a >= 0 && d >= 0;
      const int w = Word_Through(column, row, Cursor_Across);
      const int v = Word_Through(column, row, Cursor_Across == 1 ? 0 : 1);
      const QString clue = w >= 0 ? Placed_Words[w].Clue : QString();
      // A solved word invites a click to listen. A word whose clue is not the one on display shows
      // that clue, and the word already active gets a general message instead.
      if (Word_Is_Solved(w)) {
        tip = QStringLiteral("Kuuntele ratkaistu kohta klikkaamalla sitä hiirellä.");
      } else if (clue != platform::Trim(LB_vihje->Caption())) {
        tip = clue;
        // At a crossing whose other word is still unsolved, both clues are given, the down word's
        // first.
        if (both && v >= 0 && !Word_Is_Solved(v))
          tip = QStringLiteral("Pystysanan vihje: ") + Placed_Words[d].Clue + QStringLiteral("\r\n\r\n") +
                QStringLiteral("Vaakasanan vihje: ") + Placed_Words[a].Clue;
        Draw_Caption_Bar(*this);
        Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, static_cast<std::int16_t>(button),
                       static_cast<std::int16_t>(shift), bx, by);
      } else {
        tip = Get_Message_Text(122);
        Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(123), *this);
      }
      Mouse_Off_Cell = 0;
      // Ends the temporary move; the direction has to be restored along with the position.
      Cursor_Col = col;
      Cursor_Row = r;
      Cursor_Across = across;
    } else {
      Draw_Caption_Bar(*this);
      Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, static_cast<std::int16_t>(button),
                     static_cast<std::int16_t>(shift), bx, by);
    }
  }
  if (Display_Settings.Show_Button_Tips == 0) tip.clear();
  // When AddTool returns false, the text is refreshed instead, with line breaks turned into
  // spaces. The widget's own tooltip is set again only if its first 50 characters differ, so moves
  // within one cell do not keep resetting it.
  if (!Shared_Tooltip.AddTool(pohja, tip)) {
    tip.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    if (pohja->toolTip().left(50) != tip.left(50)) pohja->setToolTip(tip);
    Shared_Tooltip.Set_ToolText(pohja, tip);
  }
  AsetaINFO();
}

// Handles a press on a hint picture and the right click passed on from the board. A direct press
// makes the picture's word active and puts the cursor on its first letter. A left press then plays
// a solved word, and any other button opens the menu.
void frmIsoristikko::Vihjekuva_MouseDown(int index, int button, int shift, double x, double y) {
  // A picture that shows no word's picture does nothing.
  bool ok = false;
  const int s = Vihjekuva_Tag(index).toInt(&ok);
  const Placed_Word* word = ok ? Word_In_Slot(s) : nullptr;
  // Without a word, only the board's right click goes on, since its menu depends on the cursor and
  // not on the picture.
  if (word == nullptr && !(Right_Click_Active == -1 && button != 1)) return;
  Cursor_Redraw = 0;
  if (Right_Click_Active != -1 && word != nullptr) {
    Draw_Word_Cell();
    Cursor_Col = static_cast<std::int16_t>(word->Column - 1);
    Cursor_Row = static_cast<std::int16_t>(word->Row - 1);
  }
  // Picture number 0 stands for "no active picture" and leaves the direction unchanged.
  if (index != 0 && word != nullptr) Cursor_Across = word->Direction == 0 ? 1 : 0;
  Cursor_Redraw = -1;
  if (Right_Click_Active != -1) {
    Draw_Crossword();
    Draw_Crossword_Cursor_Cell();
  }
  if (button == 1) {
    if (Word_Is_Solved(s)) ppKuuntelu();
    return;
  }
  Show_Word_Menu();
}

// Opens the menu for the cursor word. Its three entries follow the bar buttons 6, 4 and 5, so an
// aid that is disabled on the bar is disabled here too.
void frmIsoristikko::Show_Word_Menu() {
  const int w = Cursor_Word();
  const Placed_Word* word = Word_In_Slot(w);
  if (word == nullptr) return;  // no word in the cursor direction: no menu
  mnuPOPUP_Sana_Kuuntele->setText(QStringLiteral("&Kuuntele sana"));
  mnuPOPUP_Sana_Sanakirja->setText(QStringLiteral("&Sanakirja"));
  if (Crossword_Data.Crossword_Words.In_Range(word->Word_Index))
    mnuPOPUP_Sana_Sanakirja->setData(Crossword_Data.Crossword_Words[word->Word_Index].Word);
  const auto disabled = [](int button) { return Bar_Buttons.In_Range(button) && Bar_Buttons[button].State == -1; };
  mnuPOPUP_Sana_Kuuntele->setEnabled(!disabled(6));
  mnuPOPUP_Sana_Sanakirja->setEnabled(!disabled(4));
  mnuPOPUP_Sana_Apunaytto->setEnabled(!disabled(5));
  // Popup_Runner, when set, takes the place of the real popup and returns the chosen action.
  QAction* chosen = Popup_Runner ? Popup_Runner(*mnuPOPUP_Sana) : mnuPOPUP_Sana->exec(QCursor::pos());
  // QMenu::exec triggers the chosen action itself, but a runner only returns it, so it is
  // triggered here. Doing so in both cases would run the aid twice.
  if (chosen != nullptr && Popup_Runner && chosen->isEnabled()) chosen->trigger();
}

// Gives the hint picture its word's clue as a tooltip, with -1 passed for a solved word and 0
// otherwise. A picture without a word gets none.
void frmIsoristikko::Vihjekuva_MouseMove(int index, int button, int shift, double x, double y) {
  bool ok = false;
  const int s = Vihjekuva_Tag(index).toInt(&ok);
  const Placed_Word* word = ok ? Word_In_Slot(s) : nullptr;
  if (word == nullptr || !Crossword_Data.Crossword_Words.In_Range(word->Word_Index)) return;
  const QString text = u' ' + platform::Trim(Crossword_Data.Crossword_Words[word->Word_Index].Clue) + u' ';
  Set_Hint_Tooltip(*Vihjekuva[static_cast<std::size_t>(index)], text, Word_Is_Solved(s) ? -1 : 0, 0);
}

void frmIsoristikko::Vihjekuva_DblClick(int index) {
  if (!Vihjekuva_Tag(index).isEmpty()) ppKuuntelu();
}

// The framed copy hides the real picture, so a press on it is passed on under the number that
// Move_Selection_Frame stored.
void frmIsoristikko::valinta2_MouseDown(int index, int button, int shift, double x, double y) {
  Vihjekuva_MouseDown(valinta2_Tag(index), button, shift, x, y);
}

// Updates the covered picture's tooltip first, then sets the copy's own, which shows Second_Answer
// and not the clue.
void frmIsoristikko::valinta2_MouseMove(int index, int button, int shift, double x, double y) {
  const int k = valinta2_Tag(index);
  Vihjekuva_MouseMove(k, button, shift, x, y);
  bool ok = false;
  const int s = Vihjekuva_Tag(k).toInt(&ok);
  const Placed_Word* word = ok ? Word_In_Slot(s) : nullptr;
  if (word == nullptr || !Crossword_Data.Crossword_Words.In_Range(word->Word_Index)) return;
  Set_Hint_Tooltip(*valinta2[static_cast<std::size_t>(index)],
                   Crossword_Data.Crossword_Words[word->Word_Index].Second_Answer, Word_Is_Solved(s) ? -1 : 0, 0);
}

// Turns Qt mouse events of the board, hint pictures and framed copies into the handlers above.
// Events that are handled return true, so the controls do not process them again; other widgets
// and event types go to the base class.
bool frmIsoristikko::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove &&
      t != QEvent::MouseButtonDblClick)
    return Exercise_Screen::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  // The handlers work in twips, like the board's geometry, while Qt reports pixels.
  const double x = mouse->position().x() * platform::kTwipsPerPixel, y = mouse->position().y() * platform::kTwipsPerPixel;
  const int shift = platform::Vb_Shift_State(mouse->modifiers());
  // In a move event button() names no button, so the buttons held down are read instead.
  const int button = platform::Vb_Mouse_Button(t == QEvent::MouseMove ? mouse->buttons() : mouse->button());
  int picture = 0, frame = -1;
  for (int k = 1; k <= 24; ++k)
    if (watched == Vihjekuva[static_cast<std::size_t>(k)]) picture = k;
  for (int i = 0; i < 2; ++i)
    if (watched == valinta2[static_cast<std::size_t>(i)]) frame = i;
  if (watched == pohja) {
    if (t == QEvent::MouseButtonPress) pohja_MouseDown(button, shift, x, y);
    if (t == QEvent::MouseMove) pohja_MouseMove(button, shift, x, y);
    // A click is taken from the release of the left button, after the press has set the cursor and
    // Mouse_Off_Cell.
    if (t == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) pohja_Click();
    if (t == QEvent::MouseButtonDblClick) pohja_DblClick();
    return true;
  }
  if (picture > 0) {
    if (t == QEvent::MouseButtonPress) Vihjekuva_MouseDown(picture, button, shift, x, y);
    if (t == QEvent::MouseMove) Vihjekuva_MouseMove(picture, button, shift, x, y);
    if (t == QEvent::MouseButtonDblClick) Vihjekuva_DblClick(picture);
    return true;
  }
  if (frame >= 0) {
    if (t == QEvent::MouseButtonPress) valinta2_MouseDown(frame, button, shift, x, y);
    if (t == QEvent::MouseMove) valinta2_MouseMove(frame, button, shift, x, y);
    return true;
  }
  return Exercise_Screen::eventFilter(watched, event);
}

// Must be called before the screen can be opened by name. The factory makes a new form at each
// call.
void Register_Crossword_Screens() {
  Register_Exercise_Screen(QStringLiteral("frmIsoristikko"), [] { return new frmIsoristikko; });
}

}  // namespace crossword
