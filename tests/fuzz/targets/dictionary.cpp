// The dictionary's tables: the character order, the word index and the foreign words.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "dictionary/dictionary_data.h"

// Writes the same bytes under all three table names, loads the character order ahead of the two
// word tables, and builds a sort key from it.
LUMORA_FUZZ_TARGET(dictionary, {{QStringLiteral("data/*.vek")}, {QStringLiteral("data/*.brx")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  for (const char* name : {"chrqal.brx", "qalsanastoINDEX.vek", "qalsanastoVieras.vek"})
    fuzz::Write_Input(QString::fromLatin1(name), data, size);
  fuzz::Guarded([] {
    Ini_Dictionary = 1;
    // The table is global, so without this an order from an earlier input could carry over.
    Alphabet_Table = {};
    Load_Alphabet();
    Load_Word_Index();
    Load_Foreign_Words();
    Collation_Key(QStringLiteral("Åsa är här"));
  });
  return 0;
}
