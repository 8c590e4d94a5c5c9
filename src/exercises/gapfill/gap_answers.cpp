/*
 * Judges the answer of one gap and shows the result in the exercise text. Check_Gap_Answer
 * compares the answer with the item's forms. Outside mode 6 a wrong answer with text in it goes on
 * to Grade_Typed_Answer, which sets the penalty and colours the letters; a right one is written in
 * and passed to Format_Answer_In_Text for spacing and colour. Play_Gap_Sound stands apart and
 * works from the sound settings. The editing steps depend on Gap_Fields matching the text, and
 * hold Text_Update_Busy at -1 while they write.
 */
#include "exercises/gapfill/gap_answers.h"

#include "content/clip_player.h"
#include "content/sound_queue.h"
#include "core/display_settings.h"
#include "core/general_routines.h"
#include "exercise/exercise_loaders.h"
#include "exercise/scoring.h"
#include "exercise/sentence_checker.h"
#include "exercises/gapfill/flag_scope.h"
#include "exercises/gapfill/gapfill_rules.h"
#include "platform/ansi.h"
#include "platform/dialogs.h"
#include "platform/text_control.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

// The old selection is collapsed before the start moves, and both values are held inside the text:
// start 8 with length 5 in a text of 10 characters selects the last 2.
void Select(platform::TextControl& t, long start, long length) {
  const long len = t.TextLength();
  start = std::clamp(start, 0L, len);
  t.SetSelLength(0);
  t.SetSelStart(start);
  t.SetSelLength(std::clamp(length, 0L, len - start));
}

QString Model_Answer(int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item || item->Alternatives.Empty()) return {};
  return platform::Trim(item->Alternatives[item->Alternatives.LBound()].Answer);
}

std::int16_t Order_Row(int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  return item ? item->Order_Number() : 0;
}

bool Is_Word_End(QChar c) {
  static const QString ends = QStringLiteral(" .:;!,?\"") + QChar(0x201D) + QStringLiteral("\t\n\r");
  return ends.contains(c);
}

bool Attaches(const QString& text) {
  return Normalise_Apostrophes(text.left(1)) == QStringLiteral("'") ||
         Normalise_Apostrophes(text.left(3)) == QStringLiteral("n't") || text.left(1) == QStringLiteral(",");
}

// A character outside the ANSI set gets 255, so it lands above the limit of 64 in
// Format_Answer_In_Text and is treated there like a letter.
int Ansi_Upper_Code(QChar c) { return platform::Is_Ansi_Representable(c.toUpper()) ? platform::Ansi_Code(c.toUpper()) : 255; }

}  // namespace

// Best 9 against an own score of 10 gives 10 and costs 10 percent; best 8 gives 20, which is over
// 15 and costs the full 100. The first test also keeps a zero self out of the division.
int Typed_Answer_Penalty(double best, double self) {
  if (best < 1 || self <= 0) return 100;
  // Held to 0..100: a score above the form's own cannot raise the points.
  const int d = std::clamp(static_cast<int>(platform::Round(100 - best / self * 100)), 0, 100);
  return d <= 15 ? d : 100;
}

QString Off_Level_Message() {
  return QStringLiteral(
      "Hyvä, ratkaisusi on periaatteessa aivan oikein! Yritä kuitenkin keksiä tähän harjoituskohtaan samaa asiaa "
      "tarkoittava vaihtoehtoinen ilmaisu, joka vastaa paremmin harjoituksen tasoa ja/tai harjoituksen alussa "
      "annettua ohjetta!");
}

// The first form counts as right whatever c says. For other texts c decides: -1 is right, 0 is
// wrong, and another value is an off-level form, which gets the message and no score.
std::int16_t Check_Gap_Answer(Gap_Window& w, int gap, QString& answer) {
  if (!Gap_Fields.In_Range(gap) || gap == 0) return 0;
  platform::TextControl& t = w.Text();
  Gap_Field& f = Gap_Fields[gap];
  f.Answer_Text = t.Text().mid(f.Start, std::max(0, f.End - f.Start));
  if (answer.isEmpty()) answer = f.Answer_Text;
  QString s = Normalise_Gap_Answer(answer);
  const QString model = Normalise_Apostrophes(Model_Answer(gap));
  const std::int16_t c = Check_Alternatives(s, gap);

  if (s != model && c == 0) {
    if (Gap_Mode == 6) return 0;
    if (!w.Snapshot_Shown()) w.Snapshot_Text_View();
    if (!s.isEmpty()) {
      Grade_Typed_Answer(w, Gap_Mark + s + Gap_Mark, gap);
    } else {
      // An emptied gap gets its blank back and is not scored as a wrong try.
      Flag_Scope busy(Text_Update_Busy, -1);
      Write_Gap_Text(t, gap, f.Blank_Text);
    }
    return 0;
  }

  if (!w.Snapshot_Shown()) w.Snapshot_Text_View();
  if (s != model && c != -1) {
    platform::Message_Box(Off_Level_Message(), platform::MsgButtons::Ok, platform::MsgIcon::None, QString());
    return 0;
  }
  if (Gap_Mode != 5) {
    Score_Event(Order_Row(gap), Score_Solved, -1, 100.0f);
    w.AsetaINFO();
  }
  f.Answered_Right = -1;

  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  QString number;
  // The number stands inside the gap at an offset from its start, so it must be read and cut out
  // before the answer replaces the gap's text. Doubled gap marks become one in the saved copy.
  if (f.Has_Number_Text == -1) {
    Flag_Scope busy(Text_Update_Busy, -1);
    Select(t, f.Start + f.Number_Offset, f.Number_Length);
    number = t.SelText();
    number.replace(QString(Gap_Mark) + Gap_Mark, QString(Gap_Mark));
    Flag_Scope inserting(Engine_Inserting_Text, -1);
    t.SetSelText(QString());
  }
  {
    Flag_Scope busy(Text_Update_Busy, -1);
    Select(t, f.Start, f.End - f.Start);
    // A lone hyphen is the answer "nothing belongs here": the gap is emptied and an empty answer
    // is stored.
    if (s == QStringLiteral("-")) s.clear();
    if (s != t.SelText()) Write_Gap_Text(t, gap, s);
    f.Answer_Text = s;
    Active_Gap = static_cast<std::int16_t>(gap);
    Format_Answer_In_Text(t, gap);
  }
  if (f.Has_Number_Text == -1 && Remove_Numbering == 0 && !number.isEmpty()) {
    Flag_Scope busy(Text_Update_Busy, -1);
    const QString text = t.Text();
    // Before the whole word that holds the gap, just after the word-end character before it.
    long at = std::clamp<long>(f.Start, 0, text.size() - 1);
    while (at > 0 && !Is_Word_End(text.at(at))) --at;
    // For "He unable" with the gap at position 5, the walk back stops at the space at 2 and this
    // step moves on to 3, so the number lands before "un" and does not split the word. At the
    // start of the text no word end is found and the number goes to 0.
    if (at < text.size() && Is_Word_End(text.at(at))) ++at;
    Select(t, std::max(0L, at), 0);
    t.SetForeColor(Moved_Number_Colour);
    t.SetFontUnderline(0);
    Flag_Scope inserting(Engine_Inserting_Text, -1);
    t.SetSelText(number);
  }
  t.SetSelLength(0);
  t.SetFormatSelection(formatting);
  w.Refresh_Text_View();
  if (Gap_Mode != 5) List_Open_Gaps();
  if (Gap_Mode == 0 || Gap_Mode == 2 || Gap_Mode == 3 || Gap_Mode == 4) w.Relayout_Hint_Boxes(true);
  return -1;
}

// Off-level and blank forms are passed over, and on equal scores the earlier form stays. With no
// usable form best remains -10000, which leads to the full penalty.
void Grade_Typed_Answer(Gap_Window& w, const QString& typed, int gap) {
  const Gap_Item* item = Gap_Item_Of(gap);
  if (!item || !Gap_Fields.In_Range(gap)) return;
  QString clean = typed;
  clean.remove(QChar(0xA0));
  double best = -10000;
  QString bestForm, marks, marked;
  for (int i = item->Alternatives.LBound(); i <= item->Alternatives.UBound(); ++i) {
    const Gap_Alternative& a = item->Alternatives[i];
    if (a.Off_Level != 0 || platform::Trim(a.Answer).isEmpty()) continue;
    QString codes, display;
    std::int16_t missing = 0;
    const double score = Check_Sentence(a.Answer, clean, codes, display, missing);
    if (score > best) {
      best = score;
      bestForm = a.Answer;
      marks = codes;
      marked = display;
    }
  }
  // The best form checked against itself gives the highest score it can reach, the yardstick for
  // the penalty. Below 1 this is not needed, since the penalty is 100 anyway.
  double self = 0;
  if (best >= 1) {
    QString codes, display;
    std::int16_t missing = 0;
    self = Check_Sentence(bestForm, bestForm, codes, display, missing);
  }
  Score_Event(Order_Row(gap), Score_Wrong, -1, static_cast<float>(Typed_Answer_Penalty(best, self)));
  w.AsetaINFO();

  platform::TextControl& t = w.Text();
  Flag_Scope busy(Text_Update_Busy, -1);
  Write_Gap_Text(t, gap, Gap_Mark + platform::Trim(marked) + Gap_Mark);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  const Gap_Field& f = Gap_Fields[gap];
  // The gap marks at both ends are not letters: a field 7 characters long has 5 to colour, and
  // letter j stands at Start + j. The field is read after the write, so that its bounds fit the
  // new text.
  const int shown = std::max(0, f.End - f.Start - 2);
  for (int j = 1; j <= std::min<int>(marks.size(), shown); ++j) {
    const QChar m = marks.at(j - 1);
    std::int32_t colour = -1;
    if (m == u'V') colour = Right_Colour;
    else if (m == u'K') colour = Partly_Right_Colour;
    else if (m == u'P') colour = Wrong_Colour;
    if (colour < 0) continue;
    Select(t, f.Start + j, 1);
    t.SetForeColor(colour);
  }
  t.SetSelLength(0);
  t.SetFormatSelection(formatting);
}

void Format_Answer_In_Text(platform::TextControl& t, int gap) {
  if (!Gap_Fields.In_Range(gap)) return;
  Gap_Field& f = Gap_Fields[gap];
  const Gap_Item* item = Gap_Item_Of(gap);
  const bool formatting = t.FormatSelection();
  t.SetFormatSelection(true);
  Flag_Scope busy(Text_Update_Busy, -1);
  // Gives a null character at the start of the text, which matches neither kind of space, so
  // nothing is deleted there.
  auto before = [&] { return f.Start > 0 ? t.Text().at(f.Start - 1) : QChar(); };
  if (Attaches(f.Answer_Text)) {
    const QChar c = before();
    if (c == QChar(0xA0) || c == u' ') {
      Select(t, f.Start - 1, 1);
      Flag_Scope inserting(Engine_Inserting_Text, -1);
      t.SetSelText(QString());
    }
  } else if (item && !item->Alternatives.Empty() && Attaches(item->Alternatives[item->Alternatives.LBound()].Answer)) {
    const QChar c = before();
    if (f.Start > 0 && c != QChar(0xA0) && c != u' ') {
      Select(t, f.Start, 0);
      Flag_Scope inserting(Engine_Inserting_Text, -1);
      t.SetSelText(QStringLiteral(" "));
    }
  }
  const long extraBefore = item ? std::max(0, item->Extra_Before) : 0;
  const long extraAfter = item ? std::max(0, item->Extra_After) : 0;
  const long len = t.TextLength();
  long start = std::clamp<long>(f.Start - extraBefore, 0, len);
  long end = std::clamp<long>(static_cast<long>(f.End) + extraAfter, start, len);
  // A single character takes in a neighbour whose code is below 64, such as a space, digit or full
  // stop, and the one before is tried first: 5 to 6 after a space becomes 4 to 6.
  if (end - start == 1) {
    const QString text = t.Text();
    if (start > 0 && Ansi_Upper_Code(text.at(start - 1)) < 64) --start;
    else if (end < len && Ansi_Upper_Code(text.at(end)) < 64) ++end;
  }
  Select(t, start, end - start);
  t.SetForeColor(Right_Colour);
  t.SetFontUnderline(0);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  t.RemoveSelectionBackground();
  t.SetSelLength(0);
  t.SetFormatSelection(formatting);
}

void Play_Gap_Sound(Gap_Window& w, int gap, const QString& typed) {
  const Sound_Settings_Group& sound = Display_Settings.Sound_Settings;
  if (sound.Feedback_Sounds != 1) return;
  const Gap_Item* item = Gap_Item_Of(gap);
  std::int16_t alternative = 1;
  QString answer = typed;
  QString key = Gap_Sound_Key(static_cast<std::int16_t>(gap), 3, alternative, answer);
  QString context;
  if (item && static_cast<long long>(item->Context_Start) + item->Context_Length != 0) {
    std::int16_t a = 1;
    QString again = typed;
    context = Gap_Sound_Key(static_cast<std::int16_t>(gap), 2, a, again);
  }
  // The value returned for the answer's clip is the wait before the context clip. Without an
  // answer clip the wait is 1, so the context follows almost at once.
  std::int32_t delay = 0;
  if (!key.isEmpty() && sound.Play_Answer == 1)
    delay = Play_Sound_Clip(frmNappikuvat::Instance().MCISoitin, key, -2, 1, 1);
  if (!context.isEmpty() && sound.Play_Context == 1) w.Arm_Context_Clip(delay > 0 ? delay : 1, context);
}
