#pragma once
// Small dictionaries for the tests, written with the program's writers and
// read back with its loaders, and a window stand-in for the searches that
// keeps the two boxes and lists as plain values.
#include "core/program_settings.h"
#include "core/text_files.h"
#include "dictionary/dictionary_data.h"
#include "dictionary/dictionary_search.h"
#include "dictionary/open_dictionary.h"
#include "support/fakes.h"
#include "support/temp_folder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace dictionary_test {

// "word|base|inflection|Finnish|extra|picture|sound|own row (1/0)", as the sample source.
inline Dictionary_Entry Entry_From_Line(const QString& line) {
  const QStringList f = line.split(u'|');
  if (f.size() != 8) throw std::invalid_argument("entry line without eight fields");
  return {f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7] == u"1"};
}

// The sample course's article list and letter order.
inline const QString Articles = QStringLiteral("\r\nen\r\nett\r\natt\r\nden\r\ndet\r\nde\r\nett par\r\n");
inline const QList<QString> Swedish_Order = {QStringLiteral("å={"), QStringLiteral("ä=|"), QStringLiteral("ö=}")};

class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Data_Folder = dir.Path();
    Product_Code = QStringLiteral("qal");
    Ini_Dictionary = 1;
    Alphabet_Table = {};
    Excluded_Words = Articles;
    Wanted_Finnish_Word.clear();
    Wanted_Base_Form.clear();
    Foreign_Search_Calls = 0;
  }
  void TearDown() override {
    Alphabet_Table = {};
    Excluded_Words.clear();
    Dictionary_Entries.Erase();
    Dictionary_Word_Index.Erase();
    Dictionary_Entry_Count = 0;
  }

  // Sorts the entries as the sample course does, writes the three files and loads them.
  void Load(const QStringList& lines, const QList<QString>& alphabet = Swedish_Order) {
    QList<Dictionary_Entry> entries;
    for (const QString& l : lines) entries << Entry_From_Line(l);
    dir.Write(QStringLiteral("chrqal.brx"), Alphabet_File_Bytes(alphabet));
    Load_Alphabet();
    const Dictionary_Tables t = Sorted_Dictionary_Tables(entries);
    dir.Write(QStringLiteral("qalsanastoVieras.vek"), Foreign_Words_File_Bytes(t.Entries));
    dir.Write(QStringLiteral("qalsanastoINDEX.vek"), Word_Index_File_Bytes(t.Index));
    Load_Word_Index();
    Load_Foreign_Words();
  }
  // The position of the first entry with this Swedish word.
  int Position_Of(const QString& foreign) const {
    for (int p = 1; p <= Dictionary_Entries.UBound(); ++p)
      if (Dictionary_Entries[p].Foreign_Word == foreign) return p;
    return 0;
  }

  test_support::TempFolder dir;
  test_support::ScriptedDialogs dialogs;
};

// The boxes and lists as values; setting a box's text runs its change
// handler, selecting a row counts as the list's click.
class Fake_View : public Dictionary_View {
 public:
  Dictionary_Search search{*this};
  std::array<QString, 2> text;
  std::array<std::int32_t, 2> colour{Box_Active_Colour, Box_Idle_Colour};
  std::array<QStringList, 2> items;
  std::array<int, 2> selected{-1, -1};
  std::array<int, 2> clicks{0, 0};
  int frame_redraws = 0;
  int changes = 0;

  static int I(Dictionary_Side s) { return static_cast<int>(s); }
  QString Box_Text(Dictionary_Side b) const override { return text[I(b)]; }
  void Set_Box_Text(Dictionary_Side b, const QString& t) override {
    if (text[I(b)] == t) return;  // a box raises no change for the same text
    text[I(b)] = t;
    ++changes;
    if (b == Dictionary_Side::Finnish) search.Suomalainen_teksti_Change();
    else search.Englantilainen_teksti_Change();
  }
  void Put_Caret_At_End(Dictionary_Side) override {}
  std::int32_t Box_Colour(Dictionary_Side b) const override { return colour[I(b)]; }
  void Set_Box_Colour(Dictionary_Side b, std::int32_t c) override { colour[I(b)] = c; }
  void Repaint_Box(Dictionary_Side) override {}
  void Clear_List(Dictionary_Side l) override {
    items[I(l)].clear();
    selected[I(l)] = -1;
  }
  void Add_List_Item(Dictionary_Side l, const QString& item) override { items[I(l)] << item; }
  int List_Count(Dictionary_Side l) const override { return static_cast<int>(items[I(l)].size()); }
  void Select_List_Row(Dictionary_Side l, int row) override {
    selected[I(l)] = row;
    ++clicks[I(l)];
  }
  void Redraw_Frame() override { ++frame_redraws; }

  // Types the text into a box as a whole (a paste).
  void Type(Dictionary_Side b, const QString& t) { Set_Box_Text(b, t); }
};

// The window rows as entry words, for readable expectations.
inline QStringList Window_Words(bool finnish) {
  QStringList out;
  for (int r = 0; r <= 14; ++r) {
    const std::int16_t e = Dictionary_Window[r];
    out << (e == 0 ? QStringLiteral("-")
                   : (finnish ? Dictionary_Entries[e].Finnish_Word : Dictionary_Entries[e].Foreign_Word));
  }
  return out;
}

}  // namespace dictionary_test
