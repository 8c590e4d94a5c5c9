// Editing the crossword's cells as a child does (exercise 12): the keys as the
// X keyboard gives them (Delete with its DEL text, Ctrl+V), and the verdict of
// the next Enter on exactly the letters the word's cells then show.
#include "exercises/crossword/crossword_board.h"
#include "exercises/crossword/crossword_play.h"
#include "exercises/crossword/crossword_screen.h"
#include "menu/main_menu_window.h"
#include "platform/services.h"
#include "platform/vb_timer.h"
#include "support/key_script.h"
#include "support/sample_program_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>


using namespace crossword;

namespace {

struct Edit_Row {
  const char* keys;   // a script of test_support::Word_Script for the cursor's word, in lower case
  const char* after;  // the word's cells before the Enter
  const char* verdict;  // "right" when Enter solves the word, else "open"
};

QString Shown(const Placed_Word& w) {
  QString s;
  for (int i = 0; i < w.Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(w, i), Letter_Row(w, i));
    s += c && !c->Shown.isEmpty() ? c->Shown : QStringLiteral(" ");
  }
  return s;
}

bool Solved(const Placed_Word& w) {
  for (int i = 0; i < w.Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(w, i), Letter_Row(w, i));
    if (!c || c->Colour != Right_Colour) return false;
  }
  return true;
}

// True when no cell of the word is solved yet (by a crossing word).
bool Untouched(const Placed_Word& w) {
  for (int i = 0; i < w.Word.size(); ++i) {
    const Crossword_Cell* c = Cell_At(Letter_Column(w, i), Letter_Row(w, i));
    if (c && c->Colour == Right_Colour) return false;
  }
  return true;
}

class CrosswordEditing : public test_support::Sample_Program_Test {};

TEST_F(CrosswordEditing, EditsOfAWrongWordAreJudgedAsTheCellsShowIt) {
  const Edit_Row rows[] = {
      {"{Home}x$b{Enter}{Home}{Del}", " $B", "open"},     // Delete blanks the cell and keeps the cursor there
      {"$f{Enter}", "$W", "right"},                       // so the letter typed next fills it
      {"{Home}$ax{Enter}{End}{Del}$z", "$W", "right"},    // Delete at the end
      {"{Home}{paste:xyz}$w", "$W", "right"},             // a paste types nothing into the cells
      {"{Home}$w{Home}{Del}{Enter}{Home}$f", "$W", "right"},  // a blank cell is no answer
  };
  platform::VirtualTime time;
  frmPaavalikko* menu = Start_At_Section_One();
  ASSERT_TRUE(menu);
  // One board for every run: the rows need five words that no crossing has solved.
  platform::Generator().Seed(20261227);
  const Screen_Run run = Play_Screen<frmIsoristikko>(*menu, 12, QStringLiteral("frmIsoristikko"), [&](frmIsoristikko* s) {
    s->activateWindow();
    s->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == s; }, 2000));
    const Placed_Word* word = nullptr;
    for (const Edit_Row& row : rows) {
      SCOPED_TRACE(row.keys);
      // A row goes on with the word of the row before until that word is solved.
      for (int tab = 0; tab < 40 && (!word || Solved(*word)); ++tab) {
        word = Word_In_Slot(Cursor_Word());
        ASSERT_NE(word, nullptr);
        if (!Untouched(*word)) {
          test_support::Play_Script(QStringLiteral("{Tab}"));
          word = nullptr;
        }
      }
      ASSERT_TRUE(word && !Solved(*word));
      const QString w = word->Word;
      QString keys = test_support::Word_Script(row.keys, w.toLower());
      test_support::Play_Script(keys);
      QString after = QString::fromUtf8(row.after);
      after.replace(QStringLiteral("$W"), w).replace(QStringLiteral("$B"), w.mid(1));
      EXPECT_EQ(Shown(*word), after) << w.toStdString();
      test_support::Play_Script(QStringLiteral("{Enter}"));
      EXPECT_STREQ(Solved(*word) ? "right" : "open", row.verdict) << w.toStdString();
    }
    QMetaObject::invokeMethod(s, "ppPalaa");
  });
  ASSERT_TRUE(run.played);
  test_support::Flush_Deletes();
}

}  // namespace
