#pragma once
// The line an exercise screen shows in the info area of its button bar: the
// result line after each scored answer, the hint line of a sentence or item
// under the mouse and the word line of a word under the mouse. Each sender
// sends only when its line has changed or another line was sent meanwhile.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

// The values shared by the three senders.
inline QString Last_Result_Line;
inline std::int16_t Result_Line_Shown = 0;  // -1 while the result line is the one last sent
inline QString Last_Hint_Line;
inline std::int16_t Hint_Line_Shown = 0;
inline QString Last_Word_Line;
inline std::int16_t Word_Line_Shown = 0;

// Score and best with the format "0.0", the counters as number texts, topic the
// exercise's title. Sent as the bar's resting info text.
void Show_Result_Info(QWidget& form, const QString& score, const QString& best, const QString& right,
                      const QString& wrong, const QString& topic);
// The hint of the item under the mouse, or the instruction of the exercise type
// when it has none or is solved (solved -1).
void Show_Hint_Line(QWidget& form, const QString& hint, std::int16_t solved);
// The word under the mouse with its inflection or hint; with a hint for an
// unsolved word, word, second and hint become the marked-up parts of the line.
void Show_Word_Hint(QWidget& form, QString& word, QString& second, QString& hint, std::int16_t solved);

// A hover over the bar replaces the line, so the next request is sent whatever it holds.
void Clear_Bar_Line_Flags();

// Where the lines go: the bar's resting and passing info text. Tests put
// recorders here and get the old ones back.
struct Bar_Line_Senders {
  std::function<void(const QString& text, QWidget& form)> resting;
  std::function<void(const QString& text, QWidget& form)> passing;
};
Bar_Line_Senders Set_Bar_Line_Senders(Bar_Line_Senders senders);
