/*
 * Runs a picture exercise in which words are matched to numbered places, by typing them in
 * sub-type 1 or by pairing word labels with places in sub-types 2 and 3. Form_Load fills the items
 * and calls Form_Resize, which places the picture, reads its areas and builds or moves the labels.
 * Typed answers go to Judge_Typed_Answer; drags, double clicks and Enter meet in
 * Answer_Chosen_Pair, which accepts or rejects the pair. The background colour of a label is the
 * record of whether it is solved, so painting changes state. Word_Pause and Timer1 then carry the
 * screen on to its next choice.
 */
#include "exercises/listening/big_picture_screen.h"
#include "exercise/answer_marks.h"

#include "content/clip_player.h"
#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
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
#include "exercise/text_fitting.h"
#include "exercises/listening/big_picture_data.h"
#include "exercises/listening/big_picture_layout.h"
#include "exercises/listening/big_picture_typing.h"
#include "exercises/listening/listening_commands.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "platform/label.h"
#include "platform/paths.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000;
constexpr double Tpp = platform::kTwipsPerPixel;

int R(double v) { return static_cast<int>(platform::Round(v)); }
// The text measures work in pixels.
int Px(double twips) { return R(twips / Tpp); }

// The parent owns the label through Qt, so nothing here deletes it. It starts hidden and the
// caller shows it when wanted; mouse tracking lets move events arrive with no button held, which
// the info line texts depend on.
platform::Label* New_Label(QWidget* parent, const QString& name) {
  auto* l = new platform::Label(parent);
  l->setObjectName(name);
  l->setMouseTracking(true);
  l->hide();
  return l;
}

// A null label is accepted, so callers can pass the result of Number, Hint or Box unchecked.
// repaint draws at once instead of waiting for the event loop. Since colour doubles as state,
// giving a solved label another colour here would also make it unsolved.
void Paint(platform::Label* l, std::uint32_t back, std::uint32_t fore) {
  if (!l) return;
  l->Set_BackColor(back);
  l->Set_ForeColor(fore);
  l->repaint();
}

QRectF Twips_Rect(const QWidget* w) { return QRectF(w->x() * Tpp, w->y() * Tpp, w->width() * Tpp, w->height() * Tpp); }

// Takes twips and sets whole pixels. Width and height are held to at least one pixel, so a very
// small window cannot give a label an empty rectangle.
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(R(left / Tpp), R(top / Tpp), std::max(1, R(width / Tpp)), std::max(1, R(height / Tpp)));
}

}  // namespace

frmIsokuva::frmIsokuva() {
  setObjectName(QStringLiteral("frmIsokuva"));
  Stops_Recording_On_Back = false;
  picTausta = new platform::PictureBox(this);
  picTausta->setObjectName(QStringLiteral("picTausta"));
  picTausta->Set_BorderStyle(0);
  picTausta->setMouseTracking(true);
  // The picture box's mouse events are picked up in eventFilter, which turns them into the
  // picTausta_ handlers.
  picTausta->installEventFilter(this);
  rtfSana = new platform::TextControl(picTausta);
  rtfSana->setObjectName(QStringLiteral("rtfSana"));
  rtfSana->setMouseTracking(true);
  rtfSana->SetMouseSelects(2);
  rtfSana->SetTypedColor(0);
  rtfSana->hide();
  connect(rtfSana, &platform::TextControl::KeyPress, this, [this](int& k) { rtfSana_KeyPress(k); });
  connect(rtfSana, &platform::TextControl::MouseMove, this,
          [this](int, int, long, long) { Set_Info(Fresh_Typing ? 332 : 336); });
  Apu = new platform::Label(this);
  Apu->setObjectName(QStringLiteral("Apu"));
  Apu->hide();
  // Slot 0 of each list is filled with null so that the index of a label equals its item number,
  // counted from 1. Build_Picture_Labels appends in that order and depends on these entries being
  // there first.
  lblSana.push_back(nullptr);
  lblVihje.push_back(nullptr);
  Label3.push_back(nullptr);
  Drag.Set_Drop_Target(picTausta,
                       {.DragDrop = [this](QWidget*, double x, double y) { picTausta_DragDrop(x, y); }, .DragOver = {}});
  // Timer1 has a fixed interval, while Word_Pause gets its interval in Accept_Drop, where the
  // length of the clip is known. Both are switched off by their own handlers, so each start gives
  // one call.
  Timer1.Set_Interval(1000);
  Timer1.On_Timer = [this] { Timer1_Timer(); };
  Own_Timer(Timer1, QStringLiteral("Timer1"));
  Word_Pause.On_Timer = [this] { After_Word_Pause(); };
  Own_Timer(Word_Pause, QStringLiteral("Word_Pause"));
}

// Items are numbered from 1, so the upper bound is also the count and slot 0 is not an item. An
// array with a negative bound counts as empty.
int frmIsokuva::Item_Count() const { return std::max(0, Picture_Items.UBound()); }

// Returns a reference, so an item out of range needs a string that outlives the call; the static
// empty one serves for that.
const QString& frmIsokuva::Word_Of(int item) const {
  static const QString none;
  return Picture_Items.In_Range(item) && item >= 1 ? Picture_Items[item].Word : none;
}

// Reads the answer state from the label's colour: Typed_Colour in sub-type 1, Solved_Colour in the
// others. A number without a label counts as unsolved, so code that goes on to use the label must
// test Number as well.
bool frmIsokuva::Number_Solved(int i) const {
  const platform::Label* l = Number(i);
  return l && l->BackColor() == (Subtype == 1 ? Typed_Colour : Solved_Colour);
}

bool frmIsokuva::Hint_Solved(int i) const {
  const platform::Label* l = Hint(i);
  return l && l->BackColor() == Solved_Colour;
}

bool frmIsokuva::TaytaIsokuvanTietorakenne(int exerciseNumber) {
  return Fill_Picture_Items(static_cast<std::int16_t>(exerciseNumber));
}

int frmIsokuva::Pienenna_Fonttikokoa(int size) { return Font_Step_Down(static_cast<std::int16_t>(size)); }

// ---- start ----------------------------------------------------------------------

bool frmIsokuva::Form_Load() {
  // A sub-type of 0 is taken as 1. The fields are reset before the items are read, and the labels
  // come last, because Build_Picture_Labels uses both the sub-type and the item count.
  Subtype = Current_Exercise_Subtype == 0 ? 1 : Current_Exercise_Subtype;
  Current_Area = 1;
  Right_Count = Wrong_Count = 0;
  // 0 means that no place has been chosen yet, and Enter or a double click on a word is ignored
  // while it holds. The hint selection starts at 1 instead, matching the label that
  // Build_Picture_Labels paints as chosen.
  Selected_Word_Label = 0;
  Selected_Hint_Label = 1;
  Previous_Hint_Label = 0;
  // Tells the bar commands what was chosen last: 1 for a word label, 2 for a place. In typing it
  // stays 2, as only the pairing handlers set it to 1.
  Selection_Kind = Subtype == 1 ? 2 : 1;
  Fresh_Typing = true;
  Last_Drop_Right = false;
  Last_Wrong_Text.clear();
  Last_Shown_Text.clear();
  TaytaIsokuvanTietorakenne(Current_Exercise_Number);
  const int n = Item_Count();
  // Every item needs its own entry in Picture_Areas, so the count may not pass Max_Picture_Areas.
  // Stopping here also keeps the division by n below away from zero.
  if (n < 1 || n > Max_Picture_Areas || Subtype < 1 || Subtype > 3) {
    Set_Load_Failure(QStringLiteral("Tehtävää ei saada ladattua!"),
                     QStringLiteral("isokuva: %1 sanaa, alalaji %2").arg(n).arg(Subtype));
    return false;
  }
  if (Score_Items.Count() == 0) Score_Items.ReDim(0, n);
  else Score_Items.ReDim_Preserve(n);
  // Each row gets an equal share of 100 points: with 8 items that is 12.5 for each. Row 0 is given
  // the same value.
  for (int k = 0; k <= n; ++k) Score_Items[k].Available = 100.0f / static_cast<float>(n);

  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  // Called directly because resizeEvent passes a new size on only when the screen is loaded or the
  // labels are built. This first call builds the labels.
  Form_Resize();
  Install_Form_Tooltips(*this);
  Update_Result_Line();
  return true;
}

void frmIsokuva::Form_Activate() {
  Exercise_Screen::Form_Activate();
  Show_Progress(Current_Area);
}

void frmIsokuva::Leaving_Steps() {
  // Both timers must be stopped on leaving, or their handlers would still repaint labels, start a
  // clip or begin closing after the learner has gone.
  Timer1.Set_Enabled(false);
  Word_Pause.Set_Enabled(false);
}

// ---- layout ---------------------------------------------------------------------

void frmIsokuva::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  // Size events can come before Form_Load has read the items; laying out then would build the
  // labels from an empty list and set built_, and they would not be built again.
  if (Loaded() || built_) Form_Resize();
}

// The order matters. The picture box gets its size first, the area file is then read with that
// size, and the labels are placed last from the areas. A minimised window is skipped, so the
// layout stays as it was.
void frmIsokuva::Form_Resize() {
  if (isMinimized()) return;
  ++Layout_Passes;
  if (Bar_Button_Count > 0) Place_Bars(*this);
  // With no bars the caption bar counts as having no height and the button bar as starting at the
  // bottom edge, which leaves the whole window height for the picture.
  big_picture::Window_Frame frame;
  frame.Window_Width = width() * Tpp;
  frame.Caption_Bar_Height = Bar_Button_Count > 0 ? Caption_Bar_Height : 0;
  frame.Button_Bar_Top = Bar_Button_Count > 0 ? Button_Bar_Top : height();
  QRectF place;
  if (big_picture::Picture_Place(Subtype, frame, place))
    picTausta->Move_Twips(place.left(), place.top(), place.width(), std::max(Tpp, place.height()));

  // A missing or damaged package costs the picture, never the exercise: the numbers still show.
  try {
    Load_Package_Picture(picTausta, Picture_Folder + QStringLiteral("isokuva.kiz"), 0,
                         QString::number(Current_Exercise_Number) + QStringLiteral(".jpg"), 1, -1);
  } catch (const std::exception& e) {
    Append_Run_Log(QStringLiteral("isokuva: kuvaa ei saatu: ") + QString::fromUtf8(e.what()));
  }
  // A missing area file keeps the areas as they were.
  Read_Picture_Areas(platform::Resolve_Path_Case(Data_Folder + QString::number(Current_Exercise_Number) +
                                                 QStringLiteral(".ikd")),
                     Picture_Areas, Item_Count(), picTausta->Width(), picTausta->Height());
  // Labels are built once and only moved afterwards, so that colours, changed captions and the
  // shuffled order of the words survive a resize.
  if (!built_) Build_Picture_Labels();
  else Place_Picture_Labels();
  if (Bar_Button_Count > 0) {
    Draw_Button_Bar(*this);
    Draw_Caption_Bar(*this);
  }
}

void frmIsokuva::Build_Picture_Labels() {
  built_ = true;
  const int n = Item_Count();
  for (int i = 1; i <= n; ++i) {
    platform::Label* number = New_Label(picTausta, QStringLiteral("lblSana%1").arg(i));
    number->Set_AutoSize(true);
    number->Set_Alignment(platform::Label::Center);
    number->Set_BorderStyle(1);
    number->Set_FontName(QStringLiteral("Arial"));
    number->Set_FontBold(true);
    number->Set_Caption(QStringLiteral(" %1 ").arg(i));
    number->Set_BackColor(Open_Colour);
    number->setToolTip(Subtype == 1 ? QStringLiteral("Suomennos: ") + Picture_Items[i].Translation
                                    : Get_Message_Text(341));
    connect(number, &platform::Label::Click, this, [this, i] { lblSana_Click(i); });
    connect(number, &platform::Label::DblClick, this, [this, i] { lblSana_DblClick(i); });
    connect(number, &platform::Label::MouseDown, this, [this, i](int button, int, double, double) {
      if (button == 1) lblSana_MouseDown(i);
    });
    // The text is chosen from the label's colour at the moment the pointer moves, so it follows
    // the state with nothing else to keep in step. Message 0 empties the line while a wrong answer
    // is shown.
    connect(number, &platform::Label::MouseMove, this, [this, i](int, int, double, double) {
      const std::uint32_t c = lblSana[i]->BackColor();
      if (Subtype == 1) Set_Info(c == Typed_Colour ? 334 : 338);
      else if (c == Wrong_Colour) Set_Info(0);
      else Set_Info(c == Solved_Colour ? 344 : 342);
    });
    Drag.Set_Drop_Target(number, {.DragDrop = [this, i](QWidget*, double, double) { lblSana_DragDrop(i); }, .DragOver = {}});
    number->show();
    lblSana.push_back(number);
  }
  if (Subtype == 2 || Subtype == 3) {
    QVector<QString> words(n + 1);
    for (int i = 1; i <= n; ++i) words[i] = Picture_Items[i].Word;
    // Seeding from the clock before the shuffle lets the order of the words differ from one start
    // to the next.
    platform::Reseed_From_Clock();
    const big_picture::Hint_Order order = big_picture::Shuffle_Hint_Labels(words, [] { return platform::Generator().Rnd(); });
    Hint_Words_ = order.Captions;
    // The two tables are each other's inverse. If the word of item 3 lands on hint label 5,
    // Hint_Label_Of_Item holds 5 at 3 and Item_Of_Hint_Label holds 3 at 5. Places and sounds go by
    // item number, while accepted and rejected pairs are scored by hint label.
    Hint_Label_Of_Item = order.Hint_Label_Of_Item;
    Item_Of_Hint_Label = order.Item_Of_Hint_Label;
    for (int i = 1; i <= n; ++i) {
      platform::Label* hint = New_Label(this, QStringLiteral("lblVihje%1").arg(i));
      hint->Set_Alignment(platform::Label::Center);
      hint->Set_BorderStyle(1);
      hint->Set_WordWrap(Subtype == 2);
      hint->Set_FontName(QStringLiteral("Arial"));
      hint->Set_Caption(order.Captions[i]);
      hint->Set_BackColor(i == 1 ? Chosen_Colour : Open_Colour);
      hint->setToolTip(Get_Message_Text(339));
      connect(hint, &platform::Label::MouseDown, this, [this, i](int button, int, double, double) {
        if (button == 1) lblVihje_MouseDown(i);
      });
      connect(hint, &platform::Label::DblClick, this, [this, i] { lblVihje_DblClick(i); });
      connect(hint, &platform::Label::MouseMove, this, [this, i](int, int, double, double) {
        const std::uint32_t c = lblVihje[i]->BackColor();
        if (c == Wrong_Colour) Set_Info(0);
        else Set_Info(c == Solved_Colour ? 344 : 340);
      });
      // Sub-type 2 shows all the words together. In sub-type 3 the word labels lie on top of one
      // another in a single spot and one is shown at a time, picked through the boxes made below.
      hint->setVisible(Subtype == 2 || i == 1);
      lblVihje.push_back(hint);
      if (Subtype == 3) {
        platform::Label* box = New_Label(this, QStringLiteral("Label3%1").arg(i));
        box->Set_BorderStyle(1);
        box->Set_Caption(QString());
        box->Set_BackColor(i == 1 ? Chosen_Colour : Open_Colour);
        box->setToolTip(Get_Message_Text(345));
        connect(box, &platform::Label::MouseDown, this, [this, i](int button, int, double, double) {
          if (button == 1) Label3_MouseDown(i);
        });
        connect(box, &platform::Label::MouseMove, this, [this](int, int, double, double) { Set_Info(346); });
        box->show();
        Label3.push_back(box);
      }
    }
  }
  Place_Picture_Labels();
}

void frmIsokuva::Place_Picture_Labels() {
  const int n = Item_Count();
  // The typing box takes a fifth of the picture's width and a twentieth of its height: a picture
  // of 8000 by 6000 twips gives 1600 by 300. The numbers get a font fitted to the same box, but at
  // least 12 points.
  const double boxWidth = picTausta->ScaleWidth() * 0.2, boxHeight = picTausta->ScaleHeight() * 0.05;
  rtfSana->resize(std::max(1, R(boxWidth / Tpp)), std::max(1, R(boxHeight / Tpp)));
  const float fitted = Fit_Font_Size(QStringLiteral(" XX "), QStringLiteral("Arial"), Px(boxWidth), Px(boxHeight), 8,
                                     48, 0, 0, false);
  const double numberFont = std::max(12.0, platform::Round(fitted));
  for (int i = 1; i <= n; ++i) {
    lblSana[i]->Set_FontSize(numberFont);
    Place_Number_Label(i);
  }
  // A hidden typing box is left alone, since Choose_Typing_Area sizes and places it again before
  // showing it.
  if (rtfSana->isVisible() && Current_Area >= 1 && Current_Area <= n) {
    Place_Typing_Box();
    Fit_Typing_Box_Font();
  }
  if (Subtype == 2) {
    const big_picture::Hint_Column column = big_picture::Hint_Column_Sizes(
        n, picTausta->ScaleHeight(), picCaptionBar()->height() * Tpp, width() * Tpp);
    for (int i = 1; i <= n; ++i) {
      const QRectF r = big_picture::Hint_Column_Label(column, i, picTausta->Left(), picTausta->ScaleWidth());
      Place(lblVihje[i], r.left(), r.top(), r.width(), r.height());
    }
  } else if (Subtype == 3) {
    // The gap is a tenth of one slot when the height is split into n + 1 slots. With 10 items and
    // a height of 6600, a slot is 600 and the gap 60.
    const int gap = R(picTausta->ScaleHeight() / (n + 1) * 0.1);
    big_picture::Window_Frame frame;
    frame.Window_Width = width() * Tpp;
    frame.Caption_Bar_Height = Bar_Button_Count > 0 ? Caption_Bar_Height : 0;
    frame.Button_Bar_Top = Bar_Button_Count > 0 ? Button_Bar_Top : height();
    const big_picture::Hint_Strip strip = big_picture::Hint_Strip_Sizes(n, gap, frame);
    for (int i = 1; i <= n; ++i) {
      Place(lblVihje[i], strip.Hint.left(), strip.Hint.top(), strip.Hint.width(), strip.Hint.height());
      const QRectF& b = strip.Boxes[i];
      Place(Label3[i], b.left(), b.top(), b.width(), b.height());
    }
  }
  if (Subtype == 2 || Subtype == 3) Fit_Hint_Fonts();
}

// Centres the label on its point: a label 400 wide at 3000 starts at 2800. The colour decides
// which point is used, so it must be set before the call. Only solved labels are pushed back
// inside the picture; open numbers stay exactly on their place.
void frmIsokuva::Place_Number_Label(int i) {
  platform::Label* l = lblSana[i];
  const PictureArea& a = Picture_Areas[std::min(i, Max_Picture_Areas)];
  // A word typed right stands on its box point; the others on their place.
  const bool typed = l->BackColor() == Typed_Colour;
  const double cx = typed ? a.Box_X : a.Centre_X, cy = typed ? a.Box_Y : a.Centre_Y;
  l->Move_Twips(cx - l->Width() / 2.0, cy - l->Height() / 2.0);
  if (typed || l->BackColor() == Solved_Colour) Keep_Inside_Picture(l);
}

// Centres the box on the area's box point, the same point where the finished word will stand, and
// then shifts it if it would reach over the picture's edge.
void frmIsokuva::Place_Typing_Box() {
  const double w = rtfSana->width() * Tpp, h = rtfSana->height() * Tpp;
  if (Current_Area >= 1 && Current_Area <= Max_Picture_Areas) {
    const PictureArea& a = Picture_Areas[Current_Area];
    rtfSana->move(R((a.Box_X - w / 2) / Tpp), R((a.Box_Y - h / 2) / Tpp));
  }
  Keep_Inside_Picture(rtfSana);
}

// The font is fitted to the expected answer plus three spaces, so the right word has room in the
// box. Only three quarters of the box height is used for the fit. An area without an item leaves
// the font unchanged.
void frmIsokuva::Fit_Typing_Box_Font() {
  if (Current_Area < 1 || Current_Area > Item_Count()) return;
  const double w = rtfSana->width() * Tpp, h = rtfSana->height() * Tpp;
  const float size = Fit_Font_Size(Word_Of(Current_Area) + QStringLiteral("   "), QStringLiteral("arial"), Px(w),
                                   Px(h * 0.75), 8, 48, 0, 0, false);
  rtfSana->Document()->setDefaultFont(QFont(QStringLiteral("Arial"), std::max(1, R(size))));
  rtfSana->update();
}

// All word labels share one size, taken from the longest caption and the first label's dimensions.
// Hint_Words_ keeps the captions without the numbers that Accept_Drop adds, so the room reserved
// for a number is not counted twice after a resize.
void frmIsokuva::Fit_Hint_Fonts() {
  const int n = Item_Count();
  if (n < 1) return;
  const QString longest = big_picture::Longest_Hint_Caption(
      Hint_Words_, [this](const QString& c) { return picTausta->TextWidth(c); });
  platform::Label* first = lblVihje[1];
  double size;
  if (Subtype == 2) {
    // Room for the place number that a right answer puts before the word; never below 6 pt.
    size = Fit_Label_Font(*Apu, *first, QStringLiteral("000. ") + longest, 6, 60);
  } else {
    size = Fit_Font_Size(longest, first->FontName(), Px(first->Width()), Px(first->Height()), 8, 70,
                         static_cast<std::int16_t>(first->BorderStyle()), 0, first->FontBold());
  }
  for (int i = 1; i <= n; ++i) lblVihje[i]->Set_FontSize(size);
}

// Works out a new position in twips and moves the control there in pixels. The size is left alone,
// so callers set size and caption first.
void frmIsokuva::Keep_Inside_Picture(QWidget* control) {
  const QPointF at = big_picture::Keep_Inside_Picture(Twips_Rect(control), picTausta->Width(), picTausta->Height(),
                                                      picTausta->ScaleWidth(), picTausta->ScaleHeight());
  control->move(R(at.x() / Tpp), R(at.y() / Tpp));
}

// ---- shared steps ---------------------------------------------------------------

void frmIsokuva::Update_Result_Line() {
  listening::Show_Listening_Result_Line(*this, Current_Exercise_Number, Right_Count, Wrong_Count);
}

void frmIsokuva::Show_Progress(int row) {
  if (Bar_Button_Count > 0) Draw_Progress(*this, listening::Available_Points(row), listening::Available_Points(0));
}

// An item outside the range is ignored, which lets callers pass table lookups straight in, as a
// lookup that finds nothing gives 0. An item whose Sound is 0 is silent.
void frmIsokuva::Play_Item(int item) {
  if (item < 1 || item > Item_Count()) return;
  std::int32_t kind = 1, flag = 1;
  std::int16_t clip = Picture_Items[item].Sound;
  if (clip != 0) Play_Sound_Item(kind, clip, flag);
}

void frmIsokuva::Set_Info(int message) {
  if (Bar_Button_Count == 0) return;  // no bars to write on
  Set_Info_Text(message == 0 ? QString() : Format_Code(99, 0) + Get_Message_Text(message), *this);
}

// ---- sub-type 1: typing -----------------------------------------------------------

void frmIsokuva::Choose_Typing_Area(int index) {
  // A solved place only plays its word again. For an open one the box is hidden while it is moved,
  // fitted and emptied, then shown and given the focus, so the learner does not see it jump across
  // the picture.
  if (Number_Solved(index)) {
    Stop_Playback();
    if (index <= Item_Count()) Play_Item(index);
    return;
  }
  rtfSana->hide();
  Current_Area = index;
  rtfSana->resize(std::max(1, R(picTausta->ScaleWidth() * 0.2 / Tpp)), std::max(1, R(picTausta->ScaleHeight() * 0.05 / Tpp)));
  Place_Typing_Box();
  if (index <= Item_Count()) {
    Fit_Typing_Box_Font();
    rtfSana->SetText(QString());
  }
  // Every place that is not solved is repainted, which both marks the new choice and clears the
  // old one. Solved words are skipped because repainting them would lose their solved state.
  for (int i = 1; i <= Item_Count(); ++i)
    if (lblSana[i]->BackColor() != Typed_Colour) Paint(lblSana[i], i == index ? Chosen_Colour : Open_Colour, Black);
  rtfSana->show();
  rtfSana->raise();
  rtfSana->setEnabled(true);
  rtfSana->setFocus();
  const QString translation = index <= Item_Count() ? Picture_Items[index].Translation : QString();
  rtfSana->setToolTip(Get_Message_Text(331) + QStringLiteral(": ") + translation);
  if (Bar_Button_Count > 0) Set_Info_Text(Format_Code(99, 0) + translation, *this);
  Fresh_Typing = true;
  Last_Shown_Text.clear();
  Selected_Word_Label = static_cast<std::int16_t>(index);
  if (Current_Area <= Score_Items.UBound()) Show_Progress(Current_Area);
}

void frmIsokuva::rtfSana_KeyPress(int& keyAscii) {
  // The key arrives by reference, so setting it to 0 swallows it. Other keys pass through, but the
  // text colour is set again first, as the feedback after a wrong answer writes characters in
  // colours of their own.
  if (Subtype != 1 || Input_Locked()) return;
  if (keyAscii != 13) {
    // Typed letters are black; a selection stays for the key to replace.
    if (rtfSana->SelLength() == 0) rtfSana->SetForeColor(0);
    return;
  }
  keyAscii = 0;  // one line: Enter adds nothing to the text
  Judge_Typed_Answer();
}

// The box may hold the feedback from the last wrong answer, so the last wrong text and the last
// shown text are handed to Text_To_Judge along with the present content. An empty result is not
// judged and costs nothing.
void frmIsokuva::Judge_Typed_Answer() {
  const QString text = big_picture::Text_To_Judge(rtfSana->Learner_Text(), Last_Wrong_Text, Last_Shown_Text);
  if (text.isEmpty() || Current_Area < 1 || Current_Area > Item_Count()) return;
  const QString& word = Word_Of(Current_Area);
  const auto row = static_cast<std::int16_t>(Current_Area);
  // The comparison is exact, including upper and lower case: if the text to judge is \"Talo\" and
  // the word is \"talo\", the answer is wrong.
  if (text != word) {
    ++Wrong_Count;
    Score_Event(row, 3, -1, 100.0f);
    Update_Result_Line();
    Show_Progress(Current_Area);
    Last_Wrong_Text = text;
    const QVector<big_picture::Typed_Char> shown = big_picture::Wrong_Answer_Feedback(word, text);
    // Each character is added at the end with its own colour: the cursor goes to the end, the
    // selection is emptied, the colour is set and then the character goes in. The batch keeps
    // these many small edits together.
    rtfSana->Begin_Edit_Batch();
    rtfSana->SetText(QString());
    for (const big_picture::Typed_Char& c : shown) {
      rtfSana->SetSelStart(rtfSana->TextLength());
      rtfSana->SetSelLength(0);
      rtfSana->SetForeColor(static_cast<long>(c.Colour));
      rtfSana->SetSelText(QString(c.Char));
    }
    rtfSana->End_Edit_Batch();
    Mark_Judgement_Marks(*rtfSana);
    Last_Shown_Text = big_picture::Feedback_Text(shown);
    Fresh_Typing = false;
    rtfSana->setToolTip(Get_Message_Text(335));
    return;
  }
  rtfSana->hide();
  platform::Label* l = lblSana[Current_Area];
  // Colour and caption come before Place_Number_Label, which picks the box point by the colour and
  // centres by the width the label has with the word in it.
  l->Set_BackColor(Typed_Colour);
  l->Set_ForeColor(Black);
  l->Set_Caption(QStringLiteral(" ") + word + QStringLiteral(" "));
  Place_Number_Label(Current_Area);
  Stop_Playback();
  Play_Item(Current_Area);
  ++Right_Count;
  Score_Event(row, 7, -1, 100.0f);
  Update_Result_Line();
  Show_Progress(Current_Area);
  Fresh_Typing = true;
  Last_Wrong_Text.clear();
  Last_Shown_Text.clear();
  if (platform::Label* chosen = Number(Selected_Word_Label)) chosen->setToolTip(Get_Message_Text(333));
  // The last right answer closes the screen. Otherwise the search starts from 1 again, not from
  // the present place: after solving 4 with 2 still open, the box goes to 2.
  if (Right_Count >= Item_Count()) {
    Start_Deferred_Close();
    return;
  }
  for (int i = 1; i <= Item_Count(); ++i)
    if (lblSana[i]->BackColor() != Typed_Colour) {
      Choose_Typing_Area(i);
      return;
    }
}

// ---- choosing -----------------------------------------------------------------------

void frmIsokuva::lblSana_Click(int index) {
  if (Input_Locked() || !Number(index)) return;
  if (Subtype == 1) {
    Choose_Typing_Area(index);
    return;
  }
  // The progress row in pairing belongs to the hint label, so the place number is translated
  // first. This also happens for a solved place, which is then not selected.
  Show_Progress(Hint_Label_Of_Item.value(index));
  if (Number_Solved(index) || Timer1.Enabled()) return;
  Selected_Word_Label = static_cast<std::int16_t>(index);
  Current_Area = index;
  for (int i = 1; i <= Item_Count(); ++i)
    if (!Number_Solved(i)) Paint(lblSana[i], i == index ? Chosen_Colour : Open_Colour, Black);
  Selection_Kind = 2;
}

void frmIsokuva::lblSana_MouseDown(int index) {
  if (Subtype == 1 || Input_Locked() || !Number_Solved(index)) return;
  Stop_Playback();
  Play_Item(index);
}

void frmIsokuva::lblVihje_MouseDown(int index) {
  if (Subtype == 1 || Input_Locked() || !Hint(index)) return;
  Show_Progress(index);
  // A solved word is played, not picked up, and the same goes for any word while Timer1 is still
  // showing a result. In sub-type 3 only the selected word is on view, so its sound is the one
  // played.
  if (Hint_Solved(index) || Timer1.Enabled()) {
    Stop_Playback();
    Play_Item(Item_Of_Hint_Label.value(Subtype == 3 ? Selected_Hint_Label : index));
    return;
  }
  // The selection must be set before the drag begins, because a drop is judged by
  // Selected_Hint_Label and not by the widget that was dragged.
  Previous_Hint_Label = Selected_Hint_Label;
  Selected_Hint_Label = static_cast<std::int16_t>(index);
  for (int i = 1; i <= Item_Count(); ++i)
    if (!Hint_Solved(i)) Paint(lblVihje[i], i == index ? Chosen_Colour : Open_Colour, Black);
  Drag.Begin_Drag(lblVihje[index]);
  Selection_Kind = 1;
}

void frmIsokuva::Label3_MouseDown(int index) {
  // Boxes also wait for the sound queue to empty, so a word that is being heard is not cut off by
  // picking the next one.
  if (Subtype != 3 || Input_Locked() || Timer1.Enabled() || Sound_Queue_Busy() || !Box(index)) return;
  Show_Progress(index);
  const bool solved = Label3[index]->BackColor() == Solved_Colour;
  if (solved) {
    Stop_Playback();
    Play_Item(Item_Of_Hint_Label.value(index));
  }
  Previous_Hint_Label = Selected_Hint_Label;
  Selected_Hint_Label = static_cast<std::int16_t>(index);
  // Hiding comes before showing: when the same box is pressed twice, the previous and the new
  // label are one, and the other order would leave it hidden. A solved box still shows its word
  // but cannot be dragged.
  if (platform::Label* previous = Hint(Previous_Hint_Label)) previous->hide();
  lblVihje[index]->show();
  if (solved) return;
  for (int i = 1; i <= Item_Count(); ++i)
    if (Label3[i]->BackColor() != Solved_Colour) Paint(Label3[i], i == index ? Chosen_Colour : Open_Colour, Black);
  Paint(lblVihje[index], Chosen_Colour, Black);
  Selection_Kind = 1;
  Drag.Begin_Drag(Label3[index]);
}

void frmIsokuva::picTausta_MouseDown(double x, double y) {
  // The position is kept even when the press itself is refused, because picTausta_DblClick
  // receives no coordinates and looks up its areas from these.
  Click_X = R(x);
  Click_Y = R(y);
  if (Timer1.Enabled() || Input_Locked()) return;
  // Areas may overlap, so one press can reach several places. They are handled in turn, and a
  // later open place replaces an earlier one as the choice.
  for (int k : Areas_Pressed(Picture_Areas, Item_Count(), static_cast<float>(x), static_cast<float>(y))) {
    if (Subtype == 3 && Timer1.Enabled()) break;
    Current_Area = k;
    lblSana_Click(k);
  }
}

// ---- answering by dragging ------------------------------------------------------------

void frmIsokuva::picTausta_DragDrop(double x, double y) {
  if (Subtype == 1 || Input_Locked()) return;
  const int k = First_Drop_Area(Picture_Areas, Item_Count(), static_cast<float>(x), static_cast<float>(y));
  // The first place under the drop decides, even when it is solved already.
  if (k == 0 || Number_Solved(k)) return;
  Current_Area = k;
  Check_Area_Drop(k);
}

// Number labels lie on top of the picture and take drops themselves. The place is then known from
// the label, so no search by coordinates is needed.
void frmIsokuva::lblSana_DragDrop(int index) {
  if (Subtype == 1 || Input_Locked() || !Number(index) || Number_Solved(index)) return;
  Current_Area = index;
  Check_Area_Drop(index);
}

void frmIsokuva::picTausta_DblClick() {
  if (Subtype == 1 || Timer1.Enabled() || Input_Locked()) return;
  for (int k : Areas_Double_Clicked(Picture_Areas, Item_Count(), Click_X, Click_Y)) {
    if (Input_Locked()) break;  // a right answer holds the screen while its word is heard
    Current_Area = k;
    lblSana_DblClick(k);
  }
}

void frmIsokuva::lblSana_DblClick(int index) {
  if (Subtype == 1 || Input_Locked() || !Number(index)) return;
  // An open place is answered with the selected word, while a solved one just plays its word. Hint
  // is tested beside Hint_Solved because a label that does not exist also counts as unsolved.
  if (!Number_Solved(index) && !Hint_Solved(Selected_Hint_Label) && Hint(Selected_Hint_Label) && !Timer1.Enabled()) {
    Selected_Word_Label = static_cast<std::int16_t>(index);
    Current_Area = index;
    Answer_Chosen_Pair();
  } else if (Number_Solved(index)) {
    Stop_Playback();
    Play_Item(index);
  }
}

void frmIsokuva::lblVihje_DblClick(int index) {
  if (Subtype != 2 || Input_Locked() || !Hint(index) || Selected_Word_Label == 0) return;
  if (!Hint_Solved(index) && !Number_Solved(Selected_Word_Label) && !Timer1.Enabled()) {
    Previous_Hint_Label = Selected_Hint_Label;
    Selected_Hint_Label = static_cast<std::int16_t>(index);
    Answer_Chosen_Pair();
  }
  // Tested again after the answer, so one double click can both solve the pair and ask for the
  // word to be replayed. After_Word_Pause picks up the remembered label.
  if (Hint_Solved(index)) {
    // After a right answer the word is heard again once the screen goes on.
    if (Input_Locked()) replay_after_pause_ = index;
    else {
      Stop_Playback();
      Play_Item(Item_Of_Hint_Label.value(index));
    }
  }
}

void frmIsokuva::Form_KeyPress(int keyAscii) {
  if ((Subtype != 2 && Subtype != 3) || keyAscii != 13 || Selected_Word_Label == 0 || Timer1.Enabled() ||
      Input_Locked())
    return;
  if (!Number_Solved(Selected_Word_Label) && !Hint_Solved(Selected_Hint_Label) && Hint(Selected_Hint_Label))
    Answer_Chosen_Pair();
}

// Compares the words and not the item numbers, so when two places share a word, either of its
// labels fits both. The selected label is used without a check here; callers must make sure that
// it exists.
void frmIsokuva::Answer_Chosen_Pair() {
  if (lblVihje[Selected_Hint_Label]->Caption() == Word_Of(Current_Area)) Accept_Drop(Current_Area);
  else Reject_Drop(Current_Area);
}

void frmIsokuva::Check_Area_Drop(int area) {
  Current_Area = area;
  if (!Hint(Selected_Hint_Label)) return;
  Answer_Chosen_Pair();
}

void frmIsokuva::Accept_Drop(int area) {
  platform::Label* hint = lblVihje[Selected_Hint_Label];
  platform::Label* number = lblSana[Current_Area];
  // Painting comes first because it is what marks the pair as solved; the searches in
  // After_Word_Pause pass over labels with this colour.
  Paint(hint, Solved_Colour, White);
  Paint(number, Solved_Colour, White);
  Keep_Inside_Picture(number);
  if (Subtype == 2) {
    // The place number goes before the word: \"talo\" accepted at place 4 becomes \"4. talo\".
    // Fit_Hint_Fonts has already reserved the room.
    hint->Set_Caption(QString::number(area) + QStringLiteral(". ") + hint->Caption());
    hint->setToolTip(Get_Message_Text(343));
    number->setToolTip(Get_Message_Text(343));
  } else {
    number->setToolTip(Get_Message_Text(343));
    hint->setToolTip(Get_Message_Text(343));
    if (platform::Label* box = Box(Selected_Hint_Label)) box->setToolTip(Get_Message_Text(343));
  }
  if (platform::Label* l = Number(area)) l->show();
  Stop_Playback();
  const bool heard = Current_Area >= 1 && Current_Area <= Item_Count() && Picture_Items[Current_Area].Sound != 0;
  Play_Item(Current_Area);
  ++Right_Count;
  Score_Event(Selected_Hint_Label, 7, -1, 100.0f);
  Update_Result_Line();
  Show_Progress(Selected_Hint_Label);
  if (Subtype == 3) {
    Last_Drop_Right = true;
    Paint(Box(Selected_Hint_Label), Solved_Colour, White);
  }
  // The word is heard while the screen holds still; input waits for the pause to end.
  Word_Pause.Set_Interval(heard ? std::max(1, static_cast<int>(Last_Clip_Length)) : 1);
  // Starts even when the item has no clip, with an interval of 1, since After_Word_Pause does the
  // moving on and the closing. With a clip the interval is its length, so the word can finish
  // first.
  Word_Pause.Set_Enabled(true);
}

// Selects the lowest-numbered word still unsolved. Sub-type 2 can paint it right away, as all
// words are on view. Sub-type 3 only changes the selection and leaves swapping the visible label
// to Timer1. When all are solved the selection stays and the screen closes.
void frmIsokuva::After_Word_Pause() {
  Word_Pause.Set_Enabled(false);
  const int n = Item_Count();
  if (Subtype == 2) {
    for (int i = 1; i <= n; ++i)
      if (!Hint_Solved(i)) {
        Paint(lblVihje[i], Chosen_Colour, Black);
        Previous_Hint_Label = Selected_Hint_Label;
        Selected_Hint_Label = static_cast<std::int16_t>(i);
        break;
      }
    Selection_Kind = 1;
  } else if (Subtype == 3) {
    for (int i = 1; i <= n; ++i)
      if (Label3[i]->BackColor() != Solved_Colour) {
        Previous_Hint_Label = Selected_Hint_Label;
        Selected_Hint_Label = static_cast<std::int16_t>(i);
        break;
      }
    Selection_Kind = 1;
    Timer1.Set_Enabled(true);
  }
  if (replay_after_pause_ != 0) {
    const int hint = replay_after_pause_;
    replay_after_pause_ = 0;
    Stop_Playback();
    Play_Item(Item_Of_Hint_Label.value(hint));
  }
  if (Right_Count >= n) Start_Deferred_Close();
}

// Leaves both labels in the wrong colour until Timer1 fires. While that timer runs, choosing a new
// word or place is refused, so Timer1_Timer still finds the same pair to restore.
void frmIsokuva::Reject_Drop(int area) {
  ++Wrong_Count;
  Score_Event(Selected_Hint_Label, 3, -1, 100.0f);
  Update_Result_Line();
  Timer1.Set_Enabled(true);
  Paint(lblVihje[Selected_Hint_Label], Wrong_Colour, White);
  Paint(Number(area), Wrong_Colour, White);
  if (Subtype == 3) Last_Drop_Right = false;
}

void frmIsokuva::Timer1_Timer() {
  const int n = Item_Count();
  // A place that was only dropped on goes back to open, and one that had been clicked goes back to
  // chosen. With place 2 clicked and a word dropped wrongly on 5, place 5 becomes open and 2 stays
  // chosen.
  auto restore_number = [this] {
    if (platform::Label* l = Number(Current_Area); l && !Number_Solved(Current_Area))
      Paint(l, Current_Area == Selected_Word_Label ? Chosen_Colour : Open_Colour, Black);
  };
  if (Subtype == 2) {
    for (int i = 1; i <= n; ++i)
      if (!Hint_Solved(i)) Paint(lblVihje[i], i == Selected_Hint_Label ? Chosen_Colour : Open_Colour, Black);
    restore_number();
  } else if (Subtype == 3 && Last_Drop_Right) {
    if (Right_Count < n) {
      if (platform::Label* previous = Hint(Previous_Hint_Label)) previous->hide();
      if (platform::Label* shown = Hint(Selected_Hint_Label)) {
        shown->show();
        Paint(shown, Chosen_Colour, Black);
      }
      Paint(Box(Selected_Hint_Label), Chosen_Colour, Black);
      Show_Progress(Selected_Hint_Label);
    }
  } else if (Subtype == 3) {
    Paint(Hint(Selected_Hint_Label), Chosen_Colour, Black);
    restore_number();
  }
  Timer1.Set_Enabled(false);
}

// ---- pointer and keys -----------------------------------------------------------------

void frmIsokuva::picTausta_MouseMove(double x, double y) {
  // Where narrow squares overlap, the last matching place gives the text. Outside them the text
  // stays empty, which removes the tooltip. It is set only when it differs, so small movements do
  // not keep resetting it.
  QString text;
  const int n = Item_Count();
  for (int k = 1; k <= std::min(n, Max_Picture_Areas); ++k)
    if (In_Narrow_Square(Picture_Areas[k], static_cast<float>(x), static_cast<float>(y)))
      text = QStringLiteral("Suomennos: ") + Picture_Items[k].Translation;
  if (Subtype == 1 && picTausta->toolTip() != text) picTausta->setToolTip(text);
}

void frmIsokuva::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Form_KeyPress(13);
    event->accept();
    return;
  }
  // Escape is accepted here and goes no further, so the base class does not get to act on it.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  Exercise_Screen::keyPressEvent(event);
}

bool frmIsokuva::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picTausta) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick) {
      auto* m = static_cast<QMouseEvent*>(event);
      // The handlers and the area tests work in the picture's scale units, so pixel positions are
      // converted first. The event is still passed on to the base class afterwards and is not
      // consumed here.
      const double x = picTausta->Pixels_To_Scale_X(m->position().x()), y = picTausta->Pixels_To_Scale_Y(m->position().y());
      if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) picTausta_MouseDown(x, y);
      else if (type == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton) picTausta_DblClick();
      else if (type == QEvent::MouseMove) {
        picTausta_MouseMove(x, y);
        if (Bar_Button_Count > 0) {
          Draw_Caption_Bar(*this);
          float fx = static_cast<float>(x), fy = static_cast<float>(y);
          Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(m->buttons()), Shift_Number(m->modifiers()),
                         fx, fy);
        }
      }
    }
  }
  return Exercise_Screen::eventFilter(watched, event);
}

// ---- bar commands -----------------------------------------------------------------------

void frmIsokuva::ppSanakirja() {
  // Use of the dictionary is scored only if it really opened. In pairing the row follows the last
  // selection, whether word or place.
  if (!Open_Dictionary(QString(), 1, 0)) return;
  if (Subtype == 1) {
    Score_Event(static_cast<std::int16_t>(Current_Area), 5, -1, 100.0f);
    if (rtfSana->isVisible()) rtfSana->setFocus();
    return;
  }
  const int row = Selection_Kind == 1 ? Selected_Hint_Label : Current_Area;
  Score_Event(static_cast<std::int16_t>(row), 5, -1, 100.0f);
}

void frmIsokuva::ppApunaytto() {
  const int n = Item_Count();
  int item = 0;
  QString extra;
  std::int16_t row = 0;
  if (Subtype == 1) {
    // With no typing box open, help goes to the first unsolved place. The fields are set before
    // the test, so the loop stops with them on that place: with 1 and 2 solved they end at 3.
    if (!rtfSana->isVisible()) {
      for (int i = 1; i <= n; ++i) {
        Selected_Word_Label = static_cast<std::int16_t>(i);
        Current_Area = i;
        if (lblSana[i]->BackColor() != Typed_Colour) break;
      }
    }
    if (Current_Area < 1) Current_Area = 1;
    item = Current_Area;
    extra = QString::number(Selected_Word_Label);
    row = static_cast<std::int16_t>(Current_Area);
  } else if (Selection_Kind == 1) {
    item = Item_Of_Hint_Label.value(Selected_Hint_Label);
    extra = QString::number(item);
    row = Selected_Hint_Label;
  } else {
    item = Current_Area;
    extra = QString::number(Selected_Word_Label);
    row = static_cast<std::int16_t>(Current_Area);
  }
  // A lookup without a match gives item 0, and help is then not shown.
  if (item < 1 || item > n) return;
  const BigPictureItem& chosen = Picture_Items[item];
  listening::Reset_Help_Inputs();
  Help_Inputs.Help_Extra_Hint = extra;
  Help_Inputs.Help_Translation = chosen.Translation;
  Help_Inputs.Help_Answer = chosen.Word;
  Help_Inputs.Help_Answer_Sound = chosen.Sound;
  Help_Inputs.Help_Answer_List = platform::VbArray<QString>(0, 0);
  Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, 0);
  Help_Inputs.Help_Spare_List = platform::VbArray<QString>(0, 0);
  Help_Inputs.Help_Inflection_1 = chosen.Second_Text;
  Help_Inputs.Help_Inflection_2 = chosen.Cue;
  Show_Exercise_Help(row);
  if (Subtype == 1 && rtfSana->isVisible()) rtfSana->setFocus();
}

void frmIsokuva::ppKuuntelu() {
  // Listening is scored only while the place or word is unsolved; hearing a solved one again costs
  // nothing. What is played follows Selection_Kind, and a word label is translated to its item
  // first.
  if (Subtype == 1) {
    if (Current_Area != 0) {
      if (platform::Label* l = Number(Current_Area); l && l->BackColor() != Typed_Colour)
        Score_Event(static_cast<std::int16_t>(Current_Area), 6, -1, 100.0f);
      Show_Progress(Current_Area);
    }
  } else {
    if (Hint(Selected_Hint_Label) && !Hint_Solved(Selected_Hint_Label))
      Score_Event(Selected_Hint_Label, 6, -1, 100.0f);
    Show_Progress(Selected_Hint_Label);
  }
  Stop_Playback();
  if (Selection_Kind == 1) Play_Item(Item_Of_Hint_Label.value(Selected_Hint_Label));
  else if (Current_Area != 0) Play_Item(Current_Area);
}

// Ties the screen's name to a function that makes a new instance on each call, so every opening
// starts with fresh labels and counts.
void Register_Big_Picture_Screen() {
  Register_Exercise_Screen(QStringLiteral("frmIsokuva"), [] { return new frmIsokuva; });
}
