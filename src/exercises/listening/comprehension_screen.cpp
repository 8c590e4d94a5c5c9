/*
 * Runs a multiple-choice exercise on one panel: a picture, a question, its shuffled options, a row
 * of number buttons, and an optional reading text and player. Form_Load groups the data and lays
 * out the controls, after which Show_Question fills them for Current_Question. Clicks and arrow
 * keys set Option_Verdict, Enter or a double click judges it, and TimerUusiTehtava then moves on
 * to an open question or closes the screen. The colours of the number buttons are working state: a
 * green face means solved, and both scoring and the search for the next question read it.
 */
#include "exercises/listening/comprehension_screen.h"

#include "content/clip_player.h"
#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/pane_follow.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "content/word_at_position.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "dictionary/open_dictionary.h"
#include "exercise/exercise_loaders.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/listening/comprehension_data.h"
#include "exercises/listening/comprehension_rules.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/colour.h"
#include "platform/key_codes.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// Colours are written 0xBBGGRR, so Dark_Red has its value in the lowest byte. Changing Green on
// the buttons changes logic too, since a face is compared with it to tell whether a question is
// solved.
constexpr std::uint32_t Plain_Back = 0xE0FFFF;
constexpr std::uint32_t Selected_Back = 0x80FFFF;
constexpr std::uint32_t Green = 0x008000;
constexpr std::uint32_t Dark_Red = 0x0000C0;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Yellow = 0x00FFFF;
constexpr std::uint32_t Dark_Blue = 0xC00000;
constexpr std::uint32_t Silver = 0xC0C0C0;

// Layout is calculated in twips while Qt places widgets in pixels: Px converts on the way in and
// Tw on the way out, so positions read back through Left or Top are already rounded to whole
// pixels.
int R(double v) { return static_cast<int>(platform::Round(v)); }
int Px(double twips) { return R(twips / platform::kTwipsPerPixel); }
double Tw(int pixels) { return static_cast<double>(pixels) * platform::kTwipsPerPixel; }

// Takes twips. A width or height that rounds to nothing becomes one pixel.
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}
double Left(const QWidget* w) { return Tw(w->x()); }
double Top(const QWidget* w) { return Tw(w->y()); }
double Width(const QWidget* w) { return Tw(w->width()); }
double Height(const QWidget* w) { return Tw(w->height()); }

// A missing score row counts as 0, so progress can be drawn before the table has that row.
float Available(int row) { return Score_Items.In_Range(row) ? Score_Items[row].Available : 0.0f; }

QRect Screen_Rect() {
  return platform::Full_Screen_Area();
}

// Index of the last option, or -1 for a question that does not exist. Loops up to it then do
// nothing, and Shuffle_Options treats it as 0.
int Last_Option(int question) {
  return Comprehension_Questions.In_Range(question) ? Comprehension_Questions[question].Option_Texts.UBound() : -1;
}

}  // namespace

// Creates the controls once, without places; Form_Load positions them. The option labels and
// number buttons are missing here because their count depends on the loaded questions. Event
// filters are installed on controls that could take keys or mouse moves, so that eventFilter sees
// them first.
FrmYmmartaminen::FrmYmmartaminen() {
  setObjectName(QStringLiteral("FrmYmmärtäminen"));
  Picture1 = new platform::PictureBox(this);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  Picture1->Set_BorderStyle(0);
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);
  Piirroskuva = new platform::PictureBox(Picture1);
  Piirroskuva->setObjectName(QStringLiteral("Piirroskuva"));
  Kysymys = new platform::Label(Picture1);
  Kysymys->setObjectName(QStringLiteral("Kysymys"));
  Kysymys->Set_FontName(QStringLiteral("Arial"));
  Kysymys->Set_WordWrap(true);
  connect(Kysymys, &platform::Label::MouseDown, this, [this](int, int, double, double) { Dictionary_Source = 1; });
  frameSoitinNapit = new QPushButton(Picture1);
  frameSoitinNapit->setObjectName(QStringLiteral("frameSoitinNapit"));
  frameSoitinNapit->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 3; ++i) {
    Kuuntelu_Nappain[i] = Nappain::Load_On(Picture1);
    Kuuntelu_Nappain[i]->setObjectName(QStringLiteral("Kuuntelu_Näppäin%1").arg(i));
    // The index is captured by value, because the loop variable is gone when the button is
    // released.
    connect(Kuuntelu_Nappain[i], &Nappain::MouseReleased, this,
            [this, i](short&, short&, float&, float&) { Kuuntelu_Nappain_Click(i); });
    Kuuntelu_Nappain[i]->installEventFilter(this);
    Kuuntelu_Nappain[i]->Watch_Faces(this);
  }
  mci_slider = new QSlider(Qt::Horizontal, Picture1);
  mci_slider->setObjectName(QStringLiteral("mci_slider"));
  mci_slider->setMinimum(0);
  mci_slider->setMaximum(10);
  mci_slider->setMouseTracking(true);
  mci_slider->installEventFilter(this);
  Teksti = new platform::TextControl(Picture1);
  Teksti->setObjectName(QStringLiteral("Teksti"));
  Teksti->installEventFilter(this);
  TX_Scrolli = new QScrollBar(Qt::Vertical, Picture1);
  TX_Scrolli->setObjectName(QStringLiteral("TX_Scrolli"));
  // The scroll bar takes no focus, so using it does not draw the arrow keys away from question
  // navigation.
  TX_Scrolli->setFocusPolicy(Qt::NoFocus);
  TX_Scrolli->setMaximum(0);  // nothing to scroll until a text longer than its pane comes
  connect(TX_Scrolli, &QScrollBar::valueChanged, this, [this] { TX_Scrolli_Change(); });
  connect(Teksti, &platform::TextControl::VScroll, this, [this] { Teksti_VScroll(); });
  connect(Teksti, &platform::TextControl::MouseDown, this,
          [this](int, int, long x, long y) { Teksti_MouseDown(x, y); });

  // The 1.5 seconds are how long a judged option keeps its verdict colour. While this timer is
  // enabled, option clicks, double clicks and keys are ignored.
  TimerUusiTehtava.Set_Interval(1500);
  TimerUusiTehtava.On_Timer = [this] { TimerUusiTehtava_Timer(); };
  Own_Timer(TimerUusiTehtava, QStringLiteral("TimerUusiTehtävä"));
  mci_timer.Set_Interval(500);
  mci_timer.On_Timer = [this] { mci_timer_Timer(); };
  Own_Timer(mci_timer, QStringLiteral("mci_timer"));
  setFocusPolicy(Qt::StrongFocus);
}

int FrmYmmartaminen::Subtype() const { return Current_Exercise_Subtype; }

// The order of the steps matters. Grouping comes first because the layout counts questions and
// options. Lay_Out_Panel sizes Picture1, from which the other places are calculated.
// Load_Reading_Text places the text and decides Player_File_Open, both needed by Place_Player. The
// picture precedes the question label, which precedes the options, and the buttons and player hang
// below the last option. Show_Question comes after the number buttons exist, since it recolours
// them.
bool FrmYmmartaminen::Form_Load() {
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  const QRect screen = Screen_Rect();
  setGeometry(screen);
  const double SH = Tw(screen.height());
  Dictionary_Source = 1;
  Layout_Margin = static_cast<std::int16_t>(R(SH / 80));
  Scroll_Sync_Busy = 0;
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  // An exercise without a question to show does not open.
  if (!Group_Comprehension_Items()) {
    // This early return has to close the wait window itself, as the closing call at the end is not
    // reached.
    Wait_Dialog.Sulje(1);
    Set_Load_Failure(QStringLiteral("Tehtävää ei saada ladattua!"),
                     QStringLiteral("ymmärtämistehtävässä ei ole kysymystä ensimmäisessä kohdassa"));
    return false;
  }
  const int G = Comprehension_Questions.Count();
  Install_Form_Tooltips(*this);
  // Question i is scored in row i + 1, and AsetaINFO reads the total from row 0, so the table
  // needs G + 1 rows. With four questions a row gets 100 / 4 = 25 available. G cannot be zero
  // here, because grouping succeeded.
  Score_Items.ReDim_Preserve(G);
  for (int i = 0; i <= G; ++i) Score_Items[i].Available = 100.0f / static_cast<float>(G);
  Option_Verdict = 0;
  Current_Question = 0;
  Comprehension_Right_Count = 0;
  Comprehension_Wrong_Count = 0;
  Lay_Out_Panel();
  Load_Reading_Text(Subtype());
  if (Subtype() == 1) Draw_Text_Frame();
  Place_Exercise_Picture();
  Place_Question_Label();
  Place_Option_Labels();
  Place_Number_Buttons();
  Place_Player();
  Option_Font_Size = Fit_Option_Font();
  Apply_Option_Font();
  Wait_Dialog.Vaihda(40, QStringLiteral("-1"));
  Show_Question(true, false);
  const QString picture = Exercise_Picture_Package(Current_Exercise_Number);
  // The old picture is cleared even when the exercise has none, so an empty package name leaves an
  // empty box.
  Piirroskuva->Cls();
  Piirroskuva->Set_Picture(QImage());
  if (!picture.isEmpty())
    Load_Package_Picture(Piirroskuva, Package_File_Path(QStringLiteral("TJ") + Product_Code + QStringLiteral(".KIZ")),
                         0, picture + QStringLiteral(".jpg"), 1, -1);
  AsetaINFO();
  Draw_Screen_Progress();
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  Wait_Dialog.Sulje(1);
  return true;
}

void FrmYmmartaminen::Lay_Out_Panel() {
  // The bars are placed before their edges are read: the panel fills the space between the caption
  // bar and the button bar. Without bar buttons it takes the full height of the window.
  if (Bar_Button_Count > 0) Place_Bars(*this);
  const double top = Bar_Button_Count > 0 ? Height(picCaptionBar()) + Top(picCaptionBar()) : 0;
  const double bottom = Bar_Button_Count > 0 ? Top(picPalkki()) : Tw(height());
  Place(Picture1, 0, top, Tw(width()), std::max(Tw(1), bottom - top));
  Picture1->Cls();
  Tile_Package_Picture(Picture1, 22, QString());
  Picture1->Set_Picture_From_Image();
}

void FrmYmmartaminen::Draw_Screen_Progress() {
  // Rows are counted from 1, so Current_Question is shifted by one; row 0 is the exercise as a
  // whole.
  if (Bar_Button_Count > 0) ::Draw_Progress(*this, Available(Current_Question + 1), Available(0));
}

// ---- layout ------------------------------------------------------------------

void FrmYmmartaminen::Place_Exercise_Picture() {
  // In sub-type 1 the picture takes the upper left quarter, leaving the right half to the reading
  // text. In sub-type 2 it takes the right half, less a strip of a fifteenth of the panel's height
  // at the bottom.
  const double m = Layout_Margin, PW = Width(Picture1), PH = Height(Picture1);
  if (Subtype() == 1) Place(Piirroskuva, m, m, PW / 2 - 2 * m, PH / 2 - 2 * m);
  else if (Subtype() == 2) Place(Piirroskuva, PW / 2 + m, m, PW / 2 - 2 * m, PH - 2 * m - PH / 15);
}

void FrmYmmartaminen::Place_Question_Label() {
  const double m = Layout_Margin, SH = Tw(Screen_Rect().height());
  // Sub-type 1 puts the question below the picture, sub-type 2 at the top of the left half. Its
  // width is the picture's in both, so Place_Exercise_Picture must have run.
  const double top = Subtype() == 1 ? Top(Piirroskuva) + Height(Piirroskuva) + m : m;
  Kysymys->Move_Twips(m, top, Width(Piirroskuva), SH / 25);
  Kysymys->Set_FontBold(true);
  Kysymys->Set_Caption(Comprehension_Questions[Current_Question].Question_Text);
  Kysymys->Set_BackColor(Selected_Back);
}

// Builds enough labels for the question with the most options; Show_Question hides those a shorter
// question does not need. Meant to run once per window: a second call would append more labels and
// connect the handlers again.
void FrmYmmartaminen::Place_Option_Labels() {
  Option_Order = Shuffle_Options(Last_Option(Current_Question));
  const double m = Layout_Margin;
  if (Vaihtoehto.isEmpty()) {
    auto* first = new platform::Label(Picture1);
    first->setObjectName(QStringLiteral("Vaihtoehto0"));
    Vaihtoehto.push_back(first);
  }
  platform::Label* first = Vaihtoehto[0];
  first->hide();
  first->Move_Twips(3 * m, Kysymys->Top() + Kysymys->Height() + m, Kysymys->Width() - 4 * m, Kysymys->Height());
  first->show();
  first->setToolTip(Get_Message_Text(91));
  double r = R(first->Top() + first->Height() + m);
  Last_Option_Label = 0;
  // Questions with three and four options give last indexes 2 and 3, so Last_Option_Label becomes
  // 3 and four labels exist.
  for (int q = 0; q < Comprehension_Questions.Count(); ++q)
    Last_Option_Label = static_cast<std::int16_t>(std::max<int>(Last_Option_Label, Last_Option(q)));
  for (int j = 1; j <= Last_Option_Label; ++j) {
    auto* label = new platform::Label(Picture1);
    label->setObjectName(QStringLiteral("Vaihtoehto%1").arg(j));
    label->Move_Twips(first->Left(), r, first->Width(), first->Height());
    label->setToolTip(first->toolTip());
    label->show();
    Vaihtoehto.push_back(label);
    // Labels are stacked with one margin between them, and the sum is rounded at each step so that
    // it stays a whole number of twips.
    r = R(r + first->Height() + m);
  }
  for (int j = 0; j < Vaihtoehto.size(); ++j) {
    platform::Label* label = Vaihtoehto[j];
    label->Set_FontName(QStringLiteral("Arial"));
    label->Set_BackStyle(1);
    label->setMouseTracking(true);
    // The captured j is the label's position, not the option's number; Option_Order links the two.
    connect(label, &platform::Label::Click, this, [this, j] { Vaihtoehto_Click(j); });
    connect(label, &platform::Label::DblClick, this, [this, j] { Vaihtoehto_DblClick(j); });
    connect(label, &platform::Label::MouseDown, this, [this](int, int, double, double) { Dictionary_Source = 1; });
    connect(label, &platform::Label::MouseMove, this, [this](int, int, double, double) { Show_Info(365); });
  }
}

// White face and silver number are the look of an open question, the same pair Show_Question gives
// to unsolved questions that are not current.
void FrmYmmartaminen::Style_Number_Button(Nappain& b, int number) {
  b.ballVisible(false);
  b.ProgressBarVisible(false);
  b.frameWidth(100);
  std::int16_t stretch = -1;
  b.HaeTopKuva(Picture_Folder + QStringLiteral("paitau.kiz"), 1, QString(), 1, stretch);
  b.toptextFontSize(b.TopTextFontMax(QString::number(number), 8, 60));
  b.frameColor(Silver);
  b.FrameRounding(100);
  b.toptext(QString::number(number));
  b.TopColor(White);
  b.toptextColor(Silver);
  b.settoptextToCenter();
  b.RefreshTopPicture();
}

void FrmYmmartaminen::Place_Number_Buttons() {
  const double m = Layout_Margin, PW = Width(Picture1), PH = Height(Picture1);
  const int G = Comprehension_Questions.Count();
  const platform::Label* last = Vaihtoehto[Last_Option_Label];
  // Both sub-types place the buttons below the last option label, so a
  // question with more options than the first never covers them.
  double b = 0;
  if (Subtype() == 1) b = R(last->Top() + Vaihtoehto[0]->Height() + 3 * m);
  else if (Subtype() == 2) b = R(last->Top() + last->Height() + PW / 30 + 6 * m);
  // Six buttons to a row, rounded up: 8 questions need 1 + 1 = 2 rows, 12 need exactly 2.
  const int rows = G / 6 + (G % 6 != 0 ? 1 : 0);
  // The buttons are square, so the side is the smaller of what the row's width and the remaining
  // height allow, and at least one twip when there is no room left.
  const double side = std::max(
      1, std::min(R((Vaihtoehto[0]->Width() - 7 * m) / 6), R((R(PH - b) - 2.0 * m * rows) / rows)));
  double left = m, rowTop = b;
  for (int i = 0; i < G; ++i) {
    Nappain* button = Nappain::Load_On(Picture1);
    button->setObjectName(QStringLiteral("NumeroNappi%1").arg(i));
    NumeroNappi.push_back(button);
    Place(button, left, rowTop, side, side);
    Style_Number_Button(*button, i + 1);
    if (i == 0) button->ToolTipTeksti(Get_Message_Text(362));
    button->show();
    // The button's index is the question's index, so NumeroNappi must stay in the order of
    // Comprehension_Questions.
    connect(button, &Nappain::MouseReleased, this,
            [this, i](short&, short&, float&, float&) { NumeroNappi_MouseReleased(i); });
    button->installEventFilter(this);
    button->Watch_Faces(this);
    // After the sixth button of a row the next one starts again at the left margin, one side and
    // two margins lower.
    if ((i + 1) % 6 != 0) {
      left += side + (i == 0 ? 3 * m : 2 * m);
    } else {
      rowTop += side + 2 * m;
      left = m;
    }
  }
}

void FrmYmmartaminen::Place_Player() {
  const double m = Layout_Margin, PW = Width(Picture1), SW = Tw(Screen_Rect().width());
  const platform::Label* last = Vaihtoehto[Last_Option_Label];
  const double side = PW / 30;
  double left, top;
  // Sub-type 1 puts the player under the reading text, its left edge shifted by the same 0.02
  // screen widths as the sheet that Draw_Text_Frame paints. Otherwise it goes under the last
  // option label.
  if (Subtype() == 1) {
    left = Left(Teksti) - 0.02 * SW;
    top = Top(Teksti) + Height(Teksti) + m;
  } else {
    left = last->Left();
    top = last->Top() + last->Height() + 3 * m;
  }
  auto style = [&](Nappain& b, const QString& picture, std::int32_t tip) {
    b.ballVisible(false);
    b.ProgressBarVisible(false);
    b.frameWidth(0);
    b.TopPicture(true);
    std::int16_t stretch = -1;
    b.HaeTopKuva(Picture_Folder + QStringLiteral("muu.kiz"), 0, picture, 1, stretch);
    b.toptext(QString());
    b.ToolTipTeksti(Get_Message_Text(tip));
    b.RefreshTopPicture();
  };
  Place(Kuuntelu_Nappain[0], left, top, side, side);
  style(*Kuuntelu_Nappain[0], QStringLiteral("play.jpg"), 374);
  // Button 1 lies in the same place as the play button and is hidden at once;
  // Kuuntelu_Nappain_Click ignores its index as well.
  Place(Kuuntelu_Nappain[1], left, top, side, side);
  Kuuntelu_Nappain[1]->hide();
  Place(Kuuntelu_Nappain[2], left + side + m / 2, top, side, side);
  style(*Kuuntelu_Nappain[2], QStringLiteral("stop.jpg"), 376);
  // The slider fills what is left up to the right edge of the column above it: the scroll bar in
  // sub-type 1, the option labels otherwise.
  const double sliderLeft = Left(Kuuntelu_Nappain[2]) + side + m / 2;
  const double edge = Subtype() == 1 ? Left(TX_Scrolli) + Width(TX_Scrolli)
                                     : Vaihtoehto[0]->Left() + Vaihtoehto[0]->Width();
  Place(mci_slider, sliderLeft, top, std::max(Tw(1), edge - sliderLeft), side);
  mci_slider->setToolTip(Get_Message_Text(378));
  // The frame surrounds the player's controls, so it is lowered in the stacking order to keep it
  // from covering them.
  frameSoitinNapit->lower();
  Place(frameSoitinNapit, left - 0.004 * SW, top - 0.004 * SW, Width(mci_slider) + 2 * side + 0.008 * SW + m,
        side + 0.008 * SW);
  // Without a recording of its own the exercise has no player.
  for (QWidget* w : {static_cast<QWidget*>(Kuuntelu_Nappain[0]), static_cast<QWidget*>(Kuuntelu_Nappain[2]),
                     static_cast<QWidget*>(mci_slider), static_cast<QWidget*>(frameSoitinNapit)})
    w->setVisible(Player_File_Open);
}

// Finds one font size for the whole exercise by fitting the longest question or option text,
// counted in characters, into the first option label. The size therefore stays the same when the
// learner changes question.
float FrmYmmartaminen::Fit_Option_Font() {
  QString longest;
  for (int q = 0; q < Comprehension_Questions.Count(); ++q) {
    const ComprehensionQuestion& question = Comprehension_Questions[q];
    if (question.Question_Text.size() > longest.size()) longest = question.Question_Text;
    for (int i = question.Option_Texts.LBound(); i <= question.Option_Texts.UBound(); ++i)
      if (question.Option_Texts[i].size() > longest.size()) longest = question.Option_Texts[i];
  }
  const platform::Label* first = Vaihtoehto[0];
  // The measuring label counts pixels.
  return Fit_Font_Size(longest, QStringLiteral("Arial"), Px(first->Width() - 100), Px(first->Height()), 8, 100, 0, 0,
                       true);
}

void FrmYmmartaminen::Apply_Option_Font() {
  Kysymys->Set_FontSize(Option_Font_Size);
  for (int i = 0; i <= Last_Option_Label; ++i) Vaihtoehto[i]->Set_FontSize(Option_Font_Size);
}

// ---- the reading text ---------------------------------------------------------

void FrmYmmartaminen::Load_Reading_Text(int subtype) {
  // Only sub-type 1 has a text to load, but the player is set up for both. Player_File_Open is
  // decided at the end of this method, so Place_Player and Play_Step depend on it having run.
  const double m = Layout_Margin, PW = Width(Picture1), PH = Height(Picture1), SW = Tw(Screen_Rect().width());
  if (subtype == 1) {
    const double barWidth = Tw(TX_Scrolli->sizeHint().width());
    Place(Teksti, PW / 2 + m + 0.02 * SW, m, PW / 2 - 2 * m - barWidth - 0.02 * SW, PH - 2 * m - PH / 15);
    Place(TX_Scrolli, Left(Teksti) + Width(Teksti), m, barWidth, Height(Teksti));
    TX_Scrolli->setValue(0);
    TX_Scrolli->show();
    Comprehension_Text.clear();
    // When the text cannot be read, the pane and its scroll bar are hidden and the exercise goes
    // on without them.
    if (!Read_Exercise_Extra_Text(Current_Exercise_Number, Comprehension_Text, QStringLiteral(".sal"))) {
      Teksti->hide();
      TX_Scrolli->hide();
    } else {
      Teksti->SetPageHeight(29.7 * 576);
      Teksti->SetPageWidth(20.9 * 576);
      Teksti->SetPageMarginL(1152);
      Teksti->SetPageMarginT(576);
      Teksti->SetPageMarginR(576);
      Teksti->SetPageMarginB(576);
      Teksti->SetViewMode(0);
      Fit_Pane_Zoom(*Teksti);
      Teksti->Load(platform::Text_To_Ansi(Comprehension_Text), 5);
      // The font size applies to the selection, so the whole text is selected first and the
      // selection is moved back to the start afterwards.
      Teksti->SetSelStart(0);
      Teksti->SetSelLength(Teksti->Text().size());
      Teksti->SetFontSize(22);
      Teksti->SetSelStart(0);
      Teksti->SetSelLength(1);
      // A line break is put in front of the text unless it already begins with one: "Abc" becomes
      // a line break and "Abc", while a text that starts with a break is left alone.
      if (Teksti->SelText() != u"\n") {
        Teksti->SetSelLength(0);
        Teksti->SetSelText(QStringLiteral("\n"));
      }
      Teksti->SetSelLength(0);
      Teksti->SetEditMode(2);
      Teksti->SetHideSelection(true);
      Teksti->show();
    }
    PaivitaScrollipalkki(*Teksti, *TX_Scrolli);
    // Setting the bar fires TX_Scrolli_Change, which would write the rounded value back into the
    // text. The flag makes that handler return at once and must be reset afterwards, or the bar
    // would stop scrolling the text.
    Scroll_Sync_Busy = -1;
    Teksti->Refresh();
    TX_Scrolli->setValue(platform::CLng(Teksti->ScrollPosY() / 100.0));
    Scroll_Sync_Busy = 0;
    TX_Scrolli->update();
  } else {
    // Without a reading text its scroll bar would stand at the corner over the questions.
    Teksti->hide();
    TX_Scrolli->hide();
  }
  // The player: only the recording's own record and sound file give one.
  Player_File_Open = false;
  // Loading the record fills Current_Exercise_Record, from which Play_Step later takes the ranges
  // and the key base. The tests run from left to right, so the ranges are looked at only after a
  // successful load.
  const std::int16_t recording = Recording_Number(Current_Exercise_Number);
  if (recording != 0 && Load_Exercise_Record(recording) &&
      Current_Exercise_Record.Ranges.Clip_Ranges.Allocated() && Current_Exercise_Record.Ranges.Clip_Ranges.Count() > 0) {
    // The slider counts sentences, so its maximum is the last range index. Its value 0 is the
    // untouched position, which Play_Start_Range turns into sentence 1.
    mci_slider->setMaximum(Current_Exercise_Record.Ranges.Clip_Ranges.UBound());
    if (Mci_Cmd_Play.isEmpty()) Init_MCI_Commands();
    Player_File_Open = Open_Sound_File(2);
  }
  // The text form repeats Player_File_Open for mci_timer_Timer, which compares it with "True".
  Mci_In_Use = Player_File_Open ? QStringLiteral("True") : QStringLiteral("False");
  mci_slider->setVisible(Player_File_Open);
}

// The reading text stands on a sheet of its own colour with a black outline,
// which begins 0.02 screen widths left of it, where the play button sits.
void FrmYmmartaminen::Draw_Text_Frame() {
  const int extra = Px(0.02 * Tw(Screen_Rect().width()));
  const QRect sheet(QPoint(Teksti->x() - extra, Teksti->y() - 1),
                    QPoint(Teksti->x() + Teksti->width() + 1, Teksti->y() + Teksti->height() + 2));
  QPainter p(&Picture1->hdc());
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Teksti->palette().color(QPalette::Base));
  // A one-pixel outline extends a rectangle by one pixel to the right and below, so it is shrunk
  // by one to stay within the sheet.
  p.drawRect(sheet.adjusted(0, 0, -1, -1));
  // The painter has to let go of the image before the picture is taken from it.
  p.end();
  Picture1->Set_Picture_From_Image();
  Picture1->Refresh();
}

void FrmYmmartaminen::PaivitaScrollipalkki(platform::TextControl& text, QScrollBar& bar) {
  // The bar counts in hundredths of the text's scroll units: a range of 12340 gives a maximum of
  // 123. A hidden text gives 0, and then the bar's present limits are left as they are.
  const int range = text.isHidden() ? 0 : platform::CLng(text.ScrollRangeY() / 100.0);
  if (range > 0 && bar.maximum() != range) {
    bar.setMaximum(range);
    bar.setSingleStep(10);
    bar.setPageStep(100);
  }
}

void FrmYmmartaminen::TX_Scrolli_Change() {
  if (Scroll_Sync_Busy == -1) return;
  // Resetting the bar can fire this handler once more; on that second call the value is already 0,
  // so it ends there.
  if (Teksti->isHidden()) {
    TX_Scrolli->hide();
    TX_Scrolli->setValue(0);
    return;
  }
  const long v = TX_Scrolli->value();
  // The tolerance stops the bar and the text from driving each other in circles. A text at 1299
  // sets the bar to 12, which stands for 1200; the difference of 99 is below 250, so the text is
  // not moved back.
  if (std::abs(Teksti->ScrollPosY() - v * 100) > 250) {
    Teksti->SetScrollPosY(v * 100);
    Teksti->Refresh();
  }
}

void FrmYmmartaminen::Teksti_VScroll() {
  const long pos = Teksti->ScrollPosY();
  // The text is held at the end of the bar's range. With a maximum of 50, a position of 5060 sets
  // the bar to 50 and the text back to 5000; the inequality test keeps that correction from
  // repeating itself.
  if (pos / 100 >= TX_Scrolli->maximum()) {
    TX_Scrolli->setValue(TX_Scrolli->maximum());
    if (pos != 100L * TX_Scrolli->maximum()) Teksti->SetScrollPosY(100L * TX_Scrolli->maximum());
  } else {
    TX_Scrolli->setValue(static_cast<int>(pos / 100));
  }
}

void FrmYmmartaminen::Teksti_MouseDown(long x, long y) {
  // Remembers that the text was touched last, so ppSanakirja looks up the clicked word. A click
  // that hits no character keeps the earlier word.
  Dictionary_Source = 2;
  const long pos = Teksti->CharacterAt(x, y);
  if (pos >= 0) {
    // The control counts characters from 0, the word routine from 1.
    std::int32_t at = static_cast<std::int32_t>(pos) + 1;
    Clicked_Word = Word_At_Position(Teksti->Text(), at);
  }
}

// ---- questions -----------------------------------------------------------------

void FrmYmmartaminen::Recolour_Button(int question, std::uint32_t face, std::uint32_t number) {
  Nappain* b = NumeroNappi[question];
  // Redrawing is skipped when both colours are already right, since Show_Question goes through the
  // whole row of buttons.
  if (b->TopColor() == face && b->toptextColor() == number) return;
  b->TopColor(face);
  b->toptextColor(number);
  b->RefreshTopPicture();
}

// Fills the panel for Current_Question, which the caller sets beforehand. With initial the info
// line and progress are left to Form_Load, which draws them itself. With sameQuestion the option
// order, the verdict and the button colours are kept, so a click on the current number does not
// reshuffle.
void FrmYmmartaminen::Show_Question(bool initial, bool sameQuestion) {
  if (!initial) {
    AsetaINFO();
    Draw_Screen_Progress();
  }
  if (!sameQuestion) {
    Option_Order = Shuffle_Options(Last_Option(Current_Question));
    Option_Verdict = 0;
    const int count = NumeroNappi.size();
    for (int i = 0; i < count; ++i) {
      const Nappain* b = NumeroNappi[i];
      // Read before recolouring, because the colours are the only thing this loop consults. The
      // button just left loses its yellow here, and a current question with a green face keeps it.
      const bool done = b->TopColor() == Green || b->toptextColor() == Green;
      if (i != Current_Question) {
        if (done) Recolour_Button(i, Green, White);
        else Recolour_Button(i, White, Silver);
      } else if (initial || b->TopColor() != Green) {
        Recolour_Button(i, Yellow, Dark_Blue);
      }
    }
  }
  const ComprehensionQuestion& q = Comprehension_Questions[Current_Question];
  Kysymys->Set_Caption(q.Question_Text);
  const int last = q.Option_Texts.UBound();
  for (int i = 0; i <= last && i < Vaihtoehto.size(); ++i) {
    platform::Label* label = Vaihtoehto[i];
    label->Set_FontBold(true);
    // Option_Order holds numbers from 1. With the order 3, 1, 2 label 0 shows option text 2 and
    // label 1 shows text 0, the right answer.
    label->Set_Caption(q.Option_Texts[Option_Order[i] - 1]);
    label->show();
    // The right answer is recognised by its text rather than its position, so the shuffle does not
    // matter. It is shown green when the learner returns to a question already answered.
    const bool right = label->Caption() == q.Option_Texts[0] && q.Answered == -1;
    label->Set_BackColor(right ? Green : Plain_Back);
    label->Set_ForeColor(right ? White : Black);
  }
  // Labels beyond this question's options would otherwise still show those of a longer question.
  for (int i = last + 1; i < Vaihtoehto.size(); ++i) Vaihtoehto[i]->hide();
}

void FrmYmmartaminen::Highlight_Option(int index) {
  for (int i = 0; i <= Last_Option(Current_Question) && i < Vaihtoehto.size(); ++i) {
    // Repaints the whole column rather than just the chosen label, which also clears the previous
    // choice.
    Vaihtoehto[i]->Set_BackColor(i == index ? Selected_Back : Plain_Back);
    Vaihtoehto[i]->Set_ForeColor(Black);
  }
}

void FrmYmmartaminen::Set_Verdict_From(int index) {
  const ComprehensionQuestion& q = Comprehension_Questions[Current_Question];
  // The verdict is 0 for nothing chosen, 1 for right and 2 for wrong. It is worked out on
  // selection but neither shown nor scored until Evaluate_Option; the highlight looks the same
  // either way.
  Option_Verdict = Vaihtoehto[index]->Caption() == q.Option_Texts[0] ? 1 : 2;
  Selected_Option = static_cast<std::int16_t>(index);
  Highlight_Option(index);
}

void FrmYmmartaminen::Vaihtoehto_Click(int index) {
  // An answered question keeps its green option, and during the verdict pause a new choice would
  // replace the Selected_Option whose colours the timer is about to reset.
  if (Current_Question < 0 || Comprehension_Questions[Current_Question].Answered == -1 ||
      TimerUusiTehtava.Enabled())
    return;
  Set_Verdict_From(index);
}

void FrmYmmartaminen::Mark_Button_Done(int question) {
  Nappain* b = NumeroNappi[question];
  b->hide();
  // From here on Next_Open_Question passes over this question and further answers to it are not
  // scored.
  b->TopColor(Green);
  b->toptextColor(White);
  b->show();
}

void FrmYmmartaminen::Score_Right() {
  ++Comprehension_Right_Count;
  // The score row is the question's index plus one. AsetaINFO comes last because it prints the
  // counter raised above.
  Score_Event(static_cast<std::int16_t>(Current_Question + 1), 7, -1, 100.0f);
  AsetaINFO();
}

void FrmYmmartaminen::Score_Wrong() {
  ++Comprehension_Wrong_Count;
  Score_Event(static_cast<std::int16_t>(Current_Question + 1), 3, -1, 100.0f);
  AsetaINFO();
}

// Judges the option chosen by click or arrow key when Enter is pressed; without a choice nothing
// happens. Starting the timer locks further input and lets TimerUusiTehtava_Timer finish the step.
void FrmYmmartaminen::Evaluate_Option() {
  if (Current_Question < 0 || Option_Verdict == 0) return;
  TimerUusiTehtava.Set_Enabled(true);
  platform::Label* label = Vaihtoehto[Selected_Option];
  Nappain* b = NumeroNappi[Current_Question];
  if (Option_Verdict == 1) {
    label->Set_BackColor(Green);
    label->Set_ForeColor(White);
    Comprehension_Questions[Current_Question].Answered = -1;
    // A question whose button is already green still gets its verdict shown, but is not scored a
    // second time.
    if (b->TopColor() == Green) return;
    if (b->toptextColor() != Green) Score_Right();
    Mark_Button_Done(Current_Question);
    b->RefreshTopPicture();
  } else {
    label->Set_BackColor(Dark_Red);
    label->Set_ForeColor(White);
    if (b->TopColor() != Green && b->toptextColor() != Green) Score_Wrong();
  }
}

// Chooses and judges in one step, without relying on the verdict of an earlier click.
// Selected_Option is still set, because the timer uses it to find the label whose colours it has
// to reset.
void FrmYmmartaminen::Vaihtoehto_DblClick(int index) {
  if (Current_Question < 0 || Comprehension_Questions[Current_Question].Answered == -1 ||
      TimerUusiTehtava.Enabled())
    return;
  TimerUusiTehtava.Set_Enabled(true);
  Selected_Option = static_cast<std::int16_t>(index);
  platform::Label* label = Vaihtoehto[index];
  Nappain* b = NumeroNappi[Current_Question];
  // Taken before Mark_Button_Done turns the button green, so that it describes the question as it
  // was before this answer.
  const bool done = b->TopColor() == Green || b->toptextColor() == Green;
  if (label->Caption() != Comprehension_Questions[Current_Question].Option_Texts[0]) {
    Option_Verdict = 2;
    label->Set_BackColor(Dark_Red);
    label->Set_ForeColor(White);
    if (!done) Score_Wrong();
  } else {
    Option_Verdict = 1;
    Comprehension_Questions[Current_Question].Answered = -1;
    label->Set_BackColor(Green);
    label->Set_ForeColor(White);
    if (b->TopColor() != Green) {
      if (!done) Score_Right();
      Mark_Button_Done(Current_Question);
      b->RefreshTopPicture();
    }
  }
}

// Ends the verdict pause. After a wrong answer the option goes back to the selected colour and the
// question stays open; after a right one the next open question is shown. Disabling the timer
// makes it a single shot and unlocks the input, which happens after the new question is in place.
void FrmYmmartaminen::TimerUusiTehtava_Timer() {
  if (Vaihtoehto.size() > Selected_Option) {
    Vaihtoehto[Selected_Option]->Set_ForeColor(Black);
    Vaihtoehto[Selected_Option]->Set_BackColor(Selected_Back);
  }
  if (Option_Verdict == 1) {
    Current_Question = Next_Open_Question();
    if (Current_Question == -1) {
      // Current_Question is used as an index elsewhere, so the -1 is replaced by the last question
      // before the screen closes.
      Current_Question = static_cast<std::int16_t>(Comprehension_Questions.UBound());
      TimerUusiTehtava.Set_Enabled(false);
      Start_Deferred_Close();
      return;
    }
    Show_Question(false, false);
  }
  TimerUusiTehtava.Set_Enabled(false);
}

std::int16_t FrmYmmartaminen::Next_Open_Question() const {
  // The search starts at the first question, not after the current one. Solving question 4 while
  // question 2 is still open therefore leads back to question 2, and -1 means that no open
  // question is left.
  for (int i = 0; i < NumeroNappi.size(); ++i)
    if (NumeroNappi[i]->TopColor() != Green) return static_cast<std::int16_t>(i);
  return -1;
}

void FrmYmmartaminen::Navigate_By_Key(int keyCode) {
  if (Current_Question < 0) return;
  const int lastQuestion = Comprehension_Questions.UBound();
  const int lastOption = Last_Option(Current_Question);
  switch (keyCode) {
    case 37:
    case 39:
      Option_Verdict = 0;
      // Left and right (37 and 39) wrap around the questions: with five of them, left from index 0
      // goes to index 4.
      Current_Question = static_cast<std::int16_t>(Wrap_Step(Current_Question, keyCode == 37 ? -1 : 1, lastQuestion));
      Show_Question(false, false);
      break;
    case 38:
    case 40:
      // Up and down (38 and 40) do nothing on an answered question, so its green option is not
      // painted over.
      if (Comprehension_Questions[Current_Question].Answered != 0) return;
      // With nothing chosen yet, up begins at the last option and down at the first; after that
      // the choice moves by one and wraps.
      if (Option_Verdict == 0) Selected_Option = static_cast<std::int16_t>(keyCode == 38 ? lastOption : 0);
      else Selected_Option = static_cast<std::int16_t>(Wrap_Step(Selected_Option, keyCode == 38 ? -1 : 1, lastOption));
      Set_Verdict_From(Selected_Option);
      break;
    default: break;
  }
}

void FrmYmmartaminen::NumeroNappi_MouseReleased(int index) {
  Option_Verdict = 0;
  // Compared before Current_Question is overwritten; a click on the current number clears the
  // choice but keeps the option order.
  const bool same = index == Current_Question;
  Current_Question = static_cast<std::int16_t>(index);
  Show_Question(false, same);
}

void FrmYmmartaminen::Show_Info(std::int32_t message) {
  Set_Info_Text(Format_Code(99, 0) + Get_Message_Text(message), *this);
}

// ---- the player ------------------------------------------------------------------

void FrmYmmartaminen::Kuuntelu_Nappain_Click(int index) {
  // Index 0 plays and 2 stops; index 1 is the hidden button and does nothing.
  if (index == 0) Play_Step();
  else if (index != 1) Stop_Playback();
}

void FrmYmmartaminen::Play_Step() {
  // Without a recording of its own nothing plays (another exercise's ranges are not used).
  if (!Player_File_Open) return;
  const auto& ranges = Current_Exercise_Record.Ranges.Clip_Ranges;
  // The start may lie before the slider's value, because a sentence in the middle of a passage is
  // played from the passage's beginning.
  const int start = Play_Start_Range(ranges, mci_slider->value());
  QString clip = Recording_Clip_Key(Current_Exercise_Record.Settings.Sound_Key_Base, start);
  Sound_Stem_Folder = Sound_Folder;
  Play_Start_Position = static_cast<std::int16_t>(mci_slider->value());
  mci_timer.Set_Enabled(true);
  const std::int16_t exercise = Current_Exercise_Number;
  // The clip is requested with the recording's number in the global Current_Exercise_Number. The
  // exercise's own number is put back straight afterwards, since the rest of the screen works with
  // it.
  Current_Exercise_Number = Recording_Number(exercise);
  Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, clip, -1, 2, 1);
  Current_Exercise_Number = exercise;
}

void FrmYmmartaminen::mci_timer_Timer() {
  if (!Player_File_Open || Mci_In_Use != u"True") {
    mci_timer.Set_Enabled(false);
    return;
  }
  const platform::MciControl& player = frmNappikuvat::Instance().MCISoitin;
  // The mode is compared as text because Mci_Mode_Playing is a string.
  const bool playing = QString::number(player.Mode()) == Mci_Mode_Playing;
  // Started at the slider's last position, there is nowhere further to move, so the slider is left
  // alone.
  if (Play_Start_Position < mci_slider->maximum()) {
    const auto start = static_cast<std::int32_t>(platform::Val(Clip_Start_Text));
    const auto end = static_cast<std::int32_t>(platform::Val(Clip_End_Text));
    mci_slider->setValue(
        Follow_Slider_Value(player.Position(), start, end, Play_Start_Position, mci_slider->maximum()));
  }
  // Checked last, so the slider still gets one final update on the tick that finds the playback
  // ended.
  if (!playing) mci_timer.Set_Enabled(false);
}

// ---- bar commands ------------------------------------------------------------------

void FrmYmmartaminen::ppSanakirja() {
  // Source 1, set by a press on the question or an option, opens the dictionary without a word;
  // source 2 passes the word clicked in the reading text. The use is recorded only if the
  // dictionary really opened.
  const bool opened = Dictionary_Source == 1 ? Open_Dictionary(QString(), 1, 0) : Open_Dictionary(Clicked_Word, 2, 0);
  if (opened && Current_Question >= 0) Score_Event(static_cast<std::int16_t>(Current_Question + 1), 5, -1, 100.0f);
}

void FrmYmmartaminen::ppApunaytto() {
  if (Current_Question < 0) return;
  const ComprehensionQuestion& q = Comprehension_Questions[Current_Question];
  // Starts from an empty record so that nothing from an earlier help request remains in fields not
  // set here.
  Help_Inputs = Help_Inputs_Record{};
  Help_Inputs.Help_Answer = q.Option_Texts[0];
  Help_Inputs.Help_Extra_Hint = q.Extra_Text;
  Help_Inputs.Help_Hint = q.Question_Text;
  // Option 0 is the right answer, and its sound has the same index as its text.
  Help_Inputs.Help_Answer_Sound = q.Option_Sounds[0];
  Show_Exercise_Help(static_cast<std::int16_t>(Current_Question + 1));
}

void FrmYmmartaminen::ppKuuntelu() {
  // Stopping first means a repeated command starts again from the slider's position.
  Stop_Playback();
  Play_Step();
}

void FrmYmmartaminen::AsetaINFO() {
  // A learner without a stored score for this exercise gets 0 as the best result.
  const double best = Learner_Data.Exercise_Scores.In_Range(Screen_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Screen_Exercise_Number]
                          : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, platform::Format_Decimal_Fi(earned, 1), platform::Format_Decimal_Fi(best, 1),
                   QString::number(Comprehension_Right_Count), QString::number(Comprehension_Wrong_Count),
                   Current_Exercise_Title);
}

void FrmYmmartaminen::Leaving_Steps() {
  // Both timers are stopped so that neither fires into a screen that is being left.
  TimerUusiTehtava.Set_Enabled(false);
  mci_timer.Set_Enabled(false);
}

// ---- events ------------------------------------------------------------------------

void FrmYmmartaminen::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  // This override redraws just the two bars; it does not move the controls on the panel, which
  // keep the places Form_Load gave them.
  if (Bar_Button_Count > 0) {
    Draw_Button_Bar(*this);
    Draw_Caption_Bar(*this);
  }
}

void FrmYmmartaminen::paintEvent(QPaintEvent* event) { Exercise_Screen::paintEvent(event); }

void FrmYmmartaminen::keyPressEvent(QKeyEvent* event) {
  // Keys pressed during the verdict pause are dropped, but still accepted, so they do not travel
  // on to another widget.
  if (!TimerUusiTehtava.Enabled()) {
    Navigate_By_Key(platform::Vb_Key_Code(event));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Evaluate_Option();
  }
  event->accept();
}

bool FrmYmmartaminen::eventFilter(QObject* watched, QEvent* event) {
  // A drawn button's keys and focus are those of its face and ball.
  Nappain* face = Nappain::Of_Face(watched);
  const bool numberFace = face && NumeroNappi.contains(face);
  // Clicking a number would leave the focus on the button, so it is handed to the reading text
  // when that is visible.
  if (event->type() == QEvent::FocusIn && numberFace && Teksti->isVisible() && Teksti->isEnabled())
    Teksti->setFocus(Qt::OtherFocusReason);  // hidden when listening: the button keeps the keys
  if (event->type() == QEvent::KeyPress &&
      (watched == Teksti || numberFace || (face && (face == Kuuntelu_Nappain[0] || face == Kuuntelu_Nappain[2])) ||
       watched == mci_slider)) {
    // The keys are the question navigation's wherever the focus is, once each.
    keyPressEvent(static_cast<QKeyEvent*>(event));
    // Returning true keeps the key from the widget itself; otherwise an arrow key would also move
    // the slider.
    return true;
  }
  if (watched == Picture1 && event->type() == QEvent::MouseMove && Bar_Button_Count > 0) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    Draw_Caption_Bar(*this);
    float x = static_cast<float>(mouse->position().x()), y = static_cast<float>(mouse->position().y());
    Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(mouse->buttons()),
                   Shift_Number(mouse->modifiers()), x, y);
  }
  if (event->type() == QEvent::MouseMove) {
    if (NumeroNappi.contains(watched)) Show_Info(363);
    else if (watched == Kuuntelu_Nappain[0]) Show_Info(375);
    else if (watched == Kuuntelu_Nappain[2]) Show_Info(377);
    else if (watched == mci_slider) Show_Info(379);
  }
  // Once the slider is let go, the focus returns to the panel.
  if (watched == mci_slider && event->type() == QEvent::MouseButtonRelease) Picture1->setFocus();
  return Exercise_Screen::eventFilter(watched, event);
}

void Register_Comprehension_Screen() {
  // The screen is created through this name, so it has to match the one the exercises ask for,
  // including its ä.
  Register_Exercise_Screen(QStringLiteral("FrmYmmärtäminen"), [] { return new FrmYmmartaminen; });
}
