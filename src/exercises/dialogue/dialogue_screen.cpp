#include "exercises/dialogue/dialogue_screen.h"
#include "exercise/answer_marks.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "content/clip_player.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "exercise/exercise_end.h"
#include "exercise/help_view.h"
#include "exercise/picture_tint.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercise/screen_help.h"
#include "exercise/text_fitting.h"
#include "exercises/dialogue/cue_words.h"
#include "exercises/dialogue/dialogue_rules.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/dialogs.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

using platform::Label;
using platform::PictureBox;
using platform::Round;

namespace {

// Colours are written blue, green, red from the high byte down. On the line labels they also serve
// as state: other methods compare BackColor with Waiting_Yellow to find a line that takes a drop
// and with Right_Green to find an answered one, so a label recoloured for looks alone would change
// behaviour.
constexpr std::uint32_t Waiting_Yellow = 0x80FFFF;
constexpr std::uint32_t Right_Green = 0x8000;
constexpr std::uint32_t Wrong_Red = 0xC0;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Light_Grey = 0xC0C0C0;
// Put into Last_Judged_Answer when the box is edited, so that the next Enter finds a difference
// and judges again. It has to be a text that the box itself would not hold.
const QString Changed_Box_Mark = QStringLiteral("kpoki p p pio jpfåw åwefoå");

int Nearest(double value) { return static_cast<int>(Round(value)); }
int Px(double twips) { return platform::Twips_To_Pixels(twips); }

// Place and size of a plain widget, in twips.
void Place(QWidget* w, double left, double top, double width, double height) {
  // The shares of the screen that callers pass can come out negative, so width and height are held
  // at 0 or more.
  w->setGeometry(Px(left), Px(top), std::max(0, Px(width)), std::max(0, Px(height)));
}
int Left_Of(const QWidget* w) { return w->x() * platform::kTwipsPerPixel; }
int Top_Of(const QWidget* w) { return w->y() * platform::kTwipsPerPixel; }
int Width_Of(const QWidget* w) { return w->width() * platform::kTwipsPerPixel; }
int Height_Of(const QWidget* w) { return w->height() * platform::kTwipsPerPixel; }

void Set_Tip(QWidget* control, const QString& text) {
  // When AddTool reports that it did not add the control, the text is set on the existing entry
  // instead. That lets a line label be given another tip later.
  if (!Shared_Tooltip.AddTool(control, text)) Shared_Tooltip.Set_ToolText(control, text);
}

QString Dialogue_Picture_Package() { return Package_File_Path(QStringLiteral("dialogi.kiz")); }
QString Button_Picture_Package() { return Package_File_Path(QStringLiteral("pin.kiz")); }

void Load_Portrait(PictureBox* box, std::int16_t portrait) {
  Load_Package_Picture(box, Dialogue_Picture_Package(), 0, QString::number(portrait) + QStringLiteral(".jpg"), 1, -1);
  box->Set_Picture_From_Image();
  box->Refresh();
}

// The coordinates come in as twips and go back to the caller as pixels through the references, so
// a second call with the same variables would convert them twice. The separator lambda in
// Show_Current_Line makes fresh ones for each line.
void Draw_Line_Twips(PictureBox& box, std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2) {
  x1 = Px(x1);
  y1 = Px(y1);
  x2 = Px(x2);
  y2 = Px(y2);
  QPainter p(&box.hdc());
  p.setPen(platform::From_Bgr(box.ForeColor()));
  p.drawLine(x1, y1, x2, y2);
}

QString Score_Text(double value) { return platform::Format_Decimal_Fi(value, 1); }

}  // namespace

void Register_Dialogue_Screens() {
  Register_Exercise_Screen(QStringLiteral("frmDialogi"), [] { return new frmDialogi; });
}

frmDialogi::frmDialogi(QWidget* parent) : Exercise_Screen(parent) {
  setObjectName(QStringLiteral("frmDialogi"));
  Build_Controls();
}

frmDialogi::~frmDialogi() = default;

Label* frmDialogi::New_Label(QWidget* parent, const QString& name, int index) {
  auto* label = new Label(parent);
  label->setObjectName(name);
  // Elements of a control array share the name; the locking of aid windows tells them apart by index.
  if (index >= 0) label->setProperty("Index", index);
  return label;
}

// Creates the widgets that exist in every sub-type and connects their handlers once. Only element
// 0 of the line labels and of the alternative labels is made here; the others are created and
// connected during layout, when the sub-type and the number of lines are known. Until then
// elements 1 and 2 of the alternative arrays are not there, which is why some methods test them
// for null.
void frmDialogi::Build_Controls() {
  picTausta = new PictureBox(this);
  picTausta->setObjectName(QStringLiteral("picTausta"));
  picTausta->setMouseTracking(true);
  KuunteluNappain1 = new Nappain(picTausta);
  KuunteluNappain1->setObjectName(QStringLiteral("KuunteluNäppäin1"));
  KuunteluNappain2 = new Nappain(picTausta);
  KuunteluNappain2->setObjectName(QStringLiteral("KuunteluNäppäin2"));
  auto box = [](QWidget* parent, const char* name) {
    auto* b = new PictureBox(parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
  };
  picReunus1 = box(picTausta, "picReunus1");
  picReunus2 = box(picTausta, "picReunus2");
  picKuva1 = box(picReunus1, "picKuva1");
  picKuva2 = box(picReunus2, "picKuva2");
  picKuva1->setFocusPolicy(Qt::StrongFocus);
  picOhje1 = box(picTausta, "picOhje1");
  picOhje2 = box(picTausta, "picOhje2");
  picVaihtoehdot1 = box(picTausta, "picVaihtoehdot1");
  picVaihtoehdot2 = box(picTausta, "picVaihtoehdot2");
  Reunus1 = New_Label(picVaihtoehdot1, QStringLiteral("Reunus1"));
  Reunus2 = New_Label(picVaihtoehdot2, QStringLiteral("Reunus2"));
  for (Label* frame : {Reunus1, Reunus2}) {
    frame->Set_BackStyle(Label::Opaque);
    // The frames are highlights behind a row of alternatives; letting the mouse through keeps them
    // from taking a press.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  lblVaihtoehto1[0] = New_Label(picOhje1, QStringLiteral("lblVaihtoehto1"), 0);
  lblVaihtoehto2[0] = New_Label(picOhje2, QStringLiteral("lblVaihtoehto2"), 0);
  picKeski = box(picTausta, "picKeski");
  picKeski->setMouseTracking(true);
  lblSource.push_back(New_Label(picKeski, QStringLiteral("lblSource"), 0));
  Scrolli = new QScrollBar(Qt::Vertical, picKeski);
  Scrolli->setObjectName(QStringLiteral("Scrolli"));
  Scrolli->setFocusPolicy(Qt::NoFocus);  // the scroll bar never keeps the keys
  rtfVastaus = new platform::TextControl(picKeski);
  rtfVastaus->setObjectName(QStringLiteral("rtfVastaus"));
  rtfVastaus->SetEditMode(0);
  rtfVastaus->SetMouseSelects(2);  // as in any text box: a click places the caret, a drag or double click selects
  rtfVastaus->SetTypedColor(0);    // letters typed over a coloured selection are black
  // A hidden label used for measuring: the font fitting wraps text in it through Measure_For.
  Apu = New_Label(this, QStringLiteral("Apu"));
  Apu->Set_Caption(QStringLiteral("Label1"));
  Apu->Move_Twips(0, 0, 480, 435);
  Apu->hide();
  taimeri.Set_Enabled(false);
  taimeri.Set_Interval(1000);
  Own_Timer(taimeri, QStringLiteral("taimeri"));

  taimeri.On_Timer = [this] { taimeri_Timer(); };
  // The handler runs for changes made in code as well as by the learner, so moving the bar in
  // Show_Current_Line is enough to lay out the visible lines again.
  connect(Scrolli, &QScrollBar::valueChanged, this, [this] { Scrolli_Change(); });
  connect(rtfVastaus, &platform::TextControl::Change, this, [this] { rtfVastaus_Change(); });
  connect(rtfVastaus, &platform::TextControl::KeyDown, this, [this](int&, int) { rtfVastaus_KeyDown(); });
  connect(rtfVastaus, &platform::TextControl::KeyPress, this, [this](int& key) { rtfVastaus_KeyPress(key); });
  connect(rtfVastaus, &platform::TextControl::MouseMove, this, [this](int, int, long, long) {
    Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(536), *this);
  });
  for (Nappain* button : {KuunteluNappain1, KuunteluNappain2}) {
    connect(button, &Nappain::Click, this, [this] { KuunteluNappain_Click(); });
    connect(button, &Nappain::MouseMove, this, [this](short&, short&, float&, float&) { KuunteluNappain_MouseMove(); });
  }
  picTausta->installEventFilter(this);
  picKeski->installEventFilter(this);
  platform::Drop_Target area;
  // A choice dropped between the line labels lands here and is judged against the current line,
  // just as one dropped on the waiting label.
  area.DragDrop = [this](QWidget*, double, double) { picKeski_DragDrop(); };
  Drag.Set_Drop_Target(picKeski, area);
}

int frmDialogi::Screen_Width() const {
  return platform::Full_Screen_Area().width() * platform::kTwipsPerPixel;
}
int frmDialogi::Screen_Height() const {
  return platform::Full_Screen_Area().height() * platform::kTwipsPerPixel;
}

std::array<Label*, 3>& frmDialogi::Alternative_Labels(std::int16_t speaker) {
  return speaker == 1 ? lblVaihtoehto1 : lblVaihtoehto2;
}
Label* frmDialogi::Frame_Of(std::int16_t speaker) { return speaker == 1 ? Reunus1 : Reunus2; }

// ---------------------------------------------------------------- loading

bool frmDialogi::Form_Load() {
  // The line table comes first, since its count of task lines decides whether the exercise can run
  // and how much a line is worth. The score table must exist before AsetaINFO reads it. The boxes
  // must have their final sizes before the frames at the end are fitted to them.
  Set_Mouse_Pointer(11);
  Listen_Target = 1;
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  Wait_Dialog.Vaihda(10, QStringLiteral("-1"));
  Task_Line_Count = Build_Dialogue_Lines();
  // Without task lines the weight below would divide by zero. The form is still laid out, and the
  // wait window and pointer are put back here because the normal path that does so is left out.
  if (Task_Line_Count == 0) {
    platform::Message_Box(QStringLiteral("Dialogi harjoitusta ei saatu ladattua!"), platform::MsgButtons::Ok,
                          platform::MsgIcon::None, Product_Title, this);
    Layout_Dialogue_Screen();
    taimeri.Set_Enabled(false);
    Wait_Dialog.Sulje(1);
    Set_Mouse_Pointer(0);
    // The screen opens laid out and inactive; Back leaves it.
    return true;
  }
  Scrolli->hide();
  Wait_Dialog.Vaihda(30, QStringLiteral("-1"));
  // Set before the layout, which places the answer box on the label of Current_Line.
  Current_Line = 1;
  Right_Count = Wrong_Count = 0;
  Advance_On_Step = 0;
  Chosen_Alternative = -1;
  Last_Judged_Answer.clear();
  Portrait1_Lightened = Portrait2_Lightened = 0;
  Screen_Help_Shown = 0;
  const int rows = Dialogue_Lines.UBound();
  // A table that already starts at row 0 keeps its contents when resized. One that is unallocated
  // or starts elsewhere is made anew, because row 0 is read for the total and the lines use rows 1
  // and up.
  if (Score_Items.Allocated() && Score_Items.LBound() == 0)
    Score_Items.ReDim_Preserve(rows);
  else
    Score_Items.ReDim(0, rows);
  // Every row gets the weight, plain lines too; they are never scored.
  const float weight = 100.0f / static_cast<float>(Task_Line_Count);
  // Four task lines make the weight 25, five make it 20.
  for (int i = 0; i <= rows; ++i) Score_Items[i].Available = weight;
  AsetaINFO();
  Wait_Dialog.Vaihda(50, QStringLiteral("-1"));
  Layout_Dialogue_Screen();
  Reset_Line_Scroll();
  for (std::int16_t v : {70, 99, 100}) Wait_Dialog.Vaihda(v, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  Set_Mouse_Pointer(0);
  for (QWidget* w : std::initializer_list<QWidget*>{picOhje1, picOhje2, picVaihtoehdot1, picVaihtoehdot2, lblSource[0]})
    w->hide();
  if (Current_Exercise_Subtype == 2 || Current_Exercise_Subtype == 3) {
    const std::pair<Label*, std::pair<PictureBox*, PictureBox*>> frames[] = {{Reunus1, {picOhje1, picVaihtoehdot1}},
                                                                             {Reunus2, {picOhje2, picVaihtoehdot2}}};
    for (const auto& [frame, boxes] : frames) {
      // Sub-type 2 shows its alternatives inside the cue box, so the frame moves in there with
      // them. Changing the parent of a Qt widget hides it; the frame stays hidden until a choice
      // is made.
      if (Current_Exercise_Subtype == 2) frame->setParent(boxes.first);
      // A third of the box height is one row. The layout has already given both boxes of sub-type
      // 2 the same height, so the third fits there too.
      frame->Move_Twips(0, 0, boxes.first->ScaleWidth(), boxes.second->ScaleHeight() / 3);
      frame->Set_BackColor(Waiting_Yellow);
      frame->lower();
      frame->hide();
    }
  }
  KuunteluNappain1->hide();
  KuunteluNappain2->hide();
  return true;
}

void frmDialogi::AsetaINFO() {
  const auto& scores = Learner_Data.Exercise_Scores;
  // Both lookups fall back to 0, so the line can be written before there is a stored best score or
  // a score table.
  const double best = scores.In_Range(Dialogue_Exercise_Number) ? scores[Dialogue_Exercise_Number] : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, Score_Text(earned), Score_Text(best), QString::number(Right_Count),
                   QString::number(Wrong_Count), Current_Exercise_Title);
}

// ---------------------------------------------------------------- layout

void frmDialogi::Layout_Dialogue_Screen() {
  // Places everything from the screen size down, and the order matters: most boxes take their
  // place from one laid out just before. The alternative labels, line labels and fonts follow only
  // when the boxes around them have their final size. It also creates labels and connects
  // handlers, so it is meant to run once for a screen.
  const int SW = Screen_Width();
  const int SH = Screen_Height();
  const int subtype = Current_Exercise_Subtype;
  setGeometry(0, 0, Px(SW), Px(SH));
  Install_Form_Tooltips(*this);
  Place_Bars(*this);
  Draw_Button_Bar(*this);
  Draw_Caption_Bar(*this);

  PictureBox* caption = picCaptionBar();
  PictureBox* palkki = picPalkki();
  picTausta->Move_Twips(caption->Left(), caption->Height(), SW, Height_Of(this) - caption->Height() - palkki->Height());
  picTausta->Set_AutoRedraw(true);

  if (subtype == 3) {
    // The labels were made inside the cue boxes. They move before the loop below, which creates
    // elements 1 and 2 in the parent that element 0 has at that time.
    lblVaihtoehto1[0]->setParent(picVaihtoehdot1);
    lblVaihtoehto2[0]->setParent(picVaihtoehdot2);
  } else if (subtype == 1 || subtype == 2) {
    picVaihtoehdot1->hide();
    picVaihtoehdot2->hide();
  }

  // The width is split into a quarter, a half and a quarter. With a screen 28800 by 16200 twips M
  // is 324: the left portrait runs from 324 to 7038, the middle box from 7362 to 21438 and the
  // right portrait from 21762 to 28476, apart from pixel rounding. That leaves the margin M on
  // both outer sides.
  const int M = Nearest(0.02 * SH);
  const int H = Nearest(SH - (palkki->Height() + caption->Height()));
  const int Q = Nearest(0.25 * SW);
  const int W2 = Nearest(0.5 * SW);
  const int B = Nearest(0.05 * H);
  const int F = Nearest(0.4 * H);

  // Only top and height are settled here, because the portrait frame below hangs from them. Left
  // and width depend in turn on that frame and follow further down.
  Place(KuunteluNappain1, Left_Of(KuunteluNappain1), M, Width_Of(KuunteluNappain1), B);
  picReunus1->Move_Twips(M, Top_Of(KuunteluNappain1) + Height_Of(KuunteluNappain1) + M, Q - 1.5 * M, F);
  picReunus1->Set_BackColor(White);
  picKuva1->Move_Twips(0, 0, picReunus1->ScaleWidth(), picReunus1->ScaleHeight());
  // The height left under the portrait, down to M above the bottom. Sub-type 3 shares it out as
  // 0.25 R for the cue, M between, and 0.75 R - M for the alternatives, which adds up to R.
  const int R = (H - M) - (picReunus1->Top() + picReunus1->Height() + M);
  const int cueTop = picReunus1->Top() + picReunus1->Height() + M;
  if (subtype == 1 || subtype == 2) {
    picOhje1->Move_Twips(picReunus1->Left(), cueTop, picReunus1->Width(), R);
    if (subtype == 2)
      picVaihtoehdot1->Move_Twips(picOhje1->Left(), picVaihtoehdot1->Top(), picOhje1->Width(), 0.75 * R - M);
  } else if (subtype == 3) {
    picOhje1->Move_Twips(picReunus1->Left(), cueTop, picReunus1->Width(), 0.25 * R);
    picVaihtoehdot1->Move_Twips(picOhje1->Left(), picOhje1->Top() + picOhje1->Height() + M, picOhje1->Width(),
                                0.75 * R - M);
  } else {
    picOhje1->Move_Twips(picReunus1->Left(), cueTop, picReunus1->Width(), picOhje1->Height());
  }

  picKeski->Move_Twips(picReunus1->Width() + picReunus1->Left() + M, 0, W2 - M, H);
  picReunus2->Move_Twips(picKeski->Width() + picKeski->Left() + M, picReunus1->Top(), picReunus1->Width(),
                         picReunus1->Height());
  picReunus2->Set_BackColor(White);
  picKuva2->Move_Twips(0, 0, picReunus2->ScaleWidth(), picReunus2->ScaleHeight());
  picOhje2->Move_Twips(picReunus2->Left(), picOhje1->Top(), picOhje1->Width(), picOhje1->Height());
  if (subtype == 2 || subtype == 3)
    picVaihtoehdot2->Move_Twips(picOhje2->Left(), picVaihtoehdot1->Top(), picOhje2->Width(),
                                picVaihtoehdot1->Height());

  if (subtype == 1) {
    lblVaihtoehto1[0]->hide();
    lblVaihtoehto2[0]->hide();
  } else if (subtype == 2 || subtype == 3) {
    Alternative_Rows.ReDim(0, 2);
    // The margin comes from the box as laid out; sub-type 2 then gives it the cue box's height.
    const int m = Nearest(0.02 * picVaihtoehdot1->ScaleHeight());
    if (subtype == 2) {
      picVaihtoehdot1->Set_Height(picOhje1->Height());
      picVaihtoehdot2->Set_Height(picOhje2->Height());
    }
    const double rowsW = picVaihtoehdot1->ScaleWidth();
    const double rowsH = picVaihtoehdot1->ScaleHeight();
    for (int i = 0; i <= 2; ++i) {
      const Alternative_Row_Box r = Alternative_Row(i, rowsW, rowsH, m);
      BoxRect& row = Alternative_Rows[i];
      row = BoxRect{r.Left, r.Top, r.Width, r.Height};
      for (std::int16_t speaker : {1, 2}) {
        auto& labels = Alternative_Labels(speaker);
        // Element 0 exists from Build_Controls; the other two are created beside it and stay
        // hidden until a line fills them.
        if (i > 0) {
          labels[i] = New_Label(labels[0]->parentWidget(),
                                speaker == 1 ? QStringLiteral("lblVaihtoehto1") : QStringLiteral("lblVaihtoehto2"), i);
          labels[i]->hide();
        }
        Label* label = labels[i];
        label->Move_Twips(row.Left, row.Top, row.Width, row.Height);
        label->Set_FontName(QStringLiteral("Arial"));
        label->Set_BackStyle(Label::Transparent);
        label->Set_BorderStyle(0);
        label->Set_WordWrap(true);
        if (subtype == 3) Set_Tip(label, Get_Message_Text(543));
        connect(label, &Label::DblClick, this, [this, speaker, i] { lblVaihtoehto_DblClick(speaker, i); });
        connect(label, &Label::MouseDown, this,
                [this, speaker, i](int button, int, double, double) { lblVaihtoehto_MouseDown(speaker, i, button); });
        connect(label, &Label::MouseMove, this, [this, speaker, i](int button, int, double x, double y) {
          lblVaihtoehto_MouseMove(speaker, i, button, x, y);
        });
      }
    }
  }

  // Button 1 takes the right half of the portrait's width and leaves the left half for the name.
  // Button 2 mirrors it, so the second name can stand at the right edge.
  Place(KuunteluNappain1, picReunus1->Left() + picReunus1->Width() / 2, Top_Of(KuunteluNappain1),
        picReunus1->Width() / 2, Height_Of(KuunteluNappain1));
  Place(KuunteluNappain2, picReunus2->Left(), Top_Of(KuunteluNappain1), Width_Of(KuunteluNappain1),
        Height_Of(KuunteluNappain1));
  Setup_Listen_Buttons();

  // One name size for both speakers, small enough for the longer name beside button 1.
  picTausta->Set_FontName(QStringLiteral("Arial"));
  double size = std::max(1.0, Width_Of(KuunteluNappain2) / 87.0);
  picTausta->Set_FontSize(size);
  const QString& name1 = Dialogue_Speakers[1].Name;
  const QString& name2 = Dialogue_Speakers[2].Name;
  const QString longer = picTausta->TextWidth(name1) > picTausta->TextWidth(name2) ? name1 : name2;
  const double room = Left_Of(KuunteluNappain1) - 0.02 * SH;
  // Shrinking begins only when the longer name takes more than 98 percent of the room, but then
  // goes on down to 95 percent. With room 1000 a name 970 wide keeps its size, while one 990 wide
  // shrinks until it is at most 950 or the size reaches 1.
  if (0.98 * room < picTausta->TextWidth(longer)) {
    while (0.95 * room < picTausta->TextWidth(longer) && size > 1) {
      size = std::max(1.0, size - 1);
      picTausta->Set_FontSize(size);
    }
  }

  picOhje1->Set_FontName(QStringLiteral("Arial"));
  picOhje2->Set_FontName(QStringLiteral("Arial"));
  // The cue font is fitted to picOhje1, so this has to wait until that box has both its size and
  // its font name.
  Cue_Font_Size = Fit_Cue_Font();
  Layout_Line_Labels();
  Load_Portrait(picKuva1, Dialogue_Speakers[1].Portrait);
  Load_Portrait(picKuva2, Dialogue_Speakers[2].Portrait);
}

void frmDialogi::Setup_Listen_Buttons() {
  for (Nappain* button : {KuunteluNappain1, KuunteluNappain2}) {
    button->toptext(QStringLiteral("Kuuntele"));
    // The frame first: the text is fitted to the face it leaves (measured inside the
    // default frame, the text came out at the smallest size on a 768 pixels high screen).
    button->frameWidth(Height_Of(button) / 10.0);
    // Button 2 copies the size found for button 1, so the loop must take button 1 first.
    button->toptextFontSize(button == KuunteluNappain1 ? KuunteluNappain1->TopTextFontMax(QStringLiteral("Kuuntele"), 8, 40)
                                                       : KuunteluNappain1->toptextFontSize());
    button->FrameMouseEfectColor(0xFF0000);
    button->settoptextToCenter();
    button->TopPicture(true);
    std::int16_t stretch = -1;
    button->HaeTopKuva(Button_Picture_Package(), 17, QString(), 1, stretch);
    button->FrameRounding(0);
    if (Current_Exercise_Subtype == 1) button->ToolTipTeksti(Get_Message_Text(533));
    if (Current_Exercise_Subtype == 3) button->ToolTipTeksti(Get_Message_Text(539));
    button->RefreshTopPicture();
  }
}

// Finds one size for all cues by fitting the widest of them. picKuva1 is only a yardstick here:
// the widths are compared with one another, so its own font need not be that of the cue. The text
// gets 90 percent of the box width and 80 percent of its height, and with no cues at all the size
// is 10.
float frmDialogi::Fit_Cue_Font() {
  QString widest;
  for (int i = 0; i <= Dialogue_Lines.UBound(); ++i) {
    const QString& cue = Dialogue_Lines[i].Cue;
    if (picKuva1->TextWidth(cue) > picKuva1->TextWidth(widest)) widest = cue;
  }
  if (widest.isEmpty()) return 10;
  const double W = picOhje1->ScaleWidth();
  const double Hc = picOhje1->ScaleHeight();
  std::int32_t width = Nearest(0.9 * W);
  std::int32_t height = Nearest(0.8 * Hc);
  float fitted = 10;
  Fit_Words_Font(*picOhje1, widest, Nearest(0.05 * W), Nearest(0.1 * Hc), width, height, fitted);
  return fitted;
}

// Colours the side of the speaker whose turn it is yellow and the other side grey. The strip
// between xL and xR is left alone, since the middle box covers it. A value other than 1 or 2
// paints nothing and only refreshes.
void frmDialogi::Paint_Speaker_Band(std::int16_t speaker) {
  const double m = 0.02 * Screen_Height();
  const int xL = Nearest((picReunus1->Left() + picReunus1->ScaleWidth() + 1.5 * m) / platform::kTwipsPerPixel);
  const int xR = Nearest((picKeski->Left() + picKeski->ScaleWidth()) / platform::kTwipsPerPixel);
  QImage& hdc = picTausta->hdc();
  const int xE = hdc.width();
  const int yE = hdc.height();
  if (speaker == 1 || speaker == 2) {
    QPainter p(&hdc);
    const std::uint32_t left = speaker == 1 ? Waiting_Yellow : Light_Grey;
    const std::uint32_t right = speaker == 1 ? Light_Grey : Waiting_Yellow;
    // Rectangles as the classic call draws them: the right and bottom edges stay out.
    p.fillRect(QRect(0, 0, xL, yE), platform::From_Bgr(left));
    p.fillRect(QRect(xR, 0, xE - xR, yE), platform::From_Bgr(right));
    p.end();
    // The fills have just covered the names, so they are written again on top.
    Write_Speaker_Names();
  }
  picTausta->Set_Picture_From_Image();
  picTausta->Refresh();
}

void frmDialogi::Write_Speaker_Names() {
  const int y = Nearest(Top_Of(KuunteluNappain2) / static_cast<double>(platform::kTwipsPerPixel));
  const QString& name1 = Dialogue_Speakers[1].Name;
  const QString& name2 = Dialogue_Speakers[2].Name;
  const int x1 = Nearest(0.02 * Screen_Height() / platform::kTwipsPerPixel);
  // The second name ends at the right edge of its portrait, so its width is taken off. This relies
  // on the font the layout gave picTausta.
  const int x2 = Nearest((picReunus2->Left() + picReunus2->ScaleWidth() - picTausta->TextWidth(name2)) /
                         platform::kTwipsPerPixel);
  Text_Out(*picTausta, x1, y, name1);
  Text_Out(*picTausta, x2, y, name2);
  picTausta->Refresh();
}

// Mixes the filled alternative labels so that the right text, which Show_Current_Line puts in
// label 0, can stand in any of their rows. The speaker is remembered for ppKuuntelu, which has to
// know whose labels to read.
void frmDialogi::Shuffle_Alternatives(std::int16_t speaker, std::int16_t count) {
  Alternatives_Speaker = speaker;
  Alternative_Order.ReDim(1, std::max<int>(count, 0));
  platform::Reseed_From_Clock();
  const std::vector<int> order = Draw_Alternative_Order(count);
  for (int j = 1; j <= count; ++j) Alternative_Order[j] = static_cast<std::int16_t>(order[j - 1]);
  if (speaker != 1 && speaker != 2) return;
  auto& labels = Alternative_Labels(speaker);
  QStringList captions, tags;
  // Captions and tags are copied out first, because writing straight from label to label would
  // overwrite texts still needed. The tag holds the clip number and must travel with its caption.
  // An order of 2, 3, 1 gives label 0 the old text of label 1, label 1 that of label 2, and label
  // 2 that of label 0.
  for (int k = 0; k < count && k < 3; ++k) {
    captions << labels[k]->Caption();
    tags << labels[k]->Tag;
  }
  for (int k = 1; k <= count && k <= 3; ++k) {
    const int from = Alternative_Order[k] - 1;
    if (from < 0 || from >= captions.size()) continue;
    labels[k - 1]->Set_Caption(captions[from]);
    labels[k - 1]->Tag = tags[from];
  }
}

void frmDialogi::Reset_Line_Scroll() {
  // Without the block a change of value would run Layout_Visible_Lines and show line labels before
  // their turn.
  Scrolli->blockSignals(true);
  Scrolli->setMaximum(0);
  Scrolli->setMinimum(0);
  Scrolli->setValue(0);
  Scrolli->blockSignals(false);
  Place_Answer_Box = 0;
}

Label& frmDialogi::Measure_For(const Label& label) {
  // The measure wraps at the label's own width, as the label shows its caption:
  // at the measuring label's designed 480 twips every word would stand on a line
  // of its own and the lines would get a font too small to read.
  Apu->Set_AutoSize(false);
  Apu->Set_Width(label.Width());
  return *Apu;
}

// Measures the lines with the speaker's name in front, because an answered line is shown that way.
// The widest then sets one font size for the whole list.
float frmDialogi::Line_Label_Font_Size() {
  QString widest;
  for (int i = 0; i <= Dialogue_Lines.UBound(); ++i) {
    const DialogueLine& line = Dialogue_Lines[i];
    QString s = line.Text;
    if (line.State == 1 || line.State == 2) s = Dialogue_Speakers[line.State].Name + QStringLiteral(": ") + s;
    if (picKuva1->TextWidth(s) > picKuva1->TextWidth(widest)) widest = s;
  }
  return Fit_Label_Font(Measure_For(*lblSource[0]), *lblSource[0], widest, 8, 60);
}

float frmDialogi::Alternative_Label_Font_Size(std::int16_t speaker) {
  if (!Dialogue_Lines.In_Range(Current_Line)) return 7;
  const DialogueLine& line = Dialogue_Lines[Current_Line];
  // The size must suit the right text and the alternatives alike, as the shuffle can put them in
  // different rows. It is fitted to row 1, which is as large as the other rows, and never goes
  // below 7.
  QString widest = line.Text;
  for (int i = 1; i <= 3; ++i)
    if (picKuva1->TextWidth(line.Alternatives[i].Text) > picKuva1->TextWidth(widest)) widest = line.Alternatives[i].Text;
  float size = 0;
  if (speaker == 1) size = Fit_Label_Font(Measure_For(*lblVaihtoehto1[1]), *lblVaihtoehto1[1], widest, 8, 80);
  if (speaker == 2) size = Fit_Label_Font(Measure_For(*lblVaihtoehto2[1]), *lblVaihtoehto2[1], widest, 8, 50);
  return std::max(size, 7.0f);
}

// Makes the label list, in which label i shows line i + 1. At most five lines are in view at once,
// so labels without a slot are parked above the visible area until Layout_Visible_Lines moves them
// into one.
void frmDialogi::Layout_Line_Labels() {
  const double W = picKeski->ScaleWidth();
  const double H = picKeski->ScaleHeight();
  Tile_Package_Picture(picKeski, 64, QString());
  picKeski->Set_Picture_From_Image();
  const int L = Dialogue_Lines.UBound();
  platform::VbArray<BoxRect> boxes;
  // From five lines on the labels give up 4 percent of the width, which is the width of the scroll
  // bar placed beside them further down.
  if (L >= 5)
    Layout_Boxes(boxes, 5, Nearest(W - W * 0.04), Nearest(H), Nearest(H * 0.01), 1);
  else
    Layout_Boxes(boxes, static_cast<std::int16_t>(std::max(L, 1)), Nearest(W), Nearest(H), Nearest(H * 0.02), 1);
  if (boxes.Count() <= 1) return;  // one line: no labels to lay out
  Line_Slots = boxes;
  float size = 8;
  for (int i = 0; i <= L; ++i) {
    if (i > 0) {
      auto* label = New_Label(picKeski, QStringLiteral("lblSource"), i);
      label->hide();
      lblSource.push_back(label);
    }
    Label* label = lblSource[i];
    if (i < 5 && i < boxes.Count())
      label->Move_Twips(boxes[i].Left, boxes[i].Top, boxes[i].Width, boxes[i].Height);
    else
      label->Move_Twips(boxes[0].Left, -2000, boxes[0].Width, boxes[0].Height);
    label->Set_BorderStyle(0);
    label->Set_FontName(QStringLiteral("Arial"));
    label->Set_BackColor(Waiting_Yellow);
    label->Set_WordWrap(true);  // wrapped as the font fitting measured it
    // Measured once, on label 0, after it has its width, font name and wrapping; the labels after
    // it reuse the result.
    if (i == 0) size = Line_Label_Font_Size();
    label->Set_FontSize(size);
    const std::int16_t index = static_cast<std::int16_t>(i);
    connect(label, &Label::Click, this, [this, index] { lblSource_Click(index); });
    connect(label, &Label::MouseMove, this, [this, index](int, int, double, double) { lblSource_MouseMove(index); });
    platform::Drop_Target target;
    target.DragDrop = [this, index](QWidget*, double, double) { lblSource_DragDrop(index); };
    Drag.Set_Drop_Target(label, target);
  }
  Place(Scrolli, 0, 0, W * 0.04, H);
  const int subtype = Current_Exercise_Subtype;
  double gap = 0;
  if (subtype == 1 || subtype == 2) gap = picOhje1->ScaleHeight() * 0.02;
  if (subtype == 3) gap = picVaihtoehdot1->ScaleHeight() * 0.04;
  const double scrollLeft = (subtype >= 1 && subtype <= 3) ? lblSource[0]->Left() + lblSource[0]->Width() + gap : 0;
  Place(Scrolli, scrollLeft, 0, W * 0.04, H);
  // The answer box lies exactly over the label of the current line, whose index is one less than
  // the line number.
  if (Current_Line >= 1 && Current_Line - 1 < static_cast<int>(lblSource.size())) {
    const Label* first = lblSource[Current_Line - 1];
    Place(rtfVastaus, first->Left(), first->Top(), first->Width(), first->Height());
  }
  rtfVastaus->SetFontName(QStringLiteral("Arial"));
  Set_Tip(rtfVastaus, Get_Message_Text(535));
  // The labels made here must not cover the answer box or the scroll bar.
  rtfVastaus->raise();
  Scrolli->raise();
  if (subtype == 1) {
    lblSource[0]->hide();
    rtfVastaus->show();
  } else if (subtype == 2) {
    rtfVastaus->hide();
  }
}

// ---------------------------------------------------------------- the current line

void frmDialogi::Play_Line(std::int16_t sound) {
  // Callers stop the running clip before this, and those that must wait for the new one read
  // Last_Clip_Length afterwards to set the step timer.
  std::int32_t kind = 1, flag = 1;
  Play_Sound_Item(kind, sound, flag);
}

// Sets the screen up for Current_Line. A plain line shows its text, pales both portraits, hides
// the inputs and lets the timer lead on. A task line brings its speaker to the front, fills the
// alternatives if the sub-type has them, and then waits for the learner. A line number outside the
// table changes nothing.
void frmDialogi::Show_Current_Line() {
  if (Current_Line > Dialogue_Lines.UBound() || Current_Line < 1) return;
  const DialogueLine& L = Dialogue_Lines[Current_Line];
  const int subtype = Current_Exercise_Subtype;
  Listen_Target = 1;
  if (subtype == 1 || subtype == 2) {
    Stop_Playback();
    Play_Line(L.Sound);
    // The step waits for the clip and half a second more: a clip of 2000 ms gives 2500.
    Step_Interval = Last_Clip_Length + 500;
    taimeri.Set_Interval(Nearest(Step_Interval));
    if (subtype == 2) {
      Reunus1->hide();
      Reunus2->hide();
    }
  } else if (subtype == 3) {
    Reunus1->hide();
    Reunus2->hide();
    taimeri.Set_Interval(Nearest(Step_Interval + 10));
    // In sub-type 3 a task line appears without sound; its clip follows when it is answered or
    // asked for. Plain lines are played at once.
    if (L.State == 0) {
      Stop_Playback();
      Play_Line(L.Sound);
      Step_Interval = Last_Clip_Length + 500;
      taimeri.Set_Interval(Nearest(Step_Interval));
    }
  }
  if (Current_Line > 5) {
    Scrolli->show();
    Scrolli->setMaximum(Scrolli->maximum() + 1);
    Scrolli->setValue(Scrolli->value() + 1);
  }
  Label* lineLabel = Current_Line - 1 < static_cast<int>(lblSource.size()) ? lblSource[Current_Line - 1] : nullptr;

  if (L.State == 0) {
    if (lineLabel) Set_Tip(lineLabel, Get_Message_Text(541));
    // The flag keeps the tint from being laid twice over the same picture when plain lines follow
    // one another.
    if (Portrait1_Lightened == 0) {
      Tint_Picture(*picKuva1, 0, 150);
      picKuva1->Refresh();
      Portrait1_Lightened = -1;
    }
    if (Portrait2_Lightened == 0) {
      Tint_Picture(*picKuva2, 0, 150);
      picKuva2->Refresh();
      Portrait2_Lightened = -1;
    }
    Write_Speaker_Names();
    for (QWidget* w : std::initializer_list<QWidget*>{picOhje1, picOhje2, rtfVastaus, picVaihtoehdot1, picVaihtoehdot2})
      w->hide();
    if (lineLabel) {
      lineLabel->show();
      lineLabel->Set_BackStyle(Label::Transparent);
      lineLabel->Set_BorderStyle(0);
      lineLabel->Set_Caption(subtype == 2 && !L.Cue.isEmpty() ? L.Cue : L.Text);
    }
    // A plain line needs no answer: the last one closes the exercise, and another starts the
    // timer. The scroll bar is locked meanwhile, so that the step finds the list where it was
    // left.
    if (Current_Line >= Dialogue_Lines.UBound()) {
      Start_Deferred_Close();
    } else {
      Scrolli->setEnabled(false);
      taimeri.Set_Enabled(true);
    }
    return;
  }

  // s is the speaker of this line and o the other. The arrays below have an empty entry 0, so that
  // the speaker number can be used directly as the index.
  const std::int16_t s = L.State;
  const std::int16_t o = s == 1 ? 2 : 1;
  PictureBox* portrait[] = {nullptr, picKuva1, picKuva2};
  PictureBox* cueBox[] = {nullptr, picOhje1, picOhje2};
  PictureBox* altBox[] = {nullptr, picVaihtoehdot1, picVaihtoehdot2};
  Nappain* listen[] = {nullptr, KuunteluNappain1, KuunteluNappain2};
  std::int16_t* lightened[] = {nullptr, &Portrait1_Lightened, &Portrait2_Lightened};

  Scrolli->setEnabled(true);
  if (*lightened[o] == 0) {
    Tint_Picture(*portrait[o], 0, 150);
    portrait[o]->Refresh();
    *lightened[o] = -1;
  }
  portrait[s]->Cls();
  // The tint was laid into the picture itself, so the speaker's portrait is loaded again to get
  // its full colours back.
  Load_Portrait(portrait[s], Dialogue_Speakers[s].Portrait);
  *lightened[s] = 0;

  cueBox[o]->hide();
  cueBox[s]->Clear_Picture();
  cueBox[s]->Cls();
  Tile_Package_Picture(cueBox[s], subtype == 2 ? 27 : 63, QString());
  if (subtype == 2 || subtype == 3) {
    altBox[s]->Clear_Picture();
    altBox[s]->Cls();
    Tile_Package_Picture(altBox[s], 27, QString());
  }
  const double W = cueBox[s]->ScaleWidth();
  const double Hc = cueBox[s]->ScaleHeight();
  if (subtype == 1) {
    // The typed dialogue keeps its cue box hidden (the help view shows the cue); it is drawn all the same.
    if (s == 1) {
      // Draw_Cue_Words takes the size in twips and hands it back in pixels, so it gets variables
      // of its own.
      std::int32_t w = Nearest(0.9 * W), h = Nearest(0.8 * Hc);
      Draw_Cue_Words(*picOhje1, L.Cue, Cue_Font_Size, Nearest(0.05 * W), Nearest(0.1 * Hc), w, h);
    } else if (!L.Cue.isEmpty()) {
      const double W1 = picOhje1->ScaleWidth(), H1 = picOhje1->ScaleHeight();
      Draw_Wrapped_Text(*picOhje2, Nearest(0.05 * W1), Nearest(0.1 * H1), Nearest(0.9 * W1), Nearest(0.8 * H1), L.Cue, 8,
                        40);
    }
    cueBox[s]->hide();
  } else if (subtype == 2 || subtype == 3) {
    if (subtype == 3) {
      if (!L.Cue.isEmpty())
        Draw_Wrapped_Text(*cueBox[s], Nearest(0.05 * W), Nearest(0.1 * Hc), Nearest(0.9 * W), Nearest(0.8 * Hc), L.Cue, 8,
                          40);
      altBox[s]->show();
      altBox[o]->hide();
    }
    // Forgets the choice made on the line before, so that Enter does nothing until a new one is
    // made.
    Chosen_Alternative = -1;
    const float size = Alternative_Label_Font_Size(s);
    auto& labels = Alternative_Labels(s);
    PictureBox& lineBox = subtype == 2 ? *cueBox[s] : *altBox[s];
    const std::int32_t rowHeight = Reunus1->Height();
    const std::int32_t lineWidth = static_cast<std::int32_t>(lineBox.ScaleWidth());
    auto separator = [&](std::int32_t y) {
      std::int32_t x1 = 0, y1 = y, x2 = lineWidth, y2 = y;
      Draw_Line_Twips(lineBox, x1, y1, x2, y2);
    };
    // The right text starts in label 0 and the shuffle at the end moves it. Judging compares
    // captions with the line's text, so the row it lands in makes no difference.
    labels[0]->Set_Caption(L.Text);
    labels[0]->Tag = QString::number(L.Sound);
    labels[0]->Set_FontSize(size);
    labels[0]->Set_ForeColor(0);
    labels[0]->Set_BackStyle(Label::Transparent);
    labels[0]->show();
    // The lines lie at whole row heights: with rows of 1000 twips at 1000, then at 2000 and 3000
    // as further alternatives are filled.
    separator(rowHeight);
    Alternative_Count = 1;
    for (int i = 1; i <= 2; ++i) {
      Label* label = labels[i];
      label->Set_BackStyle(Label::Transparent);
      label->Set_ForeColor(0);
      if (L.Alternatives[i].Text.isEmpty()) {
        // An empty caption also makes the label refuse presses and double clicks, so an unused row
        // cannot be chosen.
        label->Set_Caption(QString());
        label->Tag.clear();
        continue;
      }
      label->Set_Caption(L.Alternatives[i].Text);
      label->Tag = QString::number(L.Alternatives[i].Sound);
      label->Set_FontSize(size);
      label->show();
      ++Alternative_Count;
      separator((i + 1) * rowHeight);
    }
    Shuffle_Alternatives(s, Alternative_Count);
  }

  listen[s]->show();
  listen[o]->hide();
  Paint_Speaker_Band(s);
  altBox[s]->Refresh();
  if (subtype == 2 || subtype == 3) cueBox[s]->show();

  if (subtype == 1) {
    rtfVastaus->SetSelStart(0);
    // The font size applies to the selection, so the whole text is selected for it and released
    // again.
    rtfVastaus->SetSelLength(rtfVastaus->TextLength());
    rtfVastaus->SetFontSize(lblSource[0]->FontSize());
    rtfVastaus->SetSelLength(0);
    rtfVastaus->SetMaxLength(Answer_Box_Length(L));
  } else if (subtype == 2 && lineLabel) {
    // The yellow is more than a look: lblSource_DragDrop accepts a drop only on a label of this
    // colour.
    lineLabel->Set_BackColor(Waiting_Yellow);
    // The waiting line is where a choice is dropped: it shows from the start.
    lineLabel->Set_BackStyle(Label::Opaque);
    lineLabel->show();
  }
  Draw_Current_Progress();
}

void frmDialogi::Draw_Current_Progress() {
  if (!Score_Items.In_Range(Current_Line) || !Score_Items.In_Range(0)) return;
  Draw_Progress(*this, Score_Items[Current_Line].Available, Score_Items[0].Available);
}

void frmDialogi::Form_Activate() {
  if (Task_Line_Count == 0) return;
  if (Screen_Help_Shown == 0) {
    Show_Screen_Help();
    rtfVastaus->setEnabled(true);
    Screen_Help_Shown = -1;
    Show_Current_Line();
    if (Current_Exercise_Subtype == 1 && rtfVastaus->isVisible()) rtfVastaus->SetFocus();
    else setFocus();
    // The menu's line may stand in the bar until now: a fresh exercise shows its zero points.
    Clear_Bar_Line_Flags();
    AsetaINFO();
  }
  Draw_Current_Progress();
}

// ---------------------------------------------------------------- stepping

void frmDialogi::Mark_Answered_Label(std::int16_t line) {
  // The line is a table row counted from 1 and its label stands one index lower. A line without a
  // label is passed over.
  if (line < 1 || line - 1 >= static_cast<int>(lblSource.size())) return;
  Label* label = lblSource[line - 1];
  label->Set_Caption(Answered_Line_Caption(Dialogue_Lines[line]));
  label->Set_BackStyle(Label::Opaque);
  label->Set_BackColor(Right_Green);
  label->Set_ForeColor(White);
  label->Set_BorderStyle(1);
  label->show();
}

void frmDialogi::taimeri_Timer() {
  // While another window is active the tick does nothing, but the timer stays on. The step is
  // therefore only put off and happens at the first tick after this screen is active again.
  const QWidget* active = QApplication::activeWindow();
  if (!active || active->objectName().toLower() != QStringLiteral("frmdialogi") || Task_Line_Count == 0) return;
  const int subtype = Current_Exercise_Subtype;
  const int last = Dialogue_Lines.UBound();
  if (subtype == 1) {
    rtfVastaus->hide();
    if (Current_Line >= last) {
      Mark_Answered_Label(Current_Line);
      AsetaINFO();
      Draw_Current_Progress();
      // The tick that arms the close stops the step timer: the exercise is closed once.
      Start_Deferred_Close();
      return;
    }
    // Marked before Current_Line moves on, while it still names the line just answered.
    if (Dialogue_Lines[Current_Line].State != 0) Mark_Answered_Label(Current_Line);
    // Label i shows line i + 1, so the label at index Current_Line belongs to the next line, and
    // the answer box moves there.
    if (Current_Line < static_cast<int>(lblSource.size()))
      Place(rtfVastaus, rtfVastaus->x() * platform::kTwipsPerPixel, lblSource[Current_Line]->Top(),
            Width_Of(rtfVastaus), Height_Of(rtfVastaus));
    rtfVastaus->SetText(QString());
    rtfVastaus->SetForeColor(0);
    rtfVastaus->SetBackColor(White);
    // Undoes the lock that a right answer put on the box: editing, mouse selection and focus come
    // back for the new line.
    rtfVastaus->SetEditMode(0);
    rtfVastaus->SetMouseSelects(2);
    rtfVastaus->setFocusPolicy(Qt::StrongFocus);
    rtfVastaus->show();
    rtfVastaus->SetFocus();
    ++Current_Line;
    // The timer goes off before Show_Current_Line, which turns it on again for a plain line; the
    // other way round such a line would never lead on. The flag is raised first as well, because
    // the scrolling inside that call is what uses it to place the answer box.
    taimeri.Set_Enabled(false);
    Place_Answer_Box = -1;
    Show_Current_Line();
    return;
  }
  if (subtype != 2 && subtype != 3) return;
  if (subtype == 3) taimeri.Set_Enabled(false);
  const DialogueLine& current = Dialogue_Lines[Current_Line];
  // Two things lead on to the next line: a right choice, which set the flag to -1, and a plain
  // line whose waiting time is over. Otherwise the tick ends the red marking of a wrong choice.
  if (Advance_On_Step == -1 || current.State == 0) {
    if (Current_Line < static_cast<int>(lblSource.size())) {
      Label* next = lblSource[Current_Line];
      next->Set_BackStyle(Label::Opaque);
      next->Set_BackColor(Waiting_Yellow);
      next->Set_BorderStyle(1);
      next->show();
    }
    if (Current_Line < last) {
      ++Current_Line;
      Show_Current_Line();
      // Show_Current_Line never stops the timer itself, and in sub-type 2 it is still running
      // here. A task line must have it off, or choices would stay blocked.
      if (Dialogue_Lines[Current_Line].State != 0) taimeri.Set_Enabled(false);
    } else {
      taimeri.Set_Enabled(false);
    }
    return;
  }
  if (Advance_On_Step == 0 && current.State != 0) {
    const auto& labels = Alternative_Labels(current.State);
    if (Chosen_Alternative >= 0 && Chosen_Alternative <= 2) {
      // After a wrong choice the row turns from red back to yellow. It stays chosen, and the
      // learner can try again once the timer is off.
      labels[Chosen_Alternative]->Set_BackColor(Waiting_Yellow);
      labels[Chosen_Alternative]->Set_ForeColor(0);
    }
    Frame_Of(current.State)->Set_BackColor(Waiting_Yellow);
    // Judge_Wrong_Choice shortened the interval to 1000, and in sub-type 2 a right choice does not
    // set it anew. It is lengthened again here, so the step waits for the clip: 2000 ms of sound
    // gives 3000.
    if (subtype == 2) taimeri.Set_Interval(Nearest(Step_Interval + 500));
    taimeri.Set_Enabled(false);
  }
}

void frmDialogi::Scrolli_Change() { Layout_Visible_Lines(); }

void frmDialogi::Layout_Visible_Lines() {
  const int value = Scrolli->value();
  // The answer box belongs to the current line, which is in view only when the bar is at its end.
  if (Current_Exercise_Subtype == 1) rtfVastaus->setVisible(value == Scrolli->maximum());
  int k = 0;
  const int slotCount = Line_Slots.Count();
  for (int j = 0; j < static_cast<int>(lblSource.size()); ++j) {
    Label* label = lblSource[j];
    if (value <= j && j <= value + (slotCount - 1) && k < slotCount) {
      label->show();
      label->Set_Top(Line_Slots[k].Top);
      ++k;
    } else {
      label->hide();
    }
  }
  if (Current_Exercise_Subtype == 1 && Current_Line >= 1 && Current_Line - 1 < static_cast<int>(lblSource.size()) &&
      Dialogue_Lines.In_Range(Current_Line) && Dialogue_Lines[Current_Line].State != 0)
    lblSource[Current_Line - 1]->hide();  // the answer box stands in its place
  // Raised by the timer when the line changed, and used up here, so later scrolling by the learner
  // leaves the box where it is.
  if (Place_Answer_Box == -1) {
    if (Current_Line >= 1 && Current_Line - 1 < static_cast<int>(lblSource.size()))
      Place(rtfVastaus, Left_Of(rtfVastaus), lblSource[Current_Line - 1]->Top(), Width_Of(rtfVastaus),
            Height_Of(rtfVastaus));
    Place_Answer_Box = 0;
  }
}

// ---------------------------------------------------------------- choosing

bool frmDialogi::Choice_Blocked() const {
  // Either clock means that an answer has been judged or that a plain line is running. A choice
  // taken then could be scored twice or be judged against a line about to change.
  return frmNappikuvat::Instance().Lopetuskello.Enabled() || taimeri.Enabled();
}

// Marks one row as chosen and clears the others. A press also turns the listening aid to the
// alternatives, so that it plays the chosen text instead of the line; a double click leaves that
// setting as it is.
void frmDialogi::Select_Alternative(std::int16_t speaker, std::int16_t index, bool press) {
  auto& labels = Alternative_Labels(speaker);
  if (press) Listen_Target = 2;
  Chosen_Alternative = index;
  Label* frame = Frame_Of(speaker);
  frame->show();
  frame->Set_BackColor(Waiting_Yellow);
  // The rows are a third of the box apart: with a height of 3000, index 2 puts the frame at 2000.
  // Both speakers' boxes have the same height, so measuring the first serves for both.
  frame->Set_Top(index * picVaihtoehdot1->ScaleHeight() / 3);
  for (int i = 0; i < 3; ++i) {
    if (!labels[i]) continue;
    if (i == index) {
      labels[i]->Set_BackStyle(Label::Opaque);
      labels[i]->Set_BackColor(Waiting_Yellow);
      if (!press) labels[i]->Set_ForeColor(0);
    } else {
      labels[i]->Set_BackStyle(Label::Transparent);
      labels[i]->Set_ForeColor(0);
    }
  }
}

void frmDialogi::lblVaihtoehto_DblClick(std::int16_t speaker, std::int16_t index) {
  Label* label = Alternative_Labels(speaker)[index];
  if (!label || label->Caption().isEmpty() || Choice_Blocked()) return;
  Select_Alternative(speaker, index, false);
  // The caption decides, not the row, because the alternatives have been shuffled.
  if (label->Caption() == Dialogue_Lines[Current_Line].Text)
    Judge_Right_Choice();
  else
    Judge_Wrong_Choice(index);
}

void frmDialogi::lblVaihtoehto_MouseDown(std::int16_t speaker, std::int16_t index, int button) {
  Label* label = Alternative_Labels(speaker)[index];
  // Cleared before the checks, so that a refused press leaves no earlier label ready to be
  // dragged.
  pressed_ = nullptr;
  if (!label || label->Caption().isEmpty() || Choice_Blocked()) return;
  Select_Alternative(speaker, index, true);
  if (button == 1) {
    pressed_ = label;
    pressPoint_ = QCursor::pos();
  }
}

void frmDialogi::lblVaihtoehto_MouseMove(std::int16_t speaker, std::int16_t index, int button, double, double) {
  if (Current_Exercise_Subtype == 3) Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(544), *this);
  // The drag starts only past the drag distance, so that a double click stays one.
  Label* label = Alternative_Labels(speaker)[index];
  if (button == 1 && pressed_ == label && !Drag.Dragging() &&
      (QCursor::pos() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared as the drag begins, so that further moves with the button down do not start a second
    // one.
    pressed_ = nullptr;
    Drag.Begin_Drag(label);
  }
}

void frmDialogi::lblSource_DragDrop(std::int16_t index) {
  const int line = index + 1;
  // Plain lines take no answer, and of the task lines only the yellow one is waiting; a drop on an
  // answered line is ignored.
  if (!Dialogue_Lines.In_Range(line) || Dialogue_Lines[line].State == 0 || Choice_Blocked()) return;
  if (lblSource[index]->BackColor() != Waiting_Yellow) return;
  Judge_Dropped_Choice();
}

void frmDialogi::picKeski_DragDrop() { Judge_Dropped_Choice(); }

void frmDialogi::Judge_Caption(const QString& caption, std::int16_t index) {
  if (caption == Dialogue_Lines[Current_Line].Text)
    Judge_Right_Choice();
  else
    Judge_Wrong_Choice(index);
}

void frmDialogi::Judge_Dropped_Choice() {
  if (!Dialogue_Lines.In_Range(Current_Line)) return;
  const std::int16_t state = Dialogue_Lines[Current_Line].State;
  // The state picks the speaker's labels and the choice is an index into them, so both are checked
  // before the caption is read.
  if (state == 0 || Chosen_Alternative < 0 || Chosen_Alternative > 2) return;
  Judge_Caption(Alternative_Labels(state)[Chosen_Alternative]->Caption(), Chosen_Alternative);
}

void frmDialogi::Form_KeyPress(int keyAscii) {
  if (keyAscii != 13) return;
  if (Current_Exercise_Subtype != 2 && Current_Exercise_Subtype != 3) return;
  if (Chosen_Alternative == -1 || Choice_Blocked()) return;
  Judge_Dropped_Choice();
}

bool frmDialogi::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == picTausta || watched == picKeski) && event->type() == QEvent::MouseMove) {
    // A move over the background clears a hover look left on the bars.
    const auto* e = static_cast<QMouseEvent*>(event);
    float x = static_cast<float>(e->position().x() * platform::kTwipsPerPixel);
    float y = static_cast<float>(e->position().y() * platform::kTwipsPerPixel);
    Draw_Caption_Bar(*this);
    Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(e->buttons()), Shift_Number(e->modifiers()), x, y);
  }
  return Exercise_Screen::eventFilter(watched, event);
}

void frmDialogi::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter judges the chosen line; it never closes the screen as a dialog's default button would.
    Form_KeyPress(13);
    return;
  }
  Exercise_Screen::keyPressEvent(event);
}

// Colours the line and the chosen row, scores, plays the line and then starts the step or the
// close. The drawing of points comes after Score_Event, so that it shows the new total.
void frmDialogi::Judge_Right_Choice() {
  const DialogueLine& L = Dialogue_Lines[Current_Line];
  const int subtype = Current_Exercise_Subtype;
  Label* lineLabel = Current_Line - 1 < static_cast<int>(lblSource.size()) ? lblSource[Current_Line - 1] : nullptr;
  if (lineLabel) {
    if (subtype == 3) Set_Tip(lineLabel, Get_Message_Text(541));
    lineLabel->Set_BackStyle(Label::Opaque);
    // From now on the green marks the line as answered: a click on it plays its clip, and
    // ppKuuntelu plays it without scoring an aid.
    lineLabel->Set_BackColor(Right_Green);
    lineLabel->Set_ForeColor(White);
    lineLabel->Set_BorderStyle(1);
    lineLabel->Set_Caption(!L.Cue.isEmpty() && subtype == 2 ? L.Cue : Answered_Line_Caption(L));
    lineLabel->show();
  }
  if (L.State == 1 || L.State == 2) {
    // The index is clamped, so a missing choice of -1 falls on row 0 instead of outside the array.
    Label* chosen = Alternative_Labels(L.State)[std::clamp<int>(Chosen_Alternative, 0, 2)];
    chosen->Set_BackStyle(Label::Opaque);
    chosen->Set_BackColor(Right_Green);
    chosen->Set_ForeColor(White);
    Frame_Of(L.State)->Set_BackColor(Right_Green);
  }
  ++Right_Count;
  Score_Event(Current_Line, 7, -1, 100);
  AsetaINFO();
  Draw_Current_Progress();
  Stop_Playback();
  Play_Line(L.Sound);
  // Sub-type 3 did not play this line when it was shown, so the waiting time is taken from the
  // clip just started. Sub-type 2 keeps the interval it already has.
  if (subtype == 3) {
    Step_Interval = Last_Clip_Length + 500;
    taimeri.Set_Interval(Nearest(Step_Interval));
  }
  // After the last line nothing is left to step to, so the close is armed in place of the timer.
  if (Current_Line >= Dialogue_Lines.UBound()) {
    Start_Deferred_Close();
  } else {
    Advance_On_Step = -1;
    taimeri.Set_Enabled(true);
  }
}

// Shows the choice in red for one second. The timer blocks further choices meanwhile, and with
// Advance_On_Step at 0 its tick restores the yellow instead of moving on. The line stays current,
// so it can be answered again and a further wrong try is scored too.
void frmDialogi::Judge_Wrong_Choice(std::int16_t index) {
  const std::int16_t state = Dialogue_Lines[Current_Line].State;
  if ((state == 1 || state == 2) && index >= 0 && index <= 2) {
    Label* label = Alternative_Labels(state)[index];
    label->Set_BackStyle(Label::Opaque);
    label->Set_BackColor(Wrong_Red);
    label->Set_ForeColor(White);
    Frame_Of(state)->Set_BackColor(Wrong_Red);
  }
  ++Wrong_Count;
  Score_Event(Current_Line, 3, -1, 100);
  AsetaINFO();
  Draw_Current_Progress();
  Advance_On_Step = 0;
  taimeri.Set_Interval(1000);
  taimeri.Set_Enabled(true);
}

void frmDialogi::lblSource_Click(std::int16_t index) {
  const int line = index + 1;
  // Only plain and answered lines can be replayed by a click. While the step timer runs the click
  // is ignored, since it would cut off the clip that the step is waiting for.
  if (Dialogue_Lines.In_Range(line) && !taimeri.Enabled() &&
      (Dialogue_Lines[line].State == 0 || lblSource[index]->BackColor() == Right_Green)) {
    Stop_Playback();
    Play_Line(Dialogue_Lines[line].Sound);
  }
  // Whatever was clicked, the listening aid goes back from the alternatives to the line.
  Listen_Target = 1;
}

void frmDialogi::lblSource_MouseMove(std::int16_t index) {
  const Label* label = lblSource[index];
  // Shows the hint on answered lines and on those drawn as plain text, which are the ones a click
  // can play.
  if (label->BackColor() == Right_Green || label->BackStyle() == Label::Transparent)
    Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(542), *this);
}

// ---------------------------------------------------------------- typing

void frmDialogi::rtfVastaus_Change() { Last_Judged_Answer = Changed_Box_Mark; }

void frmDialogi::rtfVastaus_KeyDown() {
  // Typed letters are black (over a selection too, see the box's typed colour).
  if (rtfVastaus->EditMode() != 2 && rtfVastaus->SelLength() == 0) rtfVastaus->SetForeColor(0);
}

// Judges the box on Enter. The key is set to 0 so that it adds no line break to the answer.
// Judging may exchange the line's text and sound for those of a variant, so the caption and clip
// below are taken from the line after that call.
void frmDialogi::rtfVastaus_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  // Pressing Enter again on an unchanged answer must not count as another try.
  if (platform::Trim(rtfVastaus->Text()) == platform::Trim(Last_Judged_Answer)) return;
  if (!Dialogue_Lines.In_Range(Current_Line) || rtfVastaus->EditMode() == 2) return;
  DialogueLine& line = Dialogue_Lines[Current_Line];
  const Typed_Judgement judged =
      Judge_Typed_Line(line, rtfVastaus->Learner_Text(), Dialogue_Speakers[1].Name, Dialogue_Speakers[2].Name);
  rtfVastaus->SetText(judged.Normalised_Box_Text);
  if (judged.Right) {
    rtfVastaus->SetText(Answered_Line_Caption(line));
    // Colours apply to the selection, so the whole answer is selected, coloured and released.
    rtfVastaus->SetSelStart(0);
    rtfVastaus->SetSelLength(rtfVastaus->TextLength());
    rtfVastaus->SetBackColor(Right_Green);
    rtfVastaus->SetForeColor(White);
    rtfVastaus->SetSelLength(0);
    // Mode 2 also makes this handler return early, so the answered line cannot be judged again
    // while the timer waits to step.
    rtfVastaus->SetEditMode(2);
    rtfVastaus->SetMouseSelects(0);  // the answered line is only shown
    rtfVastaus->setFocusPolicy(Qt::NoFocus);
    ++Right_Count;
    Score_Event(Current_Line, 7, -1, 100);
    Stop_Playback();
    Play_Line(line.Sound);
    // An accepted variant has a clip of its own: the next line waits for it.
    Step_Interval = Last_Clip_Length + 500;
    taimeri.Set_Interval(Nearest(Step_Interval));
    taimeri.Set_Enabled(true);
    if (Current_Line - 1 < static_cast<int>(lblSource.size())) Set_Tip(lblSource[Current_Line - 1], Get_Message_Text(541));
    Scrolli->setEnabled(false);
  } else {
    ++Wrong_Count;
    Score_Event(Current_Line, 3, -1, 100);
    Tulosta_Palaute_Naytolle(*rtfVastaus, judged.Feedback_Text, judged.Feedback_Codes);
  }
  AsetaINFO();
  Draw_Current_Progress();
  // Taken last, because the writes to the box above change its text, and the change handler would
  // replace an earlier value with its mark.
  Last_Judged_Answer = rtfVastaus->Text();
}

// Writes the feedback one character at a time: the caret goes to the end, an empty selection takes
// the colour, and the character is put in with it. Feedback_Colours returns as many colours as the
// text has characters, so the index stays within the list.
void frmDialogi::Tulosta_Palaute_Naytolle(platform::TextControl& box, const QString& text, const QString& codes) {
  box.SetText(QString());
  const std::vector<std::uint32_t> colours = Feedback_Colours(text, codes, static_cast<std::uint32_t>(box.ForeColor()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    box.SetSelStart(box.TextLength());
    box.SetSelLength(0);
    box.SetForeColor(colours[static_cast<std::size_t>(i)]);
    box.SetSelText(text.mid(i, 1));
  }
  Mark_Judgement_Marks(box);
}

// ---------------------------------------------------------------- aids

void frmDialogi::Refocus() {
  // The focus goes back to the answer box only while it can be typed in; an answered line is
  // locked and must not take the keys.
  if (rtfVastaus->isVisible() && rtfVastaus->EditMode() != 2) rtfVastaus->SetFocus();
}

void frmDialogi::Score_Aid(std::int16_t kind) {
  Score_Event(Current_Line, kind, -1, 100);
}

// Fills the shared help inputs from the current line and then opens the view. The cue goes in as
// the hint in sub-type 1 and as the translation in sub-type 3. In sub-type 2 it is left out, since
// the screen already shows it in place of the text.
void frmDialogi::ppApunaytto() {
  if (!Dialogue_Lines.In_Range(Current_Line) || Task_Line_Count == 0) return;
  const DialogueLine& L = Dialogue_Lines[Current_Line];
  Help_Inputs.Help_Answer = L.Text;
  Help_Inputs.Help_Hint = L.Cue;
  Help_Inputs.Help_Answer_Sound = L.Sound;
  Help_Inputs.Help_Translation.clear();
  if (Current_Exercise_Subtype == 2) Help_Inputs.Help_Hint.clear();
  if (Current_Exercise_Subtype == 3) {
    Help_Inputs.Help_Hint.clear();
    Help_Inputs.Help_Translation = L.Cue;
  }
  const int bound = L.Variants.UBound();
  // The alternatives are handed over from index 1. The other branch shrinks both lists to one
  // entry, so the help does not show those of an earlier line.
  if (bound > 0) {
    Help_Inputs.Help_Alternatives.ReDim(0, bound);
    Help_Inputs.Help_Alternative_Sounds.ReDim(0, bound);
    for (int i = 1; i <= bound; ++i) {
      Help_Inputs.Help_Alternatives[i] = L.Variants[i].Text;
      Help_Inputs.Help_Alternative_Sounds[i] = L.Variants[i].Sound;
    }
  } else {
    Help_Inputs.Help_Alternatives.ReDim(0, 0);
    Help_Inputs.Help_Alternative_Sounds.ReDim(0, 0);
  }
  Show_Exercise_Help(Current_Line);  // charged only when the view opened
  Draw_Current_Progress();
  if (Current_Exercise_Subtype == 1 && rtfVastaus->isVisible()) rtfVastaus->SetFocus();
}

void frmDialogi::ppKuuntelu() {
  if (!Dialogue_Lines.In_Range(Current_Line) || Task_Line_Count == 0) return;
  Refocus();
  Stop_Playback();
  // Plays the line, or the alternative chosen last, depending on what the learner touched most
  // recently. Listening to the line is scored as an aid until it is answered; the alternatives are
  // played without a charge.
  if (Listen_Target == 1) {
    Play_Line(Dialogue_Lines[Current_Line].Sound);
    const bool answered = Current_Line - 1 < static_cast<int>(lblSource.size()) &&
                          lblSource[Current_Line - 1]->BackColor() == Right_Green;
    if (!answered) {
      Score_Aid(6);
      Draw_Current_Progress();
    }
  } else {
    const auto& labels = Alternative_Labels(Alternatives_Speaker == 1 ? 1 : 2);
    // The label's tag carries the clip number as text, so the right clip is played after a shuffle
    // too.
    if (Chosen_Alternative >= 0 && Chosen_Alternative <= 2 && labels[Chosen_Alternative])
      Play_Line(static_cast<std::int16_t>(Number_Text_Value(labels[Chosen_Alternative]->Tag)));
  }
}

void frmDialogi::ppSanakirja() {
  // The dictionary opens even when the exercise has no task lines, but the aid is scored only if
  // it did open and there is something to score.
  if (Open_Dictionary(QString(), 2, 0) && Task_Line_Count != 0) Score_Aid(5);
}

void frmDialogi::KuunteluNappain_Click() {
  if (!Dialogue_Lines.In_Range(Current_Line) || Task_Line_Count == 0) return;
  Refocus();
  Stop_Playback();
  Play_Line(Dialogue_Lines[Current_Line].Sound);
  // The button scores the aid at every press, whereas ppKuuntelu leaves out a line already
  // answered.
  Score_Aid(6);
  AsetaINFO();
  Draw_Current_Progress();
}

void frmDialogi::KuunteluNappain_MouseMove() {
  // Sub-type 2 has no hint of its own here and sends an empty text.
  QString text;
  if (Current_Exercise_Subtype == 1) text = Format_Code(99, 0) + Get_Message_Text(534);
  if (Current_Exercise_Subtype == 3) text = Format_Code(99, 0) + Get_Message_Text(540);
  Set_Info_Text(text, *this);
}

// A tick during leaving could still move to the next line and start its clip.
void frmDialogi::Leaving_Steps() { taimeri.Set_Enabled(false); }
