/*
 * Runs the matching exercise as a window: a column of pictures, a column of gapped sentences and a
 * shuffled column of words to be joined to them. Form_Load fills Matching_Items, makes the
 * controls and lays them out once. Dragging, double-clicking and Enter then lead to
 * Check_Matching_Drop, which marks, scores and counts the pair. Sentence labels use item numbers,
 * while word labels go through Word_Label_Items. Word_Focus tells the listen, help and dictionary
 * commands whether to work on the word (-1) or on the sentence.
 */
#include "exercises/matching/matching_screen.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "content/sound_queue.h"
#include "content/voice_recording.h"
#include "core/current_exercise.h"
#include "core/exercise_screens.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "dictionary/open_dictionary.h"
#include "exercise/form_tooltips.h"
#include "exercise/help_view.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/matching/matching_data.h"
#include "exercises/matching/matching_rules.h"
#include "frame/bar_drawing.h"
#include "frame/bar_input.h"
#include "frame/bar_lines.h"
#include "frame/bar_state.h"
#include "frame/bar_tables.h"
#include "frame/info_line.h"
#include "frame/tooltip.h"
#include "frame/wait_window.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/twips.h"
#include "platform/vb.h"
#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>

namespace {

int R(double v) { return static_cast<int>(platform::Round(v)); }

// Word_Solved and Sentence_Solved recognise a solved label by this colour alone, so the text,
// wrong and selection colours must differ from it.
std::uint32_t Right_Colour() { return Answer_Colours[0]; }
std::uint32_t Wrong_Colour() { return Answer_Colours[2]; }
std::uint32_t Text_Colour() { return Answer_Colours[3]; }
std::uint32_t Selection_Colour() { return Answer_Colours[5]; }

// The measuring label's pixels as twips.
int Measured_Width() { return lblAPU.Width * platform::kTwipsPerPixel; }
int Measured_Height() { return lblAPU.Height * platform::kTwipsPerPixel; }

platform::Label* New_Label(QWidget* parent, const QString& name) {
  auto* label = new platform::Label(parent);
  label->setObjectName(name);
  label->Set_BackStyle(platform::Label::Transparent);
  label->Set_FontName(QStringLiteral("Arial"));
  label->hide();
  return label;
}

}  // namespace

frmYhdistely::frmYhdistely() {
  setObjectName(QStringLiteral("frmYhdistely"));
  picTausta = new platform::PictureBox(this);
  picTausta->setObjectName(QStringLiteral("picTausta"));
  picTausta->Set_BorderStyle(0);
  picTausta->setMouseTracking(true);
  picTausta->installEventFilter(this);
  mnuPOPUP_Lause = new QMenu(QStringLiteral("Lause"), this);
  mnuPOPUP_Lause_Kuuntele = mnuPOPUP_Lause->addAction(QStringLiteral("&Kuuntele lause"), this, [this] { ppKuuntelu(); });
  mnuPOPUP_Lause_Sanakirja = mnuPOPUP_Lause->addMenu(QStringLiteral("&Sanakirja"));
  mnuPOPUP_Lause_Apunaytto = mnuPOPUP_Lause->addAction(QStringLiteral("&Apunäyttö"), this, [this] { ppApunaytto(); });
  mnuPOPUP_Sana = new QMenu(QStringLiteral("Sana"), this);
  mnuPOPUP_Sana_Kuuntele = mnuPOPUP_Sana->addAction(QStringLiteral("&Kuuntele sana(t)"), this, [this] { ppKuuntelu(); });
  // The word menu has two dictionary entries: this plain one for a single word and the submenu
  // below for an answer of several. Show_Word_Menu leaves at most one of them visible.
  mnuPOPUP_Sana_Sanakirjaan = mnuPOPUP_Sana->addAction(QStringLiteral("&Sanakirja"), this, [this] { ppSanakirja(); });
  mnuPOPUP_Sana_Sanakirja = mnuPOPUP_Sana->addMenu(QStringLiteral("&Sanakirja"));
  mnuPOPUP_Sana_Apunaytto = mnuPOPUP_Sana->addAction(QStringLiteral("&Apunäyttö"), this, [this] { ppApunaytto(); });
  Load_Item_Controls(0);
  setFocusPolicy(Qt::StrongFocus);
}

frmYhdistely::~frmYhdistely() = default;

// ---- load and layout ---------------------------------------------------------

void frmYhdistely::Load_Item_Controls(int n) {
  // Element 0 survives a reload, so the loop ends at 1. The labels are taken out of Drag before
  // they are deleted, so that it is not left with a deleted widget as a target.
  for (int i = lblSana.size() - 1; i >= 1; --i) {
    for (platform::Label* l : {lblSana[i], lblLause[i], lblSanaVarjo[i], lblLauseVarjo[i]}) {
      Drag.Remove_Drop_Target(l);
      delete l;
    }
    // Skaalaa_kuvat may have made the frame the image's parent. Deleting the frame first would
    // delete the image with it, and the image would then be deleted twice.
    delete imgKuva[i];
    delete picPKtausta[i];
  }
  if (lblSana.isEmpty()) {
    picPKtausta.push_back(new platform::PictureBox(picTausta));
    picPKtausta[0]->setObjectName(QStringLiteral("picPKtausta0"));
    picPKtausta[0]->hide();
    imgKuva.push_back(new platform::ImageControl(picTausta));
    imgKuva[0]->hide();
    lblSanaVarjo.push_back(New_Label(picTausta, QStringLiteral("lblSanaVarjo0")));
    lblLauseVarjo.push_back(New_Label(picTausta, QStringLiteral("lblLauseVarjo0")));
    lblSana.push_back(New_Label(picTausta, QStringLiteral("lblSana0")));
    lblLause.push_back(New_Label(picTausta, QStringLiteral("lblLause0")));
  }
  picPKtausta.resize(1);
  imgKuva.resize(1);
  lblSana.resize(1);
  lblLause.resize(1);
  lblSanaVarjo.resize(1);
  lblLauseVarjo.resize(1);
  for (int i = 1; i <= n; ++i) {
    // Frames and shadows first, so the pictures and labels lie above them.
    auto* frame = new platform::PictureBox(picTausta);
    frame->setObjectName(QStringLiteral("picPKtausta%1").arg(i));
    frame->Set_BorderStyle(0);
    frame->Set_BackColor(0xFFFFFF);
    frame->hide();
    picPKtausta.push_back(frame);
    auto* image = new platform::ImageControl(picTausta);
    image->setObjectName(QStringLiteral("imgKuva%1").arg(i));
    image->Set_Stretch(true);
    image->hide();
    imgKuva.push_back(image);
    lblSanaVarjo.push_back(New_Label(picTausta, QStringLiteral("lblSanaVarjo%1").arg(i)));
    lblLauseVarjo.push_back(New_Label(picTausta, QStringLiteral("lblLauseVarjo%1").arg(i)));
    platform::Label* sentence = New_Label(picTausta, QStringLiteral("lblLause%1").arg(i));
    platform::Label* word = New_Label(picTausta, QStringLiteral("lblSana%1").arg(i));
    lblLause.push_back(sentence);
    lblSana.push_back(word);
    // Shadows let mouse events through, so a press on the edge of one reaches the widget beneath
    // it.
    for (platform::Label* shadow : {lblSanaVarjo[i], lblLauseVarjo[i]}) {
      shadow->Set_ForeColor(0x808080);
      shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The handlers get i by value. For a word it is the label's number, not the item's; Word_Item
    // translates it.
    connect(word, &platform::Label::MouseDown, this,
            [this, i](int button, int, double x, double y) { lblSana_MouseDown(i, button, x, y); });
    connect(word, &platform::Label::MouseMove, this, [this, i](int button, int, double, double) { lblSana_MouseMove(i, button); });
    connect(word, &platform::Label::DblClick, this, [this, i] { lblSana_DblClick(i); });
    connect(sentence, &platform::Label::MouseDown, this,
            [this, i](int button, int, double x, double y) { lblLause_MouseDown(i, button, x, y); });
    connect(sentence, &platform::Label::MouseMove, this, [this, i](int, int, double, double) { lblLause_MouseMove(i); });
    connect(sentence, &platform::Label::DblClick, this, [this, i] { lblLause_DblClick(i); });
    Drag.Set_Drop_Target(sentence, {.DragDrop = [this, i](QWidget*, double, double) { lblLause_DragDrop(i); }});
  }
}

// False means that no item could be used: the wait window is closed and the failure texts are set.
// On success the order matters: items, then controls, then window size and bars, then the layout,
// which reads them all.
bool frmYhdistely::Form_Load() {
  Wait_Dialog.Avaa(QStringLiteral("Avataan harjoitus..."), QStringLiteral("Odota hetki..."), -1, -1, QStringLiteral("-1"));
  Matching_Layout_Mode = 1;
  Selected_Sentence = -1;
  Selected_Word = -1;
  Right_Drops = 0;
  Wrong_Drops = 0;
  picTausta->hide();
  setStyleSheet(QStringLiteral("frmYhdistely { background: black; }"));
  Wait_Dialog.Vaihda(20, QStringLiteral("-1"));
  // The result is not tested here, because an unsuccessful load leaves Matching_Items with element
  // 0 alone, which the next line catches. Selector 0 leaves out the items whose Left_Out_Flag
  // would be 1.
  Load_Matching_Exercise(0);
  if (Matching_Items.UBound() < 1) {
    Wait_Dialog.Sulje(1);
    Reset_Matching_Data();
    Set_Load_Failure(QStringLiteral("Yhdistelyharjoitusta ei saatu ladattua."),
                     QStringLiteral("yhdistelyharjoituksessa ei ole käytettävää kohtaa"));
    return false;
  }
  Load_Item_Controls(Matching_Item_Count);
  const QRect screen = platform::Full_Screen_Area();
  setGeometry(screen);
  Wait_Dialog.Vaihda(50, QStringLiteral("-1"));
  Wait_Dialog.Vaihda(99, QStringLiteral("-1"));
  Wait_Dialog.Vaihda(100, QStringLiteral("-1"));
  if (Bar_Button_Count > 0) {
    Place_Bars(*this);
    Draw_Button_Bar(*this);
  }
  // The layout is let through for this one call. Another run would shuffle the words again and put
  // gapped sentences and plain colours back over solved ones.
  Layout_Enabled = true;
  Layout_Matching_Screen();
  Layout_Enabled = false;
  Nayta_kontrollit();
  Install_Form_Tooltips(*this);
  AsetaINFO();
  Wait_Dialog.Sulje(1);
  picTausta->show();
  return true;
}

void frmYhdistely::Layout_Matching_Screen() {
  if (!Layout_Enabled) return;
  const QRect screen = platform::Full_Screen_Area();
  // A tenth of the screen width in pixels serves as the unit for distances in twips: 1920 pixels
  // give 192.
  Layout_Unit = screen.width() / 10;
  const double captionBottom = picCaptionBar()->Height() + picCaptionBar()->Top();
  picTausta->Move_Twips(0, captionBottom - 10, width() * platform::kTwipsPerPixel,
                        height() * platform::kTwipsPerPixel - picCaptionBar()->Height() - picPalkki()->Height() + 100);
  // Pictures come first, because Picture_Size and the frames' positions feed the sentences; the
  // sentences come second, because their font size and width feed the words.
  Skaalaa_kuvat();
  Skaalaa_lauseet();
  Skaalaa_sanat();
  picTausta->Set_AutoRedraw(true);
  Tile_Package_Picture(picTausta, 63, QString());
  picPalkki()->raise();
  picCaptionBar()->raise();
}

void frmYhdistely::Skaalaa_kuvat() {
  const int n = Matching_Item_Count;
  // Element i is the item whose answer word label i carries. Pictures and sentences keep the item
  // order, so just the words are mixed.
  Word_Label_Items = Sekoita_sanat(n);
  const Picture_Column c = Layout_Picture_Column(n, picTausta->Width(), picTausta->Height(), Layout_Unit);
  Picture_Size = c.Picture_Size;
  Picture_Gap = c.Picture_Gap;
  const QString package = Picture_Folder + QStringLiteral("PW.KIZ");
  for (int i = 1; i <= n; ++i) {
    platform::PictureBox* frame = picPKtausta[i];
    platform::ImageControl* image = imgKuva[i];
    frame->Move_Twips(2 * Layout_Unit - 100, c.Tops[i] - 100, Picture_Size + 200, Picture_Size + 200);
    frame->show();
    if (Matching_Items[i].Picture_Number != 0) {
      // Inside the frame the position is relative to it. Qt hides a widget when its parent
      // changes, so the image has to be shown again after the move.
      image->setParent(frame);
      image->Move_Twips(65, 65, Picture_Size, Picture_Size);
      image->Set_Picture(QImage());
      Load_Package_Picture(image, package, Matching_Items[i].Picture_Number, QString(), 2, -1);
      image->show();
    } else {
      image->Move_Twips(2 * Layout_Unit, c.Tops[i], Picture_Size, Picture_Size);
    }
  }
}

// Finds one font size for all sentences: each is tried from 48 downwards in the shared measuring
// label lblAPU until it fits two lines, and the smallest result wins. If one sentence fits at 36
// and another at 28, both get 28.
void frmYhdistely::Skaalaa_lauseet() {
  const int n = Matching_Item_Count;
  const int u = Layout_Unit;
  Sentence_Line_Height = static_cast<int>(platform::Int(Picture_Size * 0.4));
  Widest_Sentence_Width = 0;
  Widest_Word_Width = Anna_pisin_sana();
  for (int i = 1; i <= n; ++i) {
    platform::Label* l = lblLause[i];
    l->Set_FontName(QStringLiteral("Arial"));
    l->Set_AutoSize(false);
    l->Set_WordWrap(true);
    l->Move_Twips(5.0 * u + Picture_Size, Picture_Size / 10 + picPKtausta[i]->Top() + 200, picTausta->Width() * 0.6 - 4.0 * u,
                  2.0 * Sentence_Line_Height);
  }
  lblAPU.Font_Name = QStringLiteral("Arial");
  lblAPU.Auto_Size = true;
  int best = 100;
  for (int i = 1; i <= n; ++i) {
    const MatchingItem& item = Matching_Items[i];
    const QString gapped = platform::Trim(item.Gapped_Sentence), full = platform::Trim(item.Full_Sentence);
    // The longer text is measured, because the label changes to the full sentence when it is
    // solved and keeps its font size.
    const QString t = gapped.size() > full.size() ? gapped : full;
    const int labelWidth = lblLause[i]->Width(), labelHeight = lblLause[i]->Height();
    std::int16_t size = 48;
    for (;;) {
      lblAPU.Font_Size = size;
      lblAPU.Set_Caption(QString());
      int line = 1, pos = 0;
      bool tooBig = false;
      for (;;) {
        if (Measured_Height() > labelHeight) { tooBig = true; break; }
        const int sp = t.indexOf(QLatin1Char(' '), pos);
        const QString piece = sp < 0 ? t.mid(pos) : t.mid(pos, sp - pos + 1);
        lblAPU.Set_Caption(lblAPU.Caption + piece);
        // Too wide while one line is already higher than Sentence_Line_Height rules the size out:
        // the label is just two such heights tall, so a second line would not fit.
        if (Measured_Width() > labelWidth && Measured_Height() > Sentence_Line_Height) { tooBig = true; break; }
        // The first overflow moves the piece to a second line, which is measured from its own
        // start; a second overflow means that the text would need a third line.
        if (Measured_Width() > labelWidth) {
          if (line == 2) { tooBig = true; break; }
          line = 2;
          lblAPU.Set_Caption(piece);
        }
        if (sp < 0) break;
        pos = sp + 1;
      }
      // The walk ends at the smallest size, fitting or not.
      if (!tooBig || size <= Smallest_Sentence_Size) break;
      size = Next_Font_Size(size);
    }
    best = std::min(best, static_cast<int>(size));
  }
  for (int i = 1; i <= n; ++i) {
    platform::Label* l = lblLause[i];
    l->Set_FontSize(best);
    l->Set_ForeColor(Text_Colour());
    l->Set_Caption(platform::Trim(Matching_Items[i].Gapped_Sentence));
    l->setToolTip(platform::Trim(Matching_Items[i].Sentence_Tooltip));
    platform::Label* s = lblLauseVarjo[i];
    s->Set_FontName(l->FontName());
    s->Set_FontSize(best);
    s->Set_WordWrap(true);
    s->Set_Caption(l->Caption());
    const double d = Shadow_Offset(best);
    s->Move_Twips(l->Left() + d, l->Top() + d, l->Width(), l->Height());
  }
}

// Measures the answers at Arial 50 and returns the widest in twips, or 0 without items. It reads
// Word_Label_Items, so the shuffle must have been made before.
int frmYhdistely::Anna_pisin_sana() {
  int widest = 0;
  for (int i = 1; i <= Matching_Item_Count; ++i) {
    const int k = Word_Label_Items[i];
    lblAPU.Font_Name = QStringLiteral("Arial");
    lblAPU.Font_Size = 50;
    lblAPU.Set_Caption(platform::Trim(Matching_Items[k].Answer_Text));
    widest = std::max(widest, Measured_Width());
  }
  return widest;
}

// Works in two passes: the labels are first set at the sentences' size to find the widest, then
// the size fitted to that one goes to all of them, so the column keeps a single size.
void frmYhdistely::Skaalaa_sanat() {
  const int n = Matching_Item_Count;
  if (n == 0) return;
  const int u = Layout_Unit;
  const int s0 = R(lblLause[1]->FontSize());
  int widest = 1;
  Widest_Word_Width = 0;
  for (int i = 1; i <= n; ++i) {
    const MatchingItem& item = Matching_Items[Word_Label_Items[i]];
    platform::Label* l = lblSana[i];
    l->Set_AutoSize(true);
    l->Set_FontName(QStringLiteral("Arial"));
    l->Set_FontSize(s0);
    l->Set_Caption(platform::Trim(item.Answer_Text));
    lblSanaVarjo[i]->Set_AutoSize(true);
    lblSanaVarjo[i]->Set_Caption(l->Caption());
    if (Display_Settings.Show_Button_Tips == 1) l->setToolTip(platform::Trim(item.Words[0].Inflection));
    if (l->Width() > Widest_Word_Width) {
      Widest_Word_Width = l->Width();
      widest = i;
    }
  }
  // The word column gets 27 % of the area less two units: an area of 28800 twips and a unit of 192
  // give 7392.
  const int maxW = R(picTausta->Width() * 0.27 - 2.0 * u);
  const float size = Fit_Font_Size(platform::Trim(Matching_Items[Word_Label_Items[widest]].Answer_Text), QStringLiteral("Arial"),
                                   maxW / platform::kTwipsPerPixel, Picture_Size / platform::kTwipsPerPixel, 0,
                                   static_cast<std::int16_t>(s0), 0, 0, false);
  for (int i = 0; i <= n; ++i) lblSana[i]->Set_FontSize(R(size));
  Widest_Word_Width = lblSana[widest]->Width();
  for (int i = 1; i <= n; ++i) Widest_Sentence_Width = std::max(Widest_Sentence_Width, lblLause[i]->Width());
  for (int i = 1; i <= n; ++i) {
    platform::Label* l = lblSana[i];
    // The words start two units to the right of the widest sentence label, and the height left
    // over from Picture_Size is split evenly above and below.
    l->Move_Twips(lblLause[1]->Left() + Widest_Sentence_Width + 2 * u,
                  picPKtausta[i]->Top() + R(Picture_Size - l->Height()) / 2);
    platform::Label* s = lblSanaVarjo[i];
    s->Set_FontName(l->FontName());
    s->Set_FontSize(l->FontSize());
    const double d = Shadow_Offset(l->FontSize());
    s->Move_Twips(l->Left() + d, l->Top() + d);
    l->Set_ForeColor(Text_Colour());
  }
}

void frmYhdistely::Nayta_kontrollit() {
  for (int i = 1; i <= Matching_Item_Count && i < lblSana.size(); ++i) {
    if (Matching_Items[i].Picture_Number != 0) {
      imgKuva[i]->show();
      imgKuva[i]->raise();
    }
    lblSanaVarjo[i]->show();
    lblLauseVarjo[i]->show();
    lblSana[i]->show();
    lblSana[i]->raise();
    lblLause[i]->show();
    lblLause[i]->raise();
  }
}

void frmYhdistely::AsetaINFO() {
  if (Matching_Item_Count < 1) return;
  const double best = Learner_Data.Exercise_Scores.In_Range(Matching_Exercise_Number)
                          ? Learner_Data.Exercise_Scores[Matching_Exercise_Number]
                          : 0.0;
  const double earned = Score_Items.In_Range(0) ? Score_Items[0].Earned : 0.0;
  Show_Result_Info(*this, platform::Format_Decimal_Fi(earned, 1), platform::Format_Decimal_Fi(best, 1),
                   QString::number(Right_Drops), QString::number(Wrong_Drops), Current_Exercise_Title);
}

void frmYhdistely::Form_Activate() {
  if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
  Exercise_Screen::Form_Activate();
  Clear_Bar_Line_Flags();
  AsetaINFO();
}

// ---- play ----------------------------------------------------------------------

int frmYhdistely::Word_Item(int i) const { return Word_Label_Items.In_Range(i) ? Word_Label_Items[i] : 0; }

// i is a label number. 0, -1 and numbers past the last label count as unsolved, so callers may
// pass an empty selection.
bool frmYhdistely::Word_Solved(int i) const {
  return i >= 1 && i < lblSana.size() && lblSana[i]->ForeColor() == Right_Colour();
}
bool frmYhdistely::Sentence_Solved(int i) const {
  return i >= 1 && i < lblLause.size() && lblLause[i]->ForeColor() == Right_Colour();
}

// Solved labels keep their colour, since it is what marks them as solved. The selection is dropped
// too, so a caller that still needs it must save it first.
void frmYhdistely::Palauta_sanojen_varit() {
  for (platform::Label* l : lblSana)
    if (l->ForeColor() != Right_Colour()) l->Set_ForeColor(Text_Colour());
  Selected_Word = -1;
}

void frmYhdistely::Palauta_lauseiden_varit() {
  for (platform::Label* l : lblLause)
    if (l->ForeColor() != Right_Colour()) l->Set_ForeColor(Text_Colour());
  Selected_Sentence = -1;
}

// w is a word label's number, s a sentence's. Both are references, and callers may pass
// Selected_Word and Selected_Sentence themselves, which the colour resets below set to -1. A
// missing selection or a solved label ends the check without a score.
void frmYhdistely::Check_Matching_Drop(int& w, int& s) {
  if (w < 1 || s < 1 || w >= lblSana.size() || s >= lblLause.size()) return;
  if (Word_Solved(w) || Sentence_Solved(s)) return;
  const MatchingItem& item = Matching_Items[s];
  // The texts are compared, not the item numbers, so two items with the same answer accept each
  // other's label. Trimming removes the blank that Answer_Text may begin with, and upper or lower
  // case does not count.
  const bool right = item.Word_Count > 0 &&
                     platform::Trim(item.Answer_Text.toLower()) == platform::Trim(lblSana[w]->Caption().toLower());
  if (right) {
    ++Right_Drops;
    platform::Label* sentence = lblLause[s];
    sentence->hide();
    sentence->Set_Caption(platform::Trim(item.Full_Sentence));
    lblLauseVarjo[s]->Set_Caption(sentence->Caption());
    lblLauseVarjo[s]->Set_WordWrap(true);
    lblLauseVarjo[s]->Set_Width(sentence->Width());
    // The colour is what locks the pair: later checks and drags test it and do nothing.
    sentence->Set_ForeColor(Right_Colour());
    lblSana[w]->Set_ForeColor(Right_Colour());
    sentence->show();
    Score_Event(static_cast<std::int16_t>(s), 7, -1, 100);
    if (Display_Settings.Sound_Settings.Feedback_Sounds == 1) {
      Stop_Playback();
      Play_Sentence_Sound(s, 0);
    }
    // These calls may turn s and w into -1, so scoring and sound must come before them.
    Palauta_lauseiden_varit();
    Palauta_sanojen_varit();
    // A solved sentence is not checked again, so Right_Drops reaches the item count when the last
    // one is solved.
    if (Right_Drops == Matching_Item_Count) {
      Start_Deferred_Close();
      Bar_State.Palaute();
      if (Bar_Button_Count > 0) Bar_State.Redraw(*this);
    }
  } else {
    ++Wrong_Drops;
    // The copies survive the resets and restore the selection where the members themselves were
    // passed in. The wrong colour must follow the resets, which would otherwise paint over it.
    const int keptWord = w, keptSentence = s;
    Palauta_lauseiden_varit();
    s = keptSentence;
    Palauta_sanojen_varit();
    w = keptWord;
    lblLause[keptSentence]->Set_ForeColor(Wrong_Colour());
    lblSana[keptWord]->Set_ForeColor(Wrong_Colour());
    Score_Event(static_cast<std::int16_t>(keptSentence), 3, -1, 100);
  }
  AsetaINFO();
}

// Just a one-word answer gives a hint; with several words it stays empty. ppSanakirja passes it on
// as Wanted_Base_Form.
void frmYhdistely::Set_Search_Hint(int i) {
  const int k = Word_Item(i);
  Search_Hint = Matching_Items.In_Range(k) && k >= 1 && Matching_Items[k].Words.UBound() == 0
                    ? Matching_Items[k].Words[0].Dictionary_Hint
                    : QString();
}

void frmYhdistely::lblSana_MouseDown(int i, int button, double x, double y) {
  // The press point is kept for Anna_Sana, which finds the word under it.
  Press_X = R(x);
  Press_Y = R(y);
  Search_Hint.clear();
  if (button != 1) {
    Selected_Word = i;
    if (Word_Solved(i)) {
      Show_Word_Menu(i);
      return;
    }
  }
  Word_Focus = -1;
  if (Word_Solved(i)) {
    Selected_Word = i;
    ppKuuntelu();
    return;
  }
  Palauta_sanojen_varit();
  // The chosen sentence outlives the reset, so a sentence clicked first can still be joined with
  // this word by Enter or a double-click.
  const int t = Selected_Sentence;
  Palauta_lauseiden_varit();
  if (t >= 1 && !Sentence_Solved(t)) {
    lblLause[t]->Set_ForeColor(Selection_Colour());
    Selected_Sentence = t;
  }
  lblSana[i]->Set_ForeColor(Selection_Colour());
  Set_Search_Hint(i);
  Selected_Word = i;
  if (button == 2) Show_Word_Menu(i);
}

void frmYhdistely::lblSana_MouseMove(int i, int button) {
  if (button == 0) {
    const int k = Word_Item(i);
    if (k < 1) return;
    MatchingItem& item = Matching_Items[k];
    const std::int16_t solved = Word_Solved(i) ? -1 : 0;
    QString answer = platform::Trim(item.Answer_Text), hint = item.Words[0].Dictionary_Hint, inflection = item.Words[0].Inflection;
    Show_Word_Hint(*this, answer, hint, inflection, solved);
    Set_Hint_Tooltip(*lblSana[i], item.Words[0].Inflection, solved, -1);
    return;
  }
  if (Word_Solved(i) || Drag.Dragging()) return;
  // A held button starts a drag. Both selections are dropped and then this word is selected,
  // because a drop on a sentence takes its word from Selected_Word.
  Palauta_sanojen_varit();
  Palauta_lauseiden_varit();
  lblSana[i]->Set_ForeColor(Selection_Colour());
  Selected_Word = i;
  Drag.Begin_Drag(lblSana[i]);
}

void frmYhdistely::lblSana_DblClick(int i) {
  if (Word_Solved(i)) return;
  // The press before the double-click has kept the selected sentence, so the pair can be checked
  // at once. Without a sentence the value is -1 and nothing happens.
  Check_Matching_Drop(i, Selected_Sentence);
}

void frmYhdistely::lblLause_MouseDown(int i, int button, double x, double y) {
  Press_X = R(x);
  Press_Y = R(y);
  // The hint belongs to a word label, so a dictionary search from a sentence starts without one.
  Search_Hint.clear();
  if (Score_Items.In_Range(i) && Bar_Button_Count > 0)
    Draw_Progress(*this, Score_Items[i].Available, Score_Items[0].Available);
  if (button == 1) {
    Word_Focus = 0;
    // The word selection is left alone, which lets a word clicked first be joined with this
    // sentence.
    Palauta_lauseiden_varit();
    Selected_Sentence = i;
    if (Sentence_Solved(i)) {
      // Show_Sentence_Menu calls this method to select the sentence; the flag then keeps a solved
      // one silent.
      if (!Popup_In_Progress) ppKuuntelu();
    } else {
      lblLause[i]->Set_ForeColor(Selection_Colour());
    }
  } else if (button == 2) {
    Show_Sentence_Menu(i);
  }
}

void frmYhdistely::lblLause_MouseMove(int i) {
  const std::int16_t solved = Sentence_Solved(i) ? -1 : 0;
  Set_Hint_Tooltip(*lblLause[i], QString(), solved, 0);
  Show_Hint_Line(*this, QString(), solved);
}

void frmYhdistely::lblLause_DblClick(int i) { Check_Matching_Drop(Selected_Word, i); }

// The word was put into Selected_Word when the drag began, so the dropped widget itself is not
// needed.
void frmYhdistely::lblLause_DragDrop(int i) {
  if (Sentence_Solved(i)) return;
  Check_Matching_Drop(Selected_Word, i);
}

void frmYhdistely::imgTaustakuva_Click() {
  Palauta_lauseiden_varit();
  Palauta_sanojen_varit();
}

void frmYhdistely::Form_KeyPress(int keyAscii) {
  // 13 is the carriage return code. If the word or the sentence is not chosen, its number is -1
  // and the check ignores the key.
  if (keyAscii == 13) Check_Matching_Drop(Selected_Word, Selected_Sentence);
}

void frmYhdistely::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) Form_KeyPress(13);
  event->accept();
}

bool frmYhdistely::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picTausta) {
    if (event->type() == QEvent::MouseButtonPress) imgTaustakuva_Click();
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      AsetaINFO();
      Draw_Caption_Bar(*this);
      float x = static_cast<float>(mouse->position().x()), y = static_cast<float>(mouse->position().y());
      Bar_Mouse_Move(QStringLiteral("picPalkki"), *this, Button_Number(mouse->buttons()), Shift_Number(mouse->modifiers()), x, y);
    }
  }
  // Presses and moves are only observed here; they still go on to the base class, whose answer is
  // returned.
  return Exercise_Screen::eventFilter(watched, event);
}

// ---- aids and menus ----------------------------------------------------------------

QString frmYhdistely::Anna_Sana() {
  // The word under the last press is found by building the text up piece by piece in lblAPU until
  // its width reaches Press_X. An empty result means that nothing usable was selected or hit.
  if (Selected_Sentence == -1 && Selected_Word == -1) return QString();
  QString result;
  if (Word_Focus == -1) {
    if (Selected_Word < 1) return QString();
    const QString text = platform::Trim(Matching_Items[Word_Item(Selected_Word)].Answer_Text);
    lblAPU.Font_Name = lblSana[Selected_Word]->FontName();
    lblAPU.Font_Size = static_cast<float>(lblSana[Selected_Word]->FontSize());
    lblAPU.Auto_Size = true;
    lblAPU.Set_Caption(QString());
    platform::VbArray<QString> pieces;
    Split_Text(text, pieces, QStringLiteral(" "));
    // Two pieces of which the first is an article count as one word and are returned whole.
    if (pieces.Count() == 2 && Strip_Leading_Article(text, static_cast<std::int16_t>(text.size())) != text) {
      result = text;
    } else if (pieces.Count() >= 2) {
      result = text;
      for (int k = 0; k < pieces.Count(); ++k) {
        lblAPU.Set_Caption(lblAPU.Caption + pieces[k] + QLatin1Char(' '));
        // With prefixes 600 and 1400 wide, a press at 900 gives the second piece and Word_Position
        // 1. A press beyond the last piece leaves the whole text as the result.
        if (Measured_Width() >= Press_X) {
          result = pieces[k];
          Word_Position = k;
          break;
        }
      }
    } else {
      result = text;
    }
  } else {
    if (Selected_Sentence < 1) return QString();
    platform::Label* label = lblLause[Selected_Sentence];
    const QString text = Sentence_Solved(Selected_Sentence) ? label->Caption() : Matching_Items[Selected_Sentence].Gapped_Sentence;
    lblAPU.Font_Name = label->FontName();
    lblAPU.Font_Size = static_cast<float>(label->FontSize());
    lblAPU.Auto_Size = true;
    lblAPU.Set_Caption(QString());
    platform::VbArray<QString> pieces;
    Split_Text(text, pieces, QStringLiteral(" "));
    if (pieces.Count() <= 1) return QString();
    int half = 0;
    for (int k = 0; k < pieces.Count(); ++k) {
      lblAPU.Set_Caption(lblAPU.Caption + pieces[k] + QLatin1Char(' '));
      // A text that reaches the label's width is taken to wrap, so half the height divides the two
      // lines; half stays 0 for a single line.
      if (Measured_Width() >= label->Width()) {
        half = R(label->Height() / 2.0);
        break;
      }
    }
    bool waitingForSecondLine = half >= 1 && Press_Y > half;
    lblAPU.Set_Caption(QString());
    for (int k = 0; k < pieces.Count(); ++k) {
      lblAPU.Set_Caption(lblAPU.Caption.isEmpty() ? pieces[k] : lblAPU.Caption + QLatin1Char(' ') + pieces[k]);
      // For a press in the lower line, pieces are passed over until the width is reached, and that
      // piece starts the line. With a label 6000 wide and the fifth piece reaching it, measuring
      // restarts at the fifth; if that is 800 wide, and 1500 with the sixth, a press at 900 gives
      // the sixth and Word_Position 5.
      if (waitingForSecondLine && Measured_Width() >= label->Width()) {
        lblAPU.Set_Caption(pieces[k]);
        waitingForSecondLine = false;
      }
      if (!waitingForSecondLine && Measured_Width() >= Press_X) {
        result = pieces[k];
        Word_Position = k;
        break;
      }
    }
  }
  return Strip_End_Mark(result);
}

// State -1 marks a disabled button; a number outside the table counts as enabled.
bool frmYhdistely::Bar_Button_Disabled(int button) const {
  return Bar_Buttons.In_Range(button) && Bar_Buttons[button].State == -1;
}

void frmYhdistely::Fill_Word_List(QMenu& submenu, const QString& caption, const QString& found) {
  const Menu_Word_List list = Build_Menu_Word_List(caption, found, Word_Position);
  if (list.Captions.isEmpty()) return;  // the earlier list stays
  submenu.clear();
  for (int j = 0; j < list.Captions.size(); ++j) {
    const QString word = list.Captions[j];
    // The entry carries its own word, so the dictionary opens with it and Anna_Sana is not asked.
    QAction* a = submenu.addAction(word, this, [this, word] { ppSanakirja(word); });
    a->setCheckable(true);
    a->setChecked(j == list.Checked);
  }
}

void frmYhdistely::Run_Popup(QMenu& menu) {
  // QMenu::exec triggers the chosen action itself. For a choice made by Popup_Runner the trigger
  // follows here, and a disabled action is left alone.
  QAction* chosen = Popup_Runner ? Popup_Runner(menu) : menu.exec(QCursor::pos());
  if (chosen != nullptr && Popup_Runner && chosen->isEnabled()) chosen->trigger();
}

void frmYhdistely::Show_Word_Menu(int i) {
  // Anna_Sana works on the word label when Word_Focus is -1, so this is set before the call.
  Word_Focus = -1;
  const QString w = Anna_Sana();
  mnuPOPUP_Sana_Kuuntele->setText(QStringLiteral("&Kuuntele"));
  platform::VbArray<QString> pieces;
  Split_Text(lblSana[i]->Caption(), pieces, QStringLiteral(" "));
  const bool several = pieces.Count() > 1;
  mnuPOPUP_Sana_Sanakirjaan->setVisible(!several);
  mnuPOPUP_Sana_Sanakirja->menuAction()->setVisible(several);
  if (several) Fill_Word_List(*mnuPOPUP_Sana_Sanakirja, lblSana[i]->Caption(), w);
  Set_Search_Hint(i);
  mnuPOPUP_Sana_Kuuntele->setVisible(!Bar_Button_Disabled(6));
  mnuPOPUP_Lause_Kuuntele->setVisible(!Bar_Button_Disabled(6));
  // This stands after the choice between the two dictionary entries, which would otherwise make
  // one of them visible again.
  if (Bar_Button_Disabled(4)) {
    mnuPOPUP_Sana_Sanakirja->menuAction()->setVisible(false);
    mnuPOPUP_Sana_Sanakirjaan->setVisible(false);
  }
  mnuPOPUP_Sana_Apunaytto->setVisible(!Bar_Button_Disabled(5));
  Run_Popup(*mnuPOPUP_Sana);
}

void frmYhdistely::Show_Sentence_Menu(int i) {
  Popup_In_Progress = true;
  // The stored press point is passed back in, so selecting by the left-click path leaves it
  // unchanged for Anna_Sana.
  lblLause_MouseDown(i, 1, Press_X, Press_Y);
  Selected_Sentence = i;
  Word_Focus = 0;
  const QString w = Anna_Sana();
  mnuPOPUP_Lause_Sanakirja->setTitle(QStringLiteral("&Sanakirja"));
  Fill_Word_List(*mnuPOPUP_Lause_Sanakirja, lblLause[i]->Caption(), w);
  mnuPOPUP_Lause_Sanakirja->menuAction()->setVisible(!Bar_Button_Disabled(4));
  mnuPOPUP_Lause_Apunaytto->setVisible(!Bar_Button_Disabled(5));
  mnuPOPUP_Lause_Kuuntele->setVisible(!Bar_Button_Disabled(6));
  mnuPOPUP_Sana_Kuuntele->setVisible(!Bar_Button_Disabled(6));
  Run_Popup(*mnuPOPUP_Lause);
  // ppKuuntelu does not test the flag, so listening from the open menu still works.
  Popup_In_Progress = false;
}

// Solved labels can be heard at any time, unsolved ones unless Test_Mode is -1. Of these cases,
// listening to an unsolved sentence is the one reported to the score.
void frmYhdistely::ppKuuntelu() {
  if (Word_Focus == -1) {
    if (Selected_Word >= 1 && (Word_Solved(Selected_Word) || Test_Mode != -1)) {
      Stop_Playback();
      Play_Word_Sounds(Word_Item(Selected_Word), 0);
    }
    return;
  }
  if (Selected_Sentence < 1) return;
  if (Sentence_Solved(Selected_Sentence)) {
    // Play_Sentence_Sound empties the queue but does not stop playback, so that is done here.
    Stop_Playback();
    Play_Sentence_Sound(Selected_Sentence, 0);
  } else if (Test_Mode != -1) {
    Stop_Playback();
    Play_Sentence_Sound(Selected_Sentence, 0);
    Score_Event(static_cast<std::int16_t>(Selected_Sentence), 6, -1, 100);
  }
}

// Works out the item to show from the side in focus. With nothing selected it takes an unsolved
// word and selects it; when the words are all solved it returns without opening the help.
void frmYhdistely::ppApunaytto() {
  int a = Selected_Sentence;
  if (Selected_Sentence == -1 && Selected_Word == -1) Word_Focus = -1;
  if (Word_Focus == -1) {
    if (Selected_Word < 1) {
      for (int i = 1; i < lblSana.size(); ++i) {
        // Word_Item(i) serves as a label number here. As the list is a permutation of 1 to n, the
        // search can still reach every label, in mixed order.
        const int label = Word_Item(i);
        if (!Word_Solved(label)) {
          Selected_Word = label;
          break;
        }
      }
      if (Selected_Word < 1) return;
    }
    a = Word_Item(Selected_Word);
  }
  if (a < 1 || !Matching_Items.In_Range(a)) return;
  const MatchingItem& item = Matching_Items[a];
  Help_Inputs.Help_Hint = item.Sentence_Tooltip;
  // The extra hint is the word's inflection; the sentence's translation has its own line.
  Help_Inputs.Help_Extra_Hint = item.Words[0].Inflection;
  Help_Inputs.Help_Spare_Text = item.Words[0].Inflection;
  Help_Inputs.Help_Extra_Hint_2 = item.Words[0].Inflection;
  Help_Inputs.Help_Translation = item.Spare_Text;
  Help_Inputs.Help_Answer = item.Full_Sentence;
  Help_Inputs.Help_Picture_Number = item.Picture_Number;
  Help_Inputs.Help_Answer_Sound = item.Sentence_Sound;
  // Both lists run from 0 like Words, so index j means the same word in all three.
  Help_Inputs.Help_Answer_List = platform::VbArray<QString>(0, item.Words.UBound());
  Help_Inputs.Help_Answer_List_Sounds = platform::VbArray<std::int16_t>(0, item.Words.UBound());
  for (int j = 0; j <= item.Words.UBound(); ++j) {
    Help_Inputs.Help_Answer_List[j] = item.Words[j].Word;
    Help_Inputs.Help_Answer_List_Sounds[j] = item.Words[j].Sound_Number;
  }
  Help_Inputs.Help_Alternatives = platform::VbArray<QString>(0, 0);
  // The matching view shows no inflection line.
  Help_Inputs.Help_Inflection_1.clear();
  Help_Inputs.Help_Inflection_2.clear();
  Show_Exercise_Help(static_cast<std::int16_t>(a));
}

void frmYhdistely::ppSanakirja(const QString& word) {
  Wanted_Finnish_Word.clear();
  Wanted_Base_Form = Search_Hint;
  // An entry of a word list passes its word; without one, the word under the last press is looked
  // up.
  const QString lookUp = word.isEmpty() ? Anna_Sana() : word;
  int item = Selected_Sentence;
  if (Word_Focus == -1) {
    if (Selected_Word >= 1) {
      item = Word_Item(Selected_Word);
    } else {
      // Without a selected word, the item is that of an unsolved label, searched in the same order
      // as in ppApunaytto; item 1 is kept when all are solved.
      item = 1;
      for (int i = 1; i < lblSana.size(); ++i)
        if (!Word_Solved(Word_Item(i))) {
          item = Word_Item(Word_Item(i));
          break;
        }
    }
  }
  // The look-up is scored only when Open_Dictionary reports success and an item is known.
  if (Open_Dictionary(lookUp, 2, 0) && item >= 1) Score_Event(static_cast<std::int16_t>(item), 5, -1, 100);
}

// Registers the screen under its object name with a factory that makes a new one at each call.
void Register_Matching_Screens() {
  Register_Exercise_Screen(QStringLiteral("frmYhdistely"), [] { return new frmYhdistely; });
}
