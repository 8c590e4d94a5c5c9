#pragma once
// MP3 decoding with libmpg123 into 16-bit signed PCM, from a file (with
// millisecond seeking, for ranges of long recordings) or from bytes in memory
// (one clip cut out of a sound package). Damaged input ends the stream early;
// it never blocks or reads out of bounds.
#include <QByteArray>
#include <QString>

#include <cstdint>

struct mpg123_handle_struct;

namespace platform {

struct Pcm_Format {
  int rate = 0;      // samples per second
  int channels = 0;  // 1 or 2; every sample is 16-bit signed
  int Bytes_Per_Frame() const { return channels * 2; }
  bool Valid() const { return rate > 0 && channels > 0; }
};

// Milliseconds of PCM bytes in a format, and back (whole frames).
long long Pcm_Bytes_To_Ms(long long bytes, Pcm_Format format);
long long Ms_To_Pcm_Bytes(long long ms, Pcm_Format format);

class Mp3Stream {
 public:
  Mp3Stream();
  ~Mp3Stream();
  Mp3Stream(const Mp3Stream&) = delete;
  Mp3Stream& operator=(const Mp3Stream&) = delete;

  // True when the file or the bytes hold a decodable first frame.
  bool Open_File(const QString& path);
  bool Open_Bytes(const QByteArray& bytes);
  void Close();
  bool Is_Open() const { return handle_ != nullptr; }
  Pcm_Format Format() const { return format_; }

  // Moves to a position in milliseconds (file streams; bytes streams only to 0).
  bool Seek_Ms(long long ms);
  // The decoding position in milliseconds.
  long long Position_Ms() const;
  // The whole length in milliseconds (file streams; -1 when unknown).
  long long Length_Ms();
  // Decodes up to maxBytes of PCM (whole frames); 0 at the end or when the data is damaged.
  long long Read(char* out, long long maxBytes);

 private:
  bool Finish_Open();
  ::mpg123_handle_struct* handle_ = nullptr;
  Pcm_Format format_;
  QByteArray pending_;      // decoded bytes not yet handed out
  long long delivered_ = 0; // PCM bytes handed out since the last seek
  long long base_ms_ = 0;   // position of the last seek
  bool ended_ = false;
  bool memory_ = false;
};

// A whole MP3 decoded; false when not a single frame decodes.
bool Decode_Mp3(const QByteArray& mp3, QByteArray& pcm, Pcm_Format& format);

}  // namespace platform
