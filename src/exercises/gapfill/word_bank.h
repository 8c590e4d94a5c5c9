#pragma once
// Gap mode 3: the word bank in the side column. It holds the answers of the
// open gaps in view and of the gaps around them, with the exercise's wrong
// words mixed in at random places; the child drags a word onto a gap, or
// picks it with the arrow keys and presses Enter. A right word fills the gap
// and its label takes the word of a gap outside the view; a wrong one shows
// in the gap on the wrong colour until Timer1 takes it out again.
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/word_labels.h"

#include <QImage>
#include <QString>

#include <cstdint>

class QWidget;

// The word of a bank label during a drop or an Enter; empty otherwise.
inline QString Dropped_Word;
inline std::int16_t Bank_Slot_Count = 0;

// The bank scope of the exercise: 1 puts the words of every open gap in at once.
int Bank_Scope();
// The tag of the k-th wrong word (from 0), and back: -1 when the tag is none.
QString Distractor_Tag(int k);
int Distractor_Of(const QString& tag);
// The slotCount a column of the inner height holds for labels of the height.
int Bank_Slots(double innerHeight, double labelHeight);
// The words placed above the view first: half the free slotCount, halves to even.
int Upward_Budget(int slotCount, int placed);
// A label too wide for the column keeps 10 % margins and takes as many lines
// as it needs: false when it fits as it is.
bool Wrap_Bank_Label(double columnWidth, double& width, double& height);

// The open gaps the text shows: the position in Open_Gap_List of the lowest
// whose line starts in view, the top-most's position left in first.
std::int16_t Open_Gaps_In_View(Gap_Window& w, std::int16_t& first);
// The labels of the wrong words and the gaps' answers, one font size and the
// slot count fixed for the exercise.
void Build_Word_Bank(Gap_Window& w, QWidget* column, Word_Labels& labels, std::int16_t mode);
// Deals the bank anew when the view has left the range the last deal covered.
void Shuffle_Word_Bank(Gap_Window& w, QWidget* column, Word_Labels& labels);
// The dropped word on the gap: -1 when it was right (written, judged, its
// label reused or closed up, the next gap active); 0 otherwise.
std::int16_t Place_Word_In_Gap(Gap_Window& w, Word_Labels& labels, int gap);
// The nearest unsolved gap outside the covered range, as text; widens the range.
QString Next_Unsolved_Gap_Near_View();
// The wrongly dropped word out of its gap again, the blank back and the
// label's colour as it was.
void Take_Back_Wrong_Word(Gap_Window& w, Word_Labels& labels);

// The drag pictures: over a place that takes the word, and elsewhere.
QImage Drag_Picture(bool drop);
