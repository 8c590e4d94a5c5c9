#include "exercises/dictation/dictation_screen.h"
#include "exercise/answer_marks.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "exercise/exercise_end.h"
#include "exercise/exercise_loaders.h"
#include "exercise/form_tooltips.h"
#include "exercise/help_view.h"
#include "exercise/picture_frame_layout.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/window_kinds.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/ansi.h"
#include "platform/colour.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }
int Px(double twips) { return R(twips / platform::kTwipsPerPixel); }
void Place(QWidget* w, double left, double top, double width, double height) {
  w->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}
double Tw(int pixels) { return static_cast<double>(pixels) * platform::kTwipsPerPixel; }

QString Message(std::int32_t n) { return Get_Message_Text(n); }

// The width of a text in the main panel's font (Arial 12 bold), in twips.
double Panel_Text_Width(const QString& text) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(12);
  f.setBold(true);
  return Tw(QFontMetrics(f).horizontalAdvance(text));
}

const std::uint32_t Right_Frame_Colour = 0xC000;
const std::uint32_t Wrong_Frame_Colour = 0xFF;

}  // namespace

frmSanelu::frmSanelu() {
  setObjectName(QStringLiteral("frmSanelu"));
  Kuvapaneeli = new platform::PictureBox(this);
  Kuvapaneeli->setObjectName(QStringLiteral("Kuvapaneeli"));
  Kuvapaneeli->Set_BorderStyle(0);
  Kuvapaneeli->setMouseTracking(true);
  Kuvapaneeli->installEventFilter(this);
  Valinta = new platform::PictureBox(Kuvapaneeli);
  Valinta->setObjectName(QStringLiteral("Valinta"));
  Valinta->Set_BorderStyle(0);
  Valinta->Set_BackColor(platform::Rgb(255, 160, 0));
  Valinta->hide();
  Kuuntelu_Nappain = Nappain::Load_On(Kuvapaneeli);
  Kuuntelu_Nappain->setObjectName(QStringLiteral("Kuuntelu_Nappain"));
  connect(Kuuntelu_Nappain, &Nappain::MouseReleased, this,
          [this](short&, short&, float&, float&) { Kuuntelu_Nappain_MouseReleased(); });
  connect(Kuuntelu_Nappain, &Nappain::MouseMove, this, [this](short&, short&, float&, float&) {
    Kuuntelu_Nappain_MouseMove();
  });
  TimerFocus.Set_Interval(500);
  TimerFocus.On_Timer = [this] { TimerFocus_Timer(); };
  NelosTaimeri.Set_Interval(5000);
  NelosTaimeri.On_Timer = [this] { NelosTaimeri_Timer(); };
  oldLopetuskello.Set_Interval(2500);
  oldLopetuskello.On_Timer = [this] { oldLopetuskello_Timer(); };
  Own_Timer(TimerFocus, QStringLiteral("TimerFocus"));
  Own_Timer(NelosTaimeri, QStringLiteral("NelosTaimeri"));
  Own_Timer(oldLopetuskello, QStringLiteral("oldLopetuskello"));
}

frmSanelu::~frmSanelu() { Register_Info_Line_Window(Info_Line_Window::Dictation, {}); }

platform::TextControl* frmSanelu::Make_Box(int index) {
  auto* box = new platform::TextControl(Kuvapaneeli);
  box->setObjectName(QStringLiteral("Teksti%1").arg(index));
  box->SetHideSelection(true);
  box->SetMouseSelects(2);
  box->SetTypedColor(0);
  box->installEventFilter(this);
  connect(box, &platform::TextControl::KeyPress, this, [this, index](int& k) { Teksti_KeyPress(index, k); });
  connect(box, &platform::TextControl::KeyDown, this,
          [this, index](int& k, int shift) { Teksti_KeyDown(index, k, shift); });
  connect(box, &platform::TextControl::Change, this, [this, index] { Teksti_Change(index); });
  connect(box, &platform::TextControl::MouseDown, this,
          [this, index](int button, int, long x, long y) { Teksti_MouseDown(index, button, x, y); });
  connect(box, &platform::TextControl::MouseMove, this, [this, index](int, int, long, long) { Teksti_MouseMove(index); });
  box->setEnabled(false);
  return box;
}

platform::PictureBox* frmSanelu::Make_Feedback(int index) {
  auto* box = new platform::PictureBox(Kuvapaneeli);
  box->setObjectName(QStringLiteral("Palaute%1").arg(index));
  box->Set_BackColor(0xFFFFFF);
  box->Set_BorderStyle(1);
  box->installEventFilter(this);
  box->hide();
  return box;
}

float frmSanelu::Available(int row) const {
  return Score_Items.In_Range(row) ? Score_Items[row].Available : 0.0f;
}

QString frmSanelu::Done_Marker() const {
  return QString::number(Subtype == 4 ? Dictation_Right_Colour : 0xFFFFFFu);
}

bool frmSanelu::Box_Done(int index) const {
  if (index < 0 || index >= Teksti.size()) return false;
  return Teksti[index]->property("Tag").toString().toLower().trimmed() == Done_Marker();
}

bool frmSanelu::Box_Inside_Feedback(int index) const {
  return index >= 0 && index < Teksti.size() && index < Palaute.size() &&
         Teksti[index]->parentWidget() == Palaute[index];
}

bool frmSanelu::Box_Available(int index) const {
  return index >= 0 && index < Teksti.size() && Teksti[index]->isEnabled() && Teksti[index]->EditMode() != 2 &&
         Teksti[index]->isVisible();
}

void frmSanelu::Focus_Box(int index) {
  if (index < 0 || index >= Teksti.size()) return;
  platform::TextControl* box = Teksti[index];
  if (!box->isVisible() || !box->isEnabled()) return;
  // Also when a window opened over the screen (its help, the settings) is
  // still open: the box has the keys once that window closes.
  Keys_Given_Back::Give_Keys(*box);
  // Offscreen and before the window is active the focus event may not come: the handler runs all the same.
  if (QApplication::focusWidget() != box) Teksti_GotFocus(index);
}

// ---- load -------------------------------------------------------------------

bool frmSanelu::Form_Load() {
  Subtype = Current_Exercise_Subtype == 0 ? 1 : Current_Exercise_Subtype;
  Aid_Command_Running = 0;
  Dictation_Right_Count = 0;
  Dictation_Wrong_Count = 0;
  Dictation_Mode = Subtype == 2 ? 2 : 1;
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1,
                   QStringLiteral("-1"));
  const bool loaded = Load_Dictation_Items(Current_Exercise_Header, Subtype, 0);
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  if (!loaded || Dictation_Entry_Count == 0) {
    Wait_Dialog.Sulje(1);
    Set_Load_Failure(QStringLiteral("Saneluharjoitusta ei saatu ladattua."), QStringLiteral("no usable dictation item"));
    return false;
  }
  Init_Score_Items(Dictation_Entry_Count);
  Item_States = QVector<std::int16_t>(Dictation_Entry_Count, 0);
  Setup_Dictation_Window();
  Wait_Dialog.Vaihda(40, QStringLiteral("-1"));
  Set_Mouse_Pointer(0);
  Layout_Dictation_Pictures();
  Setup_Dictation_Task();
  Wait_Dialog.Vaihda(60, QStringLiteral("-1"));
  Install_Form_Tooltips(*this);
  Wait_Dialog.Vaihda(80, QStringLiteral("-1"));
  if (Subtype == 3 || Subtype == 4) {
    for (platform::PictureBox* k : kuva) Shared_Tooltip.Set_ToolText(k, Message(406));
    Shared_Tooltip.Set_ToolText(Teksti[0], Message(402));
  }
  Tile_Package_Picture(Kuvapaneeli, 64, QString());
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  if (Subtype != 4) TimerFocus.Set_Enabled(true);
  Wait_Dialog.Sulje(1);
  AsetaINFO();
  if (Bar_Button_Count > 0) Draw_Progress(*this, Available(1), Available(0));
  Register_Info_Line_Window(Info_Line_Window::Dictation, [this] {
    Clear_Bar_Line_Flags();
    AsetaINFO();
  });
  return true;
}

void frmSanelu::Setup_Dictation_Window() {
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  if (Bar_Button_Count > 0) Place_Bars(*this);
  const double c = picCaptionBar()->Height(), b = picPalkki()->Height();
  Place(Kuvapaneeli, 0, picCaptionBar()->Top() + c, Tw(screen.width()), Tw(screen.height()) - c - b + 100);
  Kuvapaneeli->show();
  picPalkki()->raise();
  Box_Has_Text = QVector<std::int16_t>(Dictation_Entry_Count + 1, 0);
  Layout_Dictation_Screen();
}

void frmSanelu::Layout_Dictation_Screen() {
  const QRect screen = geometry();
  const double W = Tw(screen.width()), H = Tw(screen.height());
  const int X = screen.width(), Y = screen.height();
  const int n = Dictation_Entry_Count;
  const double P = Kuvapaneeli->Width(), F = H;
  const double c = picCaptionBar()->Height(), b = picPalkki()->Height();

  // The widest and the longest text among the entries and their alternatives.
  QString widest;
  int widestWidth = 0, longest = 0;
  auto measure = [&](const QString& text) {
    const double w = Panel_Text_Width(text);
    if (w > widestWidth) {
      widestWidth = R(w);
      widest = text;
    }
    if (text.size() > longest) longest = static_cast<int>(text.size());
  };
  for (int m = 0; m < n; ++m) {
    measure(Dictation_List[m].Model_Text);
    if (const DictationItem* item = Entry_Item(m))
      for (int k = item->Alternatives.LBound(); k <= item->Alternatives.UBound(); ++k)
        measure(item->Alternatives[k].Text);
  }
  Longest_Length = longest + 15;

  if (Subtype == 1 || Subtype == 2) {
    const int g = X / 10;
    const int r = Dictation_Mode == 2 ? n : n / 2 + n % 2;
    const int fitting = Dictation_Mode == 1 ? R(P / 3 - 3 * g) : R(2 * (P / 3 + W / 90) - 2 * g);
    const int h = R(F - c - b - (r + 1) * g) / r;
    Font_Size = Fit_Font_Size(widest + QStringLiteral("ÄyXXX"), QStringLiteral("Arial"), Px(fitting), Px(h), 8, 72, 1,
                              1, true);
    double L = R(P / 3 + W / 90);
    const int a = Dictation_Mode == 1 ? n / 2 + n % 2 : n;
    for (int i = 0; i < n; ++i) {
      platform::TextControl* box = Make_Box(i);
      Teksti.push_back(box);
      Palaute.push_back(Make_Feedback(i));
      box->Document()->setDefaultFont([&] {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(Font_Size);
        f.setBold(true);
        return f;
      }());
      box->SetMaxLength(Longest_Length);
      Shared_Tooltip.Set_ToolText(box, Message(Subtype == 1 ? 137 : 243));
      const double width = Subtype == 1 ? fitting : 2 * W / 3 - 2 * W / 90;
      const int row = Subtype == 1 ? (i < a ? i : i - a) : i;
      const double top = (row + 1) * g + static_cast<double>(row) * h;
      Place(box, L, top, width, h);
      Palaute[i]->setGeometry(box->geometry());
      Palaute[i]->raise();
      box->show();
      if (Subtype == 1 && i == a - 1) L += fitting + g;
    }
  } else {
    // One answer box in the middle (typed word of sub-type 4; unused in sub-type 3).
    platform::TextControl* box = Make_Box(0);
    Teksti.push_back(box);
    Palaute.push_back(Make_Feedback(0));
    const double left = W / 3, width = W / 3;
    const double top = (H - c - b) / 2 - W / 30;
    const double height = 0.75 * ((H - c - b) / 4 - 7 * W / 90);
    Place(box, left, top, width, height);
    Font_Size = Fit_Font_Size(widest.trimmed(), QStringLiteral("Arial"), Px(R(width - 2 * (X / 10))),
                              Px(R(height - 2 * (Y / 10))), 8, 60, 1, 1, true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(Font_Size);
    f.setBold(true);
    box->Document()->setDefaultFont(f);
    box->SetMaxLength(Longest_Length);
    box->SetEditMode(2);
    Palaute[0]->setGeometry(box->geometry());
    if (Subtype == 4) box->show(); else box->hide();
  }
}

void frmSanelu::Layout_Dictation_Pictures() {
  if (Subtype != 3 && Subtype != 4) {
    auto* picture = new platform::PictureBox(Kuvapaneeli);
    picture->setObjectName(QStringLiteral("kuva0"));
    kuva.push_back(picture);
    return;
  }
  platform::VbArray<Picture_Rect> cells;
  Picture_Rect inner;
  SkaalaaKuvat(cells, inner, Dictation_Entry_Count, R(Kuvapaneeli->Width()), R(Kuvapaneeli->Height()));
  const QString package = Package_File_Path(QStringLiteral("PW.KIZ"));
  for (int i = 0; i < Dictation_Entry_Count; ++i) {
    auto* picture = new platform::PictureBox(Kuvapaneeli);
    picture->setObjectName(QStringLiteral("kuva%1").arg(i));
    picture->Set_BorderStyle(1);
    picture->Set_AutoRedraw(true);
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    if (cells.In_Range(i)) Place(picture, cells[i].Left, cells[i].Top, cells[i].Width, cells[i].Height);
    picture->show();
    picture->Clear_Picture();
    Load_Package_Picture(picture, package, Dictation_List[i].Picture_Number, QString(), 1, -1);
    kuva.push_back(picture);
  }
}

void frmSanelu::Setup_Dictation_Task() {
  const QRect screen = geometry();
  const double W = Tw(screen.width()), H = Tw(screen.height());
  const double Pw = Kuvapaneeli->Width(), Ph = Kuvapaneeli->Height();
  const double c = picCaptionBar()->Height(), b = picPalkki()->Height();
  Nappain* B = Kuuntelu_Nappain;
  if (Subtype == 1 || Subtype == 2) {
    const double left = W / 90, top = W / 90, width = Pw / 3 - 2 * W / 90, height = 0.17 * Ph;
    Place(B, left, top, width, height);
    B->ToolTipTeksti(Subtype == 1 ? QStringLiteral("Kuuntele kysyttävä sana") : Message(245));
    platform::PictureBox* picture = kuva[0];
    const double captionHeight = 0;  // the caption label stays hidden on this screen
    Place(picture, left, top + height + 2 * W / 90, width, Ph - (height + captionHeight + 12 * W / 90));
    const QString name = Exercise_Picture_Package(Dictation_Exercise_Number);
    if (!name.isEmpty()) {
      picture->show();
      Load_Package_Picture(picture, Picture_Folder + QStringLiteral("TJ") + Product_Code + QStringLiteral(".KIZ"), 0,
                           name + QStringLiteral(".jpg"), 1, -1);
    } else {
      picture->hide();
    }
  } else if (Subtype == 3) {
    const double height = (H - c - b) / 4 - 5 * W / 90 - W / 45;
    Place(B, W / 3, (Ph - height) / 2, W / 3, height);
    B->ToolTipTeksti(Message(408));
  } else {
    const double k0Bottom = kuva[0]->y() * platform::kTwipsPerPixel + kuva[0]->height() * platform::kTwipsPerPixel;
    const double k1Top = kuva.size() > 1 ? kuva[1]->y() * platform::kTwipsPerPixel : Ph / 2;
    const int gap = R(k1Top - k0Bottom);
    const double height = gap / 4.0;
    const int step = R((gap - height - Tw(Teksti[0]->height())) / 5);
    const double top = k0Bottom + 2 * step;
    Place(B, W / 3, top, W / 3, height);
    Teksti[0]->move(Teksti[0]->x(), Px(top + height + step));
    Palaute[0]->setGeometry(Teksti[0]->geometry());
    B->ToolTipTeksti(Message(408));
  }
  B->frameStyle(1);
  B->frameColor(255);
  B->ballVisible(false);
  std::int16_t stretch = -1;  // the face picture covers the face (at its own size it sat under the first letter)
  B->HaeTopKuva(Picture_Folder + QStringLiteral("pin.kiz"), 2, QString(), 1, stretch);
  B->toptext(QStringLiteral("Kuuntele"));
  B->toptextFontSize(B->TopTextFontMax(QStringLiteral("Kuuntele"), 8, 60));
  B->settoptextToCenter();
  B->TopPicture(true);
  B->RefreshTopPicture();
  B->show();
}

// ---- activation and timers -----------------------------------------------------

void frmSanelu::Form_Activate() {
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  Clear_Bar_Line_Flags();
  AsetaINFO();
  if (!Show_Screen_Help_Once()) return;
  if ((Subtype == 3 || Subtype == 4) && Dictation_Right_Count < Dictation_Entry_Count) {
    Current_Box = arvoSeuraavaTehtava();
    Play_Dictation_Item(Current_Box, 1);
    Arm_Asking_Timer();
  }
}

void frmSanelu::resizeEvent(QResizeEvent* event) {
  Exercise_Screen::resizeEvent(event);
  if (Dictation_Entry_Count > 0 && Bar_Button_Count > 0) {
    Place_Bars(*this);
    Draw_Button_Bar(*this);
  }
}

void frmSanelu::Arm_Asking_Timer() {
  const int delay = Sound_Queue.In_Range(1) && Sound_Queue.UBound() >= 1 ? Sound_Queue[1].Delay : 0;
  NelosTaimeri.Set_Enabled(false);
  NelosTaimeri.Set_Interval(delay + 5000);
  NelosTaimeri.Set_Enabled(true);
}

void frmSanelu::TimerFocus_Timer() {
  TimerFocus.Set_Enabled(false);
  if (Subtype == 4) return;
  for (platform::TextControl* box : Teksti) box->setEnabled(true);
  Last_Focused_Box = 1;
  if (Subtype == 3) return;
  Focus_Box(0);
}

void frmSanelu::Ask_Next_Item() {
  Teksti[0]->SetText(QString());
  Current_Box = arvoSeuraavaTehtava();
  Play_Dictation_Item(Current_Box, 1);
}

void frmSanelu::NelosTaimeri_Timer() {
  if (Subtype != 3 && Subtype != 4) return;
  if (Timer_Phase == 1) {
    NelosTaimeri.Set_Enabled(false);
    Ask_Next_Item();
    Arm_Asking_Timer();
    Timer_Phase = 2;
    Repeat_Count = 0;
    Picture_Chosen = 0;
    Discard_Saved_Picture();
  } else if (Repeat_Count < 3) {
    Play_Dictation_Item(Current_Box, 1);
    ++Repeat_Count;
    if (Repeat_Count >= 2) NelosTaimeri.Set_Enabled(false);
  }
}

void frmSanelu::oldLopetuskello_Timer() {
  if (Chosen_Picture >= 0 && Saved_Picture) {
    Restore_Picture(Chosen_Picture);
    Discard_Saved_Picture();
  }
  oldLopetuskello.Set_Enabled(false);
}

void frmSanelu::Discard_Saved_Picture() { Saved_Picture.reset(); }

void frmSanelu::Leaving_Steps() {
  TimerFocus.Set_Enabled(false);
  oldLopetuskello.Set_Enabled(false);
  NelosTaimeri.Set_Enabled(false);
}

void frmSanelu::Finish() {
  // Start_Deferred_Close stops the screen's own timers: nothing more is asked or replayed.
  Start_Deferred_Close();
  Bar_State.Palaute();
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
}

// ---- info --------------------------------------------------------------------

void frmSanelu::AsetaINFO() {
  const double best = Learner_Data.Exercise_Scores.In_Range(Dictation_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Dictation_Exercise_Number]
                          : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  auto count = [](int v) { return v >= 0 ? QStringLiteral(" %1").arg(v) : QString::number(v); };
  Show_Result_Info(*this, platform::Format_Decimal_Fi(earned, 1), platform::Format_Decimal_Fi(best, 1),
                   count(Dictation_Right_Count), count(Dictation_Wrong_Count), Current_Exercise_Title);
}

void frmSanelu::Nayta_INFO(int index) {
  if (index < 0 || index >= Teksti.size() || !Dictation_List.In_Range(index)) return;
  const QString hint = Dictation_List[index].Hint;
  const std::int16_t solved = Box_Done(index) ? -1 : 0;
  Set_Hint_Tooltip(*Teksti[index], hint, solved, 0);
  Show_Hint_Line(*this, hint, solved);
}

void frmSanelu::Play_Dictation_Item(int position, std::int16_t play) {
  if (position < 0 || position >= Dictation_Entry_Count) return;
  std::int32_t kind = 1, flag = play == 1 ? 1 : 0;
  std::int16_t clip = Dictation_List[position].Sound_Number;
  Play_Sound_Item(kind, clip, flag);
}

// ---- answer boxes --------------------------------------------------------------

void frmSanelu::Teksti_Change(int index) {
  if (index < 0 || index >= Box_Has_Text.size()) return;
  QString t = Teksti[index]->Learner_Text();
  t.remove(QLatin1Char('*'));
  t.remove(QLatin1Char(' '));
  Box_Has_Text[index] = t.isEmpty() ? 0 : -1;
}

void frmSanelu::Place_Frame(int box) {
  if (box < 0 || box >= Teksti.size()) return;
  const QRect g = Box_Inside_Feedback(box) ? Palaute[box]->geometry() : Teksti[box]->geometry();
  const int m = Px(50);
  Valinta->setGeometry(g.adjusted(-m, -m, m, m));
  Valinta->show();
  Valinta->lower();
}

void frmSanelu::Teksti_GotFocus(int index) {
  if (Aid_Command_Running == -1) return;
  if (index < 0 || index >= Teksti.size()) return;
  int box = index;
  if (Teksti[index]->BackColor() == static_cast<long>(Dictation_Right_Colour)) {
    box = Current_Box;
    if (box >= 0 && box < Teksti.size() && box != index && Teksti[box]->isEnabled()) Teksti[box]->setFocus();
  }
  if (box == Last_Focused_Box) return;
  Last_Focused_Box = static_cast<std::int16_t>(box);
  if (Subtype == 1 || Subtype == 2) {
    Current_Box = static_cast<std::int16_t>(box);
    AsetaINFO();
    if (Bar_Button_Count > 0) Draw_Progress(*this, Available(Current_Box + 1), Available(0));
  }
  if (Box_Done(box)) {
    Stop_Playback();
    Play_Dictation_Item(box, 1);
    Current_Box = static_cast<std::int16_t>(box);
  } else {
    if (Answered_Count >= Dictation_Entry_Count && Current_Box < Palaute.size() && Palaute[Current_Box]->isVisible())
      Palaute[Current_Box]->setFocus();
    if (Subtype == 1 || Subtype == 2) Current_Box = static_cast<std::int16_t>(box);
    const int frameBox = (Subtype == 1 || Subtype == 2) ? Current_Box : 0;
    const QRect g = Teksti[frameBox]->geometry();
    if (Valinta->isVisible() && Valinta->geometry().topLeft() == g.topLeft() - QPoint(Px(50), Px(50))) {
      Nayta_INFO(box);
      return;
    }
    if (Subtype == 1 || Subtype == 2) {
      Tab_Pressed = 0;
      Play_Dictation_Item(box, 1);
      if (Eat_File_Loaded == -1 && !kuva.isEmpty())
        Load_Package_Picture(kuva[0], Package_File_Path(QStringLiteral("PW.KIZ")), Dictation_List[box].Picture_Number,
                             QString(), 1, -1);
    }
  }
  Place_Frame((Subtype == 1 || Subtype == 2) ? Current_Box : 0);
  Nayta_INFO(box);
}

void frmSanelu::Teksti_KeyDown(int index, int& keyCode, int shift) {
  if (!isVisible() || index < 0 || index >= Teksti.size()) return;
  platform::TextControl* box = Teksti[index];
  // Typing after coloured feedback is black; a selection stays for the key to replace or extend.
  if (box->EditMode() != 2 && box->SelLength() == 0) box->SetForeColor(0);
  Tab_Pressed = keyCode == 9 ? -1 : 0;
  const bool shiftHeld = shift & 1, ctrlHeld = shift & 2;
  if (!Box_Done(index)) {
    int target = 0;
    if (Subtype == 1 || Subtype == 2) {
      Current_Box = static_cast<std::int16_t>(index);
      target = index;
    }
    if (Teksti[target]->isVisible() && QApplication::focusWidget() != Teksti[target]) Teksti[target]->setFocus();
    const bool capital = shiftHeld != Key_Is_Toggled(20);
    if (keyCode == 83 && shift == 2) {
      Pending_Char = 223;
      Pending_Char_Set = -1;
    } else if (keyCode == 67 && ctrlHeld) {
      Pending_Char = capital ? 199 : 231;
      Pending_Char_Set = -1;
    } else if (keyCode == 79 && ctrlHeld) {
      Pending_Char = capital ? 140 : 156;
      Pending_Char_Set = -1;
    }
  }
  if (shift == 2 && (keyCode == 82 || keyCode == 69 || keyCode == 76 || keyCode == 65)) keyCode = 0;
  if (Tab_Pressed == -1) {
    const int last = static_cast<int>(Teksti.size()) - 1;
    auto search_up = [&](int from, int to) {
      for (int k = from; k <= to; ++k)
        if (Box_Available(k)) {
          Focus_Box(k);
          return true;
        }
      return false;
    };
    auto search_down = [&](int from, int to) {
      for (int k = from; k >= to; --k)
        if (Box_Available(k)) {
          Focus_Box(k);
          return true;
        }
      return false;
    };
    if (!shiftHeld) {
      if (index == 0) search_up(1, last);
      else if (!search_up(index + 1, last)) search_up(0, last);
      keyCode = 0;
    } else if (index == 1) {
      if (Box_Available(0)) Focus_Box(0);
      else search_down(last, 0);
      keyCode = 0;
    } else if (index > 1) {
      if (!search_down(index - 1, 0)) search_down(last, 0);
      keyCode = 0;
    }
  }
  if (keyCode == 8 && shift == 0 && box->TextLength() == 0) keyCode = 0;
}

void frmSanelu::Teksti_KeyPress(int index, int& keyAscii) {
  if (!isVisible() || index < 0 || index >= Teksti.size()) return;
  if (Pending_Char_Set == -1) keyAscii = Pending_Char;
  if (keyAscii == 13) {
    keyAscii = 0;
    Enter_Pressed(index);
    Pending_Char_Set = 0;
    return;
  }
  // Backspace edits; every other character must be one the dictation knows.
  if (keyAscii != 8 && keyAscii != 0 && !Dictation_Char_Allowed(platform::Ansi_Char(keyAscii))) keyAscii = 0;
  // The limit counts the learner's letters, not the marks of a judgement; a selection makes room.
  platform::TextControl* box = Teksti[index];
  if (keyAscii != 8 && keyAscii != 0 && box->SelLength() == 0 && box->Learner_Length() >= box->MaxLength()) keyAscii = 0;
  Pending_Char_Set = 0;
}

void frmSanelu::Enter_Pressed(int index) {
  if ((Subtype == 1 || Subtype == 2) && Box_Done(index)) {
    Stop_Playback();
    Play_Dictation_Item(Current_Box, 1);
    return;
  }
  const int n = std::min<int>(Dictation_Entry_Count, static_cast<int>(Teksti.size()));
  Boxes_To_Check = 0;
  for (int p = 0; p < n; ++p)
    if (Box_Has_Text.value(p) != 0) ++Boxes_To_Check;
  for (int p = 0; p < n; ++p) {
    if (Box_Has_Text.value(p) == 0) continue;
    Judge_Box(p);
    if (Subtype == 4) break;
    if (!Loaded() || Unloading()) return;
  }
  if (Subtype == 4) return;
  if (Dictation_Right_Count >= Teksti.size() || Dictation_Right_Count == Dictation_Entry_Count) {
    Finish();
    return;
  }
  for (int k = index; k < Teksti.size(); ++k)
    if (!Box_Done(k)) {
      Focus_Box(k);
      return;
    }
  for (int k = 0; k <= index && k < Teksti.size(); ++k)
    if (!Box_Done(k)) {
      Focus_Box(k);
      return;
    }
}

void frmSanelu::Write_Feedback(platform::TextControl& box, const QVector<Coloured_Char>& letters) {
  box.Begin_Edit_Batch();
  box.SetText(QString());
  for (const Coloured_Char& c : letters) {
    box.SetSelStart(box.TextLength());
    box.SetSelLength(0);
    box.SetForeColor(static_cast<long>(c.Colour));
    box.SetSelText(QString(c.Char));
  }
  box.End_Edit_Batch();
  Mark_Judgement_Marks(box);
}

void frmSanelu::Done_Look(int p, std::uint32_t doneColour, bool background, bool move) {
  platform::TextControl* box = Teksti[p];
  box->setProperty("Tag", QString::number(doneColour == Dictation_Right_Colour && Subtype == 4 ? Dictation_Right_Colour
                                                                                                : 0xFFFFFFu));
  if (background) box->SetBackColor(Dictation_Right_Colour);
  box->SetSelStart(0);
  box->SetSelLength(box->TextLength());
  box->SetForeColor(static_cast<long>(doneColour));
  box->SetSelLength(0);
  box->SetEditMode(2);
  if (move && p < Palaute.size()) {
    platform::PictureBox* feedback = Palaute[p];
    // From the second right word on the box already sits in its feedback box at (0, 0).
    QRect place = box->geometry();
    if (box->parentWidget() != Kuvapaneeli) place.moveTopLeft(box->parentWidget()->mapTo(Kuvapaneeli, box->pos()));
    feedback->setGeometry(place);
    box->setParent(feedback);
    box->move(0, 0);
    box->setFocusPolicy(Qt::ClickFocus);
    feedback->setEnabled(true);
    feedback->Set_BorderStyle(0);
    feedback->show();
    box->show();
  }
}

void frmSanelu::Judge_Box(int p) {
  platform::TextControl* box = Teksti[p];
  // What the learner typed: the marks of an earlier judgement are not part of it.
  QString text = box->Learner_Text();
  text.remove(QLatin1Char('*'));
  if (text != box->Text()) box->SetText(text);
  const QString typed = text.trimmed();
  const int entry = Subtype == 4 ? Current_Box : p;
  const DictationItem* item = Entry_Item(entry);
  if (!item) {
    Box_Has_Text[p] = 0;
    return;
  }
  const std::uint32_t doneColour = Subtype == 4 ? Dictation_Right_Colour : 0xFFFFFFu;
  QString model = Dictation_List[entry].Model_Text;
  if (Subtype == 4 || (Dictation_Mode == 1 && Judged_As_Word(model))) {
    const QString word = With_Model_Hyphen(model, typed);
    const Dictation_Judgement j = Judge_Word(*item, model, word, Subtype == 1);
    if (j.Right) {
      Typed_Word_Right = -1;
      box->SetText(j.Text);
      Done_Look(p, doneColour, Subtype != 4, true);
      Score_Event(static_cast<std::int16_t>(entry + 1), 7, -1, 100.0f);
      ++Dictation_Right_Count;
      AsetaINFO();
      if (Bar_Button_Count > 0) Draw_Progress(*this, Available(entry + 1), Available(0));
      if (Subtype == 1 && Boxes_To_Check == 1 && Mci_In_Use == QStringLiteral("True")) {
        Stop_Playback();
        Play_Dictation_Item(entry, 0);
      }
      if (Subtype == 4) box->setEnabled(false);
    } else {
      Write_Feedback(*box, j.Feedback);
      Score_Event(static_cast<std::int16_t>(entry + 1), 3, -1, 100.0f);
      ++Dictation_Wrong_Count;
      AsetaINFO();
    }
  } else {
    box->SetText(Normalise_Apostrophes(Collapse_Double_Spaces(typed)));
    const Dictation_Judgement j = Judge_Sentence(*item, model, box->Text().trimmed(), Subtype == 2);
    Dictation_List[entry].Model_Text = model;
    if (j.Accepted) {
      box->SetText(j.Text);
      Done_Look(p, doneColour, true, true);
      ++Dictation_Right_Count;
      Score_Event(static_cast<std::int16_t>(entry + 1), 7, -1, 100.0f);
      AsetaINFO();
      if (Boxes_To_Check == 1 && Display_Settings.Sound_Settings.Feedback_Sounds == 1 && Mci_In_Use == QStringLiteral("True")) {
        Stop_Playback();
        Play_Dictation_Item(p, 0);
      }
    } else if (j.Right) {
      box->SetText(model);
      Done_Look(p, doneColour, true, false);
      ++Dictation_Right_Count;
      Score_Event(static_cast<std::int16_t>(entry + 1), 7, -1, 100.0f);
      AsetaINFO();
    } else {
      Write_Feedback(*box, j.Feedback);
      ++Dictation_Wrong_Count;
      Score_Event(static_cast<std::int16_t>(entry + 1), 3, -1, 100.0f);
      AsetaINFO();
    }
  }
  // After the check.
  if (Box_Done(p)) {
    if (Subtype == 1 || Subtype == 2) {
      Item_States[p] = 1;
      Shared_Tooltip.Set_ToolText(box, Message(139));
    } else if (Subtype == 4 && Typed_Word_Right == -1) {
      Shared_Tooltip.Set_ToolText(box, Message(402));
      if (Current_Box >= 0 && Current_Box < Item_States.size()) Item_States[Current_Box] = 1;
      Draw_Right_Mark(Current_Box);
      Typed_Word_Right = 0;
      Box_Has_Text[p] = 0;
      const std::int16_t state = onkoKaikkiaKuviaKlikattu();
      if (state == 2) {
        ++Answered_Count;
        Finish();
        return;
      }
      if (state == 1) Reopen_Wrong_Pictures();
      NelosTaimeri.Set_Enabled(false);
      NelosTaimeri.Set_Interval(3000);
      NelosTaimeri.Set_Enabled(true);
      Timer_Phase = 1;
    } else if (Subtype == 4) {
      Shared_Tooltip.Set_ToolText(box, Message(404));
    }
    ++Answered_Count;
    if ((Subtype == 1 || Subtype == 2) && Answered_Count < Teksti.size()) {
      if (Current_Box >= Teksti.size()) Current_Box = static_cast<std::int16_t>(Last_Focused_Box - 1);
      // Answered_Count counts the done boxes, so an open one exists; the bound is for safety.
      for (int guard = 0; guard < Teksti.size() && Box_Done(Current_Box); ++guard)
        Current_Box = static_cast<std::int16_t>((Current_Box + 1) % Teksti.size());
      Focus_Box(Current_Box);
    } else {
      Valinta->hide();
    }
  } else {
    Shared_Tooltip.Set_ToolText(box, Message(Subtype == 1 ? 135 : Subtype == 2 ? 242 : 404));
    if (Boxes_To_Check == 1 && (Subtype == 1 || Subtype == 2) && Display_Settings.Sound_Settings.Feedback_Sounds == 1) {
      Stop_Playback();
      Play_Dictation_Item(p, 1);
    }
  }
  if (p < Box_Has_Text.size()) Box_Has_Text[p] = 0;
}

void frmSanelu::Teksti_MouseDown(int index, int button, long x, long y) {
  Press_X = static_cast<std::int32_t>(x);
  Press_Y = static_cast<std::int32_t>(y);
  if (button == 1) {
    if (index != Current_Box) Stop_Playback();
    if (index < Teksti.size() && Teksti[index]->BackColor() == static_cast<long>(Dictation_Right_Colour) &&
        (Subtype == 1 || Subtype == 2))
      Play_Dictation_Item(index, 1);
  } else if (button == 2) {
    Focus_Box(index);
  }
}

void frmSanelu::Teksti_MouseMove(int index) {
  const bool done = index >= 0 && index < Item_States.size() && Item_States[index] != 0;
  const std::int32_t m = Subtype == 1 ? (done ? 140 : 138) : Subtype == 2 ? (done ? 140 : 244) : 403;
  Set_Info_Text(Format_Code(99, 0) + Message(m), *this);
}

void frmSanelu::Palaute_MouseDown(int index) {
  if (Subtype == 4) return;
  if (Box_Done(index)) Play_Dictation_Item(index, 1);
  if (!Box_Inside_Feedback(Current_Box)) Focus_Box(Current_Box);
}

bool frmSanelu::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < Teksti.size(); ++i)
    if (watched == Teksti[i] && event->type() == QEvent::FocusIn) Teksti_GotFocus(i);
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < Palaute.size(); ++i)
      if (watched == Palaute[i]) Palaute_MouseDown(i);
  }
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < kuva.size(); ++i)
      if (watched == kuva[i]) kuva_Click(i);
  }
  if (event->type() == QEvent::MouseMove) {
    if (watched == Kuvapaneeli && Bar_Button_Count > 0) {
      Draw_Caption_Bar(*this);
      float x = 0, y = 0;
      Bar_Mouse_Move(QString::fromLatin1(Button_Bar_Name), *this, 0, 0, x, y);
    }
    if (Subtype == 3 || Subtype == 4)
      for (int i = 0; i < kuva.size(); ++i)
        if (watched == kuva[i]) Set_Info_Text(Format_Code(99, 0) + Message(407), *this);
  }
  return Exercise_Screen::eventFilter(watched, event);
}

// ---- bar commands ------------------------------------------------------------------

void frmSanelu::ppSanakirja() {
  Aid_Command_Running = -1;
  QString word;
  if ((Subtype == 1 || Subtype == 2) && Current_Box >= 0 && Current_Box < Teksti.size()) {
    platform::TextControl* box = Teksti[Current_Box];
    const QString t = box->Text();
    if (t.trimmed().isEmpty()) {
      word.clear();
    } else if (box->SelLength() > 0) {
      word = box->SelText();
    } else if (box->BackColor() != static_cast<long>(Dictation_Right_Colour) && box->EditMode() != 2) {
      word = Word_At_Caret(t, static_cast<int>(box->SelStart()));
    } else if (!t.trimmed().contains(QLatin1Char(' '))) {
      word = t.trimmed();
    } else {
      lblAPU.Font_Size = static_cast<float>(Font_Size);
      lblAPU.Font_Name = QStringLiteral("Arial");
      lblAPU.Font_Bold = true;
      lblAPU.Auto_Size = true;
      lblAPU.Set_Caption(t);
      lblAPU.Width = static_cast<std::int32_t>(Tw(box->width()));
      lblAPU.Height = static_cast<std::int32_t>(Tw(box->height()));
      word = Word_At_Label_Point(Press_X, Press_Y, lblAPU);
    }
  } else if (Subtype == 4 && !Teksti.isEmpty() && !Teksti[0]->Text().trimmed().isEmpty()) {
    word = Teksti[0]->Text();
  }
  const bool opened = Open_Dictionary(word, 2, 0);
  if (opened) Score_Event(static_cast<std::int16_t>(Current_Box + 1), 5, -1, 100.0f);
  Aid_Command_Running = 0;
  if ((Subtype == 1 || Subtype == 2) && !Unloading()) Focus_Box(Current_Box);
}

void frmSanelu::ppApunaytto() {
  Aid_Command_Running = -1;
  const DictationItem* item = Entry_Item(Current_Box);
  if (!item) {
    Aid_Command_Running = 0;
    return;
  }
  Help_Inputs = Help_Inputs_Record{};
  Help_Inputs.Help_Picture_Number = item->Picture_Number;
  Help_Inputs.Help_Answer_Sound = item->Sound_Number;
  Help_Inputs.Help_Hint = item->Hint;
  Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, 0);
  Help_Inputs.Help_Translation = item->Translation;
  Help_Inputs.Help_Spare_List = platform::VbArray<QString>(0, 0);
  if (item->Alternatives.Count() > 0) {
    Help_Inputs.Help_Alternatives = platform::VbArray<QString>(item->Alternatives.LBound(), item->Alternatives.UBound());
    Help_Inputs.Help_Alternative_Sounds =
        platform::VbArray<std::int16_t>(item->Alternatives.LBound(), item->Alternatives.UBound());
    for (int k = item->Alternatives.LBound(); k <= item->Alternatives.UBound(); ++k) {
      Help_Inputs.Help_Alternatives[k] = item->Alternatives[k].Text;
      Help_Inputs.Help_Alternative_Sounds[k] = item->Alternatives[k].Flag;
    }
  } else {
    Help_Inputs.Help_Alternatives = platform::VbArray<QString>(0, 0);
    Help_Inputs.Help_Alternative_Sounds = platform::VbArray<std::int16_t>(0, 0);
  }
  if (Subtype == 4 && !Teksti.isEmpty() && Teksti[0]->EditMode() == 2) {
    Help_Inputs.Help_Answer = QStringLiteral("-");
  } else {
    Help_Inputs.Help_Answer = item->Model_Text;
    Help_Inputs.Help_Inflection_1 = item->Inflection_Mark;
    Help_Inputs.Help_Inflection_2 = item->Inflection_Text;
  }
  Help_Inputs.Help_Answer_List = platform::VbArray<QString>(0, 0);
  Help_Inputs.Help_Extra_Hint = item->Hint;
  Show_Exercise_Help(static_cast<std::int16_t>(Current_Box + 1));
  Aid_Command_Running = 0;
  if (Unloading()) return;
  if (Subtype == 1 || Subtype == 2) Focus_Box(Current_Box);
  else if (Subtype == 4) Focus_Box(0);
}

void frmSanelu::ppKuuntelu() {
  Stop_Playback();
  Play_Dictation_Item(Current_Box, 1);
  Focus_Box(Current_Box);
}

void frmSanelu::Kuuntelu_Nappain_MouseMove() {
  const bool solved = Box_Done(Last_Focused_Box);
  const std::int32_t m = Subtype == 1 ? (solved ? 140 : 132) : Subtype == 2 ? (solved ? 246 : 241) : Subtype == 3 ? 391 : 401;
  Set_Info_Text(Format_Code(static_cast<std::int32_t>('c'), 0) + Message(m), *this);
}

void frmSanelu::Kuuntelu_Nappain_MouseReleased() {
  if (Subtype == 1 || Subtype == 2) {
    Play_Dictation_Item(Current_Box, 1);
    Focus_Box(Current_Box);
    return;
  }
  if (Dictation_Right_Count >= Dictation_Entry_Count || Unloading()) return;
  if (NelosTaimeri.Enabled()) {
    if (Timer_Phase == 1) return;
    NelosTaimeri_Timer();
    return;
  }
  Stop_Playback();
  Ask_Next_Item();
  Arm_Asking_Timer();
  Timer_Phase = 2;
  Repeat_Count = 0;
  Picture_Chosen = 0;
  if (Chosen_Picture >= 0 && Saved_Picture) {
    Restore_Picture(Chosen_Picture);
    Discard_Saved_Picture();
  }
  oldLopetuskello.Set_Enabled(false);
  Teksti[0]->SetEditMode(2);
  Teksti[0]->setEnabled(false);
}

// ---- pictures ------------------------------------------------------------------

std::int16_t frmSanelu::arvoSeuraavaTehtava() {
  if (Dictation_Right_Count > Dictation_Entry_Count - 1) return Current_Box;
  QVector<int> open;
  for (int i = 0; i < Item_States.size(); ++i)
    if (Item_States[i] == 0) open.push_back(i);
  // Drawing again until an open item comes up gives each open item the same chance; draw among them at once.
  if (open.isEmpty()) return Current_Box;
  const int pick = open[std::min<int>(static_cast<int>(open.size()) - 1,
                                      static_cast<int>(platform::Generator().Rnd() * open.size()))];
  AsetaINFO();
  if (Bar_Button_Count > 0) Draw_Progress(*this, Available(pick + 1), Available(0));
  return static_cast<std::int16_t>(pick);
}

std::int16_t frmSanelu::onkoKaikkiaKuviaKlikattu() const {
  bool wrong = false;
  for (std::int16_t s : Item_States) {
    if (s == 0) return 0;
    if (s == 2) wrong = true;
  }
  return wrong ? 1 : 2;
}

void frmSanelu::Reopen_Wrong_Pictures() {
  for (int i = 0; i < Item_States.size(); ++i)
    if (Item_States[i] == 2) {
      if (i < kuva.size()) kuva[i]->Cls();
      Item_States[i] = 0;
    }
}

void frmSanelu::Draw_Right_Mark(int index) {
  if (index < 0 || index >= kuva.size()) return;
  platform::PictureBox* box = kuva[index];
  box->Cls();
  const double W = Tw(box->width()), H = Tw(box->height());
  const double t = platform::kTwipsPerPixel;
  QPainter p(&box->hdc());
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::From_Bgr(Dictation_Right_Colour), 10));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRect(QPoint(static_cast<int>(W / 7 / t), static_cast<int>(H / 7 / t)),
                      QPoint(static_cast<int>((W - W / 7) / t), static_cast<int>((H - H / 7) / t))));
  p.end();
  box->Refresh();
}

void frmSanelu::Draw_Wrong_Mark(int index) {
  if (index < 0 || index >= kuva.size()) return;
  platform::PictureBox* box = kuva[index];
  box->Cls();
  const double W = Tw(box->width()), H = Tw(box->height());
  const double t = platform::kTwipsPerPixel;
  const int x1 = static_cast<int>(W / 3.5 / t), y1 = static_cast<int>(H / 7 / t);
  const int x2 = static_cast<int>((W - W / 3.5) / t), y2 = static_cast<int>((H - H / 7) / t);
  QPainter p(&box->hdc());
  p.setPen(QPen(QColor(255, 0, 0), 10));
  p.drawLine(x1, y1, x2, y2);
  p.drawLine(x2, y1, x1, y2);
  p.end();
  box->Refresh();
}

void frmSanelu::Draw_Picture_Frame(int index, std::uint32_t colour) {
  if (index < 0 || index >= kuva.size()) return;
  platform::PictureBox* box = kuva[index];
  QImage& image = box->hdc();
  QPainter p(&image);
  p.setPen(QPen(platform::From_Bgr(colour), 10));
  const int w = image.width() - 1, h = image.height() - 1;
  p.drawLine(0, 0, w, 0);
  p.drawLine(w, 0, w, h);
  p.drawLine(0, h, w, h);
  p.drawLine(0, 0, 0, h);
  p.end();
  box->Refresh();
}

void frmSanelu::Save_Picture(int index) {
  if (index < 0 || index >= kuva.size()) return;
  Saved_Picture = kuva[index]->hdc().copy();
}

void frmSanelu::Restore_Picture(int index) {
  if (index < 0 || index >= kuva.size() || !Saved_Picture) return;
  QPainter p(&kuva[index]->hdc());
  p.drawImage(0, 0, *Saved_Picture);
  p.end();
  kuva[index]->Refresh();
}

void frmSanelu::kuva_Click(int i) {
  const int c = Current_Box;
  if (i < 0 || i >= Item_States.size() || Unloading() || Dictation_Right_Count >= Dictation_Entry_Count) return;
  if (Subtype == 3 && Item_States[i] == 0) {
    Stop_Playback();
    if (i == c) {
      Draw_Right_Mark(i);
      Item_States[i] = 1;
      ++Dictation_Right_Count;
      Score_Event(static_cast<std::int16_t>(c + 1), 7, -1, 100.0f);
      AsetaINFO();
    } else {
      Draw_Wrong_Mark(c);
      ++Dictation_Wrong_Count;
      Score_Event(static_cast<std::int16_t>(c + 1), 3, -1, 100.0f);
      AsetaINFO();
      if (c >= 0 && c < Item_States.size()) Item_States[c] = 2;
    }
    switch (onkoKaikkiaKuviaKlikattu()) {
      case 0:
        Current_Box = arvoSeuraavaTehtava();
        NelosTaimeri.Set_Enabled(false);
        NelosTaimeri.Set_Interval(1000);
        NelosTaimeri.Set_Enabled(true);
        Timer_Phase = 1;
        break;
      case 1:
        Reopen_Wrong_Pictures();
        Current_Box = arvoSeuraavaTehtava();
        Play_Dictation_Item(Current_Box, 1);
        break;
      default:
        Finish();
        break;
    }
  } else if (Subtype == 4 && Item_States[i] == 0 && Picture_Chosen == 0) {
    Picture_Chosen = -1;
    Chosen_Picture = static_cast<std::int16_t>(i);
    Stop_Playback();
    Discard_Saved_Picture();
    Save_Picture(i);
    if (i == c) {
      NelosTaimeri.Set_Enabled(false);
      Teksti[0]->SetEditMode(0);
      Teksti[0]->setEnabled(true);
      Draw_Picture_Frame(i, Right_Frame_Colour);
      Teksti[0]->setFocus();
    } else {
      Draw_Picture_Frame(i, Wrong_Frame_Colour);
      ++Dictation_Wrong_Count;
      Score_Event(static_cast<std::int16_t>(c + 1), 3, -1, 100.0f);
      AsetaINFO();
      Draw_Wrong_Mark(c);
      if (c >= 0 && c < Item_States.size()) Item_States[c] = 2;
      Typed_Word_Right = 0;
      if (onkoKaikkiaKuviaKlikattu() == 1) Reopen_Wrong_Pictures();
      NelosTaimeri.Set_Enabled(false);
      NelosTaimeri.Set_Interval(3000);
      NelosTaimeri.Set_Enabled(true);
      Timer_Phase = 1;
      oldLopetuskello.Set_Interval(2000);
      oldLopetuskello.Set_Enabled(true);
    }
  }
}

void Register_Dictation_Screens() {
  Register_Exercise_Screen(QStringLiteral("frmSanelu"), [] { return new frmSanelu; });
}
