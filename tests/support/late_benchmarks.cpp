/*
 * Winds down a real program's run: seams first, then pending deletes, then the form.
 */
#include "support/late_benchmarks.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "support/sample_program_test.h"

namespace test_support {

void End_Real_Program() {
  Remove_Program_Seams();
  Flush_Deletes();
  frmNappikuvat::Unload();
}

}  // namespace test_support
