#include "dictionary/open_dictionary.h"

#include "core/program_settings.h"
#include "dictionary/dictionary_data.h"
#include "exercise/aid_window.h"

bool Open_Dictionary(const QString& word, std::int32_t mode, std::int16_t entry_number) {
  Dictionary_Entry_Number = entry_number;
  Dictionary_Start_Word = word;
  Dictionary_Start_Mode = static_cast<std::int16_t>(mode);
  const bool usable = Ini_Dictionary != 0 && Dictionary_Entry_Count > 0 && Aid_Window_Open == 0;
  // The window itself is not part of the program yet.
  (void)usable;
  Wanted_Finnish_Word.clear();
  Wanted_Base_Form.clear();
  return false;
}
