#pragma once
// A screen's end-to-end test: the real program started on its own copy of the
// sample course (default learner's data saved, so a stored result can be read
// back), with only the dialogs and the process end replaced.
#include "support/fakes.h"
#include "support/process_end.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QString>

class frmPaavalikko;

namespace test_support {

// Deletes the windows whose deletion is pending.
void Flush_Deletes();

class Sample_Program_Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The program started on the course, the default learner logged in, the
  // section menu of course 1, section 1; nullptr when a step did not come.
  frmPaavalikko* Start_At_Section_One();

  TempFolder dir;
  ScriptedDialogs dialogs;
  CatchProcessEnd ends;
  QString course;
};

}  // namespace test_support
