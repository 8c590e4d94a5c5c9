// guicheck: the checks of the GUI test run that read the program's own files.
//   guicheck scores LEARNER_FILE
//       one line "score NUMBER SCORE ATTEMPTS" for each exercise with a stored
//       score or attempt, read with the program's own record reader; then
//       "speed best PLACE POINTS DATE" for each of the speed game's best results
//       and "speed left SECTION GAMES" for each section with speed games left.
//   guicheck heard RECORDING.wav SOUND_FILE CLIP...
//       decodes each clip of the sound file (cut out by its offset file, as the
//       program plays it) and finds where its loudness envelope best matches the
//       recording's; prints "clip N MATCH AT_MS" for each clip, best first, and
//       "heard N" for the best one. Exit code 0 when the first clip named is the
//       one heard, 1 when another clip matches better or none matches well, 2 on
//       a bad input.
//   guicheck clip SOUND_FILE CLIP OUT.wav
//       the clip decoded as the program plays it, for comparing by hand.
#include "content/package_clips.h"
#include "core/learner_data.h"
#include "platform/record_io.h"
#include "platform/sound/mp3_decoder.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Frames_Per_Second = 400;  // envelope steps of 2.5 ms, so that any start lines up
constexpr int Window_Per_Second = 100;  // each step measures 10 ms
constexpr double Least_Match = 0.85;    // below this nothing counts as heard

int Scores(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "guicheck: cannot read %s\n", qPrintable(path));
    return 2;
  }
  LearnerData data;
  try {
    platform::Read_Record(file.readAll(), data);
  } catch (...) {
    std::fprintf(stderr, "guicheck: %s is not a learner file\n", qPrintable(path));
    return 2;
  }
  std::printf("learner %s\n", data.Learner_Name.toUtf8().constData());
  for (int i = data.Exercise_Scores.LBound(); i <= data.Exercise_Scores.UBound(); ++i) {
    const int attempts = i >= data.Exercise_Attempts.LBound() && i <= data.Exercise_Attempts.UBound()
                             ? data.Exercise_Attempts[i]
                             : 0;
    if (data.Exercise_Scores[i] != 0 || attempts != 0) std::printf("score %d %g %d\n", i, data.Exercise_Scores[i], attempts);
  }
  for (int i = data.Speed_Game_Best_Results.LBound(); i <= data.Speed_Game_Best_Results.UBound(); ++i) {
    const HighScoreEntry& best = data.Speed_Game_Best_Results[i];
    if (best.Score != 0 || !best.Date.isEmpty())
      std::printf("speed best %d %d %s\n", i, best.Score, best.Date.isEmpty() ? "-" : best.Date.toUtf8().constData());
  }
  for (int i = data.Speed_Game_Allowance.LBound(); i <= data.Speed_Game_Allowance.UBound(); ++i)
    if (data.Speed_Game_Allowance[i] != 0) std::printf("speed left %d %d\n", i, data.Speed_Game_Allowance[i]);
  return 0;
}

// What a stretch of sound is compared by: every 2.5 ms, the loudness and
// the strength of a few frequency bands (Goertzel filters over the frame), each
// compressed logarithmically, so that two words of one length and loudness
// still differ.
constexpr double Band_Hz[] = {300, 600, 1200, 2400, 4000};
constexpr int Feature_Count = 1 + static_cast<int>(std::size(Band_Hz));
using Features = std::vector<std::array<double, Feature_Count>>;

Features Envelope(const char* pcm, long long bytes, int rate, int channels) {
  const long long frames = bytes / (2 * channels);
  const long long hop = std::max(1, rate / Frames_Per_Second);
  const long long step = std::max(1, rate / Window_Per_Second);
  Features out;
  std::vector<double> mono(static_cast<size_t>(step));
  for (long long start = 0; start + step <= frames; start += hop) {
    double sum = 0;
    for (long long f = 0; f < step; ++f) {
      double mixed = 0;
      for (int c = 0; c < channels; ++c)
        mixed += qFromLittleEndian<qint16>(pcm + 2 * ((start + f) * channels + c));
      mixed /= channels;
      mono[static_cast<size_t>(f)] = mixed;
      sum += mixed * mixed;
    }
    std::array<double, Feature_Count> frame{};
    frame[0] = std::log1p(std::sqrt(sum / static_cast<double>(step)));
    for (size_t b = 0; b < std::size(Band_Hz); ++b) {
      const double w = 2 * M_PI * Band_Hz[b] / rate, coeff = 2 * std::cos(w);
      double s1 = 0, s2 = 0;
      for (long long f = 0; f < step; ++f) {
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(f) / static_cast<double>(step));
        const double s0 = mono[static_cast<size_t>(f)] * hann + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      const double power = std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2);
      frame[b + 1] = std::log1p(std::sqrt(power) / static_cast<double>(step));
    }
    out.push_back(frame);
  }
  return out;
}

// A canonical 16-bit PCM WAV as parecord writes it; false for anything else.
bool Read_Wav(const QString& path, Features& envelope) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
  int rate = 0, channels = 0, bits = 0;
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    qint64 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    const qsizetype body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
      channels = qFromLittleEndian<quint16>(bytes.constData() + body + 2);
      rate = static_cast<int>(qFromLittleEndian<quint32>(bytes.constData() + body + 4));
      bits = qFromLittleEndian<quint16>(bytes.constData() + body + 14);
    } else if (id == "data") {
      // A recording cut off by its timeout may leave the size unwritten.
      if (size == 0 || size > bytes.size() - body) size = bytes.size() - body;
      if (bits != 16 || channels < 1 || rate < Frames_Per_Second) return false;
      envelope = Envelope(bytes.constData() + body, size, rate, channels);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

struct Match {
  double value = -1;
  long long at_ms = 0;
};

// The best match of the clip's features with a stretch of the recording's:
// the mean over the features of their Pearson correlations, and where that
// stretch begins.
Match Best_Match(const Features& recording, const Features& clip) {
  Match best;
  const size_t n = clip.size();
  if (n < 5 || recording.size() < n) return best;
  std::array<double, Feature_Count> clipMean{}, clipVar{};
  for (const auto& f : clip)
    for (int k = 0; k < Feature_Count; ++k) clipMean[k] += f[k] / static_cast<double>(n);
  for (const auto& f : clip)
    for (int k = 0; k < Feature_Count; ++k) clipVar[k] += (f[k] - clipMean[k]) * (f[k] - clipMean[k]);
  for (size_t lag = 0; lag + n <= recording.size(); ++lag) {
    double total = 0;
    for (int k = 0; k < Feature_Count; ++k) {
      double mean = 0;
      for (size_t i = 0; i < n; ++i) mean += recording[lag + i][k];
      mean /= static_cast<double>(n);
      double cov = 0, var = 0;
      for (size_t i = 0; i < n; ++i) {
        const double d = recording[lag + i][k] - mean;
        cov += d * (clip[i][k] - clipMean[k]);
        var += d * d;
      }
      if (var > 0 && clipVar[k] > 0) total += cov / std::sqrt(var * clipVar[k]);
    }
    const double r = total / Feature_Count;
    if (r > best.value) best = {r, static_cast<long long>(lag) * 1000 / Frames_Per_Second};
  }
  return best;
}

int Heard(const QString& wav, const QString& sound, const QStringList& clips) {
  Features recording;
  if (!Read_Wav(wav, recording)) {
    std::fprintf(stderr, "guicheck: %s is not a 16-bit PCM recording\n", qPrintable(wav));
    return 2;
  }
  struct Scored {
    int clip;
    Match match;
  };
  std::vector<Scored> scored;
  for (const QString& text : clips) {
    bool ok = false;
    const int clip = text.toInt(&ok);
    const QByteArray mp3 = ok ? Read_Package_Clip(sound, clip) : QByteArray();
    QByteArray pcm;
    platform::Pcm_Format format;
    if (mp3.isEmpty() || !platform::Decode_Mp3(mp3, pcm, format)) {
      std::fprintf(stderr, "guicheck: no clip %s in %s\n", qPrintable(text), qPrintable(sound));
      return 2;
    }
    // The clip's silent ends say nothing about which clip it is.
    Features envelope = Envelope(pcm.constData(), pcm.size(), format.rate, format.channels);
    double peak = 0;
    for (const auto& f : envelope) peak = std::max(peak, f[0]);
    const auto quiet = [peak](const std::array<double, Feature_Count>& f) { return f[0] < peak - std::log(50.0); };
    while (!envelope.empty() && quiet(envelope.back())) envelope.pop_back();
    envelope.erase(envelope.begin(), std::find_if_not(envelope.begin(), envelope.end(), quiet));
    scored.push_back({clip, Best_Match(recording, envelope)});
  }
  const int asked = scored.front().clip;
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.match.value > b.match.value; });
  for (const Scored& s : scored) std::printf("clip %d %.3f %lld\n", s.clip, s.match.value, s.match.at_ms);
  if (scored.front().match.value < Least_Match) {
    std::printf("heard none\n");
    return 1;
  }
  std::printf("heard %d\n", scored.front().clip);
  return scored.front().clip == asked ? 0 : 1;
}

// The clip as the program plays it, decoded into a WAV file (to listen to or compare by hand).
int Clip(const QString& sound, const QString& number, const QString& out) {
  const QByteArray mp3 = Read_Package_Clip(sound, number.toInt());
  QByteArray pcm;
  platform::Pcm_Format format;
  if (mp3.isEmpty() || !platform::Decode_Mp3(mp3, pcm, format)) {
    std::fprintf(stderr, "guicheck: no clip %s in %s\n", qPrintable(number), qPrintable(sound));
    return 2;
  }
  QByteArray wav("RIFF");
  auto put32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(static_cast<char>((v >> (8 * i)) & 0xFF)); };
  auto put16 = [&wav](quint16 v) { wav.append(static_cast<char>(v & 0xFF)); wav.append(static_cast<char>(v >> 8)); };
  put32(static_cast<quint32>(36 + pcm.size()));
  wav.append("WAVEfmt ");
  put32(16);
  put16(1);
  put16(static_cast<quint16>(format.channels));
  put32(static_cast<quint32>(format.rate));
  put32(static_cast<quint32>(format.rate * format.Bytes_Per_Frame()));
  put16(static_cast<quint16>(format.Bytes_Per_Frame()));
  put16(16);
  wav.append("data");
  put32(static_cast<quint32>(pcm.size()));
  wav.append(pcm);
  QFile file(out);
  if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) return 2;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 2 && args[0] == QStringLiteral("scores")) return Scores(args[1]);
  if (args.size() >= 4 && args[0] == QStringLiteral("heard")) return Heard(args[1], args[2], args.mid(3));
  if (args.size() == 4 && args[0] == QStringLiteral("clip")) return Clip(args[1], args[2], args[3]);
  std::fprintf(stderr, "usage: guicheck scores LEARNER_FILE | guicheck heard RECORDING.wav SOUND_FILE CLIP...\n");
  return 2;
}
