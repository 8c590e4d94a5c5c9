// The feedback files: the final feedback texts and the cumulative feedback.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "exercise/final_feedback.h"

// Gives one input to both feedback files, so each loader also meets text meant for the other, then
// counts the categories from what the loads left; a throw skips the later steps.
LUMORA_FUZZ_TARGET(feedback, {{QStringLiteral("data/pal*.khk")}, {QStringLiteral("data/KumuPal.khk")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("palqal.khk"), data, size);
  fuzz::Write_Input(QStringLiteral("KumuPal.khk"), data, size);
  fuzz::Guarded([] {
    Load_Feedback_Texts();
    Load_Cumulative_Feedback();
    Count_Feedback_Categories();
  });
  return 0;
}
