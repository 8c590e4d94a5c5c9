/*
 * Decodes MP3 to 16-bit PCM through one libmpg123 handle per stream. Opening decodes until the
 * format is known and keeps the samples that came with it in pending_; Read hands those out first
 * and decodes more as needed. A seek drops pending_ and restarts the byte count, from which the
 * position is worked out. A non-null handle outside the opening calls means that rate and channel
 * count are above zero, which the divisions rely on.
 */
#include "platform/sound/mp3_decoder.h"

#include <QFile>

#include <mpg123.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

// The once flag keeps threads that open their first streams together from running the library's
// init twice.
void Init_Library() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

mpg123_handle* New_Handle() {
  Init_Library();
  int err = MPG123_OK;
  mpg123_handle* mh = mpg123_new(nullptr, &err);
  if (!mh) return nullptr;
  // Quiet on damaged data; raw frame positions (no gapless trimming), so that
  // millisecond positions match the clip tables' frame counts.
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
  mpg123_param(mh, MPG123_RESYNC_LIMIT, 64 * 1024, 0);
  // Always 16-bit signed output, at whatever rate and channel count the stream has.
  mpg123_format_none(mh);
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  return mh;
}

}  // namespace

long long Pcm_Bytes_To_Ms(long long bytes, Pcm_Format f) {
  if (!f.Valid()) return 0;
  // Part frames are dropped first: at 22050 Hz mono, 44100 bytes are 22050 frames, so 1000 ms.
  return bytes / f.Bytes_Per_Frame() * 1000 / f.rate;
}

long long Ms_To_Pcm_Bytes(long long ms, Pcm_Format f) {
  if (!f.Valid() || ms <= 0) return 0;
  // Rounding happens in frames, before the frame size is applied, so a byte count never splits a
  // frame: 15 ms at 22050 Hz mono is 330 frames, 660 bytes.
  return ms * f.rate / 1000 * f.Bytes_Per_Frame();
}

Mp3Stream::Mp3Stream() = default;
Mp3Stream::~Mp3Stream() { Close(); }

void Mp3Stream::Close() {
  if (handle_) {
    mpg123_close(handle_);
    mpg123_delete(handle_);
    handle_ = nullptr;
  }
  format_ = {};
  pending_.clear();
  delivered_ = base_ms_ = 0;
  ended_ = false;
}

bool Mp3Stream::Open_File(const QString& path) {
  Close();
  handle_ = New_Handle();
  if (!handle_) return false;
  memory_ = false;
  if (mpg123_open(handle_, QFile::encodeName(path).constData()) != MPG123_OK) {
    Close();
    return false;
  }
  return Finish_Open();
}

bool Mp3Stream::Open_Bytes(const QByteArray& bytes) {
  Close();
  handle_ = New_Handle();
  if (!handle_) return false;
  memory_ = true;
  if (mpg123_open_feed(handle_) != MPG123_OK) {
    Close();
    return false;
  }
  // Everything is fed at once: "need more" afterwards means the end.
  mpg123_feed(handle_, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<size_t>(bytes.size()));
  return Finish_Open();
}

bool Mp3Stream::Finish_Open() {
  // The format comes with the first frame; decode until it is known.
  long rate = 0;
  int channels = 0, encoding = 0;
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char buf[8192];
    size_t done = 0;
    const int r = mpg123_read(handle_, buf, sizeof buf, &done);
    if (done > 0) pending_.append(reinterpret_cast<const char*>(buf), static_cast<qsizetype>(done));
    // A new-format result may come without samples, so the format is asked for in either case.
    if (r == MPG123_NEW_FORMAT || (r == MPG123_OK && done > 0)) {
      mpg123_getformat(handle_, &rate, &channels, &encoding);
      break;
    }
    if (r != MPG123_OK) break;
  }
  if (rate <= 0 || channels <= 0) {
    Close();
    return false;
  }
  format_.rate = static_cast<int>(rate);
  format_.channels = channels;
  return true;
}

bool Mp3Stream::Seek_Ms(long long ms) {
  if (!handle_) return false;
  ms = std::max(ms, 0LL);
  if (memory_ && ms != 0) return false;
  // The library seeks in samples per channel, so the channel count plays no part: 1500 ms at 22050
  // Hz is sample 33075.
  const off_t sample = static_cast<off_t>(ms * format_.rate / 1000);
  if (mpg123_seek(handle_, sample, SEEK_SET) < 0) return false;
  pending_.clear();
  delivered_ = 0;
  base_ms_ = ms;
  ended_ = false;
  return true;
}

// Counts only what Read has handed out, not what waits in pending_. After a seek to 2000 ms, 44100
// bytes at 22050 Hz mono give 3000.
long long Mp3Stream::Position_Ms() const { return base_ms_ + Pcm_Bytes_To_Ms(delivered_, format_); }

long long Mp3Stream::Length_Ms() {
  if (!handle_ || memory_) return -1;
  // The scan goes through the whole file, so that the length is counted and not estimated; it
  // costs time on long recordings.
  mpg123_scan(handle_);
  const off_t samples = mpg123_length(handle_);
  if (samples < 0) return -1;
  return static_cast<long long>(samples) * 1000 / format_.rate;
}

long long Mp3Stream::Read(char* out, long long maxBytes) {
  if (!handle_) return 0;
  maxBytes -= maxBytes % format_.Bytes_Per_Frame();
  int idle = 0;  // calls that gave nothing; a stream that stops moving is at its end
  while (pending_.size() < maxBytes && !ended_) {
    unsigned char buf[16384];
    size_t done = 0;
    const int r = mpg123_read(handle_, buf, sizeof buf, &done);
    if (done > 0) pending_.append(reinterpret_cast<const char*>(buf), static_cast<qsizetype>(done));
    idle = done > 0 ? 0 : idle + 1;
    // A call may succeed without giving samples, so one empty result does not end the stream; the
    // 256th in a row does.
    if ((r == MPG123_OK || r == MPG123_NEW_FORMAT) && idle < 256) continue;
    ended_ = true;  // done, need more (all was fed) or an error
  }
  const long long n = std::min<long long>(maxBytes, pending_.size());
  if (n <= 0) return 0;
  std::memcpy(out, pending_.constData(), static_cast<size_t>(n));
  pending_.remove(0, n);
  delivered_ += n;
  return n;
}

// On failure pcm is left empty and format untouched. Damage after the first frames still gives
// true, with the PCM decoded up to there.
bool Decode_Mp3(const QByteArray& mp3, QByteArray& pcm, Pcm_Format& format) {
  pcm.clear();
  Mp3Stream s;
  if (!s.Open_Bytes(mp3)) return false;
  format = s.Format();
  char buf[65536];
  while (const long long n = s.Read(buf, sizeof buf)) pcm.append(buf, n);
  return true;
}

}  // namespace platform
