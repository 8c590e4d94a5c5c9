#pragma once
// What a learner hears, told from what the recording device received: the
// course's clips decoded from its own sound files, and each received stream
// named after the clip it holds, whole or cut, with the time it began.
#include "platform/sound/mp3_decoder.h"
#include "support/fake_audio.h"

#include <QByteArray>
#include <QString>

#include <vector>

struct ClipRecord;

namespace test_support {

struct Course_Clip {
  QString name;
  platform::Pcm_Format format;
  QByteArray pcm;
  long long Length_Ms() const { return platform::Pcm_Bytes_To_Ms(pcm.size(), format); }
};

// The course's sound files ("<folder><code><suffix>.snd" with their ".in2" tables).
class Course_Sounds {
 public:
  explicit Course_Sounds(QString folder, QString code = QStringLiteral("qal"));
  // Record n of an item kind (4 or 5) as the queue plays it, from 3 ms before its start.
  Course_Clip Item(int record, int kind = 4) const;
  // The text clip of a kind with the number id, as the player plays its range.
  Course_Clip Text(int kind, int id) const;
  // The same clip as the MP3 player plays it, cut out of the package.
  Course_Clip Text_Package(int kind, int id) const;
  // The clips of a text kind from id on up to last, as the player plays them in one range.
  Course_Clip Text_Range(int kind, int id, int last, const QString& name) const;
  // Clip n of a package played whole (the feedback sounds).
  Course_Clip Package(int kind, int n, const QString& name) const;

 private:
  QString Snd(int kind) const;
  const ::ClipRecord* Record_By_Id(int kind, int id) const;
  QString folder_, code_;
};

struct Heard {
  QString name;           // the clip the stream begins with, "?" for none
  long long at_ms = 0;    // virtual time of the first sample
  long long heard_ms = 0; // how much of the clip came
  long long clip_ms = 0;
  bool whole = false;     // the clip came sample for sample, and nothing more (to the tables' 2 ms)
  QString Describe() const;
};

// Every stream the device received from since_ms on, named from the candidates.
std::vector<Heard> Name_Streams(const RecordingAudioDevice& device, const std::vector<Course_Clip>& candidates,
                                long long since_ms = 0);
QString Describe(const std::vector<Heard>& heard);

struct Expected_Clip {
  QString name;
  long long at_ms;          // when it must begin
  long long tolerance_ms;   // how far from at_ms it may begin
  long long cut_after_ms = -1;  // -1: heard whole; else stopped after so many ms (to the tolerance)
};

// Empty when the clips were heard whole, in this order, at their times; else what differs.
QString Compare_Heard(const std::vector<Heard>& heard, const std::vector<Expected_Clip>& expected);

}  // namespace test_support
