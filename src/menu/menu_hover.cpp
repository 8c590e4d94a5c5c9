// The texts the info line shows while the pointer moves over the main menu,
// and the summary of a section that the section buttons and the trophies use.
#include "menu/main_menu_window.h"

#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/learner_data.h"
#include "core/message_table.h"
#include "core/menu_data.h"
#include "platform/vb.h"

namespace {

int Nearest(double x) { return static_cast<int>(platform::Round(x)); }

QString Code(std::int32_t letter, std::int32_t flags) { return Format_Code(letter, flags); }

}  // namespace

void frmPaavalikko::Nappain_MouseEnter(int i) {
  if (Menu_State != 1) return;
  Summarise_Section(i);
}

void frmPaavalikko::Summarise_Section(int i) {
  const int s = i - 4;
  int sum = 0, count = 0;
  // Only the course table's three sections have exercises to count.
  if (s >= 1 && s <= CourseExerciseTable::kSections) {
    for (int p = 1; p <= CourseExerciseTable::kExercises; ++p) {
      const int v = Nearest(Exercise_Score(Course_Exercise_Array(Menu_Course, s, p).Number));
      if (v > 0) {
        sum += v;
        ++count;
      }
    }
  }
  const int mean = count >= 1 ? Nearest(static_cast<double>(sum) / count) : 0;
  Section_Grade_Text = Grade_For_Value(mean);
  Section_Average = mean;
  Section_Done_Count = static_cast<std::int16_t>(count);
}

void frmPaavalikko::Nappain_MouseMove(int i) {
  QString text;
  if (Menu_State == 2) {
    const ExerciseEntry& e = Course_Exercise_Array(Menu_Course, Menu_Section, i);
    const int v = Nearest(Exercise_Score(e.Number));
    const QString grade = v > 0 ? Grade_For_Value(v) : QStringLiteral("-");
    QString type = e.Type_Name;
    type.replace(QStringLiteral("L/K y"), QStringLiteral("Y"));
    text = Code(110, 0) + QStringLiteral("Harjoitus: ") + Code(75, 4) + u'¤' + e.Name + u'¤' + Code(110, 0) +
           QStringLiteral("   Tyyppi: ") + Code(111, 4) + type + Code(110, 0) + QStringLiteral("   Arvosana: ") +
           Code(118, 4) + grade;
  } else if (i > 4) {
    // A button reports the move that brings the pointer in before it reports the
    // entering, so a quick move would still find the summary of the section left.
    if (Menu_State == 1) Summarise_Section(i);
    const std::int16_t r = Section_Running_Number(static_cast<std::int16_t>(i - 4));
    const auto& done = Learner_Data.Section_Done_Counts;
    const std::int32_t d = done.In_Range(r) ? done[r] : 0;
    text = Code(110, 0) + QStringLiteral("Valikko: ") + Code(111, 4) + u'¤' + QStringLiteral("Jakso ") +
           QString::number(i - 4) + u'¤' + Code(110, 0) + QStringLiteral("   Arvosana: ") + Code(118, 4) +
           (d < 1 ? QStringLiteral("0") : Section_Grade_Text) + Code(110, 0) + QStringLiteral("   Tehty: ") +
           Code(118, 4) + QString::number(d) + Code(110, 0) + QStringLiteral(" / 20 harjoitusta.");
  }
  Set_Info_Text(text);
}

void frmPaavalikko::btnLuokka_MouseMove(int) { Set_Info_Text(Code(99, 0) + Get_Message_Text(9)); }

void frmPaavalikko::picSelite_MouseMove() { Set_Info_Text(Code(99, 0) + Get_Message_Text(10)); }

void frmPaavalikko::nBox_MouseMove(int i) {
  if (i == 4) Set_Info_Text(Code(99, 0) + Get_Message_Text(472));
  else if (i == 5) Set_Info_Text(Code(99, 0) + Get_Message_Text(474));
  else Set_Info_Text(QString());
}

void frmPaavalikko::imPuuEsine_MouseMove(int i) {
  static const QString texts[] = {QString(), QStringLiteral("Tietoisku."), QStringLiteral("Peli."),
                                  QStringLiteral("Pokaali."), QStringLiteral("Örlökki!")};
  Set_Info_Text(i >= 1 && i <= 4 ? texts[i] : QString());
}

void frmPaavalikko::imPuupohja_MouseMove() { Set_Info_Text(QString()); }

void frmPaavalikko::aluePic_MouseMove() { Set_Info_Text(QString()); }

void frmPaavalikko::picKehys_MouseMove(float x, float y) {
  // The hot areas are the places of the two circular buttons.
  switch (Panel_Hit(x, y)) {
    case 1: Set_Info_Text(QStringLiteral("Tietoisku")); break;
    case 2: Set_Info_Text(QStringLiteral("Peli")); break;
    default: Set_Info_Text(QString()); break;
  }
}
