// The help view's templates ("TXpohja*.TX") loaded and filled for every
// exercise type as the view fills them, and the gap-fill family's own view.
// The item's texts hold the templates' tags themselves, and the lists' sizes
// come from the input's last byte.
#include "../fuzz_support.h"

#include "core/current_exercise.h"
#include "exercise/exercise_data.h"
#include "exercise/exercise_loaders.h"
#include "core/program_settings.h"
#include "exercise/gap_help_view.h"
#include "exercise/help_view.h"
#include "exercise/help_view_hooks.h"

namespace {

// Unpacks one byte into the shared help inputs: bits 0-1 size the answer list, bits 2-3 the
// alternatives, and bits 4-7 each switch one text. For shape 22, the answer bound is 22 % 4 - 1 =
// 1, there is 22 / 4 % 4 = 1 alternative, and bit 4 fills the first inflection.
void Fill_Inputs(std::uint8_t shape) {
  Help_Inputs = {};
  // The answer figure is an upper bound, not a count: -1 leaves the list without dimensions, and 2
  // means three answers.
  const int answers = shape % 4 - 1, alternatives = shape / 4 % 4;
  Help_Inputs.Help_Answer = QStringLiteral("<OIKEA RATKAISU> svar");
  Help_Inputs.Help_Translation = QStringLiteral("käännös <SUOMENNOS>");
  Help_Inputs.Help_Inflection_1 = shape & 16 ? QStringLiteral("<SANAN TAIVUTUS>") : QString();
  Help_Inputs.Help_Inflection_2 = QStringLiteral("böjning");
  Help_Inputs.Help_Hint = shape & 32 ? QStringLiteral("<VIHJE> <KYSYMYS>") : QStringLiteral(" ");
  Help_Inputs.Help_Extra_Hint = shape & 64 ? QStringLiteral("<LISÄVIHJE>") : QString();
  Help_Inputs.Help_Extra_Hint_2 = shape & 128 ? QStringLiteral("Lisävihje\n") : QString();
  if (answers >= 0) {
    Help_Inputs.Help_Answer_List.ReDim(0, answers);
    // From two answers on, the sound list is the shorter one: bound 2 gives answers 0 to 2 but
    // sounds 0 and 1 only.
    Help_Inputs.Help_Answer_List_Sounds.ReDim(0, answers / 2);
    for (int i = 0; i <= answers; ++i) Help_Inputs.Help_Answer_List[i] = QStringLiteral("<OIKEA RATKAISU>\t%1").arg(i);
  }
  Help_Inputs.Help_Alternatives.ReDim(0, alternatives);
  // Slot 0 exists but is left unset, and the second alternative is blank, so the list can have a
  // hole in its middle.
  for (int i = 1; i <= alternatives; ++i)
    Help_Inputs.Help_Alternatives[i] = i == 2 ? QString() : QStringLiteral("<VAIHTOEHTOISET RATKAISUT>%1").arg(i);
}

}  // namespace

LUMORA_FUZZ_TARGET(help_view, {{QStringLiteral("data/TXpohja*.TX")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Picture_Folder = Data_Folder;
  static const std::int16_t types[] = {2, 3, 5, 12, 13, 14, 16, 17, 18};
  for (const std::int16_t type : types) fuzz::Write_Input(Help_Template_Name(type), data, size);
  fuzz::Write_Input(Help_Template_Name(6), data, size);
  const std::uint8_t shape = size == 0 ? 0 : data[size - 1];
  // The bar belongs to the screen behind, which this world has none of.
  Set_Help_Bar_Hooks({[] {}, [] {}, [](QWidget*) {}});
  fuzz::Modal_Closer closer;
  for (const std::int16_t type : types) {
    Current_Exercise_Type = type;
    // Refilled for each type, so nothing a fill changes in the shared inputs reaches the next
    // type.
    Fill_Inputs(shape);
    fuzz::Guarded([] { Fill_Exercise_Help(); });
  }
  fuzz::Guarded([&] {
    Current_Exercise_Type = 6;
    Current_Exercise_Subtype = 1;
    Current_Exercise_Record = {};
    // The gap-fill view gets its item through the exercise record, so a record with the single
    // item 1 is built by hand.
    Current_Exercise_Record.Items.ReDim(1, 1);
    Gap_Item& item = Current_Exercise_Record.Items[1];
    // The low bits serve again here, this time without the minus one: shape 22 gives alternatives
    // 0 to 2.
    item.Alternatives.ReDim(0, shape % 4);
    for (int i = 0; i <= shape % 4; ++i) item.Alternatives[i].Answer = QStringLiteral("<SUOMENNOS> %1").arg(i);
    item.Translations.ReDim(0, 0);
    item.Translations[0] = shape & 8 ? QStringLiteral("<VIHJE>") : QString();
    item.Extra_Hint = QStringLiteral("<LISÄVIHJE>");
    QString work;
    Fill_Gap_Help(1, work, QStringLiteral("ennen"), QString());
  });
  // Both are globals that outlive the run, so they are emptied before the next input.
  Help_Inputs = {};
  Current_Exercise_Record = {};
  return 0;
}
