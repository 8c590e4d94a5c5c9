// Opening the about box of the sample course (pictures and four texts) must
// stay under 150 ms; building and laying out the contents page of a course of
// 60 exercises under 200 ms.
#include "menu/about_box.h"
#include "menu/contents_page.h"

#include "core/current_exercise.h"
#include "core/package_file_names.h"
#include "core/program_settings.h"
#include "sample_learner.h"
#include "support/sample_course.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

static void About_Box_Open(benchmark::State& state) {
  Picture_Folder = test_support::Shared_Sample_Course() + QStringLiteral("kuvat/");
  Build_Package_File_Names();
  for (auto _ : state) {
    frmTietoja_ohjelmasta box;
    benchmark::DoNotOptimize(box.Form_Load());
  }
}
BENCHMARK(About_Box_Open)->Unit(benchmark::kMillisecond);

static void Contents_Page_Open(benchmark::State& state) {
  test_support::TempFolder dir;
  if (!Start_Sample_Course_As_Test_Learner(dir)) {
    state.SkipWithError("the sample learner could not be read");
    return;
  }
  Current_Course = 1;
  for (auto _ : state) {
    frmOhjelmaInfo window;
    window.Form_Load();
    benchmark::DoNotOptimize(window.TxInfo->TextHeight());
  }
}
BENCHMARK(Contents_Page_Open)->Unit(benchmark::kMillisecond);
