/*
 * Fills the help window for one gap item and charges the use to it. A Help_View_Session opens the
 * window and loads the template; the item's answers, translation and hints replace its tags, and
 * then come the scroll bar, the pictures and the modal wait. The session's destructor undoes the
 * screen state however Fill_Gap_Help ends. The order of the text steps matters: the block copies
 * must exist before the alternatives are written into them, and leftover tags are blanked last.
 */
#include "exercise/gap_help_view.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view.h"
#include "exercise/help_view_hooks.h"
#include "exercise/help_view_session.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

using namespace help_text;

const QString kBlock = QStringLiteral("<BGALKU><VRATKAISU><BGLOPPU>");
const QString kContextKey = QStringLiteral("BG");

// The alternatives after the right answer that the view shows: not empty and
// not the right answer again.
QList<int> Shown_Alternatives(const Gap_Item& g) {
  // Indexes are returned rather than texts because the sound key is built from the index. Answers
  // "a", "", "a", "b" at 0 to 3 give just 3. Two equal alternatives that differ from the right
  // answer both stay.
  QList<int> out;
  if (!g.Alternatives.In_Range(0)) return out;
  const QString& right = g.Alternatives[0].Answer;
  for (int j = std::max(1, g.Alternatives.LBound()); j <= g.Alternatives.UBound(); ++j) {
    const QString& a = g.Alternatives[j].Answer;
    if (!a.isEmpty() && a != right) out << j;
  }
  return out;
}

// Swallows std::exception only, so a failed picture or scroll step still lets the window open;
// other exception types pass through.
template <class F> void Tolerant(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

QString Gap_Help_Hint(std::int16_t item) {
  const Gap_Item& g = Current_Exercise_Record.Items[item];
  if (Current_Exercise_Type == 6) return g.Gap_Prompt;
  // A sub-type outside the prompts falls through to the empty hint, which makes Fill_Gap_Help
  // remove the hint's heading and tag.
  if (Current_Exercise_Type == 7 && g.Cloze_Prompts.In_Range(Current_Exercise_Subtype))
    return g.Cloze_Prompts[Current_Exercise_Subtype];
  return QString();
}

bool Fill_Gap_Help(std::int16_t item, QString& workText, const QString& textBefore, const QString& textAfter) {
  Help_View_Session session;
  if (!session.Open()) return false;
  frmApu& w = session.Window();
  platform::TextControl& t = *w.TXapunaytto;
  workText = session.Load_Template(QStringLiteral("TXpohjaAUKKO.TX"));

  const Gap_Item& g = Current_Exercise_Record.Items[item];
  const QString right = g.Alternatives.In_Range(0) ? g.Alternatives[0].Answer : QString();
  const QList<int> alternatives = Shown_Alternatives(g);

  // One block tag stands for one alternative. With three alternatives the block is multiplied to
  // three, each followed by a tab, and the loop further down fills their <VRATKAISU> tags in turn.
  if (alternatives.isEmpty()) {
    Remove_Line(t, QStringLiteral("Vaihtoehtoiset ratkaisut"));
    Remove_Line(t, QStringLiteral("<VAIHTOEHTOISET RATKAISUT>"));
    Remove_Line(t, kBlock);
  } else {
    Insert_Tag_Copies(t, kBlock, int(alternatives.size()));
  }

  const QString translation = g.Translations.In_Range(0) ? g.Translations[0] : QString();
  Replace(t, QStringLiteral("<SUOMENNOS>"), translation);
  // The search includes both line feeds, so only a heading alone on its line is taken.
  if (translation.isEmpty()) Replace(t, QStringLiteral("\nSuomennos\n"), QString());

  const QString hint = Gap_Help_Hint(item);
  if (!hint.isEmpty()) {
    Replace(t, QStringLiteral("<VIHJE>"), hint);
  } else {
    Remove_Line(t, QStringLiteral("Vihje"));
    Remove_Line(t, QStringLiteral("<VIHJE>"));
  }

  if (!g.Extra_Hint.isEmpty()) {
    Replace(t, QStringLiteral("<LISÄVIHJE>"), g.Extra_Hint);
  } else {
    Remove_Line(t, QStringLiteral("<LISÄVIHJE>"));
    Remove_Line(t, QStringLiteral("Lisävihje"));
  }

  const bool context = !textBefore.isEmpty() || !textAfter.isEmpty();
  const QString answerKey = Help_Gap_Sound_Key(item, 3, 1);
  // Without context, every answer tag gets the answer clip. With context, the first call uses up
  // one tag with the answer clip, and the second gives the remaining ones the "BG" context clip,
  // so the two calls cannot be swapped.
  if (!context) {
    Answer_Field(t, QStringLiteral("<OIKEA RATKAISU>"), right, answerKey, true);
  } else {
    Answer_Field(t, QStringLiteral("<OIKEA RATKAISU>"), right, answerKey);
    Answer_Field(t, QStringLiteral("<OIKEA RATKAISU>"), right, kContextKey + Help_Gap_Sound_Key(item, 2, 1), true);
  }

  for (int j : alternatives) {
    // Sound keys number the alternatives from 1, with the right answer as 1; index 2 therefore
    // asks for alternative 3.
    const auto alt = static_cast<std::int16_t>(j + 1);
    const QString key = context ? kContextKey + Help_Gap_Sound_Key(item, 2, alt) : Help_Gap_Sound_Key(item, 3, alt);
    Answer_Field(t, QStringLiteral("<VRATKAISU>"), g.Alternatives[j].Answer, key);
  }

  Replace_Every(t, QStringLiteral("<BGALKU>"), QString());
  Replace_Every(t, QStringLiteral("<BGLOPPU>"), QString());
  Replace_Every(t, QStringLiteral("<VRATKAISU>"), QString());

  Tolerant([&] {
    const long visible = long(t.height() - t.y()) * platform::kTwipsPerPixel;
    if (visible >= t.TextHeight()) {
      w.VScroll1->setVisible(false);
      // Leaves only this lambda; the selection, pictures and modal wait still follow.
      return;
    }
    const long range = std::clamp(Help_Scroll_Range(t), 0L, 32767L);
    w.VScroll1->setRange(0, int(range));
    // A range of 1000 gives a page step of 200 and a single step of 500; the lower limit of 1
    // holds when the range is 0.
    w.VScroll1->setPageStep(std::max(1, int(platform::Round(range / 5.0))));
    w.VScroll1->setSingleStep(std::max(1, int(platform::Round(range / 2.0))));
    w.VScroll1->setVisible(true);
  });
  t.SetSelStart(0);
  t.SetSelLength(0);
  Tolerant([&] {
    w.IM_tausta->setVisible(true);
    Load_Package_Picture(w.IM_tausta, Picture_Folder + QStringLiteral("PalPin.KIZ"), 2, QString(), 1, -1);
  });
  Tolerant([&] {
    w.Draw_Frame(0);
    w.update();
  });
  Tolerant([&] {
    if (Help_Inputs.Help_Picture_Number != 0) {
      w.PicKuva->Set_AutoRedraw(true);
      Load_Package_Picture(w.PicKuva, Picture_Folder + QStringLiteral("PW.KIZ"), Help_Inputs.Help_Picture_Number,
                           QString(), 2, -1);
    }
  });
  session.Show_Modal();
  return true;
}

void Show_Gap_Help(std::int16_t item, bool answeredRight, const QString& textBefore, const QString& textAfter) {
  // Reads the flag that the session clears on creation and sets just before the modal wait, so a
  // refused opening costs nothing. It runs on the exception path too, because a view that was
  // already shown still counts.
  const auto charge = [&] {
    if (!Last_Help_View_Shown || answeredRight) return;
    Help_Score_Event(Current_Exercise_Record.Items[item].Order_Number(), 4, -1, 100.0f);
  };
  QString work;
  try {
    Fill_Gap_Help(item, work, textBefore, textAfter);
  } catch (...) {
    charge();
    throw;
  }
  charge();
}
