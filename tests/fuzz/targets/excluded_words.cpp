// The words left out of the word lists ("excl" + product code + ".khk").
#include "../fuzz_support.h"

#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/text_files.h"

LUMORA_FUZZ_TARGET(excluded_words, {{QStringLiteral("data/excl*.khk")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  fuzz::Write_Input(QStringLiteral("exclqal.khk"), data, size);
  fuzz::Guarded([] { Load_Excluded_Words(); });
  Excluded_Words.clear();
  return 0;
}
