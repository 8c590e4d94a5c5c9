// The dictionary's two searches over tables loaded as the program loads them.
// The input's lines are the entries ("Swedish;base form;Finnish") that the
// tables are made of, and their words are typed into the two boxes; with the
// input's first byte odd, the input itself stands in for one of the two
// stored word tables.
#include "../fuzz_support.h"

#include "core/program_settings.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/dictionary_search.h"
#include "platform/ansi.h"

#include <QFile>

#include <array>

namespace {

class Quiet_View : public Dictionary_View {
 public:
  Dictionary_Search search{*this};
  std::array<QString, 2> text;
  std::array<std::int32_t, 2> colour{Box_Active_Colour, Box_Idle_Colour};
  std::array<int, 2> rows{0, 0};

  static int I(Dictionary_Side s) { return static_cast<int>(s); }
  QString Box_Text(Dictionary_Side b) const override { return text[I(b)]; }
  void Set_Box_Text(Dictionary_Side b, const QString& t) override {
    // The box holds at most its length, as the window's does.
    const QString kept = t.left(Search_Box_Max_Length);
    if (text[I(b)] == kept) return;
    text[I(b)] = kept;
    if (b == Dictionary_Side::Finnish) search.Suomalainen_teksti_Change();
    else search.Englantilainen_teksti_Change();
  }
  void Put_Caret_At_End(Dictionary_Side) override {}
  std::int32_t Box_Colour(Dictionary_Side b) const override { return colour[I(b)]; }
  void Set_Box_Colour(Dictionary_Side b, std::int32_t c) override { colour[I(b)] = c; }
  void Repaint_Box(Dictionary_Side) override {}
  void Clear_List(Dictionary_Side l) override { rows[I(l)] = 0; }
  void Add_List_Item(Dictionary_Side l, const QString&) override { ++rows[I(l)]; }
  int List_Count(Dictionary_Side l) const override { return rows[I(l)]; }
  void Select_List_Row(Dictionary_Side, int) override {}
  void Redraw_Frame() override {}
};

void Save(const QString& name, const QByteArray& bytes) {
  QFile f(Data_Folder + name);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace

LUMORA_FUZZ_TARGET(dictionary_search, {{QStringLiteral("data/*.vek")}, {QStringLiteral("data/*.brx")}}) {
  fuzz::Start();
  Data_Folder = fuzz::Fresh_Folder();
  Product_Code = QStringLiteral("qal");
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QStringList lines = platform::Ansi_To_Text(bytes).split(u'\n');

  // A few dozen entries: every search walks the run of entries whose keys
  // match, and an input of like lines makes one run of them all.
  QList<Dictionary_Entry> entries;
  for (const QString& line : lines.mid(0, 48)) {
    const QStringList parts = line.split(u';');
    Dictionary_Entry e;
    e.Foreign_Word = parts.value(0);
    e.Foreign_Base_Form = parts.value(1);
    e.Finnish_Word = parts.value(2);
    e.Own_Row = e.Foreign_Base_Form.isEmpty();
    entries << e;
  }
  fuzz::Guarded([&] {
    Ini_Dictionary = 1;
    Alphabet_Table = {};
    Save(QStringLiteral("chrqal.brx"), Alphabet_File_Bytes({QStringLiteral("w=v"), QStringLiteral("é=e")}));
    Load_Alphabet();
    Dictionary_Tables tables;
    try {
      tables = Sorted_Dictionary_Tables(entries);
    } catch (const std::exception&) {
      return;  // more entries than the tables hold
    }
    Save(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(tables.Index));
    Save(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(tables.Entries));
    // The character order stays the course's kind: a replacement the length
    // of a file makes every key that long (the dictionary target reads such
    // tables on their own).
    if (!bytes.isEmpty() && (bytes[0] & 1)) {
      static const char* const names[] = {"qalsanastoINDEX.vek", "qalsanastoVieras.vek"};
      Save(QString::fromLatin1(names[static_cast<unsigned char>(bytes[0]) / 2 % 2]), bytes);
    }
    Load_Word_Index();
    Load_Foreign_Words();
    Wait_For_Dictionary();
    if (Ini_Dictionary == 0) return;

    Quiet_View view;
    // The first words are typed a character at a time into either box, as a
    // child types them; every word is pasted whole and looked up.
    int words = 0;
    for (const QString& line : lines) {
      for (const QString& piece : line.split(u';')) {
        // No longer than the box holds: a search that finds nothing shortens
        // the box a character at a time, each shorter word searched again.
        const QString word = piece.left(Search_Box_Max_Length);
        if (++words > 8) return;
        for (const Dictionary_Side side : {Dictionary_Side::Finnish, Dictionary_Side::Foreign}) {
          view.Set_Box_Text(side, QString());
          // A key adds its character to what the box holds, which a search may have shortened.
          if (words <= 2)
            for (qsizetype n = 0; n < word.size(); ++n)
              view.Set_Box_Text(side, view.Box_Text(side) + word[n]);
          view.Set_Box_Text(side, QString());
          view.Set_Box_Text(side, word);
        }
        QString w = word;
        view.search.hae_koti_sanastosta(w);
        w = word;
        view.search.hae_vieras_sanastosta(w, -1);
        w = word;
        view.search.hae_vieras_sanastosta(w, 0);
        w = word;
        view.search.LöytyyköSanastosta(w);
      }
    }
  });
  return 0;
}
