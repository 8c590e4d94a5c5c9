// The tips of the exercise labels.
#include "exercise/form_tooltips.h"

#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/message_table.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace {


// Message_Texts, the exercise type and the tip setting are shared by the whole program, so they
// are put back after each test.
class Tooltips : public ::testing::Test {
 protected:
  void SetUp() override {
    keepMessages = Message_Texts;
    Message_Texts = platform::VbArray<QString>(0, 500);
    // Each message spells out its own number, so a tip such as "ohje 122" shows which entry was
    // chosen.
    for (int n = 1; n <= 500; ++n) Message_Texts[n] = u"ohje "_qs + QString::number(n);
    Display_Settings.Show_Button_Tips = 1;
  }
  void TearDown() override {
    Message_Texts = keepMessages;
    Display_Settings.Show_Button_Tips = 1;
    Current_Exercise_Type = 0;
    Current_Exercise_Subtype = 1;
  }
  platform::VbArray<QString> keepMessages;
};



TEST_F(Tooltips, HintTipByExerciseType) {
  QLabel label;
  Current_Exercise_Type = 5;
  Set_Hint_Tooltip(label, u"katten"_qs, 0, -1);
  EXPECT_EQ(label.toolTip(), u"Taivutus: katten"_qs);
  Current_Exercise_Type = 3;
  Set_Hint_Tooltip(label, u"kissa"_qs, 0, 0);
  EXPECT_EQ(label.toolTip(), u"Vihje: kissa"_qs);

  // Message 0 stands for an empty tip. The word label varies only for type 5, where it selects
  // between 112 and 114 unsolved, and between 118 and 116 solved.
  const struct { int type, subtype, solved, wordLabel, message; } rows[] = {
      {2, 9, 0, 0, 122},   {2, 9, -1, 0, 126},  {3, 1, 0, 0, 137},   {3, 2, -1, 0, 245}, {3, 4, 0, 0, 402},
      {3, 4, -1, 0, 408},  {5, 1, 0, -1, 112},  {5, 1, 0, 1, 114},   {5, 1, -1, 1, 118}, {5, 1, -1, 0, 116},
      {12, 1, 0, 0, 261},  {12, 3, -1, 0, 422}, {13, 1, -1, 0, 282}, {14, 1, 0, 0, 301}, {16, 1, -1, 0, 333},
      {17, 1, 0, 0, 351},  {18, 1, -1, 0, 362}, {18, 2, 0, 0, 374},  {18, 2, -1, 0, 376},
      {3, 3, 0, 0, 0},     {15, 1, -1, 0, 0},   {4, 1, 0, 0, 0},     {12, 2, -1, 0, 0}};
  for (const auto& r : rows) {
    Current_Exercise_Type = static_cast<std::int16_t>(r.type);
    Current_Exercise_Subtype = static_cast<std::int16_t>(r.subtype);
    // An old tip is set first, so that a cleared tip can be told from one never touched.
    label.setToolTip(u"vanha"_qs);
    // Solved rows pass a hint too, which shows that the solved state outweighs it; unsolved rows
    // pass none, since a hint would replace the message.
    Set_Hint_Tooltip(label, r.solved ? u"vihje"_qs : QString(), static_cast<std::int16_t>(r.solved),
                     static_cast<std::int16_t>(r.wordLabel));
    EXPECT_EQ(label.toolTip(), r.message ? u"ohje "_qs + QString::number(r.message) : QString())
        << r.type << "/" << r.subtype << "/" << r.solved << "/" << r.wordLabel;
  }
}

TEST_F(Tooltips, SameFirstFiftyCharactersKeepTheTipAndTipsOffEmptyIt) {
  QLabel label;
  Current_Exercise_Type = 3;
  const QString start(44, u'a');  // "Vihje: " and 43 more make the first 50
  Set_Hint_Tooltip(label, start + u"-ensimmäinen"_qs, 0, 0);
  // Both tips share "Vihje: " and 44 letters, 51 characters, so the difference comes too late and
  // the first tip stays.
  Set_Hint_Tooltip(label, start + u"-toinen"_qs, 0, 0);
  EXPECT_EQ(label.toolTip(), u"Vihje: "_qs + start + u"-ensimmäinen"_qs);
  // The b changes the eighth character, within the compared part, so the tip is replaced.
  Set_Hint_Tooltip(label, u"b"_qs + start, 0, 0);
  EXPECT_EQ(label.toolTip(), u"Vihje: b"_qs + start);

  Display_Settings.Show_Button_Tips = 0;
  // With tips off, neither a hint nor the message used without one may leave the old tip standing.
  for (const QString& hint : {u"koira"_qs, QString()}) {
    label.setToolTip(u"vanha"_qs);
    Set_Hint_Tooltip(label, hint, 0, 0);
    EXPECT_TRUE(label.toolTip().isEmpty());
  }
}

}  // namespace
