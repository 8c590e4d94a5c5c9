#pragma once
// The dictionary's two-way search as the child types: the Finnish search over
// the index in Finnish order, the Swedish search over the entries in their
// sort order. A search finds the first entry that begins with the typed text,
// fills the fifteen rows of Dictionary_Window and the list of its side, and
// when nothing begins so, takes the last typed character back out of the box.
//
// The search talks to its window through Dictionary_View, so that it runs and
// is tested without one.
#include "dictionary/dictionary_data.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

// The entry numbers behind the list rows: row 0 the entry just before the
// first listed one (0: none), rows 1..13 the list's items, row 14 stays 0.
inline platform::VbArray<std::int16_t> Dictionary_Window(0, 14);
// The first entry that matched the last successful search.
inline std::int16_t First_Match_Entry = 0;
// The entry a search examined last (a working copy).
inline Dictionary_Entry Current_Entry;
// Swedish searches and look-ups since the dictionary opened; the wanted
// sense counts for the first ten.
inline std::int16_t Foreign_Search_Calls = 0;
// The further matching entries after the anchor of the last Swedish search
// made with the list flag (element 0 holds nothing; at most 501).
inline platform::VbArray<std::int16_t> Foreign_Match_List(0, 0);

constexpr std::int32_t Box_Active_Colour = 0xFFFFFF;
constexpr std::int32_t Box_Idle_Colour = 0xC0C0C0;
// A box holds at most this many characters, so shortening a pasted text stays quick.
constexpr int Search_Box_Max_Length = 100;

// The middle of a bisection range, halves to the even neighbour (1,4 -> 2; 2,5 -> 4).
int Search_Middle(int lo, int hi);

enum class Dictionary_Side { Finnish = 0, Foreign = 1 };

// The window as the searches see it: the two boxes, the two lists and the frame.
class Dictionary_View {
 public:
  virtual ~Dictionary_View() = default;
  virtual QString Box_Text(Dictionary_Side box) const = 0;
  // Runs the box's change handler, as typing does.
  virtual void Set_Box_Text(Dictionary_Side box, const QString& text) = 0;
  virtual void Put_Caret_At_End(Dictionary_Side box) = 0;
  virtual std::int32_t Box_Colour(Dictionary_Side box) const = 0;
  virtual void Set_Box_Colour(Dictionary_Side box, std::int32_t bgr) = 0;
  virtual void Repaint_Box(Dictionary_Side box) = 0;
  virtual void Clear_List(Dictionary_Side list) = 0;
  virtual void Add_List_Item(Dictionary_Side list, const QString& item) = 0;
  virtual int List_Count(Dictionary_Side list) const = 0;
  // Selects a row (-1: none) and runs the list's click handler, as a click does.
  virtual void Select_List_Row(Dictionary_Side list, int row) = 0;
  // Redraws the window frame with the back button inactive (the pending redraw).
  virtual void Redraw_Frame() = 0;
};

// The search side of the dictionary window: its state and the searches.
class Dictionary_Search {
 public:
  explicit Dictionary_Search(Dictionary_View& view) : view_(view) {}

  // -1 lets a box's focus make that box the active one.
  std::int16_t Box_Switch_Allowed = 0;
  std::int16_t Finnish_Box_Busy = 0;
  std::int16_t Foreign_Box_Busy = 0;
  // -1 while a key re-runs a search to move the list by one row (Scroll_Down -1 down, 0 up).
  std::int16_t Scroll_Request = 0;
  std::int16_t Scroll_Down = 0;
  std::int32_t Saved_Back_Colour = 0;
  // -1 when the frame is to be redrawn before the next Swedish search.
  std::int16_t Window_Redraw_Pending = 0;

  // The Finnish search; the word becomes its normalised form. False when
  // nothing begins with it (the Finnish box has then been shortened).
  bool hae_koti_sanastosta(QString& word);
  // The Swedish search; list flag -1 fills Foreign_Match_List and lets a form
  // lead to its base form. False when nothing begins with the word.
  bool hae_vieras_sanastosta(QString& word, std::int16_t list_flag);
  // True when the Swedish bisection finds the word; fills nothing.
  bool LöytyyköSanastosta(QString& word, std::int16_t unused = 0);

  // The boxes' change handlers: search the box's text, shortening it while
  // nothing begins with it.
  void Suomalainen_teksti_Change();
  void Englantilainen_teksti_Change();

 private:
  bool Foreign_Search(QString& word, std::int16_t list_flag);
  void Shorten_Box(Dictionary_Side box);
  void Run_Change(Dictionary_Side box);

  Dictionary_View& view_;
  bool inChange_[2] = {false, false};
  bool shortened_[2] = {false, false};
};
