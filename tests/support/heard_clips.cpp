/*
 * Decodes clips out of a course's sound files and matches them against the streams a recording
 * device kept. Course_Sounds looks up a clip's time range in a table, or takes the clip by number
 * from the package, and decodes it. Name_Streams compares each stream with such clips byte by
 * byte, and Compare_Heard sets the outcome against a test's expected list. A lookup that finds
 * nothing gives a clip without samples, which Name_Streams passes over.
 */
#include "support/heard_clips.h"

#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "platform/record_io.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace test_support {

namespace {

const char* Suffix(int kind) {
  static const char* const s[] = {"_TXT", "_AU", "_TXT", "_TXT", "_easy", "_sk", "_pal"};
  return kind >= 0 && kind <= 6 ? s[kind] : "";
}

// Each table is read once and kept until the program ends, so the references and record pointers
// handed out stay valid. A file that cannot be opened leaves an empty table, and that is kept too.
const ClipTableFile& Table(const QString& in2) {
  static std::map<QString, std::unique_ptr<ClipTableFile>> tables;
  auto& t = tables[in2];
  if (!t) {
    t = std::make_unique<ClipTableFile>();
    QFile f(in2);
    if (f.open(QIODevice::ReadOnly)) platform::Read_Record(f.readAll(), *t);
  }
  return *t;
}

Course_Clip Decode_Range(const QString& name, const QString& snd, long long from, long long to) {
  Course_Clip c{name, {}, {}};
  platform::Mp3Stream s;
  if (!s.Open_File(snd) || !s.Seek_Ms(std::max(from, 0LL))) return c;
  c.format = s.Format();
  // Sized for the range asked, then trimmed to what the stream gave, since the file may end before
  // the range does. A range that ends before it starts asks for 0 bytes.
  c.pcm.resize(static_cast<qsizetype>(platform::Ms_To_Pcm_Bytes(std::max(to - std::max(from, 0LL), 0LL), c.format)));
  c.pcm.resize(static_cast<qsizetype>(s.Read(c.pcm.data(), c.pcm.size())));
  return c;
}

// How many leading bytes of a and b agree, in whole samples.
qsizetype Common_Prefix(const QByteArray& a, const QByteArray& b) {
  const qsizetype n = std::min(a.size(), b.size());
  qsizetype i = 0;
  while (i < n && a[i] == b[i]) ++i;
  // A sample is two bytes, so 5 equal bytes count as 4.
  return i - i % 2;
}

}  // namespace

Course_Sounds::Course_Sounds(QString folder, QString code) : folder_(std::move(folder)), code_(std::move(code)) {}

QString Course_Sounds::Snd(int kind) const { return folder_ + code_ + QString::fromLatin1(Suffix(kind)) + ".snd"; }

// Searches by Clip_Id and returns the first match, whereas Item takes its number as an index into
// the table.
const ClipRecord* Course_Sounds::Record_By_Id(int kind, int id) const {
  const ClipTableFile& t = Table(folder_ + code_ + QString::fromLatin1(Suffix(kind)) + ".in2");
  for (int i = t.Clips.LBound(); t.Clips.Allocated() && i <= t.Clips.UBound(); ++i)
    if (t.Clips[i].Clip_Id == id) return &t.Clips[i];
  return nullptr;
}

Course_Clip Course_Sounds::Item(int record, int kind) const {
  const ClipTableFile& t = Table(folder_ + code_ + QString::fromLatin1(Suffix(kind)) + ".in2");
  if (!t.Clips.In_Range(record)) return {QString::number(record), {}, {}};
  const ClipRecord& r = t.Clips[record];
  // A record starting at 1000 ms is decoded from 997; one starting at 2 ms is held at 0.
  return Decode_Range(QString::number(record), Snd(kind), std::max(r.Start - 3, 0), r.End);
}

Course_Clip Course_Sounds::Text(int kind, int id) const {
  const ClipRecord* r = Record_By_Id(kind, id);
  if (!r) return {QString::number(id), {}, {}};
  return Decode_Range(QString::number(id), Snd(kind), r->Start, r->End);
}

Course_Clip Course_Sounds::Text_Range(int kind, int id, int last, const QString& name) const {
  const ClipRecord* a = Record_By_Id(kind, id);
  const ClipRecord* b = Record_By_Id(kind, last);
  if (!a || !b) return {name, {}, {}};
  // One stretch from the first clip's start to the last one's end, so whatever the file holds
  // between them is included.
  return Decode_Range(name, Snd(kind), a->Start, b->End);
}

Course_Clip Course_Sounds::Text_Package(int kind, int id) const {
  const ClipRecord* r = Record_By_Id(kind, id);
  return Package(kind, r ? r->Package_Clip : 0, QString::number(id));
}

Course_Clip Course_Sounds::Package(int kind, int n, const QString& name) const {
  Course_Clip c{name, {}, {}};
  platform::Decode_Mp3(Read_Package_Clip(Snd(kind), n), c.pcm, c.format);
  return c;
}

QString Heard::Describe() const {
  return QStringLiteral("%1 %2 at %3 ms (%4 of %5 ms)")
      .arg(name, whole ? QStringLiteral("whole") : QStringLiteral("CUT"))
      .arg(at_ms)
      .arg(heard_ms)
      .arg(clip_ms);
}

std::vector<Heard> Name_Streams(const RecordingAudioDevice& device, const std::vector<Course_Clip>& candidates,
                                long long since_ms) {
  std::vector<Heard> out;
  for (const auto& s : device.Streams()) {
    // Streams begun earlier are skipped, so a test can judge one step without clearing the device.
    if (s->started_ms < since_ms) continue;
    Heard h;
    h.name = QStringLiteral("?");
    h.at_ms = s->started_ms;
    h.heard_ms = s->Length_Ms();
    // The longest match names the stream, and on a tie the earlier candidate keeps it. Without a
    // match the name stays "?" and the heard time is the whole stream's.
    qsizetype best = 0;
    for (const Course_Clip& c : candidates) {
      if (c.pcm.isEmpty() || c.format.rate != s->format.rate || c.format.channels != s->format.channels) continue;
      const qsizetype p = Common_Prefix(s->pcm, c.pcm);
      // A stream names the clip it begins with: at least 50 ms of it, sample for sample.
      if (p > best && platform::Pcm_Bytes_To_Ms(p, c.format) >= std::min<long long>(50, c.Length_Ms())) {
        // A clip shorter than 50 ms must match in full: one of 30 ms needs all 30.
        best = p;
        h.name = c.name;
        h.heard_ms = platform::Pcm_Bytes_To_Ms(p, c.format);
        h.clip_ms = c.Length_Ms();
        // The tables count whole milliseconds: a clip may end up to 2 ms either side of its samples.
        const qsizetype slack = platform::Ms_To_Pcm_Bytes(2, c.format);
        // Both ends are checked: the match must come within 2 ms of the clip's end, and the stream
        // must not run more than 2 ms past the clip.
        h.whole = p >= c.pcm.size() - slack && s->pcm.size() <= c.pcm.size() + slack;
      }
    }
    if (s->pcm.isEmpty()) continue;  // started and stopped before a sample was played: nothing was heard
    out.push_back(h);
  }
  return out;
}

QString Describe(const std::vector<Heard>& heard) {
  QStringList lines;
  for (const Heard& h : heard) lines << h.Describe();
  return lines.isEmpty() ? QStringLiteral("(silence)") : lines.join(QStringLiteral("; "));
}

QString Compare_Heard(const std::vector<Heard>& heard, const std::vector<Expected_Clip>& expected) {
  // Sizes are compared first, which keeps expected[i] in range below. With a cut after 300 ms and
  // a tolerance of 50, a clip heard for 340 ms passes and one heard for 360 fails, as does one
  // heard whole.
  bool same = heard.size() == expected.size();
  for (size_t i = 0; same && i < heard.size(); ++i)
    same = heard[i].name == expected[i].name &&
           (expected[i].cut_after_ms < 0 ? heard[i].whole
                                         : !heard[i].whole && std::abs(heard[i].heard_ms - expected[i].cut_after_ms) <=
                                                                  expected[i].tolerance_ms) &&
           std::abs(heard[i].at_ms - expected[i].at_ms) <= expected[i].tolerance_ms;
  if (same) return QString();
  QStringList want;
  for (const Expected_Clip& e : expected)
    want << QStringLiteral("%1 %2 at %3±%4 ms")
                .arg(e.name,
                     e.cut_after_ms < 0 ? QStringLiteral("whole") : QStringLiteral("cut after %1 ms").arg(e.cut_after_ms))
                .arg(e.at_ms)
                .arg(e.tolerance_ms);
  return QStringLiteral("expected: %1\n   heard: %2").arg(want.isEmpty() ? QStringLiteral("(silence)") : want.join("; "), Describe(heard));
}

}  // namespace test_support
