#pragma once
#include <QImage>
// The info flashes of the sample course, read from sample/info_flash/: the
// texts, records and pictures are written by their own step, the spoken
// reading joins the text clips of the sound step.
#include "course_builder.h"
#include "sound_step.h"

#include <QList>
#include <QString>

#include <array>

namespace mkcourse {

struct Flash_Sentence {
  QString swedish, finnish;
  bool starts_passage = false;
};
struct Sample_Flash {
  int course = 0, section = 0;
  QList<Flash_Sentence> sentences;
  int Number() const { return 361 + 3 * (course - 1) + (section - 1); }
};

QList<Sample_Flash> Sample_Info_Flashes(const Course& course);
// The clip of sentence i (from 1) of a flash, keyed as the flash's player asks for it.
inline int Flash_Clip_Id(int number, int sentence) { return number * 10000 + sentence; }
// Appends every flash's spoken sentences to the text clips, with each flash's range.
void Append_Info_Flash_Clips(const Course& course, QList<Spoken_Clip>& clips, QList<std::array<int, 3>>& ranges);

// The diploma picture of "muu.kiz": the program draws the name and lines on it.
QImage Diploma_Picture();

}  // namespace mkcourse
