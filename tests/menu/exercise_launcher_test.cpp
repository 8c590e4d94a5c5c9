// The exercise launcher: the current-exercise globals, the data load, the screen
// chosen by type and the way back to the menu, with test screens in place of the
// exercise screens.
#include "content/sound_queue.h"
#include "content/sound_services.h"
#include "core/current_exercise.h"
#include "core/exercise_list.h"
#include "core/general_routines.h"
#include "core/program_settings.h"
#include "exercise/exercise_loaders.h"
#include "core/exercise_screens.h"
#include "exercise_writers.h"
#include "menu/exercise_launcher.h"
#include "menu/launcher_seams.h"
#include "core/menu_data.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>

namespace {

// SetUp registers a test screen for these names and TearDown removes them again, so a form missing
// here would count as having no screen.
const QStringList kForms = {QStringLiteral("frmIsoristikko"), QStringLiteral("Frmkummankuulet"),
                            QStringLiteral("frmSanelu"),      QStringLiteral("frmKuvasana"),
                            QStringLiteral("frmPiilosana"),   QStringLiteral("frmIsokuva"),
                            QStringLiteral("frmDialogi"),     QStringLiteral("FrmYmmärtäminen"),
                            QStringLiteral("frmYhdistely"),   QStringLiteral("FrmAukko")};

// Screen_Exercise_Number serves three exercise types, the other five globals one type each.
std::int16_t* const kNumberGlobals[] = {&Screen_Exercise_Number,       &Dictation_Exercise_Number,
                                        &Picture_Word_Exercise_Number, &Hidden_Word_Exercise_Number,
                                        &Dialogue_Exercise_Number,     &Matching_Exercise_Number};

// What a screen saw when it was shown.
struct Seen {
  QString form;
  // Read during the show, because these globals change again once the screen has closed.
  bool inside = false;
  QString title;
  std::int16_t number = 0, type = 0, subtype = 0, variant = 0, running_section = 0, source_kind = 0;
  QString type_name;
  // Keyed by the global's address, so an expected pointer can be compared with it directly.
  std::map<const std::int16_t*, std::int16_t> number_globals;
};

// Seams and screens write to one list, which makes the order between them checkable.
std::vector<QString> calls;  // the seams and the screens, in the order they ran
std::vector<Seen> seen;
// Runs inside the show event, while the launch is still under way. Empty means nothing extra
// happens.
std::function<void()> while_shown;

// Shows itself, notes what it saw and closes again from the event loop, as a
// learner leaving at once would.
class Test_Screen : public QWidget {
 protected:
  // The snapshot is taken before while_shown runs, so that callback cannot change what was noted.
  // The form name comes from objectName, which this class does not set; it has to be in place
  // before the screen is shown.
  void showEvent(QShowEvent*) override {
    Seen s{objectName(),           Inside_Exercise,         Window_Title,
           Current_Exercise_Number, Current_Exercise_Type,   Current_Exercise_Subtype,
           Current_Exercise_Variant, Current_Running_Section, Exercise_Source_Kind,
           Current_Type_Name,      {}};
    for (std::int16_t* g : kNumberGlobals) s.number_globals[g] = *g;
    seen.push_back(s);
    calls.push_back(QStringLiteral("show ") + objectName());
    if (while_shown) while_shown();
    // A timer of 0 ms closes the screen after this handler has returned, not in the middle of
    // showing it.
    QTimer::singleShot(0, this, &QWidget::close);
  }
};

// The defaults let a test that cares about number and type leave out the level letters and the
// kind.
ExerciseEntry Entry(std::int16_t number, const QString& type, const QString& letters = QStringLiteral("A"),
                    std::int16_t kind = 1) {
  ExerciseEntry e;
  e.Name = QStringLiteral("Harjoitus %1").arg(number);
  e.Number = number;
  e.Type_Name = type;
  e.Level_Letters = letters;
  e.Kind = kind;
  return e;
}

class Launcher : public ::testing::Test {
 protected:
  void SetUp() override {
    Exercise_Folder = dir.Path() + QStringLiteral("tehtavat/");
    Sound_Folder = dir.Path() + QStringLiteral("aanet/");
    // Left empty so that a later match with Sound_Folder can only come from the launch.
    Sound_Stem_Folder.clear();
    Product_Code = QStringLiteral("qal");
    Ini_Book_Series = 0;
    Init_Exercise_Types();
    // With an empty table the type names in the entries are used as they stand; the mapping test
    // fills it itself.
    Exercise_Type_Table.Erase();
    Course_Table.ReDim(1, 6);
    // Three sections in each course give course 2, section 3 the running section 3 + 3 = 6.
    for (int c = 1; c <= 6; ++c) Course_Table[c].Section_Count = 3;
    Current_Course = 2;
    Current_Section = 3;
    Current_Exercise_Variant = 0;
    Inside_Exercise = false;
    Exercise_List.ReDim(0, 505);
    // The run log goes to the learner folder, so the log switch and this folder are set together
    // for Log_Lines.
    Learner_Folder = dir.Path();
    Ini_Error_Log = 1;
    calls.clear();
    seen.clear();
    while_shown = nullptr;
    created.clear();
    for (const QString& form : kForms)
      Register_Exercise_Screen(form, [this, form] {
        // Counts how often a screen is built, which tells a new screen from a reused one.
        ++created[form];
        return new Test_Screen;
      });
    // The seams are given by position, so their order must match the struct. The last one notes
    // the window title at the moment of the call, which shows whether the title was put back
    // before the caption bar was drawn.
    old_seams = Set_Launcher_Seams({
        [] { calls.push_back(QStringLiteral("status cursor off")); },
        [] { calls.push_back(QStringLiteral("bar empty")); },
        [] { calls.push_back(QStringLiteral("bar exercise")); },
        [] { calls.push_back(QStringLiteral("resting info cleared")); },
        [] { calls.push_back(QStringLiteral("bar main menu")); },
        [] { calls.push_back(QStringLiteral("caption bar: ") + Window_Title); },
    });
  }
  void TearDown() override {
    // The seams come back first, then a screen still loaded is deleted before its name is
    // unregistered. Deleting a null pointer does nothing, so forms that were never opened need no
    // test.
    Set_Launcher_Seams(old_seams);
    for (const QString& form : kForms) {
      delete Loaded_Exercise_Screen(form);
      Unregister_Exercise_Screen(form);
    }
    Exercise_List.Erase();
    Exercise_Index.Erase();
    frmNappikuvat::Unload();
  }

  // Puts the entry at its list position and writes its numbered data file.
  void Place(int position, const ExerciseEntry& entry, bool dataFile = true) {
    Exercise_List[position] = entry;
    if (dataFile) Write_Data_File(entry.Number);
  }
  // Writes a header with one item. The number is padded to three digits, so exercise 21 gets the
  // file qal021.eat.
  void Write_Data_File(std::int16_t number) const {
    Exercise_Header header;
    header.Items.ReDim(1, 1);
    dir.Write(QStringLiteral("tehtavat/qal") + Format_000(number) + QStringLiteral(".eat"),
              mkcourse::Exercise_Named_File(header));
  }
  // The index is built here, after the test has placed its entries and before the launch looks the
  // number up. The globals are zeroed so that a value seen later was set by this opening.
  void Open(std::int32_t number) {
    Build_Exercise_Index();
    for (std::int16_t* g : kNumberGlobals) *g = 0;
    Exercise_Source_Kind = 0;
    Open_Exercise(number);
  }

  test_support::TempFolder dir;
  std::map<QString, int> created;
  // The lines of the run log in the learner folder.
  QStringList Log_Lines() const {
    // The log ends its lines with a line break, and skipping empty parts drops the empty piece
    // after the last one.
    return QString::fromLatin1(dir.Read(QStringLiteral("virheet.log"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  Launcher_Seams old_seams;
};

}  // namespace

TEST_F(Launcher, EveryTypeOpensItsScreenWithItsGlobals) {
  struct Expect {
    const char* form;             // "" for no screen
    std::int16_t* number_global;  // the screen's own number, when it has one
    std::int16_t source_kind;
  };
  // Keyed by type number. Types 6 to 10 share one screen, and types 1, 4, 11 and 15 have none.
  const std::map<int, Expect> expected = {
      {1, {"", nullptr, 2}},
      {2, {"frmIsoristikko", &Screen_Exercise_Number, 2}},
      {3, {"frmSanelu", &Dictation_Exercise_Number, 2}},
      {4, {"", nullptr, 2}},
      {5, {"frmYhdistely", &Matching_Exercise_Number, 2}},
      {6, {"FrmAukko", nullptr, 1}},
      {7, {"FrmAukko", nullptr, 1}},
      {8, {"FrmAukko", nullptr, 1}},
      {9, {"FrmAukko", nullptr, 1}},
      {10, {"FrmAukko", nullptr, 1}},
      {11, {"", nullptr, 1}},
      {12, {"frmKuvasana", &Picture_Word_Exercise_Number, 2}},
      {13, {"frmPiilosana", &Hidden_Word_Exercise_Number, 2}},
      {14, {"Frmkummankuulet", &Screen_Exercise_Number, 2}},
      {15, {"", nullptr, 2}},
      {16, {"frmIsokuva", nullptr, 2}},
      {17, {"frmDialogi", &Dialogue_Exercise_Number, 2}},
      {18, {"FrmYmmärtäminen", &Screen_Exercise_Number, 2}},
  };
  // Position p holds exercise number 100 + p of type p; names in another letter
  // case still choose the type; kinds 0 to 4.
  for (int p = 1; p <= 18; ++p) {
    // Odd types get their name in capitals, even ones as it is in the table.
    const QString type = p % 2 ? Exercise_Type_Codes[p].toUpper() : Exercise_Type_Codes[p];
    // The number differs from both position and type, so a mix-up of the three would show.
    Place(p, Entry(static_cast<std::int16_t>(100 + p), type, QStringLiteral("A"), static_cast<std::int16_t>(p % 5)));
  }
  test_support::ScriptedDialogs dialogs;
  // Several types bring up the message box, so one scripted answer would not be enough.
  dialogs.Answer_All(platform::MsgResult::Ok);
  int screenless = 0;
  for (const auto& [type, e] : expected) {
    SCOPED_TRACE(type);
    const std::int16_t number = static_cast<std::int16_t>(100 + type);
    seen.clear();
    Open(number);
    EXPECT_EQ(Current_Exercise_Type, type);
    EXPECT_EQ(Current_Exercise_Number, number);
    // Kind 0 counts as subtype 1: types 5, 10 and 15 have kind 0 and give 1, while type 7 has kind
    // 2 and gives 2.
    EXPECT_EQ(Current_Exercise_Subtype, type % 5 == 0 ? 1 : type % 5);
    // The title begins with the list position, not the exercise number: type 3 gives "3. Harjoitus
    // 103".
    EXPECT_EQ(Current_Exercise_Title, QStringLiteral("%1. Harjoitus %2").arg(type).arg(number));
    EXPECT_EQ(Current_Running_Section, 6);
    EXPECT_EQ(Exercise_Source_Kind, e.source_kind);
    EXPECT_FALSE(Inside_Exercise);
    EXPECT_EQ(Window_Title, Fixed_Notice_Line());
    if (*e.form == 0) {
      // A click never does nothing: the learner is told that the exercise did not open.
      EXPECT_TRUE(seen.empty());
      ++screenless;
      // The boxes pile up over the loop, so their number is compared with the running count of
      // types without a screen.
      ASSERT_EQ(dialogs.Shown_Boxes().size(), static_cast<size_t>(screenless));
      EXPECT_EQ(dialogs.Shown_Boxes().back().text, QStringLiteral("Tehtävää ei saada ladattua!"));
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    const Seen& s = seen[0];
    EXPECT_EQ(s.form, QString::fromUtf8(e.form));
    EXPECT_TRUE(s.inside);
    EXPECT_EQ(s.title, Current_Exercise_Title);
    EXPECT_EQ(s.type, type);
    // The screen's own global holds the number and the others stay 0. Where no global is expected,
    // the null pointer matches none and all six must be 0.
    for (const auto& [global, value] : s.number_globals)
      EXPECT_EQ(value, global == e.number_global ? number : 0);
  }
  // One log line for each type without a screen, and none for the types that opened.
  EXPECT_EQ(Log_Lines().size(), screenless) << Log_Lines().join(u'\n').toStdString();
  EXPECT_EQ(Sound_Stem_Folder, Sound_Folder);
}

TEST_F(Launcher, TheMenuIsPutBackAfterTheScreenInOrder) {
  Place(1, Entry(21, QStringLiteral("Sanelu")));
  Place(2, Entry(22, QStringLiteral("Dialogi")));
  // A second launch while the screen is open does nothing.
  while_shown = [] { Open_Exercise(22); };
  // Both start away from their expected end values, so the checks below prove that the launch
  // reset them.
  CD_Number = 4;
  Leaving_Exercise = true;
  Open(21);
  // The bar is emptied before the exercise bar comes, and the menu parts return after the screen
  // has closed, the caption bar last with the notice line already as its title.
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("status cursor off"), QStringLiteral("bar empty"),
                                         QStringLiteral("bar exercise"), QStringLiteral("show frmSanelu"),
                                         QStringLiteral("resting info cleared"), QStringLiteral("bar main menu"),
                                         QStringLiteral("caption bar: ") + Fixed_Notice_Line()}));
  EXPECT_EQ(Current_Exercise_Number, 21);
  EXPECT_EQ(CD_Number, 1);
  EXPECT_FALSE(Leaving_Exercise);
  EXPECT_EQ(Current_Exercise_Header.Items.UBound(), 1);  // the data file was loaded
}

// The screen's factory throws, once a bad_alloc and once a runtime_error; both must end with the
// menu back, the inside flag off and one new log line.
TEST_F(Launcher, AnyFailureOnTheWayPutsTheMenuBackAndIsLogged) {
  Place(1, Entry(21, QStringLiteral("Sanelu")));
  for (const bool ours : {false, true}) {
    calls.clear();
    // SetUp has already registered this form, so the old factory is taken out before the throwing
    // one goes in.
    Unregister_Exercise_Screen(QStringLiteral("frmSanelu"));
    Register_Exercise_Screen(QStringLiteral("frmSanelu"), [ours]() -> QWidget* {
      if (ours) throw std::runtime_error("broken");
      throw std::bad_alloc();
    });
    // The log keeps the line of the first round, so the growth is checked and not the total.
    const auto logged = Log_Lines().size();
    Open(21);
    EXPECT_FALSE(Inside_Exercise) << ours;
    ASSERT_FALSE(calls.empty()) << ours;
    EXPECT_EQ(calls.back(), QStringLiteral("caption bar: ") + Fixed_Notice_Line()) << ours;
    EXPECT_EQ(Log_Lines().size(), logged + 1) << ours;
  }
}

TEST_F(Launcher, VariantFollowsTheLettersAndOtherwiseCarriesOver) {
  // "Tripla" opens nothing and loads nothing, so only the globals change.
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer_All(platform::MsgResult::Ok);
  // A gives 1, otherwise K gives 2, otherwise E gives 3, wherever the letter stands: "EA" is 1 and
  // "KE" is 2. Without one of these letters the variant of the step before stays, so the order of
  // the steps matters: "" after "E" is still 3. The start value 0 becomes 1.
  const std::pair<const char*, int> sequence[] = {{"", 1}, {"E", 3}, {"", 3}, {"AKE", 1}, {"KE", 2}, {"xyz", 2}, {"EA", 1}};
  int position = 0;
  for (const auto& [letters, variant] : sequence) {
    ++position;
    // The entry's number equals its position, so Open finds the same entry by either.
    Place(position, Entry(static_cast<std::int16_t>(position), QStringLiteral("Tripla"), QString::fromUtf8(letters)),
          false);
    Open(position);
    EXPECT_EQ(Current_Exercise_Variant, variant) << position << " " << letters;
  }
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(calls.back(), QStringLiteral("caption bar: ") + Fixed_Notice_Line());
}

TEST_F(Launcher, ListedTypeNamesAreMappedExactlyButScreensIgnoreCase) {
  Exercise_Type_Table.ReDim(0, 1);
  // The second text is the name used in the list and the first the name it is turned into.
  Exercise_Type_Table[0] = {QStringLiteral("Kumman kuulet"), QStringLiteral("Kuuntelu"), QStringLiteral("?")};
  Exercise_Type_Table[1] = {QStringLiteral("Sanelu"), QStringLiteral("Aukko"), QStringLiteral("S")};
  Place(1, Entry(1, QStringLiteral("Kuuntelu")));
  Place(2, Entry(2, QStringLiteral("Aukko")));
  // Capitals do not match the listed "Aukko", so the name stays as it is and the type search,
  // which ignores case, finds type 6. Had it been mapped, this would be type 3 like exercise 2.
  // This screen opens without a numbered data file.
  Place(3, Entry(3, QStringLiteral("AUKKO")), false);
  Open(1);
  EXPECT_EQ(Current_Type_Name, QStringLiteral("Kumman kuulet"));
  EXPECT_EQ(Current_Exercise_Type, 14);
  Open(2);
  EXPECT_EQ(Current_Type_Name, QStringLiteral("Sanelu"));
  EXPECT_EQ(Current_Exercise_Type, 3);
  Open(3);
  EXPECT_EQ(Current_Type_Name, QStringLiteral("AUKKO"));
  EXPECT_EQ(Current_Exercise_Type, 6);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].form, QStringLiteral("Frmkummankuulet"));
  EXPECT_EQ(seen[1].form, QStringLiteral("frmSanelu"));
  EXPECT_EQ(seen[2].form, QStringLiteral("FrmAukko"));
}

TEST_F(Launcher, ANumberNoEntryCarriesIsTakenAsTheListPosition) {
  // The entry at position 3 carries number 203, so no entry has number 3 and the position decides.
  Place(3, Entry(203, QStringLiteral("Isokuva")));
  Open(3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].title, QStringLiteral("3. Harjoitus 203"));
  EXPECT_EQ(Current_Exercise_Number, 203);
  // Neither a number of the list nor a position of it: nothing opens, the menu comes back.
  Open(9999);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(Log_Lines().size(), 1);
}

TEST_F(Launcher, EveryOpeningMakesItsScreenAnew) {
  Place(1, Entry(1, QStringLiteral("Sääntö")), false);
  Place(2, Entry(2, QStringLiteral("Kuvasana")));
  // Two rounds with another screen in between; a screen kept from the first round would leave its
  // count at 1.
  for (int i = 0; i < 2; ++i) {
    Open(1);
    Open(2);
  }
  EXPECT_EQ(created[QStringLiteral("FrmAukko")], 2);
  EXPECT_EQ(created[QStringLiteral("frmKuvasana")], 2);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Launcher, MissingDataTellsTheLearnerAndOpensNothing) {
  Place(1, Entry(7, QStringLiteral("Sanelu")), false);
  test_support::ScriptedDialogs dialogs;
  // One answer is enough, as the second opening must not ask again.
  dialogs.Answer(platform::MsgResult::Ok);
  Open(7);
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  const auto& box = dialogs.Shown_Boxes()[0];
  EXPECT_EQ(box.text, QStringLiteral("Tehtävää ei saada ladattua!"));
  EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
  EXPECT_EQ(box.icon, platform::MsgIcon::None);
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(Inside_Exercise);
  EXPECT_EQ(calls.back(), QStringLiteral("caption bar: ") + Fixed_Notice_Line());

  // Without a book-series file the second try reads the numbered file with three digits.
  Write_Data_File(7);
  Open(7);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 1u);
}

TEST_F(Launcher, AScreenNotYetBuiltOpensNothingAndSaysSo) {
  Unregister_Exercise_Screen(QStringLiteral("frmDialogi"));
  // The data file is written, which leaves the missing screen as the cause of the failure.
  Place(1, Entry(1, QStringLiteral("Dialogi")));
  test_support::ScriptedDialogs dialogs;
  dialogs.Answer(platform::MsgResult::Ok);
  Open(1);
  EXPECT_TRUE(seen.empty());
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].text, QStringLiteral("Tehtävää ei saada ladattua!"));
  ASSERT_EQ(Log_Lines().size(), 1);
  // The log line names the form, while the learner sees the same general message as for missing
  // data.
  EXPECT_TRUE(Log_Lines()[0].contains(QStringLiteral("frmDialogi"))) << Log_Lines()[0].toStdString();
  EXPECT_FALSE(Inside_Exercise);
}
