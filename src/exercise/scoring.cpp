#include "exercise/scoring.h"

#include "core/current_exercise.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/aid_services.h"
#include "exercise/data_text_writer.h"
#include "exercise/score_items.h"
#include "frame/bar_drawing.h"
#include "frame/info_line.h"
#include "platform/vb.h"

#include <QApplication>

#include <cmath>
#include <limits>

namespace {

constexpr int kColumns = 7;

// A counter that would overflow stays as it is.
template <class T>
void Count_Up(T& counter) {
  if (counter < std::numeric_limits<T>::max()) ++counter;
}

// A whole number of a penalty line; false when the field is none.
bool Whole_Field(const QString& field, std::int16_t& out) {
  bool ok = false;
  const double v = field.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  try {
    out = platform::CInt(v);
  } catch (const platform::VbError&) {
    return false;
  }
  return true;
}

}  // namespace

void Score_Event(std::int16_t item, std::int16_t kind, std::int16_t apply, float percent) {
  // An item the table does not hold changes nothing and redraws nothing.
  if (!Score_Items.In_Range(item) || !Score_Items.In_Range(0)) return;
  Score_Item& row = Score_Items[item];
  Score_Item& total = Score_Items[0];
  switch (kind) {
    case Score_Wrong:
      Count_Up(row.Wrong_Tries);
      Count_Up(total.Wrong_Tries);
      break;
    case Score_Help:
      Count_Up(row.Help_Uses);
      Count_Up(total.Help_Uses);
      Count_Up(Learner_Data.Help_Use_Count);
      break;
    case Score_Dictionary:
      Count_Up(row.Dictionary_Uses);
      Count_Up(total.Dictionary_Uses);
      Count_Up(Learner_Data.Dictionary_Use_Count);
      break;
    case Score_Listening:
      Count_Up(row.Listen_Uses);
      Count_Up(total.Listen_Uses);
      break;
    case Score_Solved: {
      const float points = row.Available;
      row.Earned = points;
      total.Earned += points;
      break;
    }
    default:
      break;
  }

  // A solved item keeps its points; only the picture-word matching phase goes on deducting its rest.
  if (apply != 0 && kind != Score_Solved && row.Available > 0 &&
      (row.Earned == 0 || Picture_Word_Match_Phase == -1)) {
    const double unit = total.Available;
    if (kind == Score_Help && row.Help_Uses >= 2) {
      // Each further look at the same item costs a tenth of an item's weight,
      // never more than the item still has.
      row.Available = static_cast<float>(row.Available - 0.1 * unit);
      if (row.Available < 0) row.Available = 0;
    } else if (kind >= 0 && kind <= 6) {
      const double cut = static_cast<double>(Penalty_Factor(kind)) * Ini_Grading_Strictness * (percent / 100.0) * unit;
      row.Available = static_cast<float>(row.Available - cut);
      if (row.Available < 0) row.Available = 0;
    }
  }

  if (QWidget* form = QApplication::activeWindow()) {
    if (auto& draw = Current_Aid_Services().draw_progress) draw(form, row.Available, total.Available);
    else if (QWidget* bars = Form_With_Bars(form)) Draw_Progress(*bars, row.Available, total.Available);
  }
}

float Penalty_Factor(std::int16_t kind) {
  if (!Penalty_Table.Allocated() || Penalty_Table.Count(2) == 0) return 0;
  if (kind < 3 || kind > 6) return 0;  // columns 0 to 2 name the exercise, not a deduction
  for (int r = Penalty_Table.LBound(2); r <= Penalty_Table.UBound(2); ++r) {
    if (Penalty_Table(0, r) == Current_Exercise_Type && Penalty_Table(1, r) == Current_Exercise_Subtype &&
        Penalty_Table(2, r) == Current_Exercise_Variant)
      return static_cast<float>(Penalty_Table(kind, r) / 100.0);
  }
  return 0;
}

void Load_Score_Table(const QString& path) {
  platform::VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, path, QString());
  const int last = lines.Allocated() ? lines.UBound() : -1;
  Penalty_Table.ReDim(0, kColumns - 1, 0, last);
  for (int r = 0; r <= last; ++r) {
    if (lines[r].isEmpty()) continue;
    platform::VbArray<QString> fields;
    Split_Text(lines[r], fields, QStringLiteral(";"));
    if (fields.Count() < kColumns) continue;
    std::int16_t values[kColumns];
    bool ok = true;
    for (int c = 0; c < kColumns && ok; ++c) ok = Whole_Field(fields[c], values[c]);
    if (!ok) continue;  // a damaged line counts for no exercise
    for (int c = 0; c < kColumns; ++c) Penalty_Table(c, r) = values[c];
  }
}

QByteArray Penalty_File_Bytes(const QList<Penalty_Row>& rows) {
  QStringList lines;
  for (const Penalty_Row& r : rows) {
    QStringList f{QString::number(r.Type), QString::number(r.Subtype), QString::number(r.Variant)};
    for (std::int16_t p : r.Percent) f << QString::number(p);
    lines << f.join(u';');
  }
  return Enciphered_Text_File_Bytes(lines, false);
}
