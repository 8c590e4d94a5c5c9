/*
 * Walks a position through part of a byte array, with Get and Bytes testing the room left before
 * they touch the data. The failed flag is never cleared, so one test of Failed covers all the
 * reads before it. The array is held by reference and must outlive the reader.
 */
#pragma once
// Little-endian reads from a byte range with every access checked; a read past
// the range sets the failed flag and gives 0, so parsers check once at the end.
#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstring>

namespace platform {

class Le_Reader {
 public:
  Le_Reader(const QByteArray& bytes, qsizetype begin = 0, qsizetype end = -1)
      : data_(bytes), pos_(begin), end_(end < 0 ? bytes.size() : std::min(end, bytes.size())) {}

  bool Failed() const { return failed_; }
  qsizetype Pos() const { return pos_; }
  qsizetype Left() const { return end_ > pos_ ? end_ - pos_ : 0; }
  bool Has(qsizetype n) const { return n >= 0 && n <= Left(); }
  void Seek(qsizetype pos) {
    // A refused seek leaves the position alone; seeking exactly to the end is allowed.
    if (pos < 0 || pos > end_) failed_ = true;
    else pos_ = pos;
  }
  void Skip(qsizetype n) { Seek(pos_ + n); }

  template <class T>
  T Get() {
    if (!Has(sizeof(T))) {
      failed_ = true;
      // Going to the end makes later reads fail too: with 3 bytes left, U32 fails and a following
      // U16 gives 0 instead of stray bytes.
      pos_ = end_;
      return T{};
    }
    const T v = qFromLittleEndian<T>(data_.constData() + pos_);
    pos_ += sizeof(T);
    return v;
  }
  std::uint8_t U8() { return Get<std::uint8_t>(); }
  std::int16_t I16() { return Get<std::int16_t>(); }
  std::uint16_t U16() { return Get<std::uint16_t>(); }
  std::int32_t I32() { return Get<std::int32_t>(); }
  std::uint32_t U32() { return Get<std::uint32_t>(); }
  float F32() {
    const std::uint32_t bits = U32();
    float f;
    // Copies the bit pattern; a cast would convert the number.
    std::memcpy(&f, &bits, 4);
    return f;
  }
  QByteArray Bytes(qsizetype n) {
    if (!Has(n)) {
      failed_ = true;
      pos_ = end_;
      return {};
    }
    QByteArray out = data_.mid(pos_, n);
    pos_ += n;
    return out;
  }

 private:
  const QByteArray& data_;
  qsizetype pos_;
  qsizetype end_;
  bool failed_ = false;
};

}  // namespace platform
