/*
 * Builds the help text for the current exercise type from the shared Help_Inputs record and shows
 * it modally. The type picks the template; the extra hint is settled first, then the type's own
 * steps swap tags for data. A plain replacement uses up one occurrence of its tag, so steps that
 * share a tag depend on their order. The text helpers work on frmApu's one instance and need the
 * template loaded before them. Once the session has opened, the inputs are cleared on leaving, so
 * a screen must set them before each call.
 */
#include "exercise/help_view.h"

#include "content/package_pictures.h"
#include "core/current_exercise.h"
#include "core/program_settings.h"
#include "exercise/frm_apu.h"
#include "exercise/help_view_hooks.h"
#include "exercise/help_view_session.h"
#include "platform/vb.h"

#include <algorithm>

namespace {

using namespace help_text;

const QString kAnswer = QStringLiteral("<OIKEA RATKAISU>");
const QString kTranslation = QStringLiteral("<SUOMENNOS>");
const QString kInflection = QStringLiteral("<SANAN TAIVUTUS>");
const QString kHint = QStringLiteral("<VIHJE>");
const QString kQuestion = QStringLiteral("<KYSYMYS>");
const QString kExtraHint = QStringLiteral("<LISÄVIHJE>");
const QString kAlternatives = QStringLiteral("<VAIHTOEHTOISET RATKAISUT>");
const QString kExtraHintHeading = QStringLiteral("Lisävihje");
const QString kAlternativesHeading = QStringLiteral("Vaihtoehtoiset ratkaisut");
constexpr std::int32_t kGreen = 0x008000;  // RGB(0, 128, 0)

// Instance() creates the window if there is none, so this always reaches a text control, though
// one without a template before Load_Template has run.
platform::TextControl& Text() { return *frmApu::Instance().TXapunaytto; }

// Both forms must be blank; a second form alone still counts as an inflection.
bool Inflection_Empty() {
  return platform::Trim(Help_Inputs.Help_Inflection_1).isEmpty() &&
         platform::Trim(Help_Inputs.Help_Inflection_2).isEmpty();
}

// The clip number travels as the answer field's data text: sound 12 becomes "12", and no sound
// becomes "0".
QString Sound_Data(std::int16_t sound) { return QString::number(sound); }

void Step_Answer() { Answer_Field(Text(), kAnswer, Help_Inputs.Help_Answer, Sound_Data(Help_Inputs.Help_Answer_Sound)); }

// With no inflection the line feed after the answer goes with the tag, so
// that the inflection's heading, removed below, leaves no empty line.
void Step_Answer_Line() {
  const QString search = Inflection_Empty() ? kAnswer + QChar(10) : kAnswer;
  Answer_Field(Text(), search, Help_Inputs.Help_Answer, Sound_Data(Help_Inputs.Help_Answer_Sound));
}

void Step_Translation() { Replace(Text(), kTranslation, Help_Inputs.Help_Translation); }

void Step_Inflection() {
  // The tag goes with the line feed after it, the heading with the one before it. A text "\nSanan
  // taivutus\n<SANAN TAIVUTUS>\n" shrinks to a single line feed, so no blank line is left behind.
  if (Inflection_Empty()) {
    Replace(Text(), kInflection + QChar(10), QString());
    Replace(Text(), QChar(10) + QStringLiteral("Sanan taivutus"), QString());
    return;
  }
  // Without a second form the line ends with the first, not with a dangling dash.
  QString line = Help_Inputs.Help_Answer + QLatin1Char(' ') + Help_Inputs.Help_Inflection_1;
  // Answer "talo" with forms "talon" and "taloja" gives "talo talon - taloja"; with the first form
  // alone it gives "talo talon".
  if (!platform::Trim(Help_Inputs.Help_Inflection_2).isEmpty()) line += QStringLiteral(" - ") + Help_Inputs.Help_Inflection_2;
  Replace(Text(), kInflection, line);
}

// Must run after Step_Answer, which uses up the first answer tag; the tag found here is then the
// one for the further answers.
void Step_Answer_Row() {
  const auto& list = Help_Inputs.Help_Answer_List;
  const int last = list.UBound();
  if (last < 0) {
    // No further answers: the row's tag must not stay in the view.
    Replace(Text(), kAnswer, QString());
    return;
  }
  // The list counts from 0, so an upper bound of 2 needs three tags. Each pass of the loop then
  // fills the next one.
  Insert_Tag_Copies(Text(), kAnswer, last + 1);
  for (int i = std::max(0, list.LBound()); i <= last; ++i) {
    // The sound list may be shorter than the answer list; an answer without an entry gets sound 0.
    const std::int16_t sound =
        Help_Inputs.Help_Answer_List_Sounds.In_Range(i) ? Help_Inputs.Help_Answer_List_Sounds[i] : std::int16_t(0);
    Answer_Field(Text(), kAnswer, list[i], Sound_Data(sound));
  }
}

void Fill_Type_Steps(std::int16_t type) {
  switch (type) {
    case 5:
      Step_Answer();
      Step_Answer_Row();
      Step_Translation();
      Step_Inflection();
      break;
    case 12:
      // This type fills two answer tags: the first call may take the line feed along, the second
      // always leaves it.
      Step_Answer_Line();
      Step_Answer();
      Step_Translation();
      Step_Inflection();
      Alternative_Solutions_Block();
      break;
    case 13:
      Step_Answer_Line();
      Step_Translation();
      Step_Inflection();
      break;
    case 2:
    case 3:
    case 16:
      Step_Answer_Line();
      Step_Translation();
      Step_Inflection();
      Alternative_Solutions_Block();
      break;
    case 14:
      Step_Answer();
      Step_Translation();
      Alternative_Solutions_Block();
      break;
    case 17:
      Step_Answer();
      Step_Translation();
      // An empty hint blanks the tag first; the heading is then removed in a separate step.
      Replace(Text(), kHint, Help_Inputs.Help_Hint);
      // Without a hint its own heading goes (not the translation's).
      if (platform::Trim(Help_Inputs.Help_Hint).isEmpty())
        Replace(Text(), QChar(10) + QStringLiteral("Vihje") + QChar(10), QString());
      break;
    case 18:
      // For this type the screen passes the question in Help_Hint.
      Replace(Text(), kQuestion, Help_Inputs.Help_Hint);
      Step_Answer();
      break;
    default:
      break;
  }
}

// Steps that may fail without keeping the window from opening.
template <class F> void Tolerant(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

QString Help_Template_Name(std::int16_t type) {
  switch (type) {
    case 2: return QStringLiteral("TXpohjaRISTIKKO.TX");
    case 3: return QStringLiteral("TXpohjaSANELU.TX");
    case 5: return QStringLiteral("TXpohjaYHDISTELY.TX");
    case 12: return QStringLiteral("TXpohjaKUVASANA.TX");
    case 13: return QStringLiteral("TXpohjaPIILOSANA.TX");
    case 14: return QStringLiteral("TXpohjaKUMMANKUULET.TX");
    case 16: return QStringLiteral("TXpohjaISOKUVA.TX");
    case 17: return QStringLiteral("TXpohjaDIALOGI.TX");
    case 18: return QStringLiteral("TXpohjaYMMÄRTÄMINEN.TX");
    default:
      // These types get a name here, but Fill_Exercise_Help loads no template for them;
      // Fill_Gap_Help fills that one.
      if (type >= 6 && type <= 11) return QStringLiteral("TXpohjaAUKKO.TX");
      return QString();
  }
}

// Mode 2 prefers Help_Extra_Hint and mode 1 prefers Help_Extra_Hint_2. It is only a preference,
// since Extra_Hint_Block switches when the preferred one is empty.
std::int16_t Help_Extra_Hint_Mode(std::int16_t type) { return (type == 3 || type == 5) ? 2 : 1; }

void Insert_Tag_Copies(platform::TextControl& t, const QString& tag, int count) {
  if (count <= 0) return;
  QString copies;
  for (int i = 0; i < count; ++i) copies += tag + QLatin1Char('\t');
  if (t.Find(tag, 0, 16) != -1) {
    // The found tag is the selection; it grows by one so that the character after the tag is
    // replaced too. At the very end of the text there is no such character, and the selection
    // stays as it is.
    if (t.SelStart() + t.SelLength() < t.TextLength()) t.SetSelLength(t.SelLength() + 1);
    t.SetSelText(copies);
  } else {
    t.SetSelText(QString(count, QLatin1Char('\t')));
  }
  t.SetSelLength(0);
}

void Extra_Hint_Block(std::int16_t mode) {
  const QString& hint = Help_Inputs.Help_Extra_Hint;
  const QString& hint2 = Help_Inputs.Help_Extra_Hint_2;
  // If the wanted hint is empty and the other is filled, the other is shown: mode 1 with hint "a"
  // and an empty second hint becomes mode 2 and shows "a". With both filled the mode decides; with
  // both empty the heading and tag go.
  if (mode == 1 && !hint.isEmpty() && hint2.isEmpty()) mode = 2;
  else if (mode == 2 && hint.isEmpty() && !hint2.isEmpty()) mode = 1;
  platform::TextControl& t = Text();
  if (mode == 1) {
    if (!hint2.isEmpty()) {
      Replace(t, kExtraHint, hint2);
    } else {
      Remove_Line(t, kExtraHint);
      Remove_Line(t, kExtraHintHeading);
    }
  } else if (mode == 2) {
    if (hint.isEmpty()) {
      Remove_Line(t, kExtraHintHeading);
      Remove_Line(t, kExtraHint);
    } else {
      Replace(t, kExtraHint, hint);
    }
  }
}

void Alternative_Solutions_Block() {
  // Only the alternatives that say something get a place; an empty one takes
  // none, so it cannot take a neighbour's place with it.
  QStringList shown;
  const auto& list = Help_Inputs.Help_Alternatives;
  // Entry 0 is skipped even when the array has one, as the alternatives are numbered from 1.
  for (int i = std::max(1, list.LBound()); i <= list.UBound(); ++i)
    if (!list[i].isEmpty()) shown << list[i];
  platform::TextControl& t = Text();
  if (shown.isEmpty()) {
    Remove_Line(t, kAlternativesHeading);
    Remove_Line(t, kAlternatives);
    // Each call takes one occurrence, so the second call removes a second tag line.
    Remove_Line(t, kAlternatives);
    return;
  }
  Insert_Tag_Copies(t, kAlternatives, int(shown.size()));
  // Each pass takes the next remaining copy, so the alternatives appear in list order, separated
  // by the tabs that came with the copies.
  for (const QString& alternative : shown) Replace(t, kAlternatives, alternative, kGreen);
}

bool Fill_Exercise_Help() {
  Help_View_Session session;
  // A refused opening returns before the reset object exists, so Help_Inputs keeps its values
  // then.
  if (!session.Open()) return false;
  // The inputs serve this call only, however it ends.
  struct Reset_Inputs {
    // Runs on return and on exception alike, after the modal wait, so the picture number is still
    // there for the steps below.
    ~Reset_Inputs() { Help_Inputs = Help_Inputs_Record{}; }
  } reset;

  frmApu& w = session.Window();
  platform::TextControl& t = *w.TXapunaytto;
  // A type that loads no template opens with an empty text.
  t.Clear();
  const QString name = Help_Template_Name(Current_Exercise_Type);
  if (!name.isEmpty() && !(Current_Exercise_Type >= 6 && Current_Exercise_Type <= 11)) {
    session.Load_Template(name);
    Extra_Hint_Block(Help_Extra_Hint_Mode(Current_Exercise_Type));
    Fill_Type_Steps(Current_Exercise_Type);
  }
  w.VScroll1->setVisible(true);
  // The replacements moved the selection; it goes back to the start with nothing selected.
  t.SetSelStart(0);
  t.SetSelLength(0);

  Tolerant([&] {
    // A text shorter than the window leaves nothing to scroll.
    const long range = std::clamp(Help_Scroll_Range(t), 0L, 32767L);
    w.VScroll1->setRange(0, int(range));
    // A range of 900 gives a page step of 900 and a single step of 450; both stay at least 1 when
    // there is nothing to scroll.
    w.VScroll1->setPageStep(std::max(1, int(range)));
    w.VScroll1->setSingleStep(std::max(1, int(platform::Round(range / 2.0))));
  });
  Tolerant([&] {
    w.IM_tausta->setVisible(true);
    Load_Package_Picture(w.IM_tausta, Picture_Folder + QStringLiteral("PalPin.KIZ"), 2, QString(), 1, -1);
  });
  Tolerant([&] { w.Draw_Frame(0); });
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

void Show_Exercise_Help(std::int16_t scoreRow) {
  try {
    Fill_Exercise_Help();
  } catch (...) {
    // An exception after the view came up still charges the use; one before that leaves the flag
    // false and charges nothing.
    if (Last_Help_View_Shown) Help_Score_Event(scoreRow, 4, -1, 100.0f);
    throw;
  }
  if (Last_Help_View_Shown) Help_Score_Event(scoreRow, 4, -1, 100.0f);
}
