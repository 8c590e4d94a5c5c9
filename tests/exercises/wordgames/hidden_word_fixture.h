#pragma once
// Small hidden-word puzzles for the tests: exercise files written with the
// course writer and loaded by the program's loader, words placed by hand, and
// a screen double that records what the found-word check asks of it.
#include "core/program_settings.h"
#include "core/text_files.h"
#include "exercise/exercise_loaders.h"
#include "exercise/score_items.h"
#include "exercise_writers.h"
#include "exercises/wordgames/hidden_word_data.h"
#include "exercises/wordgames/hidden_word_rules.h"
#include "support/temp_folder.h"

#include <QStringList>

#include <map>
#include <vector>

namespace hidden_word_test {

struct Item_Source {
  Item_Source(const char* w, const char* s = "", const char* t = "", const char* n = "", const char* f = "",
              std::int16_t m = 0)
      : word(QString::fromUtf8(w)), second(QString::fromUtf8(s)), third(QString::fromUtf8(t)),
        sound(QString::fromUtf8(n)), translation(QString::fromUtf8(f)), mark(m) {}
  Item_Source(const QString& w) : word(w) {}
  QString word, second, third, sound, translation;
  std::int16_t mark = 0;
};

// Writes the items as a named exercise file and loads it as the launcher would.
inline bool Load_Items(const test_support::TempFolder& tmp, const std::vector<Item_Source>& items) {
  Exercise_Header h;
  h.Type_Name = QStringLiteral("Piilosana");
  h.Items = platform::VbArray<Exercise_Item>(1, static_cast<int>(items.size()));
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    Exercise_Item& item = h.Items[i + 1];
    item.Parts = platform::VbArray<Exercise_Item_Part>(0, 0);
    item.Parts[0].Texts[1] = items[i].word;
    item.Parts[0].Texts[2] = items[i].second;
    item.Parts[0].Texts[3] = items[i].third;
    item.Parts[0].Texts[4] = items[i].sound;
    item.Texts[5] = items[i].translation;
    item.Value = items[i].mark;
  }
  Exercise_Folder = tmp.Path();
  Product_Code = QStringLiteral("qal");
  tmp.Write(QStringLiteral("qal900.eat"), mkcourse::Exercise_Named_File(h));
  Excluded_Words = QStringLiteral("\r\nen\r\nett\r\nden\r\ndet\r\n");
  return Load_Exercise_File(QStringLiteral("900.eat"));
}

struct Placed {
  const char* word;
  int column, row;  // 0-based first letter
  std::int16_t direction;
};

// A side x side grid holding the words at their places, every other cell a
// letter that begins no word ("Q" unless a test writes its own).
inline void Build_Grid(int side, const std::vector<Placed>& words,
                       const std::vector<std::pair<QString, std::pair<int, int>>>& across = {}) {
  Set_Hidden_Word_Colours();
  Allocate_Letter_Grid(static_cast<std::int16_t>(side));
  Hidden_Words = platform::VbArray<HiddenWord>(0, static_cast<int>(words.size()) - 1);
  for (int k = 0; k < static_cast<int>(words.size()); ++k) {
    HiddenWord& w = Hidden_Words[k];
    w.Search_Form = QString::fromUtf8(words[k].word);
    w.Word_Text = QStringLiteral("en ") + w.Search_Form.toLower();
    w.Second_Text = w.Search_Form.toLower() + u'n';
    w.Translation = QStringLiteral("sana %1").arg(k);
    w.List_Index = static_cast<std::int16_t>(k);
    w.Start_Column = static_cast<std::int16_t>(words[k].column + 1);
    w.Start_Row = static_cast<std::int16_t>(words[k].row + 1);
    w.Direction = words[k].direction;
  }
  Hidden_Word_Count = static_cast<std::int16_t>(words.size());
  Fill_Letter_Grid();
  for (int r = 0; r < side; ++r)
    for (int c = 0; c < side; ++c)
      if (Letter_Grid(c, r).Cover_Mask == Filler_Mask) Letter_Grid(c, r).Letter = QStringLiteral("Q");
  // Letters written over fillers: a word's letters somewhere else.
  for (const auto& [text, at] : across)
    for (int i = 0; i < text.size(); ++i) Letter_Grid(at.first + i, at.second).Letter = QString(text[i]);

  Selection_Start = Selection_End = -1;
  Cursor_Column = Cursor_Row = 0;
  Found_Word_Count = Wrong_Selection_Count = 0;
  Next_Open_Word_Number = Active_Hint_Number = 1;
  Underlined_Hint_Index = 0;
  Keyboard_Cursor_On = -1;
  Score_Items = Score_Items_Table();
  Weight_Hidden_Word_Scores();
}

// What the check asked of the screen, as lines of text, and the hint labels' state.
class Recording_View : public Hidden_Word_View {
 public:
  QStringList calls;
  std::vector<int> shown_images;
  std::map<int, std::uint32_t> colours;
  std::map<int, bool> underlined;
  std::map<int, QString> captions;

  void Draw_Cell(std::uint32_t colour) override { calls << Cell_Line("cell", colour); }
  void Draw_Letter_Grid_Cursor_Cell(std::uint32_t colour) override { calls << Cell_Line("cursor", colour); }
  void Show_Cell_Image(int index) override { shown_images.push_back(index); }
  void Show_All_Cell_Images() override { calls << QStringLiteral("all images"); }
  std::uint32_t Hint_Fore_Colour(int index) const override {
    const auto it = colours.find(index);
    return it == colours.end() ? ::Hint_Fore_Colour : it->second;
  }
  void Set_Hint_Fore_Colour(int index, std::uint32_t colour) override { colours[index] = colour; }
  void Set_Hint_Underline(int index, bool on) override { underlined[index] = on; }
  QString Hint_Caption(int index) const override {
    const auto it = captions.find(index);
    return it == captions.end() ? Hidden_Words[index].Translation : it->second;
  }
  void Set_Hint_Caption(int index, const QString& caption) override { captions[index] = caption; }
  void AsetaINFO() override { calls << QStringLiteral("info"); }
  void Draw_Progress(float value, float total) override {
    calls << QStringLiteral("progress %1 %2").arg(value).arg(total);
  }

 private:
  static QString Cell_Line(const char* what, std::uint32_t colour) {
    return QStringLiteral("%1 %2,%3 %4")
        .arg(QLatin1String(what))
        .arg(Cursor_Column)
        .arg(Cursor_Row)
        .arg(colour == Start_Cell_Colour ? QStringLiteral("start") : QStringLiteral("letter"));
  }
};

// Marks from the first cell to the last and runs the check.
inline void Mark(Hidden_Word_View& view, int c1, int r1, int c2, int r2) {
  Selection_Start = Cell_Code(c1, r1);
  Selection_End = Cell_Code(c2, r2);
  Check_Selected_Word(view);
}

}  // namespace hidden_word_test
