/*
 * Runs the gap-fill window, from loading the exercise text to judging answers and ending the
 * exercise. Form_Load builds the table and the labels; First_Activation then writes the blanks and
 * puts the caret in the first gap. A key passes TXa_KeyDown and TXa_KeyPress, and from there
 * Edit_Gap or Checking_Pass; picked answers go through Accept_Gap_Answer or the option handlers.
 * They all share Gap_Fields, Active_Gap and Solved_Gap_Count. Code that moves the selection itself
 * holds Text_Update_Busy at -1, or TXa_SelChange would treat the move as the learner's.
 */
#include "exercises/gapfill/gapfill_screen.h"

#include "content/clip_player.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "content/text_pictures.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "exercise/exercise_end.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "exercise/gap_help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "dictionary/open_dictionary.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gap_answers.h"
#include "exercises/gapfill/gap_menus.h"
#include "exercises/gapfill/gap_printing.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "exercises/gapfill/inline_choices.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/pdf_output.h"
#include "platform/dialogs.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/ansi.h"
#include "platform/key_toggles.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kTwips = 15;

bool Has_Side_Column(std::int16_t mode) { return mode == 1 || mode == 3 || mode == 6; }
bool Has_Hint_Boxes(std::int16_t mode) { return mode == 0 || mode == 2 || mode == 3 || mode == 4; }
// In these modes the gap is written in and Enter judges it. Modes 3, 5 and 6 are answered by
// picking, so their text stays closed to typing.
bool Is_Typed_Mode(std::int16_t mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 9; }

// A step that fails is passed over; the screen goes on with the next.
template <class F>
void Step(F&& f) {
  // Only exceptions derived from std::exception stop here. What the step did before it threw stays
  // done, so the steps after it must cope with half-finished work.
  try {
    f();
  } catch (const std::exception& e) {
    Append_Run_Log(QStringLiteral("Aukkotehtävä: ohitettu vaihe: %1").arg(QString::fromUtf8(e.what())));
  }
}

// Record 0 belongs to no gap, so it gives nullptr like a number out of range. The pointer goes
// into the table itself: fetch it again after anything that may add records.
Gap_Field* Field(int gap) { return Gap_Fields.In_Range(gap) && gap != 0 ? &Gap_Fields[gap] : nullptr; }

}  // namespace

FrmAukko::FrmAukko(QWidget* parent) : Exercise_Screen(parent) {
  setObjectName(QStringLiteral("FrmAukko"));
  fA = new QWidget(this);
  fA->setObjectName(QStringLiteral("fA"));
  fA->setAutoFillBackground(true);
  QPalette white = fA->palette();
  white.setColor(QPalette::Window, Qt::white);
  fA->setPalette(white);
  TXa = new platform::TextControl(fA);
  TXa->setObjectName(QStringLiteral("TXa"));
  Pic_TX_Temp = new QLabel(fA);
  Pic_TX_Temp->setObjectName(QStringLiteral("Pic_TX_Temp"));
  Pic_TX_Temp->setAutoFillBackground(true);
  Pic_TX_Temp->setPalette(white);
  Pic_TX_Temp->hide();
  TX_Scrolli = new QScrollBar(Qt::Vertical, this);
  TX_Scrolli->setObjectName(QStringLiteral("TX_Scrolli"));
  TX_Scrolli->hide();
  fC = new platform::PictureBox(this);
  fC->setObjectName(QStringLiteral("fC"));
  fC->hide();
  lbl_Sana.Template = new QLabel(QStringLiteral("Textbox"), TXa);
  lbl_Sana.Template->setObjectName(QStringLiteral("lbl_Sana"));
  QFont boxFont(QStringLiteral("Arial"));
  boxFont.setPointSizeF(9.75);
  boxFont.setBold(true);
  lbl_Sana.Template->setFont(boxFont);
  lbl_Sana.Template->setStyleSheet(QStringLiteral("QLabel { background: white; color: #0000ff; }"));
  lbl_Sana.Template->hide();
  SANA.Create_Template(fC);

  Timer1.Set_Interval(100);
  Timer1.On_Timer = [this] { Timer1_Timer(); };
  TimerInfoPois.Set_Interval(1000);
  TimerInfoPois.On_Timer = [this] { TimerInfoPois_Timer(); };
  // This timer gets no interval here, because Arm_Context_Clip sets one for each clip.
  TimerAukkoBgTauko.On_Timer = [this] { TimerAukkoBgTauko_Timer(); };
  Own_Timer(Timer1, QStringLiteral("Timer1"));
  Own_Timer(TimerInfoPois, QStringLiteral("TimerInfoPois"));
  Own_Timer(TimerAukkoBgTauko, QStringLiteral("TimerAukkoBgTauko"));

  TXa->SetMouseSelects(1);  // the press puts the caret (TXa_MouseDown); a drag selects within the gap
  connect(TXa, &platform::TextControl::Change, this, [this] { TXa_Change(); });
  connect(TXa, &platform::TextControl::PosChange, this, [this] { TXa_SelChange(); });
  connect(TXa, &platform::TextControl::KeyDown, this, [this](int& code, int shift) { TXa_KeyDown(code, shift); });
  connect(TXa, &platform::TextControl::KeyPress, this, [this](int& ascii) { TXa_KeyPress(ascii); });
  connect(TXa, &platform::TextControl::Click, this, [this] { TXa_Click(); });
  connect(TXa, &platform::TextControl::DblClick, this, [this] { TXa_DblClick(); });
  connect(TXa, &platform::TextControl::MouseDown, this,
          [this](int b, int s, long x, long y) { TXa_MouseDown(b, s, x, y); });
  connect(TXa, &platform::TextControl::MouseUp, this, [this](int b, int s, long x, long y) { TXa_MouseUp(b, s, x, y); });
  connect(TXa, &platform::TextControl::VScroll, this, [this] { TXa_Scroll(); });
  // Edit mode 2 is the closed state, in which Edit_Gap turns keys away; mode 0 is the one that
  // lets the learner write.
  connect(TXa, &platform::TextControl::Lock, this, [this](int) { TXa->SetEditMode(2); });
  connect(TX_Scrolli, &QScrollBar::valueChanged, this, [this](int v) { TX_Scrolli_Change(v); });
  Menus = new Gap_Menus(*this);
  connect(TXa, &platform::TextControl::ObjectClicked, this, [this](int id) { Menus->Object_Click(id); });
  connect(TXa, &platform::TextControl::ObjectMouseOver, this, [this](int id) { Menus->Object_Hover(id); });
  connect(TXa, &platform::TextControl::Error, this, [this](int n, const QString& t, bool& handled) {
    Text_Control_Error(n, t, handled, Picture_Error_Shown);
  });
  fA->installEventFilter(this);
  fC->installEventFilter(this);
  // Without mouse tracking the frames would report moves only while a button is held, and
  // eventFilter could not clear the hint when the pointer leaves the text.
  fA->setMouseTracking(true);
  fC->setMouseTracking(true);
}

FrmAukko::~FrmAukko() = default;

// --- Load ---

bool FrmAukko::Form_Load() {
  // Returns true even when there is no exercise to show. The window then stays open in mode -1
  // with an empty gap list, and later code has to test for that.
  Bar_State.Tyhjä();
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  Reset_Gap_Engine();
  Init_Gap_Score_Values();
  Screen_Activated = 0;
  AlustaVarit();
  AsetaTX();
  Wait_Dialog.Vaihda(5, QStringLiteral("-1"));
  // The mode is set after the reset, which clears it, and before the text is loaded, since the
  // line spacing, the columns and the gap table all depend on it.
  Gap_Mode = Gap_Mode_From_Exercise_Type(Current_Exercise_Type, Current_Exercise_Subtype);
  Current_Exercise_Record.Set_Rich_Text({});

  bool loaded = false;
  Step([&] { loaded = Load_Exercise_Record(Current_Exercise_Number); });
  if (!loaded) {
    TXa->SetText(QStringLiteral("Tehtävän tiedostoa ei ole"));
    Append_Run_Log(QStringLiteral("Aukkotehtävän tiedostoa %1 ei voitu lukea.").arg(Exercise_Record_Path(Current_Exercise_Number)));
    No_Exercise_Ending();
    return true;
  }
  Wait_Dialog.Vaihda(25, QStringLiteral("-1"));
  {
    // Caret moves reported during the load are only recorded: with this flag set TXa_SelChange
    // goes no further.
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->Load(Current_Exercise_Record.Rich_Text_Bytes(), 8);
    // The hint boxes stand under the gaps' lines: the lines leave them room.
    if (Has_Hint_Boxes(Gap_Mode)) {
      QTextCursor all(TXa->Document());
      all.select(QTextCursor::Document);
      QTextBlockFormat spaced;
      spaced.setLineHeight(190, QTextBlockFormat::ProportionalHeight);
      all.mergeBlockFormat(spaced);
    }
  }
  Wait_Dialog.Vaihda(45, QStringLiteral("-1"));
  Text_Length = static_cast<std::int32_t>(TXa->TextLength());
  Step([&] { List_Text_Objects(*TXa); });
  Step([&] { Load_Text_Object_Pictures(1, *TXa); });
  Step([&] { Bind_Gap_Text_Objects(*TXa); });
  Step([&] { Load_Text_Object_Pictures(2, *TXa); });
  Wait_Dialog.Vaihda(65, QStringLiteral("-1"));
  Step([&] { Skaalaa_AukkoNaytto(); });
  Wait_Dialog.Vaihda(75, QStringLiteral("-1"));
  Step([&] { Install_Form_Tooltips(*this); });
  Solved_Gap_Count = 0;
  Wait_Dialog.Vaihda(85, QStringLiteral("-1"));
  // If building the table throws, the count is still the 0 of the reset, so a failed table ends
  // the same way as a text without gaps.
  Step([&] { Gap_Count = Build_Gap_Table(*this, Gap_Mode); });
  if (Gap_Count == 0) {
    No_Exercise_Ending();
    return true;
  }
  Wait_Dialog.Vaihda(90, QStringLiteral("-1"));
  // Listing also gives each item its order number, which is the row of Score_Items that the
  // progress display and the scoring look up.
  Step([] { List_Open_Gaps(); });
  Numbering_Default = Read_Gap_Config(Gap_Mode, QStringLiteral("Numerointi_Oletus"));
  Remove_Numbering = Read_Gap_Config(Gap_Mode, QStringLiteral("Poista_Numerointi"));
  Hide_Hint = Read_Gap_Config(Gap_Mode, QStringLiteral("Piilota_vihje"));
  Init_Score_Items(Gap_Count);
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  if (Gap_Mode == 5) Step([&] { Build_Inline_Choices(*this); });
  if (Gap_Mode == 6) Step([&] {
      Show_Alternative_Labels(*this, fC, Lbl_YOVaihtoehto, Gap_Mode);
      Wire_Option_Labels();
    });
  Build_Word_Labels();
  // Closed from the start, as these modes take their answers from labels or choices in the text.
  if (Gap_Mode == 3 || Gap_Mode == 5 || Gap_Mode == 6) TXa->SetEditMode(2);
  if (Gap_Mode != 5) Step([] { List_Open_Gaps(); });
  Wait_Dialog.Sulje(1);
  return true;
}

void FrmAukko::No_Exercise_Ending() {
  Pic_TX_Temp->hide();
  // The mode is cleared before the layout, so that Skaalaa_AukkoNaytto sees a mode without a side
  // column and hides it. The list is cut to its scratch entry, which leaves loops over the gaps
  // nothing to do.
  Gap_Mode = No_Gap_Mode;
  Gap_Count = 0;
  // The result line shows this exercise's nothing, not the score of the one before.
  Init_Score_Items(0);
  Step([&] { Skaalaa_AukkoNaytto(); });
  TXa->SetEditMode(2);
  Wait_Dialog.Sulje(1);
  Open_Gap_List.ReDim(0, 0);
}

void FrmAukko::AlustaVarit() { Set_Gap_Colours(); }

void FrmAukko::AsetaTX() {
  TXa->SetPageWidth(12038.4);
  TXa->SetPageHeight(17107.2);
  TXa->SetPageMarginL(1152);
  TXa->SetPageMarginR(576);
  TXa->SetPageMarginT(576);
  TXa->SetPageMarginB(576);
  TXa->SetViewMode(0);
}

// TimerInfoPois runs on after this; Leaving_Steps stops that one as well. The argument is not
// used.
void FrmAukko::SammutaAukkoTimerit(std::int16_t) {
  TimerAukkoBgTauko.Set_Enabled(false);
  Timer1.Set_Enabled(false);
}

// --- Layout ---

void FrmAukko::Skaalaa_AukkoNaytto() {
  // Sizes are set only on the first call; later calls just move the columns, for instance to their
  // new sides. On a width of 1920 the margin is 9, the text 1478, the bar 38 and the side column
  // 384, together 1909, so the row fits.
  const bool side = Has_Side_Column(Gap_Mode);
  if (firstLayout_) {
    setGeometry(platform::Full_Screen_Area());
    // The columns stand between the bars, so the bars take their places first.
    if (Bar_Button_Count > 0) Step([&] { Place_Bars(*this); });
  }
  Text_Column_Percent = side ? 77 : 97;
  Scroll_Bar_Percent = 2;
  Side_Column_Percent = side ? 20 : 0;
  const int W = width(), H = height();
  const int top = picCaptionBar()->y() + picCaptionBar()->height();
  const int inner = std::max(1, H - picCaptionBar()->height() - picPalkki()->height());
  if (firstLayout_) {
    if (side) {
      fC->setGeometry(fC->x(), top, W * 20 / 100, inner);
      // The words and options stand on a pale copy of the tile: a fifth of the way to white.
      Step([&] {
        Tile_Package_Picture(fC, 64, QString());
        Shade_Picture_Band(0, 1.0f, 0.2f, 0);
        Draw_Image_Buffer(fC);
      });
    }
    fA->setGeometry(fA->x(), top, W * Text_Column_Percent / 100, inner);
    TX_Scrolli->setGeometry(TX_Scrolli->x(), top, std::max(8, W * 2 / 100), inner);
  }
  if (!side) fC->hide();
  const int margin = W / 200;
  // The side column stands on the left unless the setting is 1. The scroll bar stays at the right
  // edge of the text either way, so it is moved only after the text column has its place.
  if (Display_Settings.Text_Column_Left != 1 && side) {
    fC->move(margin, fC->y());
    fA->move(fC->x() + fC->width(), fA->y());
  } else {
    fA->move(margin, fA->y());
    if (side) fC->move(fA->x() + fA->width() + TX_Scrolli->width(), fC->y());
  }
  TX_Scrolli->move(fA->x() + fA->width(), TX_Scrolli->y());
  if (!firstLayout_) return;
  firstLayout_ = false;
  // The text control draws the page's left margin itself, at its zoom: it starts at the column's edge.
  const int left = 0;
  if (side) fC->Set_BorderStyle(1);
  TXa->setGeometry(left, 0, std::max(1, fA->width() - left), fA->height());
  // The column is measured in pixels and the page in twips, hence the factor of 15. The limits 10
  // and 400 also catch the small or negative zoom that a very narrow column would give.
  TXa->SetZoomFactor(std::clamp(
      Gap_Text_Zoom(fA->width() * kTwips, TXa->PageWidth(), TXa->PageMarginL(), TXa->PageMarginR()), 10, 400));
}

void FrmAukko::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
}

void FrmAukko::Set_Scroll_Bar() {
  // One step of the bar is 100 twips of the text; the bar ends where the text can scroll to.
  const long room = TXa->TextHeight() - TXa->height() * kTwips;
  // A text of 30000 twips in a view 800 pixels high, which is 12000 twips, leaves 18000 to scroll,
  // so the bar ends at 180. A text shorter than the view would give a negative room, which is held
  // at 0.
  const int m = platform::CInt(std::clamp(room / 100.0, 0.0, 30000.0));
  if (m <= 0) {
    TX_Scrolli->setMaximum(0);  // the whole text is in view: nothing to scroll
    return;
  }
  if (TX_Scrolli->maximum() != m) {
    TX_Scrolli->setMaximum(m);
    TX_Scrolli->setSingleStep(10);
    TX_Scrolli->setPageStep(100);
  }
}

void FrmAukko::TX_Scrolli_Change(int value) {
  // A hidden bar means there is nothing to scroll by, so the text goes to its top whatever the
  // value says.
  if (TX_Scrolli->isHidden()) {
    TXa->SetScrollPosY(0);
    return;
  }
  const long target = Scroll_Target(value, TXa->ScrollPosY(), true);
  // A target of -1 means the text already stands close enough to the bar, and moving it would only
  // raise another scroll event.
  if (target >= 0) TXa->SetScrollPosY(target);
}

void FrmAukko::TXa_Scroll() {
  // Scrolling done by the program is passed over here; Scroll_Gap_Into_View calls this by hand
  // afterwards to bring the bar along.
  if (Text_View_Busy == -1 || Text_Update_Busy == -1) return;
  const Bar_Position bar = Bar_For_Text(TXa->ScrollPosY(), TX_Scrolli->maximum());
  {
    // The bar must not answer its own change. At text position 1234 it is set to 12, and its
    // handler would then pull the text back to 1200, undoing small scroll steps.
    const QSignalBlocker block(TX_Scrolli);
    TX_Scrolli->setValue(bar.value);
  }
  // The text's scroll event that this raises finds the bar at its end already.
  if (bar.text >= 0 && bar.text != TXa->ScrollPosY()) TXa->SetScrollPosY(bar.text);
  // Each scroll event starts the 300 ms again, so the hint boxes are laid out once the scrolling
  // has come to rest.
  if (Has_Hint_Boxes(Gap_Mode)) Restart_Timer1(300);
  Place_Side_Labels();
  if (Gap_Mode == 6 && fC->isVisible() && !Snapshot_Shown()) Step([&] { Place_Option_Labels(); });
}

// --- Activation ---

void FrmAukko::Form_Activate() {
  unsetCursor();
  if (Screen_Activated != 0) {
    // Back from an aid window: the bar it emptied is drawn again here.
    Bar_State.Piirrä(*this);
    return;
  }
  First_Activation();
  // Without an exercise (no file, no gap) there are no gaps to tell how to fill.
  if (Gap_Mode != -1 && Show_Screen_Help_Once()) Bar_State.Piirrä(*this);
  // First_Activation placed the caret with the busy flag set, so the selection handler stopped
  // early. This call makes up for it and opens the first gap for typing where the mode allows it.
  TXa_SelChange();
}

// The order matters here. A cover hides the text while the blanks are written, because they change
// every later place in it. Hint boxes and option labels are placed on the finished text, and the
// scroll bar is measured after that. The caret goes to the first gap last, since the steps before
// it move the selection.
void FrmAukko::First_Activation() {
  Screen_Activated = -1;
  Pic_TX_Temp->clear();
  Pic_TX_Temp->setGeometry(0, 0, fA->width(), fA->height());
  Pic_TX_Temp->show();
  Pic_TX_Temp->raise();
  Text_Length = static_cast<std::int32_t>(TXa->TextLength());
  if (Gap_Mode != No_Gap_Mode) {
    Step([&] { Go_To_Gap(*this, Gap_Mode); });
    Flag_Scope busy(Text_Update_Busy, -1);
    Step([&] { Shift_Text_Objects(*TXa, Text_Length); });
    Step([&] { Refresh_Text_View(); });
  }
  if (Side_Column_Percent != 0) fC->show();
  Text_Length = static_cast<std::int32_t>(TXa->TextLength());
  // The first entry of the list is the first gap in the text, which need not be record 1.
  if (Gap_Mode != No_Gap_Mode && Open_Gap_List.UBound() >= 1)
    Step([&] { Vaihda_AktiivinenAukkokohta(Open_Gap_List[1]); });
  TX_Scrolli->setValue(0);
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->SetSelStart(0);
    TXa->SetSelLength(0);
  }
  if (Has_Hint_Boxes(Gap_Mode)) {
    Pic_TX_Temp->hide();  // the boxes are measured on the text as it is shown
    Step([&] { Relayout_Hint_Boxes(false); });
  }
  if (Gap_Mode == 1) Place_Side_Labels();
  if (Gap_Mode == 3) {
    Selected_Item = 0;
    Step([&] { SANA_DragOver(1, SANA[1]); });
  }
  if (Gap_Mode == 5) Step([&] { Activate_First_Choice(); });
  if (Gap_Mode == 6) {
    // The cover comes off before the labels are placed, and the side column is shown, since
    // TXa_Scroll passes over the option labels while either is not the case.
    Pic_TX_Temp->hide();
    if (Side_Column_Percent != 0) fC->show();
    Step([&] { Place_Option_Labels(); });
    // The click picks the first option and makes its gap the active one, so the arrow keys and
    // Enter have something to work on.
    Step([&] { Lbl_YOVaihtoehto_Click(0); });
  }
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->SetSelStart(0);
  }
  Set_Scroll_Bar();
  Bar_State.Harjoitus();
  Bar_State.Piirrä(*this);
  TXa->show();
  Pic_TX_Temp->hide();
  TX_Scrolli->show();
  {
    const QSignalBlocker block(TX_Scrolli);
    TX_Scrolli->setValue(0);
  }
  TXa->SetScrollPosY(0);
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    // A gap's first character is part of its frame, so the caret's home is one place further in: a
    // gap from 20 to 26 is entered at 21. Without a gap the caret stays at the start of the text.
    TXa->SetSelStart(Gap_Mode != No_Gap_Mode && Field(Active_Gap) ? Field(Active_Gap)->Start + 1 : 0);
  }
  Restart_Timer1(0);
  AsetaINFO();
  TXa->SetFocus();
}

void FrmAukko::Activate_First_Choice() {
  // The choice nearest the start of the text, whatever its place in the table.
  Selected_Item = 0;
  // Cleared so that Vaihda_AktiivinenAukkokohta sees a change even if the nearest choice was
  // active already; for an unchanged gap it would skip the highlight and the scrolling.
  Active_Gap = 0;
  // Starting from the text's length means that any choice inside the text is nearer. With a strict
  // comparison, the lower record wins when two start at the same place.
  std::int32_t best = Text_Length;
  for (int g = 1; g <= Gap_Fields.UBound(); ++g) {
    const Gap_Field& f = Gap_Fields[g];
    if (Gap_Is_Open(g) && f.Answered_Right == 0 && f.Start < best) {
      best = f.Start;
      Selected_Item = static_cast<std::int16_t>(g);
    }
  }
  if (Selected_Item != 0) Vaihda_AktiivinenAukkokohta(Selected_Item);
}

// No timer of this screen may fire once it is being left, as their handlers work on the text and
// the bars.
void FrmAukko::Leaving_Steps() {
  SammutaAukkoTimerit();
  TimerInfoPois.Set_Enabled(false);
}

bool FrmAukko::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == fA || watched == fC) && event->type() == QEvent::MouseMove) {
    AsetaINFO();
    TXa->setToolTip(QString());
    TXa->unsetCursor();
  }
  return Exercise_Screen::eventFilter(watched, event);
}

// --- Snapshot and view ---

bool FrmAukko::Snapshot_Shown() const { return Pic_TX_Temp->isVisible(); }

void FrmAukko::Snapshot_Text_View() {
  Pic_TX_Temp->hide();
  // The picture takes the text's own rectangle, so that it covers the text exactly while changes
  // go on beneath it.
  Pic_TX_Temp->setGeometry(TXa->geometry());
  Pic_TX_Temp->setPixmap(TXa->grab());
  Pic_TX_Temp->show();
  Pic_TX_Temp->raise();
}

void FrmAukko::Hide_Snapshot() { Pic_TX_Temp->hide(); }

void FrmAukko::Refresh_Text_View() {
  // The pictures of the text are inline and move with it: only the view is kept.
  if (!Snapshot_Shown()) Snapshot_Text_View();
  // Clearing and restoring the selection would otherwise reach TXa_SelChange, which could switch
  // the active gap or cut the selection.
  Flag_Scope busy(Text_Update_Busy, -1);
  const long y = TXa->ScrollPosY(), x = TXa->ScrollPosX();
  const long start = TXa->SelStart(), length = TXa->SelLength();
  const int mode = TXa->EditMode(), zoom = TXa->ZoomFactor();
  TXa->SetSelLength(0);
  TXa->SetSelStart(start);
  TXa->SetSelLength(length);
  TXa->SetZoomFactor(zoom);
  // The scroll position is restored after the selection and the zoom, since either of them may
  // move the view. The snapshot is still shown at the end, and the caller has to hide it, as
  // Checking_Pass does.
  TXa->SetScrollPosY(y);
  TXa->SetScrollPosX(x);
  TXa->SetEditMode(mode);
  TXa->SetHideSelection(false);
  TXa->Refresh();
}

// The width is that of Arial 14 whatever font the text has. The metrics are in pixels, so 80
// pixels come back as 1200 twips.
double FrmAukko::Measure_Width(const QString& text) {
  QFont font = TXa->font();
  font.setFamily(QStringLiteral("Arial"));
  font.setPointSizeF(14);
  return QFontMetricsF(font).horizontalAdvance(text) * kTwips;
}

void FrmAukko::Relayout_Hint_Boxes(bool reuse) {
  int alignment = 1;
  ::Relayout_Hint_Boxes(*this, lbl_Sana, reuse, alignment);
}

// --- Timers ---

void FrmAukko::Restart_Timer1(int intervalMs) {
  // Stopping first makes the full interval run again from now. An interval of 0 keeps the last one
  // set, so after a scroll that is still 300 ms.
  Timer1.Set_Enabled(false);
  if (intervalMs > 0) Timer1.Set_Interval(intervalMs);
  Timer1.Set_Enabled(true);
}

void FrmAukko::Stop_Timer1() { Timer1.Set_Enabled(false); }

void FrmAukko::Timer1_Timer() {
  Timer1.Set_Enabled(false);
  // Once the exercise is finished or its close is counting down, highlights and labels are left as
  // they stand.
  if (frmNappikuvat::Instance().Lopetuskello.Enabled() || Solved_Gap_Count == -1) return;
  if (Gap_Mode == 5) Step([&] { Restore_Choice_Highlight(*TXa); });
  if (Gap_Mode == 6 && Flash_Item != -1) {
    // Ends the flash of a wrong option: it goes back to the selected colour if it is still the
    // picked one, otherwise to black.
    if (platform::Label* o = Option(Flash_Item)) o->Set_ForeColor(Flash_Item == Selected_Item ? Selected_Colour : 0);
    Flash_Item = -1;
  }
  if (Gap_Mode == 3) Bank_Tick();
  if (Has_Hint_Boxes(Gap_Mode)) Step([&] { Relayout_Hint_Boxes(true); });
}

void FrmAukko::TimerInfoPois_Timer() {
  // Switched off before the line is written, because AsetaINFO returns at once while this timer
  // runs.
  TimerInfoPois.Set_Enabled(false);
  AsetaINFO();
}

void FrmAukko::Arm_Context_Clip(int delayMs, const QString& key) {
  // Only one clip can wait: arming again drops the clip armed before and starts its own delay from
  // the beginning.
  TimerAukkoBgTauko.Set_Enabled(false);
  TimerAukkoBgTauko.Set_Interval(std::max(1, delayMs));
  TimerAukkoBgTauko.Tag = key;
  TimerAukkoBgTauko.Set_Enabled(true);
}

void FrmAukko::TimerAukkoBgTauko_Timer() {
  // One shot: the context clip plays once.
  TimerAukkoBgTauko.Set_Enabled(false);
  QString key = TimerAukkoBgTauko.Tag;
  if (!key.isEmpty()) Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -2, 1, 1);
}

// --- Info line ---

void FrmAukko::AsetaINFO() {
  // While the timer runs, the message on the line has the right to stay; MuutaInforivia holds to
  // the same rule.
  if (TimerInfoPois.Enabled()) return;
  // A finished exercise has -1 in the counter, which is shown as all gaps solved: with 12 gaps the
  // line reads 12 / 12.
  const int solved = Solved_Gap_Count == -1 ? Gap_Count : Solved_Gap_Count;
  const double score = Score_Items.Empty() ? 0.0 : Score_Items[Score_Items.LBound()].Earned;
  const auto& scores = Learner_Data.Exercise_Scores;
  const double best = scores.In_Range(Current_Exercise_Number) ? scores[Current_Exercise_Number] : 0.0;
  Muodosta_pysyva_info(platform::Format_Decimal_Fi(score, 1), platform::Format_Decimal_Fi(best, 1),
                       QString::number(solved), QString::number(Gap_Count), Current_Exercise_Title);
}

void FrmAukko::Muodosta_pysyva_info(const QString& score, const QString& best, const QString& solved,
                                    const QString& count, const QString& topic) {
  const QString line = Format_Code('n', 0) + QStringLiteral("Tulos: ") + Format_Code('v', 4) + score +
                       Format_Code('n', 0) + QStringLiteral("   Paras tulos: ") + Format_Code('V', 4) + best +
                       Format_Code('n', 0) + QStringLiteral("   Ratkaistu: ") + Format_Code('v', 4) + solved +
                       QStringLiteral(" / ") + count + Format_Code('n', 0) + QStringLiteral("   ") + Info_Part_Mark +
                       QStringLiteral("Aihe: ") + Format_Code('K', 4) + topic + Info_Part_Mark;
  // Written only when the text differs or another message has taken its place, since mouse moves
  // call this again and again.
  if (line != Last_Result_Line || Result_Line_Shown == 0) Set_Info_Text_No_Redraw(line, *this);
}

void FrmAukko::MuutaInforivia(const QString& text) {
  if (TimerInfoPois.Enabled()) return;
  Set_Info_Text(Format_Code('C', 0) + Format_Code('n', 0) + Format_Code('o', 4) + text, *this);
}

// --- Bar commands ---

void FrmAukko::ppApunaytto() {
  // The help view of the active gap; charged only when it opens on an unsolved gap.
  if (Active_Gap == 0 || !Field(Active_Gap)) return;
  // In mode 5 a record number is not an item number, because the choices stand in records of their
  // own. The item is named after the "#" in the record's code.
  const int item = Gap_Mode == 5 ? Parse_Hash_Number(Gap_Fields[Active_Gap].Code) : Active_Gap;
  const Gap_Field& f = Gap_Fields[Active_Gap];
  Step([&] { Show_Gap_Help(static_cast<std::int16_t>(item), f.Answered_Right == -1, f.Context_Before, f.Context_After); });
  AsetaINFO();
  TXa->SetFocus();
}

void FrmAukko::ppKuuntelu() { Menus->ppKuuntelu(); }

void FrmAukko::ppSanakirja() {
  // The word where the mouse last went down in the text, or the menus last looked.
  Open_Dictionary(Dictionary_Word_At(TXa->Text(), Last_Text_Position), 2, 0);
  TXa->SetFocus();
}

void FrmAukko::ppTulosta() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = *printer_;
  Use_Pdf_Without_Printer(printer, QStringLiteral("Kivo-Lumora tehtävä.pdf"));
  const int pages = TXa->PageCount();
  if (pages < 1) return;
  // The printer object is kept between printings with what the dialog stored in it, so the page
  // range and the copies are put back to all pages and one copy each time.
  printer.setPrintRange(QPrinter::PageRange);
  printer.setFromTo(1, pages);
  printer.setCopyCount(1);
  if (!platform::Current_Dialogs().Print_Dialog(printer, QStringLiteral("Tulosta"), this)) return;
  int first = printer.fromPage(), last = printer.toPage();
  if (first < 1 || last < 1) first = 1, last = pages;  // every page chosen
  const int copies = std::max(1, printer.copyCount());
  Qt_Print_Writer writer(printer, TXa->PageWidth(), TXa->PageHeight());
  Print_Gap_Text(*TXa, writer, Lbl_YOVaihtoehto, first, std::min(last, pages), copies, Ini_Print_Mode);
}

void FrmAukko::TutkiKlikattuSanaMenu(long position) { Menus->TutkiKlikattuSanaMenu(position); }
void FrmAukko::TutkiKuunteluMenu(long& position, int isGap) { Menus->TutkiKuunteluMenu(position, isGap); }
void FrmAukko::Menu_PlayFrom_Click() { Menus->Menu_PlayFrom_Click(); }

// --- The active gap ---

void FrmAukko::Vaihda_AktiivinenAukkokohta(std::int16_t gap) {
  // Makes a gap the active one and brings the highlight, the word label, the scroll position and
  // the progress display along. A retired or unknown gap is passed over without a sign, so callers
  // that need the change must look at Active_Gap afterwards. Asking for the gap that is active
  // already only puts the caret back, and in mode 6 also places the option labels.
  if (Text_View_Busy == -1) return;
  const long caret = TXa->SelStart();
  if (!Gap_Is_Open(gap)) return;
  if (gap != Active_Gap) {
    Active_Gap = gap;
    // Listed again before the progress is drawn, which finds its score row by the item's order
    // number.
    List_Open_Gaps();
    {
      Flag_Scope busy(Text_Update_Busy, -1);
      Select_Gap(*TXa, gap);
    }
    Highlighted_Gap = Active_Gap;
    // In mode 1 Bank_Word holds the number of the gap's word label as text, and the label is
    // treated as if the learner had pressed it.
    if (Gap_Mode == 1) Step([&] { SANA_MouseDown(static_cast<int>(platform::Val(Gap_Fields[gap].Bank_Word)), 1); });
    Scroll_Gap_Into_View(gap);
    Step([&] {
      const int item = Gap_Mode == 5 ? Parse_Hash_Number(Gap_Fields[gap].Code) : gap;
      const Gap_Item* it = Gap_Item_Of(item);
      const int row = it ? it->Order_Number() : 0;
      if (Score_Items.In_Range(row) && !Score_Items.Empty())
        Draw_Progress(*this, Score_Items[row].Available, Score_Items[Score_Items.LBound()].Available);
    });
  } else {
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->SetSelStart(caret);
  }
  if (Gap_Mode == 6) {
    const auto& options = Lbl_YOVaihtoehto.Options;
    for (std::size_t i = 0; i < options.size(); ++i) {
      if (Option_Gap(*options[i]) != Active_Gap) continue;
      const platform::Label* picked = Option(Selected_Item);
      // Lbl_YOVaihtoehto_Click calls back into this method. The circle ends because Active_Gap has
      // been set by now and the click marks its option as picked before it calls, so the second
      // time round neither part acts again.
      if (!Lbl_YOVaihtoehto.Picked || !picked || Option_Gap(*picked) != Active_Gap)
        Lbl_YOVaihtoehto_Click(static_cast<int>(i));
      break;
    }
    Step([&] { Place_Option_Labels(); });
  }
}

void FrmAukko::Scroll_Gap_Into_View(int gap) {
  // The top of the line is tested first and then its bottom, each measured after any scroll before
  // it. In a view of 12000 twips a line at 11700 lies past 95 percent; with the text at 3000 it is
  // scrolled to 11700 + 3000 - 6000 = 8700.
  for (int what : {2, 3}) {
    const long y = Gap_Screen_Position(*TXa, gap, what);
    const long h = TXa->height() * kTwips;
    if ((TX_Scrolli->isVisible() && y > 0.95 * h) || 0.01 * h > y) {
      // The gap's line to the middle of the view.
      Flag_Scope busy(Text_Update_Busy, -1);
      TXa->SetScrollPosY(std::max(0L, y + TXa->ScrollPosY() - h / 2));
    }
  }
  // A caller may hold this flag at -1, and TXa_Scroll would then return at once. It is cleared for
  // this call so that the bar and the labels follow the text.
  Flag_Scope busy(Text_Update_Busy, 0);
  TXa_Scroll();
}

std::int16_t FrmAukko::Gap_Under_Caret() const {
  // Both ends of the selection must lie in the same gap, and the place after the caret too. In a
  // gap from 20 to 26 the caret counts from 21 to 25; at 26 the next place is outside and the
  // answer is 0.
  const std::int16_t g = Gap_At_Position(TXa->SelStart());
  return Gap_At_Position(TXa->SelStart() + TXa->SelLength() + 1) == g ? g : 0;
}

void FrmAukko::Set_Caret(long position) {
  // The selection is dropped first, so that the new start does not drag an old length along.
  TXa->SetSelLength(0);
  TXa->SetSelStart(position);
}

void FrmAukko::Caret_To_Home(int gap) {
  if (const Gap_Field* f = Field(gap)) Set_Caret(f->Start + 1);
}

// --- Keys ---

void FrmAukko::Tulosta_Erikoismerkki(int keyCode, int shift) {
  // A code found here is only noted; TXa_KeyPress puts it in place of the key that follows. Shift
  // and the toggled key 20 cancel each other out, so key 67 with both on gives the small letter's
  // 231.
  Special_Char_Pending = 0;
  if (!(shift & 2)) return;
  const bool upper = ((shift & 1) != 0) != Key_Is_Toggled(20);
  int code = 0;
  if (keyCode == 83) code = 223;
  else if (keyCode == 67) code = upper ? 199 : 231;
  else if (keyCode == 79) code = upper ? 140 : 156;
  if (code == 0) return;
  Special_Char_Code = QString::number(code);
  Special_Char_Pending = -1;
}

void FrmAukko::TXa_KeyDown(int& keyCode, int shift) {
  // Backspace is dropped because the deleting is done in TXa_KeyPress, which keeps the frame of
  // the gap whole.
  if (keyCode == 8) keyCode = 0;
  if (keyCode == 46) {
    keyCode = 0;
    // Delete is handed on as -1, the value TXa_KeyPress reads as deleting forwards.
    int key = -1;
    TXa_KeyPress(key);
    return;
  }
  const std::int16_t g = Gap_At_Position(TXa->SelStart());
  // The control's own undo, cut and paste would change the text without passing Edit_Gap, so their
  // keys are swallowed.
  if ((shift == 2 && (keyCode == 90 || keyCode == 88 || keyCode == 86)) || (shift == 1 && keyCode == 45)) keyCode = 0;
  if ((shift == 2 || shift == 3) && keyCode == 67) {
    Tulosta_Erikoismerkki(keyCode, shift);
    keyCode = 0;
    // The character is handed straight to TXa_KeyPress here, so the pending mark is cleared first;
    // otherwise the next key would be replaced by it as well.
    Special_Char_Pending = 0;
    int key = Special_Char_Code.toInt();
    if (key != 0) TXa_KeyPress(key);
    Special_Char_Code = QStringLiteral("0");
  } else {
    Tulosta_Erikoismerkki(keyCode, shift);
  }
  if (keyCode == 75 && shift != 0) keyCode = 0;
  if (Gap_Mode == 5 && (keyCode == 37 || keyCode == 39)) {
    // Left and Right step between the choices as Shift+Tab and Tab do.
    shift = keyCode == 37 ? 1 : 0;
    keyCode = 9;
  }
  if (Gap_Mode == 6 && (keyCode == 38 || keyCode == 40) && Lbl_YOVaihtoehto.Picked) {
    const int k = Selected_Item + (keyCode == 38 ? -1 : 1);
    // The step is taken only if the neighbouring option belongs to the same gap, so Up and Down
    // stop at the first and last option of the active gap.
    if (const platform::Label* o = Option(k); o && Option_Gap(*o) == Active_Gap) Lbl_YOVaihtoehto_Click(k);
  }
  if (Gap_Mode == 3 && (keyCode == 38 || keyCode == 40)) Step([&] { Pick_Bank_Word(keyCode); });
  if (keyCode == 38 || keyCode == 40) keyCode = 0;
  if (g != 0 && Field(g)) {
    const Gap_Field& f = Gap_Fields[g];
    // Keeps the caret between the frame characters: in a gap from 20 to 26, Left stops at 21 and
    // Right at 25.
    if (keyCode == 37 && TXa->SelStart() == f.Start + 1) keyCode = 0;
    if (keyCode == 39 && TXa->SelStart() + TXa->SelLength() + 1 >= f.End) keyCode = 0;
  }
  if (keyCode == 9) {
    keyCode = 0;
    // With one open gap left, both searches return that gap, and Tab then just takes the caret to
    // its home.
    const std::int16_t target = shift != 0 ? Previous_Open_Gap(Active_Gap) : Next_Open_Gap(Active_Gap);
    if (target != 0) {
      Vaihda_AktiivinenAukkokohta(target);
      Caret_To_Home(Active_Gap);
    }
  }
  if (TXa->EditMode() == 0 && Active_Gap != 0 && !Snapshot_Shown() && g != 0 && Field(g)) {
    const Gap_Field& f = Gap_Fields[g];
    const long caret = TXa->SelStart();
    // Home and End work within the gap: to Start + 1 and End - 1, or with Shift by selecting from
    // the caret to there.
    if (keyCode == 36) {
      Set_Caret(f.Start + 1);
      if (shift == 1) TXa->SetSelLength(std::max(0L, caret - (f.Start + 1)));
      keyCode = 0;
    } else if (keyCode == 35) {
      if (shift == 1) {
        Set_Caret(caret);
        TXa->SetSelLength(std::max(0L, f.End - 1 - caret));
      } else {
        Set_Caret(f.End - 1);
      }
      keyCode = 0;
    }
  }
  // Opens the text for the key that is about to arrive. In a gap not yet typed in, the caret is
  // sent home first, so the answer starts at the left of the blank wherever the gap was clicked.
  if (Is_Typed_Mode(Gap_Mode) && Field(Active_Gap) && Gap_Fields[Active_Gap].Answered_Right == 0) {
    TXa->SetEditMode(0);
    if (Gap_Fields[Active_Gap].Typed == 0) Caret_To_Home(Active_Gap);
  }
}

// Sets the key to 0 on its ways out, because Edit_Gap writes the character into the text itself
// and the control must not insert it a second time. Enter leads to judging, and the other accepted
// keys lead to editing.
void FrmAukko::TXa_KeyPress(int& keyAscii) {
  bool backwards = false, forwards = false;
  if (keyAscii == 8) keyAscii = 0, backwards = true;
  else if (keyAscii == -1) keyAscii = 0, forwards = true;
  const int k = keyAscii;
  if (!(k >= 32 || k == 0 || k == 13 || k == 15 || k == 19 || k == 27)) {
    keyAscii = 0;
    return;
  }
  if (Gap_Mode == No_Gap_Mode) {
    keyAscii = 0;
    return;
  }
  if (Gap_Mode == 6) {
    // The letters a to e pick the active gap's option, Enter submits the picked one.
    if (keyAscii == 13) {
      if (Lbl_YOVaihtoehto.Picked) Step([&] { Lbl_YOVaihtoehto_DblClick(Selected_Item); });
      TXa->Refresh();
    } else if (keyAscii > 0) {
      const QString letter = QString(platform::Ansi_Char(static_cast<unsigned char>(keyAscii & 0xFF))).toLower();
      const auto& options = Lbl_YOVaihtoehto.Options;
      if (QStringLiteral("abcde").contains(letter) && letter.size() == 1)
        for (std::size_t i = 0; i < options.size(); ++i)
          if (Option_Gap(*options[i]) == Active_Gap && options[i]->Caption().startsWith(letter + u')')) {
            Lbl_YOVaihtoehto_Click(static_cast<int>(i));
            break;
          }
    }
    keyAscii = 0;
    return;
  }
  const std::int16_t gap = Gap_Under_Caret();
  // Enter is kept out of this, so it does not mark the gap as typed in; the test further down
  // relies on that to turn Enter away in an untouched gap.
  if (keyAscii != 13) {
    if (gap != 0) {
      Store_Gap_Answer(*this, gap);
    } else {
      Caret_To_Home(Active_Gap);
      keyAscii = 0;
    }
  }
  if (keyAscii == 27) {
    KeyPress_Busy = 0;
    return;
  }
  // A key that arrives while the one before is still being dealt with is dropped. Escape, handled
  // just above, clears the flag.
  if (KeyPress_Busy == -1) {
    keyAscii = 0;
    return;
  }
  Flag_Scope busy(KeyPress_Busy, -1);
  if (Special_Char_Pending == -1) keyAscii = Special_Char_Code.toInt();
  Special_Char_Pending = 0;
  if (gap != 0) {
    const Gap_Field& f = Gap_Fields[gap];
    if (f.Answered_Right != 0) {
      keyAscii = 0;
      return;
    }
    if (keyAscii == 13 && f.Typed == 0 && Gap_Mode != 3 && Gap_Mode != 5 && Gap_Mode != 6) {
      keyAscii = 0;
      return;
    }
  }
  if (keyAscii == 13) {
    if (Gap_Mode == 3 || Gap_Mode == 5) {
      Step([&] { Accept_Gap_Answer(Highlighted_Gap); });
      TXa->Refresh();
    }
    if (Is_Typed_Mode(Gap_Mode)) Step([&] { Checking_Pass(gap, keyAscii); });
    keyAscii = 0;
    return;
  }
  if (keyAscii == 0 && !backwards && !forwards) return;
  Edit_Gap(gap, keyAscii, backwards, forwards);
}

// Judges the gap under the caret and then every other listed gap whose text changed since its last
// check, so one Enter can settle several answers. Nothing happens if the caret's own gap is
// unchanged or already right. Outside any gap only the others are judged. The sound belongs to the
// gap under the caret, and is played only when that one is right and no other gap was judged.
void FrmAukko::Checking_Pass(std::int16_t gap, int& keyAscii) {
  bool currentRight = false, soundDue = false;
  if (gap != 0) {
    Gap_Field& f = Gap_Fields[gap];
    if (f.Changed == 0 || f.Answered_Right != 0) {
      keyAscii = 0;
      return;
    }
    QString answer;
    if (Check_Gap_Answer(*this, gap, answer) == -1) {
      ++Solved_Gap_Count;
      currentRight = true;
    }
    // Cleared only after the check, so that the same text is not judged and scored again by the
    // next Enter.
    Gap_Fields[gap].Changed = 0;
    soundDue = currentRight;
  }
  // Judging the other gaps writes into them and makes each the active one in
  // turn; where the caret stays, it stays in the gap Enter was pressed in.
  const std::int16_t enterGap = Active_Gap;
  // Kept as a distance from Start, because writing into other gaps can move this one. Caret 25 in
  // a gap starting at 20 is distance 5; if the gap then starts at 23, the caret goes back to 28.
  const long caretInGap = gap != 0 ? TXa->SelStart() - Gap_Fields[gap].Start : 0;
  bool judgedOthers = false;
  for (int k = 1; k <= Open_Gap_List.UBound(); ++k) {
    const int g = Open_Gap_List[k];
    Gap_Field* f = Field(g);
    if (!f || !Gap_Is_Open(g) || f->Changed == 0 || f->Answered_Right != 0) continue;
    soundDue = false;
    judgedOthers = true;
    Active_Gap = static_cast<std::int16_t>(g);
    QString answer;
    if (Check_Gap_Answer(*this, g, answer) == -1) ++Solved_Gap_Count;
    Gap_Fields[g].Changed = 0;
  }
  keyAscii = 0;
  TXa->Refresh();
  Refresh_Text_View();
  int from = 0;
  // The search goes on from a gap that was just solved: this one, or else the last one judged. If
  // neither is right, from stays 0 and the caret does not leave the gap.
  if (currentRight) from = gap;
  else if (Field(Active_Gap) && Gap_Fields[Active_Gap].Answered_Right != 0) from = Active_Gap;
  const std::int16_t next = from != 0 ? Next_Open_Gap(from) : 0;
  // The highlight is still on the gap Enter was pressed in.
  if (judgedOthers) Active_Gap = enterGap;
  if (next != 0) {
    Pic_TX_Temp->hide();
    Vaihda_AktiivinenAukkokohta(next);
    Caret_To_Home(Active_Gap);
  } else if (judgedOthers && gap != 0) {
    const Gap_Field& f = Gap_Fields[gap];
    Flag_Scope busy(Text_Update_Busy, -1);
    // The distance is held between the frame characters, since judging may have shortened the
    // gap's text: with a gap of 4 characters it can be at most 3.
    Set_Caret(f.Start + std::clamp<long>(caretInGap, 1, std::max(1L, static_cast<long>(f.End - f.Start) - 1)));
  }
  if (Gap_Mode == 1) Place_Side_Labels();
  if (Gap_Mode == 0 || Gap_Mode == 2 || (Gap_Mode == 4 && !currentRight)) {
    Pic_TX_Temp->hide();
    Relayout_Hint_Boxes(true);
  }
  Pic_TX_Temp->hide();
  if (soundDue) Play_Gap_Sound(*this, gap, Gap_Fields[gap].Answer_Text);
  // The judging refreshed the line before the solved gaps were counted.
  AsetaINFO();
  if (Solved_Gap_Count == Gap_Count && Gap_Count > 0) Finish_Gap_Exercise(*this);
}

void FrmAukko::Replace_Keeping_Neighbour(long from, long length, long keep, long caret) {
  // The kept neighbour character replaces the range, with its own colours.
  TXa->SetSelLength(0);
  TXa->SetSelStart(keep);
  TXa->SetSelLength(1);
  const QString c = TXa->SelText();
  // The colours are read before the range is replaced, since the neighbour that carries them is
  // part of that range and is gone afterwards.
  const long colour = TXa->ForeColor(), background = TXa->TextBkColor();
  const int underline = TXa->FontUnderline();
  TXa->SetSelLength(0);
  TXa->SetSelStart(from);
  TXa->SetSelLength(length);
  TXa->SetSelText(c);
  TXa->SetSelLength(0);
  TXa->SetSelStart(from);
  TXa->SetSelLength(1);
  TXa->SetForeColor(colour);
  // A background of -1 means the character had none, so the background is taken off instead of -1
  // being written as a colour.
  if (background == -1) TXa->RemoveSelectionBackground();
  else TXa->SetTextBkColor(background);
  TXa->SetFontUnderline(underline);
  Set_Caret(caret);
}

void FrmAukko::Edit_Gap(std::int16_t gap, int& keyAscii, bool backwards, bool forwards) {
  long p = TXa->SelStart(), n = TXa->SelLength();
  // The text may be closed only because the selection handler has not yet seen this caret. Running
  // it by hand settles that: if the gap turns out to be open the edit goes on, with the rest of
  // the gap selected so that the key replaces it. Otherwise the key is dropped and the text stays
  // closed.
  if (TXa->EditMode() != 0 || gap == 0) {
    Set_Caret(p);
    TXa_SelChange();
    if (TXa->EditMode() == 0 && gap != 0) {
      Set_Caret(p);
      if (n == 0) TXa->SetSelLength(std::max(0L, Gap_Fields[gap].End - p - 1));
    } else {
      keyAscii = 0;
      TXa->SetEditMode(2);
      return;
    }
  }
  Flag_Scope busy(Text_Update_Busy, -1);
  const bool formatting = TXa->FormatSelection();
  // Lets the colour set below apply to the selection alone; the earlier setting is put back at the
  // end, so no return may be added in between.
  TXa->SetFormatSelection(true);
  const Gap_Field& f = Gap_Fields[gap];
  p = TXa->SelStart();
  n = TXa->SelLength();
  if (backwards) {
    // At home the character to the left is the frame, and a text of fewer than two characters has
    // nothing between its frames to give up.
    const bool atHome = p == f.Start + 1 || f.Answer_Text.size() < 2;
    if (!atHome || n > 0) {
      // With the caret at 25, characters 23 and 24 are replaced by 23 alone, so 24 disappears and
      // the caret stands at 24. With 22 to 24 selected, the range from 21 is replaced by character
      // 21.
      if (n == 0 && p >= 2) Replace_Keeping_Neighbour(p - 2, 2, p - 2, p - 1);
      else if (n > 0 && p >= 1) Replace_Keeping_Neighbour(p - 1, n + 1, p - 1, p);
      if (Has_Hint_Boxes(Gap_Mode)) Restart_Timer1(0);
    }
  } else if (forwards) {
    // When the caret stands just before the closing frame, there is nothing left to delete
    // forwards.
    if (f.End != p + 1 && f.Answer_Text.size() >= 2) {
      const long removed = n > 0 ? n : 1;
      if (p + removed < TXa->TextLength()) Replace_Keeping_Neighbour(p, removed + 1, p + removed, p);
      if (Has_Hint_Boxes(Gap_Mode)) Restart_Timer1(0);
    }
  } else if (keyAscii != 0) {
    // While only gap marks lie from the caret to the end, a typed character takes the place of one
    // mark and the blank keeps its width. As soon as another character stands there, the selection
    // is dropped and the new one is inserted. In a gap from 20 to 26 with the caret at 22,
    // characters 22 to 24 are looked at. A selection of the learner's own is replaced as a whole.
    if (p < f.End - 1 && n == 0) TXa->SetSelLength(1);
    const QString text = TXa->Text();
    bool blank = p + 1 < f.End;
    for (long i = p; blank && i <= f.End - 2 && i < text.size(); ++i)
      if (text.at(i) != Gap_Mark) blank = false;
    const QChar selected = TXa->SelLength() > 0 ? text.at(p) : QChar();
    if ((selected != Gap_Mark || !blank) && n == 0) TXa->SetSelLength(0);
    TXa->SetForeColor(Selected_Colour);
    QString typed;
    if (keyAscii == 231) typed = QStringLiteral("ç");
    else if (keyAscii == 199) typed = QStringLiteral("ç").toUpper();
    else typed = QString(platform::Ansi_Char(static_cast<unsigned char>(keyAscii & 0xFF)));
    TXa->SetSelText(typed);
    keyAscii = 0;
  }
  TXa->SetFormatSelection(formatting);
}

// --- Mouse and selection ---

void FrmAukko::TXa_Change() {
  Gap_Text_Changed(*this);
}

// Holds the caret and the selection inside a gap and decides whether the text may be typed in. The
// position is recorded first, even when the program made the move, because later steps read
// Edit_Position and Selection_Length. Then a selection that leaves the gap is cut back, the gap
// under the caret becomes the active one, and the edit mode follows from its state.
void FrmAukko::TXa_SelChange() {
  if (Writing_Gap_Text == -1) return;
  Record_Gap_Selection(*TXa);
  if (Text_View_Busy == -1 || Text_Update_Busy == -1) return;
  std::int16_t c = Gap_At_Position(TXa->SelStart());
  const Gap_Field* active = Field(Active_Gap);
  if (Gap_At_Position(Edit_Position + Selection_Length + 1) != c && TXa->EditMode() == 0 && active) {
    // A selection that begins inside the active gap is cut at its end: from 23 in a gap from 20 to
    // 26, two characters remain. One that begins at or before Start is moved to the home place and
    // keeps its end.
    if (Edit_Position > active->Start) {
      Flag_Scope busy(Text_Update_Busy, -1);
      TXa->SetSelLength(std::max(0L, static_cast<long>(active->End) - Edit_Position - 1));
    } else {
      Flag_Scope busy(Text_Update_Busy, -1);
      const long end = Edit_Position + Selection_Length;
      TXa->SetSelLength(0);
      TXa->SetSelStart(active->Start + 1);
      TXa->SetSelLength(std::max(0L, end - (active->Start + 1)));
    }
    c = Gap_At_Position(TXa->SelStart());
    Record_Gap_Selection(*TXa);
  }
  // End lies after the closing frame character, where typing would land outside the frame, so the
  // caret is brought one place back.
  if (const Gap_Field* f = Field(c); f && TXa->SelStart() == f->End && TXa->SelLength() == 0) {
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->SetSelStart(f->End - 1);
  }
  // Until First_Activation has begun, caret moves must not choose a gap.
  if (Screen_Activated == -1 && c != 0 && c != Active_Gap) Vaihda_AktiivinenAukkokohta(c);
  if (Gap_Mode == 3 || Text_Update_Busy == -1) return;
  if (c != 0 && c == Active_Gap) {
    const Gap_Field& f = Gap_Fields[c];
    if (Gap_Mode == 5 || Gap_Mode == 6) TXa->SetEditMode(2);
    else TXa->SetEditMode(f.Closed == 0 && f.Answered_Right == 0 ? 0 : 2);
    return;
  }
  if (TXa->SelLength() >= 1 && Field(Active_Gap)) {
    const Gap_Field& a = Gap_Fields[Active_Gap];
    Flag_Scope busy(Text_Update_Busy, -1);
    long start = TXa->SelStart(), length = TXa->SelLength();
    // The part before the home place is cut off. In a gap from 20 to 26, a selection of 8 from 15
    // loses 6 and becomes 2 from 21, which still ends at 23.
    if (start <= a.Start + 1) {
      length -= a.Start + 1 - start;
      start = a.Start + 1;
    }
    if (start + length - 1 >= a.End) length = a.End - start;
    TXa->SetSelLength(0);
    TXa->SetSelStart(start);
    TXa->SetSelLength(std::max(0L, length));
    return;
  }
  if (TXa->SelLength() == 0) TXa->SetEditMode(2);
}

void FrmAukko::TXa_MouseDown(int button, int, long x, long y) {
  const long pos = TXa->CharacterAt(x, y);
  Menus->Last_Press_Button = button;
  if (button == 1 && pos >= 0) {
    // The flag stays up while the caret is placed, unless the press hit an open, unsolved gap. So
    // only such a gap is made active and opened by the selection handler; a press elsewhere just
    // moves the caret.
    Text_Update_Busy = -1;
    TXa->SetSelLength(0);
    const std::int16_t g = Gap_At_Position(pos);
    const Gap_Field* f = Field(g);
    if (f && f->Answered_Right == 0 && f->Closed == 0) Text_Update_Busy = 0;
    if (g == 0) TXa->SetEditMode(2);
    TXa->SetSelStart(pos);
    Text_Update_Busy = 0;
    // Remembered for the dictionary, which looks up the word at this place even after the caret
    // has moved on.
    Last_Text_Position = pos;
  }
  if (button == 2) Menus->Right_Button(pos);
  Text_Update_Busy = 0;
}

void FrmAukko::TXa_MouseUp(int, int, long x, long y) {
  const long pos = TXa->CharacterAt(x, y);
  if (pos <= 0) return;
  if (Find_Range_At_Caret(5, pos) != 0) {
    MuutaInforivia(QStringLiteral("Rimpellinkki"));
    return;
  }
  const std::int16_t g = Gap_At_Position(pos);
  if (g == 0) {
    AsetaINFO();
    if (!TimerInfoPois.Enabled()) TXa->setToolTip(QString());
    TXa->unsetCursor();
    return;
  }
  if (Screen_Activated != -1) return;
  // Stopped first, since MuutaInforivia writes nothing while this timer runs.
  TimerInfoPois.Set_Enabled(false);
  TXa->setCursor(Qt::IBeamCursor);
  const int item = Gap_Mode == 5 ? Parse_Hash_Number(Gap_Fields[g].Code) : g;
  const Gap_Item* it = Gap_Item_Of(item);
  // The item's own hint goes before the general message of the mode, and it is shown for a solved
  // gap too.
  if (it && !it->Extra_Hint.isEmpty()) {
    MuutaInforivia(Format_Code(64, 0) + it->Extra_Hint);
    return;
  }
  if (Gap_Fields[g].Answered_Right != 0) return;
  int info = 0, tip = 0;
  switch (Gap_Mode) {
    case 0: case 1: case 2: case 4: info = 174, tip = 173; break;
    case 3: info = 180; break;
    case 5: info = 182, tip = 181; break;
    case 6: AsetaINFO(); break;
    case 9: info = 188, tip = 187; break;
    default: break;
  }
  if (info) MuutaInforivia(Get_Message_Text(info));
  if (tip) TXa->setToolTip(Get_Message_Text(tip));
}

void FrmAukko::TXa_Click() {
  const std::int16_t g = Gap_At_Position(TXa->SelStart());
  if (g == 0) {
    Last_Click_Time = 0;
    Last_Click_Gap = 0;
    return;
  }
  if (g != Active_Gap) Vaihda_AktiivinenAukkokohta(g);
  // Hundredths of the tick count: the time of day jumps back at midnight.
  const std::uint32_t t = platform::Current_Clock().Tick_Count() / 10 + 1;
  // Two clicks in the same gap within 45 hundredths of a second count as a double click in the
  // picking modes. The second click clears the memory whether it was quick enough or not, so a
  // third one starts a new pair. The 1 added to the time keeps 0 free to mean that no click is
  // remembered.
  if (Last_Click_Time != 0 && Last_Click_Gap == Active_Gap) {
    if (t - Last_Click_Time <= 45 && (Gap_Mode == 3 || Gap_Mode == 5 || Gap_Mode == 6)) TXa_DblClick();
    Last_Click_Time = 0;
    Last_Click_Gap = 0;
  } else {
    Last_Click_Time = t;
    Last_Click_Gap = Active_Gap;
  }
}

void FrmAukko::TXa_DblClick() {
  Last_Click_Time = 0;
  Last_Click_Gap = 0;
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    TXa->SetSelLength(0);
  }
  TXa->Refresh();
  Accept_Gap_Answer(Active_Gap);
}

// The common way in for double clicks and Enter in the picking modes. The gap is made active
// first, since the steps that follow work on the active gap. In the typed modes nothing is judged
// here: the caret is only put into the gap, and Enter does the judging.
void FrmAukko::Accept_Gap_Answer(std::int16_t gap) {
  if (!Gap_Is_Open(gap) || gap == 0) return;
  Vaihda_AktiivinenAukkokohta(gap);
  if (Gap_Mode == 5) {
    Step([&] { Accept_Inline_Choice(*this, gap); });
    Text_Update_Busy = 0;
    return;
  }
  if (Gap_Mode == 3) Step([&] { Accept_Bank_Word(gap); });
  if (Gap_Mode == 6) {
    if (Lbl_YOVaihtoehto.Picked) Step([&] { Lbl_YOVaihtoehto_DblClick(Selected_Item); });
    // The flag is put down on each way out after the gap is accepted, so the learner's next move
    // is not mistaken for the program's.
    Text_Update_Busy = 0;
    return;
  }
  const Gap_Field& f = Gap_Fields[gap];
  if (Is_Typed_Mode(Gap_Mode) && !(f.Typed != 0 && f.Answered_Right != 0)) {
    Caret_To_Home(gap);
    TXa->SetFocus();
  }
  if (Solved_Gap_Count == Gap_Count && Gap_Count > 0) Finish_Gap_Exercise(*this);
  Text_Update_Busy = 0;
}

// --- Lettered options (mode 6) ---

platform::Label* FrmAukko::Option(int index) const {
  const auto& options = Lbl_YOVaihtoehto.Options;
  return index >= 0 && index < static_cast<int>(options.size()) ? options[index] : nullptr;
}

void FrmAukko::Place_Option_Labels() { Place_Hint_Labels(*this, fC, Lbl_YOVaihtoehto); }

void FrmAukko::Wire_Option_Labels() {
  const auto& options = Lbl_YOVaihtoehto.Options;
  for (std::size_t i = 0; i < options.size(); ++i) {
    platform::Label* o = options[i];
    // The handlers hold the option's index, not the label, so the list of options must keep its
    // order and length once this has run.
    const int k = static_cast<int>(i);
    o->setCursor(Qt::PointingHandCursor);
    connect(o, &platform::Label::Click, this, [this, k] { Lbl_YOVaihtoehto_Click(k); });
    connect(o, &platform::Label::DblClick, this, [this, k] { Lbl_YOVaihtoehto_DblClick(k); });
    connect(o, &platform::Label::MouseDown, this,
            [this, k](int button, int, double x, double y) { Option_MouseDown(k, button, x, y); });
    connect(o, &platform::Label::MouseMove, this,
            [this, k](int button, int, double x, double y) { Option_MouseMove(k, button, x, y); });
    connect(o, &platform::Label::MouseUp, this, [this](int button, int, double, double) {
      if (button == 1) Option_Mouse_X = Option_Mouse_Y = -1;
    });
  }
}

void FrmAukko::Option_MouseDown(int index, int button, double x, double y) {
  if (button == 1) {
    Option_Mouse_X = static_cast<long>(x);
    Option_Mouse_Y = static_cast<long>(y);
  } else if (button == 2) {
    if (const platform::Label* o = Option(index)) {
      QString key = Option_Clip_Key(*o);
      if (!key.isEmpty()) Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -2, 1, 1);
    }
  }
}

void FrmAukko::Option_MouseMove(int index, int button, double x, double y) {
  MuutaInforivia(Get_Message_Text(182));
  // The value -1 means that no press is remembered or that the drag has already begun.
  if (button != 1 || Option_Mouse_X == -1) return;
  // The first move away from the pressed place starts the drag. The place is forgotten before
  // that, so further moves cannot start a second one, and the option is picked first, so that the
  // dragged one is also the selected one.
  if (static_cast<long>(x) != Option_Mouse_X || static_cast<long>(y) != Option_Mouse_Y) {
    Option_Mouse_X = Option_Mouse_Y = -1;
    Lbl_YOVaihtoehto_Click(index);
    if (platform::Label* o = Option(index)) Drag.Begin_Drag(o);
  }
}

void FrmAukko::Lbl_YOVaihtoehto_Click(int index) {
  platform::Label* o = Option(index);
  // Selected_Item is 0 from the start, which would look as if the first option had been picked;
  // the Picked mark tells the two apart.
  if (!o || (Lbl_YOVaihtoehto.Picked && index == Selected_Item)) return;
  o->Set_ForeColor(Selected_Colour);
  // An option that is flashing as wrong keeps its colour here, and Timer1 takes it off later.
  if (platform::Label* before = Option(Selected_Item); before && before != o && Selected_Item != Flash_Item)
    before->Set_ForeColor(0);
  const int g = Option_Gap(*o);
  for (platform::Label* h : Lbl_YOVaihtoehto.Hints) h->Set_ForeColor(h->Tag.toInt() == g ? Selected_Colour : 0);
  // Both must be set before the gap is changed, because Vaihda_AktiivinenAukkokohta picks an
  // option itself when none of that gap is marked.
  Selected_Item = static_cast<std::int16_t>(index);
  Lbl_YOVaihtoehto.Picked = true;
  Vaihda_AktiivinenAukkokohta(static_cast<std::int16_t>(g));
  // The options of the active gap stay in view: the text scrolls by their overflow.
  const double inner = fC->height() * kTwips;
  double m = 0;
  const auto& options = Lbl_YOVaihtoehto.Options;
  for (std::size_t i = index; i < options.size(); ++i) {
    const platform::Label* p = options[i];
    if (Option_Gap(*p) != Active_Gap) continue;
    // In a column of 12000 twips an option at 11500 with height 600 ends at 12100. The text then
    // scrolls by 1200 + 11500 - 12000 = 700, which leaves one more option's height of room.
    if (p->Top() + p->Height() > inner) m = std::max(m, 2.0 * p->Height() + p->Top() - inner);
  }
  if (m >= 1) {
    const long pos = TXa->ScrollPosY();
    const int needed = platform::CInt((pos + m) / 100);
    // The bar has to reach that far first; otherwise TXa_Scroll would find the text past the bar's
    // end and bring it back.
    if (needed > TX_Scrolli->maximum()) TX_Scrolli->setMaximum(needed);
    TXa->SetScrollPosY(pos + static_cast<long>(m));
  }
}

void FrmAukko::Lbl_YOVaihtoehto_DblClick(int index) {
  platform::Label* o = Option(index);
  if (!o || !o->Visible() || Snapshot_Shown()) return;
  Lbl_YOVaihtoehto_Click(index);
  const auto g = static_cast<std::int16_t>(Option_Gap(*o));
  Vaihda_AktiivinenAukkokohta(g);
  QString answer = Option_Text(*o);
  // Any result other than -1 counts as wrong here. The option turns to the wrong colour for a
  // second and a half, stays in the list and can be tried again.
  if (Check_Gap_Answer(*this, g, answer) != -1) {
    Flag_Scope busy(Text_Update_Busy, -1);
    const Gap_Item* it = Gap_Item_Of(Active_Gap);
    Score_Event(it ? it->Order_Number() : 0, Score_Wrong, -1, 100.0f);
    AsetaINFO();
    // A second wrong try can come before Timer1 has ended the first flash, so the earlier option
    // is set to black by hand.
    if (platform::Label* f = Option(Flash_Item)) f->Set_ForeColor(0);
    Flash_Item = Selected_Item;
    o->Set_ForeColor(Wrong_Colour);
    Pic_TX_Temp->hide();
    Restart_Timer1(1500);
    return;
  }
  o->Set_ForeColor(Right_Colour);
  // Painted at once, because the label is hidden a few lines on and the right colour would
  // otherwise never be seen.
  o->repaint();
  // The part of the tag before the first ";" is the gap. An option shares it with the other
  // options of its gap, while a hint has the gap as its whole tag, so this clears all labels of
  // the solved gap.
  const QString gapTag = o->Tag.section(u';', 0, 0);
  for (platform::Label* p : Lbl_YOVaihtoehto.Options)
    if (p->Visible() && p->Tag.section(u';', 0, 0) == gapTag) p->hide();
  for (platform::Label* h : Lbl_YOVaihtoehto.Hints)
    if (h->Tag == gapTag) {
      h->hide();
      h->Set_Enabled(false);
    }
  Active_Gap = g;
  ++Solved_Gap_Count;
  Pic_TX_Temp->hide();
  Step([&] { Place_Option_Labels(); });
  if (Solved_Gap_Count != Gap_Count)
    if (const std::int16_t n = Next_Open_Gap(Active_Gap); n != 0) {
      Vaihda_AktiivinenAukkokohta(n);
      Flag_Scope busy(Text_Update_Busy, -1);
      Set_Caret(Gap_Fields[Active_Gap].Start + 1);
    }
  // The sound is asked for with g, since Active_Gap may already be the next gap by now.
  Play_Gap_Sound(*this, g, answer);
  Pic_TX_Temp->hide();
  AsetaINFO();
  if (Solved_Gap_Count == Gap_Count && Gap_Count > 0) Finish_Gap_Exercise(*this);
}

void Register_Gapfill_Screens() {
  // Each call of the registered function makes a new window without a parent, so no control or
  // timer is carried over from one exercise to the next.
  Register_Exercise_Screen(QStringLiteral("FrmAukko"), [] { return new FrmAukko; });
}
