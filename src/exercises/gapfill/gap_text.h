#pragma once
// The gap engine's work on the text control: the table built from the text's
// fields, the blanks and numbers, a gap's text replaced or highlighted, its
// place on the screen, the embedded objects, and the text-change notice that
// keeps every range in step.
#include "exercises/gapfill/gapfill_data.h"

#include <QString>

#include <cstdint>

namespace platform {
class TextControl;
}

// What the engine needs of the gap-fill window.
class Gap_Window {
 public:
  virtual ~Gap_Window() = default;
  virtual platform::TextControl& Text() = 0;
  // Timer1: restarted with the interval (0 keeps it), or stopped.
  virtual void Restart_Timer1(int intervalMs) = 0;
  virtual void Stop_Timer1() = 0;
  // Pic_TX_Temp over the text.
  virtual bool Snapshot_Shown() const = 0;
  virtual void Snapshot_Text_View() = 0;
  virtual void Hide_Snapshot() = 0;
  // Refresh_Text_View: the view kept as it stands (scroll, selection, edit
  // mode, zoom) under the snapshot, which stays shown.
  virtual void Refresh_Text_View() = 0;
  // TimerAukkoBgTauko: plays the context clip of the key once after the delay.
  virtual void Arm_Context_Clip(int delayMs, const QString& key) = 0;
  virtual void AsetaINFO() = 0;
  virtual void Vaihda_AktiivinenAukkokohta(std::int16_t gap) = 0;
  virtual void Relayout_Hint_Boxes(bool reuse) = 0;
  virtual void Set_Scroll_Bar() = 0;
  // The exercise is done: Lopetuskello closes it once the sounds have played.
  virtual void Arm_Deferred_Close() = 0;
  // Width in twips of a text in the measuring label's font (Lbl_SanaMitta).
  virtual double Measure_Width(const QString& text) = 0;
};

// Sizes and fills Gap_Fields from the text's fields (removed from the text),
// colours the gaps; the count of gaps. At most Open_Gap_List_Limit become gaps.
std::int16_t Build_Gap_Table(Gap_Window& w, std::int16_t mode);
// The one blank of every gap: gap marks as wide as the answers on average.
QString Gap_Blank(Gap_Window& w, std::int16_t mode);
// Writes every listed gap's blank and number into the text.
void Go_To_Gap(Gap_Window& w, std::int16_t mode);
// Replaces a gap's text.
void Write_Gap_Text(platform::TextControl& t, int gap, const QString& text);
// Highlights a gap and takes the highlight off the one before.
void Select_Gap(platform::TextControl& t, int gap);
// The gap was typed in: marks it, stores its text.
void Store_Gap_Answer(Gap_Window& w, int gap);
// Where a gap lies, twips from the control's top left: 1 its left, 2 the top
// of its line, 3 the bottom of its line.
long Gap_Screen_Position(platform::TextControl& t, int gap, int what);
// Marks the exercise finished and restarts the deferred close.
void Finish_Gap_Exercise(Gap_Window& w);

// The embedded objects of the text: their ids and places in the record's
// table, their pictures from the packages, their places after an edit.
void List_Text_Objects(platform::TextControl& t);
void Load_Text_Object_Pictures(int type, platform::TextControl& t);
void Bind_Gap_Text_Objects(platform::TextControl& t);
void Shift_Text_Objects(platform::TextControl& t, long before);

// The text-change and selection-change notices of the engine's part.
void Gap_Text_Changed(Gap_Window& w);
void Record_Gap_Selection(platform::TextControl& t);
