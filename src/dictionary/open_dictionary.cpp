#include "dictionary/open_dictionary.h"

#include "frame/window_kinds.h"
#include "core/program_settings.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/dictionary_window.h"
#include "exercise/aid_window.h"
#include "exercise/message_window.h"

bool Open_Dictionary(const QString& word, std::int32_t mode, std::int16_t entry_number) {
  Wait_For_Dictionary();  // the entries are made at their first use
  // The wanted sense belongs to this call only, however it ends.
  struct Forget_Wanted_Sense {
    ~Forget_Wanted_Sense() {
      Wanted_Finnish_Word.clear();
      Wanted_Base_Form.clear();
    }
  } forget;
  Foreign_Search_Calls = 0;
  Dictionary_Entry_Number = entry_number;
  Dictionary_Start_Word = word;
  Dictionary_Start_Mode = static_cast<std::int16_t>(mode);
  if (Aid_Window_Open != 0) return false;
  if (Ini_Dictionary == 0 || Dictionary_Entry_Count < 1 || Dictionary_Entries.UBound() < 1) return false;

  Aid_Window_Session session;  // the bar off and the flag held; both back on every way out
  session.Lock_Screen();
  frmSanakirja window;
  QString lower = word.toLower();
  if (window.search.LöytyyköSanastosta(lower, 0)) {
    Wanted_Finnish_Word.clear();
    Wanted_Base_Form.clear();
  }
  Run_Aid_Window(window);
  return true;
}
