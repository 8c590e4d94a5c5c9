// The picture-word screen's other ways of answering: the listening phase
// before the matching, the reveal round and the typing round with its answer
// box, and the grid layout those two rounds stand in.
#include "exercises/matching/picture_word_screen.h"
#include "exercise/answer_marks.h"

#include "content/package_clips.h"
#include "content/package_pictures.h"
#include "content/picture_processing.h"
#include "core/current_exercise.h"
#include "core/message_table.h"
#include "core/package_file_names.h"
#include "exercise/article_hint.h"
#include "exercise/score_items.h"
#include "exercise/scoring.h"
#include "exercises/matching/picture_word_data.h"
#include "exercises/matching/picture_word_grid.h"
#include "exercises/matching/picture_word_typing.h"
#include "frame/info_line.h"
#include "frame/nappain.h"
#include "frame/tooltip.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/twips.h"
#include "platform/vb.h"

#include <QApplication>

namespace {

// The values keep red in the low byte and blue in the high one, so 192 is a dark red and 0x80FFFF
// a pale yellow.
constexpr std::uint32_t Green = 0x8000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Black = 0;
constexpr std::uint32_t Red = 192;
constexpr std::uint32_t Typing_Yellow = 0x80FFFF;

int Px(double twips) { return platform::Twips_To_Pixels(twips); }
QString C() { return Format_Code(99, 0); }
QString Message(std::int32_t n) { return Get_Message_Text(n); }

// When AddTool returns false the text is set through Set_ToolText instead, so a control can be
// given a new tip as the round moves on.
void Set_Tip(QWidget* control, const QString& text) {
  if (!Shared_Tooltip.AddTool(control, text)) Shared_Tooltip.Set_ToolText(control, text);
}

// An index outside the round, or an item number that is out of range or below 1, gives a shared
// blank item. Callers can therefore read its fields without a check of their own.
const PictureWordItem& Item_At(int i) {
  static const PictureWordItem none;
  if (!Picture_Word_Round.In_Range(i)) return none;
  const int k = Picture_Word_Round[i].Item_Number;
  return Picture_Word_Items.In_Range(k) && k >= 1 ? Picture_Word_Items[k] : none;
}

QString Word_Of(int i) { return Picture_Word_Round.In_Range(i) ? Picture_Word_Round[i].Word : QString(); }
QString Translation_Of(int i) { return Picture_Word_Round.In_Range(i) ? Picture_Word_Round[i].Picture_Text : QString(); }
QString Hint_Of(int i) { return Translation_Of(i) + Article_Hint(Word_Of(i)); }

}  // namespace

// ---- controls -------------------------------------------------------------------

void frmKuvasana::Make_Answer_Controls() {
  Kuuntelu_Nappain = Nappain::Load_On(pohja);
  Kuuntelu_Nappain->setObjectName(QStringLiteral("Kuuntelu_Näppäin"));
  Kuuntelu_Nappain->hide();
  connect(Kuuntelu_Nappain, &Nappain::MouseReleased, this,
          [this](short&, short&, float&, float&) { Kuuntelu_Nappain_MouseReleased(); });
  connect(Kuuntelu_Nappain, &Nappain::MouseMove, this, [this](short&, short&, float&, float&) { Kuuntelu_Nappain_MouseMove(); });

  Palaute = new platform::TextControl(pohja);
  Palaute->setObjectName(QStringLiteral("Palaute"));
  Palaute->SetEditMode(0);
  Palaute->SetHideSelection(true);
  Palaute->SetMouseSelects(2);
  Palaute->SetTypedColor(Black);
  Palaute->hide();
  connect(Palaute, &platform::TextControl::Change, this, [this] { Palaute_Change(); });
  connect(Palaute, &platform::TextControl::KeyDown, this, [this](int& k, int shift) { Palaute_KeyDown(k, shift); });
  connect(Palaute, &platform::TextControl::KeyPress, this, [this](int& k) { Palaute_KeyPress(k); });

  Lausuntakello.Set_Interval(5000);
  Own_Timer(Lausuntakello, QStringLiteral("Lausuntakello"));
  // A word can be drawn only while its label has a caption and is not yet green, so a word already
  // found is not asked again.
  Listening.Drawable = [this](int d) {
    return d >= 0 && d < LB_sana.size() && !LB_sana[d]->Caption().isEmpty() && !Label_Green(d);
  };
  Listening.Play = [this](int i) { Play_Item(i); };
  // A wrong press leaves its label red. The tick turns it black again, and labels in other colours
  // are left alone.
  Listening.After_Tick = [this] {
    for (int k = 0; k <= Round_Size && k < LB_sana.size(); ++k)
      if (LB_sana[k]->ForeColor() == Red) LB_sana[k]->Set_ForeColor(Black);
  };
}

// Switch_To_Matching changes both values, which ends the phase and makes the listen button's
// handler return at once.
bool frmKuvasana::In_Listening_Phase() const { return Picture_Word_Variant == 3 && Picture_Word_Match_Phase == 0; }

// ---- the grid of the reveal and typing rounds -------------------------------------

void frmKuvasana::Layout_Grid_Round() {
  Muodosta_Sovellus45_sisältö(Current_Exercise_Subtype);
  pohja->Set_BorderStyle(1);
  // The inset is the border's width on one side, so the border style has to be set first. A Width
  // of 6000 with a ScaleWidth of 5940 gives 30.
  const int inset = static_cast<int>(platform::Round((pohja->Width() - pohja->ScaleWidth()) / 2));
  const Picture_Word_Board board{pohja->ScaleWidth(), pohja->ScaleHeight(), inset};
  const Picture_Word_Label_Design design{LB_sana[0]->FontName(), LB_sana[0]->FontBold(), LB_sana[0]->Width()};
  const Picture_Word_Grid grid = Layout_Picture_Word_Round(Picture_Word_Variant, board, design, LB0);
  const QString package = Package_File_Path(QStringLiteral("PW.KIZ"));
  // One index serves the grid entry, picture, label, caption and round item, so those arrays must
  // stay in step. The loop stops at the shorter of the entries and the labels.
  for (int e = 0; e < static_cast<int>(grid.Entries.size()) && e < LB_sana.size(); ++e) {
    const Picture_Word_Grid_Entry& look = grid.Entries[static_cast<std::size_t>(e)];
    platform::PictureBox* picture = Im_kuva[e];
    picture->Move_Twips(look.Picture.Left, look.Picture.Top, look.Picture.Width, look.Picture.Height);
    picture->Set_BorderStyle(1);
    picture->setVisible(look.Picture_Shown);
    if (look.Picture_Shown) {
      // The picture is drawn again at its size in the grid.
      picture->Clear_Picture();
      Load_Package_Picture(picture, package, Picture_Word_Round[e].Picture_Number, QString(), 2, -1);
    }
    platform::Label* label = LB_sana[e];
    label->Set_FontName(look.Font_Name);
    label->Set_FontSize(look.Font_Size);
    // Automatic sizing and wrapping are switched off before the move, so that the label keeps the
    // size the grid gives it.
    label->Set_AutoSize(false);
    label->Set_WordWrap(false);
    label->Set_Alignment(look.Alignment);
    label->Set_BackStyle(platform::Label::Opaque);
    if (look.Text_Item) label->Set_BackColor(White);
    label->Set_BorderStyle(look.Text_Item ? 1 : 0);
    if (look.Sets_Caption) label->Set_Caption(look.Caption);
    label->Move_Twips(look.Label.Left, look.Label.Top, look.Label.Width, look.Label.Height);
    // Visibility is also state here: the picture handlers of the reveal and typing rounds take a
    // hidden label to mean that the item is still unsolved.
    label->setVisible(look.Label_Shown);
    label->raise();
    KuvaTeksti[e]->hide();
  }
  kuvaosoitin->hide();
  for (QFrame* line : pohjan_erotinviiva) line->hide();
}

// ---- the listening phase -------------------------------------------------------------

void frmKuvasana::Setup_Listening_Phase() {
  const int n = Round_Size;
  // These become the rightmost Left and the topmost Top of the visible pictures. With picture 0 at
  // Left 0 and others at 2000 and 4000, all at Top 100, a is 4000 and b is 100, so only the
  // picture at 2000 is hidden.
  int a = 0, b = 10000;
  // isVisibleTo asks about visibility within the board, so the test also works while the form
  // itself is not yet on screen.
  for (int i = 0; i <= n && i < Im_kuva.size(); ++i)
    if (Im_kuva[i]->isVisibleTo(pohja)) {
      a = std::max(a, Im_kuva[i]->Left());
      b = std::min(b, Im_kuva[i]->Top());
    }
  // The top row of the ring, but for its rightmost picture and the first, makes room for the listen button.
  for (int j = 1; j <= n && j < Im_kuva.size(); ++j)
    if (Im_kuva[j]->Left() < a && Im_kuva[j]->Top() == b) Im_kuva[j]->hide();
  kuvaosoitin->hide();
  // The current word loses its colour while the learner is listening; Switch_To_Matching gives it
  // back.
  if (platform::Label* current = Current_Word_Label()) current->Set_ForeColor(Black);

  const Picture_Rect& area = Picture_Word_Free_Area;
  // The button is a fifth of the free area's height and a quarter of its width, centred across the
  // area and within the strip above it. An area at Left 1000, Top 2000, 8000 wide and 5000 high
  // gives a button 2000 by 1000 at Left 4000, Top 500.
  const double height = area.Height / 5.0, width = area.Width / 4.0;
  const double top = (area.Top - height) / 2, left = (area.Width - width) / 2 + area.Left;
  Kuuntelu_Nappain->setGeometry(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
  Kuuntelu_Nappain->frameStyle(1);
  Kuuntelu_Nappain->frameColor(255);
  Kuuntelu_Nappain->ballVisible(false);
  std::int16_t stretch = -1;
  Kuuntelu_Nappain->HaeTopKuva(Package_File_Path(QStringLiteral("pin.kiz")), 1, QString(), 1, stretch);
  Kuuntelu_Nappain->toptext(QStringLiteral("Kuuntele"));
  Kuuntelu_Nappain->toptextFontSize(Kuuntelu_Nappain->TopTextFontMax(QStringLiteral("Kuuntele"), 2, 60));
  Kuuntelu_Nappain->settoptextToCenter();
  Kuuntelu_Nappain->TopPicture(true);
  Kuuntelu_Nappain->RefreshTopPicture();
  Kuuntelu_Nappain->show();
  Kuuntelu_Nappain->raise();
}

void frmKuvasana::Kuuntelu_Nappain_MouseReleased() {
  if (!In_Listening_Phase()) return;
  Listening.Kuuntelu_Näppäin_MouseReleased();
}

void frmKuvasana::Kuuntelu_Nappain_MouseMove() { Set_Info_Text(C() + Message(421), *this); }

void frmKuvasana::Listening_Label_MouseDown(int i) {
  Selected_Kind = 1;
  const bool green = Label_Green(i);
  // Read before Label_Pressed runs, so that a wrong press is scored against the item selected when
  // the press came, whatever that call changes.
  const int asked = Selected_Index;
  switch (Listening.Label_Pressed(i, green)) {
    case Picture_Word_Listening::Press::Found_Before:
      // A word found earlier is only played again and counts neither as right nor as wrong.
      Play_Item(i);
      return;
    case Picture_Word_Listening::Press::Wrong:
      ++Wrong_Answer_Count;
      // The score goes to the item asked for, not to the label pressed, and score items count from
      // 1. If index 2 is asked and label 5 is pressed, item 3 takes the mistake and label 5 turns
      // red.
      Score_Event(static_cast<std::int16_t>(asked + 1), 3, -1, 100);
      AsetaINFO();
      Draw_Item_Gauge(asked);
      LB_sana[i]->Set_ForeColor(Red);
      return;
    case Picture_Word_Listening::Press::Right:
      break;
  }
  ++Right_Answer_Count;
  Score_Event(static_cast<std::int16_t>(i + 1), 7, -1, 100);
  AsetaINFO();
  Draw_Item_Gauge(i);
  platform::Label* label = LB_sana[i];
  label->Set_ForeColor(White);
  label->Set_BackStyle(platform::Label::Opaque);
  label->Set_BackColor(Green);
  label->Set_BorderStyle(1);
  Set_Tip(label, Message(422));
  Set_Tip(KuvaTeksti[i], Message(422));
  // Finding the last word does not close the round: the same words go on to be matched with their
  // pictures.
  if (Listening.All_Heard()) Switch_To_Matching();
}

void frmKuvasana::Switch_To_Matching() {
  const int n = Round_Size;
  Listening.Stop();
  Kuuntelu_Nappain->hide();
  kuvaosoitin->show();
  kuvaosoitin->raise();
  const QString package = Package_File_Path(QStringLiteral("PW.KIZ"));
  for (int i = 0; i < n; ++i) {
    // Every picture of the round is cleared, drawn again and shown, which also brings back those
    // hidden to make room for the listen button.
    Im_kuva[i]->Clear_Picture();
    Load_Package_Picture(Im_kuva[i], package, Picture_Word_Round[i].Picture_Number, QString(), 2, -1);
    platform::Label* label = LB_sana[i];
    // The green look of a found word is undone, so that the label starts the matching as unsolved.
    label->Set_AutoSize(true);
    label->Set_ForeColor(Black);
    label->Set_BorderStyle(0);
    label->Set_BackColor(White);
    label->Set_BackStyle(platform::Label::Transparent);
    Im_kuva[i]->show();
    Set_Tip(label, Message(424));
    Set_Tip(Im_kuva[i], Message(424));
  }
  // Each item gets an equal share of 50 points: with 10 words that is 100 / 20 = 5 each.
  const float weight = static_cast<float>(100.0 / (2.0 * n));
  for (int r = Score_Items.LBound(); r <= Score_Items.UBound(); ++r) Score_Items[r].Available = weight;
  if (platform::Label* current = Current_Word_Label()) current->Set_ForeColor(Current_Word_Colour);
  // From here the round runs as variant 1, and In_Listening_Phase is false.
  Picture_Word_Variant = 1;
  Picture_Word_Match_Phase = -1;
  Current_Exercise_Subtype = 1;
}

// ---- the reveal round ---------------------------------------------------------------------

void frmKuvasana::Show_Revealed(int i) {
  // This changes only the look and counts nothing. It makes the label both visible and green, so
  // callers must test for a first reveal before calling it.
  platform::Label* label = LB_sana[i];
  label->Set_Caption(Reveal_Caption(Word_Of(i), platform::Trim(Item_At(i).Inflection), Translation_Of(i)));
  label->Set_ForeColor(White);
  label->Set_BackStyle(platform::Label::Opaque);
  label->Set_BackColor(Green);
  label->show();
  label->raise();
}

void frmKuvasana::Score_Reveal(int i) {
  // A reveal counts as a right answer. Both callers make sure that an item is scored once, since
  // the end test compares this count with the round's size.
  ++Right_Answer_Count;
  Score_Event(static_cast<std::int16_t>(i + 1), 7, -1, 100);
  AsetaINFO();
  Draw_Item_Gauge(i);
}

void frmKuvasana::Reveal_End_Test() {
  if (Right_Answer_Count >= Round_Size) Start_Deferred_Close();
}

void frmKuvasana::Reveal_Picture_MouseDown(int i) {
  Selected_Kind = 2;
  Selected_Index = static_cast<std::int16_t>(i);
  // The hidden label is the sign of a first reveal, so the test must come before Show_Revealed
  // shows it. Later presses only play the word.
  if (!LB_sana[i]->Visible()) Score_Reveal(i);
  Show_Revealed(i);
  Play_Item(i);
  Reveal_End_Test();
}

void frmKuvasana::Reveal_Label_MouseDown(int i) {
  Selected_Kind = 1;
  // A label that can be pressed is already visible, so here the green look tells whether it has
  // been revealed.
  if (!Label_Green(i)) {
    Score_Reveal(i);
    Show_Revealed(i);
    Selected_Index = static_cast<std::int16_t>(i);
  }
  Play_Item(i);
  Reveal_End_Test();
}

// ---- the typing round -------------------------------------------------------------------

// A text item left half typed gets its first look back.
void frmKuvasana::Restore_Hint_Look(int i) {
  // Solved items keep their green look, and an index of -1, meaning no selection, is ignored.
  if (i < 0 || i >= LB_sana.size() || Label_Green(i)) return;
  LB_sana[i]->Set_BackColor(White);
  LB_sana[i]->Set_Caption(QLatin1Char(' ') + Hint_Of(i));
}

void frmKuvasana::Open_Answer_Box(int i, const QRect& twips) {
  const platform::Label* label = LB_sana[i];
  // Palaute_KeyPress reads this index back on Enter, so the answer is judged against the item the
  // box was opened for.
  Palaute->setProperty("Tag", QString::number(i));
  Palaute->setGeometry(Px(twips.x()), Px(twips.y()), std::max(1, Px(twips.width())), std::max(1, Px(twips.height())));
  // The box types in its label's font, also after a coloured answer has been rebuilt.
  QFont font(label->FontName());
  font.setPointSizeF(label->FontSize());
  font.setBold(label->FontBold());
  Palaute->Document()->setDefaultFont(font);
  Palaute->raise();
  Palaute->SetText(QString());
  Palaute->SetForeColor(Black);
  Palaute->show();
  // The box has to be enabled before it is given the focus, because Qt ignores setFocus on a
  // disabled widget.
  Palaute->setEnabled(true);
  Set_Tip(Palaute, Hint_Of(i));
  Palaute->setFocus(Qt::OtherFocusReason);
}

void frmKuvasana::Typing_Picture_MouseDown(int i) {
  Selected_Kind = 2;
  // The item being left is restored before Selected_Index is overwritten, or its index would be
  // lost.
  Restore_Hint_Look(Selected_Index);
  Selected_Index = static_cast<std::int16_t>(i);
  platform::Label* label = LB_sana[i];
  // The label of a picture item stays hidden until the answer is right. A visible one therefore
  // just plays its word, while a hidden one lends its whole place to the answer box.
  if (label->Visible()) {
    Play_Item(i);
  } else {
    Open_Answer_Box(i, QRect(label->Left(), label->Top(), label->Width(), label->Height()));
  }
  Draw_Item_Gauge(i);
  Im_kuva_Click(i);
}

void frmKuvasana::Typing_Label_MouseDown(int i) {
  Selected_Kind = 1;
  // Pressing a solved label leaves the selection and any open answer box as they are.
  if (Label_Green(i)) {
    Play_Item(i);
    return;
  }
  // This runs before the new caption is set: if the same label is pressed again, restoring it
  // afterwards would wipe out its typing look.
  Restore_Hint_Look(Selected_Index);
  platform::Label* label = LB_sana[i];
  // The caption drops the article hint to the translation alone; the full hint moves to the answer
  // box's tip.
  label->Set_Caption(QLatin1Char(' ') + Translation_Of(i));
  Selected_Index = static_cast<std::int16_t>(i);
  Draw_Item_Gauge(i);
  // The label is split in two: the translation stays in the upper half and the box covers the
  // lower. A height of 600 puts a box 300 high at Top + 300.
  const int half = static_cast<int>(platform::Round(label->Height())) / 2;
  label->Set_BackColor(Typing_Yellow);
  Open_Answer_Box(i, QRect(label->Left(), label->Top() + half, label->Width(), half));
}

void frmKuvasana::Palaute_Change() { Answer_Changed = true; }

void frmKuvasana::Palaute_KeyDown(int&, int) {
  // Letters typed after a coloured answer are black again (the box types black
  // over a selection too, and keeps the selection for the key).
  if (Palaute->SelLength() == 0) Palaute->SetForeColor(Black);
}

void frmKuvasana::Palaute_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;  // Enter never adds a line
  // In variant 5, Enter is ignored on an empty box or on text unchanged since the last wrong
  // answer, so one mistake is not counted twice. Other variants judge every Enter.
  if (Picture_Word_Variant == 5 && (Palaute->Learner_Length() == 0 || !Answer_Changed)) return;
  bool ok = false;
  const int a = Palaute->property("Tag").toString().toInt(&ok);
  // A tag that is not a number, or an index beyond the round or the labels, ends the key press
  // without scoring.
  if (!ok || !Picture_Word_Round.In_Range(a) || a >= Round_Size || a >= LB_sana.size()) return;
  const Typed_Word_Check check = Check_Typed_Word(Word_Of(a), Palaute->Learner_Text());
  if (check.Right) {
    platform::Label* label = LB_sana[a];
    label->Set_Caption(Reveal_Caption(Word_Of(a), platform::Trim(Item_At(a).Inflection), Translation_Of(a)));
    label->Set_ForeColor(White);
    label->Set_BackStyle(platform::Label::Opaque);
    label->Set_BackColor(Green);
    label->Set_Alignment(platform::Label::Center);
    label->show();
    label->raise();
    Palaute->hide();
    if (Picture_Word_Variant == 5 && Selected_Index >= 0 && Selected_Index < LB_sana.size()) {
      Set_Tip(Im_kuva[Selected_Index], Message(446));
      Set_Tip(LB_sana[Selected_Index], Message(446));
    }
    ++Right_Answer_Count;
    Score_Event(static_cast<std::int16_t>(a + 1), 7, -1, 100);
    AsetaINFO();
    Draw_Item_Gauge(a);
    Play_Item(a);
    // The return also protects the step below, which needs at least one unsolved item to move on
    // to.
    if (Right_Answer_Count >= Round_Size) {
      Start_Deferred_Close();
      return;
    }
    // The answered label was turned green above, so the search already sees it as solved.
    const int next = Next_Unsolved_Item(a, Round_Size, [this](int k) { return Label_Green(k); });
    Set_Info_Text(C() + Hint_Of(next), *this);
    // The next item opens through the same handler as a press on it, which moves the selection,
    // the box and the focus. Items with a visible picture go by the picture, the others by the
    // label.
    if (Im_kuva[next]->isVisibleTo(pohja)) Typing_Picture_MouseDown(next);
    else Typing_Label_MouseDown(next);
    return;
  }
  // The typed text is replaced by the judged pieces in their colours, and the box stays open for
  // another try.
  Palaute->Begin_Edit_Batch();
  Palaute->SetText(QString());
  for (const Coloured_Text& piece : check.Shown) {
    // Each piece goes in at the end with nothing selected, and its colour is set before its text
    // so that the text takes it. Pieces of 2 and 3 letters start at 0 and 2.
    Palaute->SetSelStart(Palaute->TextLength());
    Palaute->SetSelLength(0);
    Palaute->SetForeColor(piece.Colour);
    Palaute->SetSelText(piece.Text);
  }
  Palaute->End_Edit_Batch();
  Mark_Judgement_Marks(*Palaute);
  // Cleared only after the rebuild, because writing the pieces may itself raise Change and set the
  // flag again.
  if (Picture_Word_Variant == 5) Answer_Changed = false;
  // The item stays unsolved, so each further wrong try adds to the count.
  ++Wrong_Answer_Count;
  Score_Event(static_cast<std::int16_t>(a + 1), 3, -1, 100);
  AsetaINFO();
  Draw_Item_Gauge(a);
}
