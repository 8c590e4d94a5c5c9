#pragma once
// Stored records: fields in declared order, little-endian numbers, no padding,
// texts as a 2-byte length and that many ANSI bytes, dynamic arrays with a
// 2-byte dimension count and a 4-byte element count and lower bound per
// dimension. A record type is described once by a visit(archive, record)
// function, which both the reader and the writer run; every count and length
// read is checked against the bytes left, and a bad one is a read error.
#include "platform/ansi.h"
#include "platform/vb.h"
#include "platform/vb_array.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace platform {

class RecordReader;
class RecordWriter;

template <class A, class T>
void Visit_Element(A& a, T& value);

class RecordReader {
 public:
  static constexpr bool Reading = true;
  explicit RecordReader(const QByteArray& bytes, qsizetype position = 0) : bytes_(bytes), pos_(position) {}

  qsizetype Position() const { return pos_; }
  qsizetype Remaining() const { return bytes_.size() - pos_; }

  // The fewest bytes one element takes on disk: an element with empty texts and
  // empty arrays, so a count is checked before anything is allocated for it.
  template <class T>
  static qsizetype Smallest_Size();
  // Throws the read error of a bad count, as a read does.
  static void Check_Count(std::int32_t count, std::int32_t lower, qsizetype elementSize, qsizetype remaining) {
    if (count < 0 || static_cast<long long>(count) * elementSize > remaining) Fail("array count beyond the record");
    if (!Bounds_Fit(lower, static_cast<long long>(lower) + count - 1)) Fail("array bounds overflow");
  }
  [[noreturn]] static void Fail(const char* what) { throw VbError(VbError::PastEnd, what); }

  void field(std::uint8_t& v) { Scalar(v); }
  void field(std::int16_t& v) { Scalar(v); }
  void field(std::int32_t& v) { Scalar(v); }
  void field(std::int64_t& v) { Scalar(v); }
  void field(float& v) { Scalar(v); }
  void field(double& v) { Scalar(v); }
  // A truth value stored as a 16-bit 0 or -1.
  void flag(bool& v) {
    std::int16_t raw = 0;
    Scalar(raw);
    v = raw != 0;
  }
  void field(QString& text) {
    std::uint16_t length = 0;
    Scalar(length);
    if (length > Remaining()) Fail("record ends early");
    text = Ansi_To_Text(QByteArrayView(bytes_).sliced(pos_, length));
    pos_ += length;
  }
  void fixed_text(QString& text, int length) { text = Ansi_To_Text(Take(length)); }
  void fixed_bytes(QByteArray& out, int length) { out = Take(length); }

  template <class T>
  void field(VbArray<T>& array) {
    std::int16_t dims = 0;
    Scalar(dims);
    if (dims == 0) { array.Erase(); return; }
    if (dims != 1) Fail("array has the wrong number of dimensions");
    std::int32_t count = 0, lower = 0;
    Scalar(count);
    Scalar(lower);
    Check_Count(count, lower, Smallest_Size<T>());
    array.ReDim(lower, static_cast<int>(static_cast<long long>(lower) + count - 1));
    for (auto& item : array) Visit_Element(*this, item);
  }
  template <class T>
  void field(VbArray2<T>& array) {
    std::int16_t dims = 0;
    Scalar(dims);
    if (dims == 0) { array = VbArray2<T>(); return; }
    if (dims != 2) Fail("array has the wrong number of dimensions");
    std::int32_t c1 = 0, l1 = 0, c2 = 0, l2 = 0;
    Scalar(c1); Scalar(l1); Scalar(c2); Scalar(l2);
    Check_Count(c1, l1, 1);
    Check_Count(c2, l2, 1);
    if (static_cast<long long>(c1) * c2 * Smallest_Size<T>() > Remaining()) Fail("array larger than the record");
    array.ReDim(l1, static_cast<int>(static_cast<long long>(l1) + c1 - 1), l2, static_cast<int>(static_cast<long long>(l2) + c2 - 1));
    for (auto& item : array.Items()) Visit_Element(*this, item);
  }
  // An array of fixed size inside the record: the elements only, no header.
  template <class T>
  void fixed_array(VbArray<T>& array) {
    for (auto& item : array) Visit_Element(*this, item);
  }

 private:
  template <class T>
  void Scalar(T& v) {
    // Read in place: a number is too small for a copy of its bytes.
    if (qsizetype(sizeof(T)) > Remaining()) Fail("record ends early");
    const char* raw = bytes_.constData() + pos_;
    if constexpr (std::is_integral_v<T>) {
      v = qFromLittleEndian<T>(raw);
    } else {
      std::memcpy(&v, raw, sizeof(T));  // the machine is little-endian
    }
    pos_ += qsizetype(sizeof(T));
  }
  QByteArray Take(qsizetype n) {
    if (n < 0 || n > Remaining()) Fail("record ends early");
    QByteArray out = bytes_.mid(pos_, n);
    pos_ += n;
    return out;
  }
  void Check_Count(std::int32_t count, std::int32_t lower, qsizetype elementSize) {
    Check_Count(count, lower, elementSize, Remaining());
  }

  const QByteArray& bytes_;
  qsizetype pos_;
};

// Walks stored bytes as RecordReader reads them and throws where it would, but
// makes no text and fills no array: what a file's record would read as is
// known before the reading, which may then run elsewhere.
class RecordChecker {
 public:
  static constexpr bool Reading = true;
  explicit RecordChecker(const QByteArray& bytes) : bytes_(bytes) {}

  qsizetype Position() const { return pos_; }
  qsizetype Remaining() const { return bytes_.size() - pos_; }

  void field(std::uint8_t&) { Skip(1); }
  void field(std::int16_t&) { Skip(2); }
  void field(std::int32_t&) { Skip(4); }
  void field(std::int64_t&) { Skip(8); }
  void field(float&) { Skip(4); }
  void field(double&) { Skip(8); }
  void flag(bool&) { Skip(2); }
  void field(QString&) { Skip(Read<std::uint16_t>()); }
  void fixed_text(QString&, int length) { Skip(length); }
  void fixed_bytes(QByteArray&, int length) { Skip(length); }

  // The array's element is walked count times; the array itself is left as it is.
  template <class T>
  void field(VbArray<T>&) {
    const auto dims = Read<std::int16_t>();
    if (dims == 0) return;
    if (dims != 1) RecordReader::Fail("array has the wrong number of dimensions");
    const auto count = Read<std::int32_t>(), lower = Read<std::int32_t>();
    RecordReader::Check_Count(count, lower, RecordReader::Smallest_Size<T>(), Remaining());
    T element{};
    for (std::int32_t i = 0; i < count; ++i) Visit_Element(*this, element);
  }
  template <class T>
  void field(VbArray2<T>&) {
    const auto dims = Read<std::int16_t>();
    if (dims == 0) return;
    if (dims != 2) RecordReader::Fail("array has the wrong number of dimensions");
    const auto c1 = Read<std::int32_t>(), l1 = Read<std::int32_t>(), c2 = Read<std::int32_t>(), l2 = Read<std::int32_t>();
    RecordReader::Check_Count(c1, l1, 1, Remaining());
    RecordReader::Check_Count(c2, l2, 1, Remaining());
    if (static_cast<long long>(c1) * c2 * RecordReader::Smallest_Size<T>() > Remaining())
      RecordReader::Fail("array larger than the record");
    T element{};
    for (long long i = 0; i < static_cast<long long>(c1) * c2; ++i) Visit_Element(*this, element);
  }
  template <class T>
  void fixed_array(VbArray<T>& array) {
    for (auto& item : array) Visit_Element(*this, item);
  }

  // The header of a one-dimensional array: its bounds, or false when it is empty.
  bool Array_Bounds(int& lower, int& upper) {
    const auto dims = Read<std::int16_t>();
    if (dims == 0) return false;
    if (dims != 1) RecordReader::Fail("array has the wrong number of dimensions");
    const auto count = Read<std::int32_t>(), low = Read<std::int32_t>();
    RecordReader::Check_Count(count, low, 1, Remaining());
    lower = low;
    upper = static_cast<int>(static_cast<long long>(low) + count - 1);
    pos_ -= 10;
    return true;
  }

 private:
  template <class T>
  T Read() {
    if (qsizetype(sizeof(T)) > Remaining()) RecordReader::Fail("record ends early");
    const T v = qFromLittleEndian<T>(bytes_.constData() + pos_);
    pos_ += qsizetype(sizeof(T));
    return v;
  }
  void Skip(qsizetype n) {
    if (n < 0 || n > Remaining()) RecordReader::Fail("record ends early");
    pos_ += n;
  }

  const QByteArray& bytes_;
  qsizetype pos_ = 0;
};

class RecordWriter {
 public:
  static constexpr bool Reading = false;

  const QByteArray& Bytes() const { return out_; }

  void field(const std::uint8_t& v) { Scalar(v); }
  void field(const std::int16_t& v) { Scalar(v); }
  void field(const std::int32_t& v) { Scalar(v); }
  void field(const std::int64_t& v) { Scalar(v); }
  void field(const float& v) { Scalar(v); }
  void field(const double& v) { Scalar(v); }
  void flag(const bool& v) { Scalar(static_cast<std::int16_t>(v ? -1 : 0)); }
  void field(const QString& text) {
    const QByteArray raw = Text_To_Ansi(text);
    if (raw.size() > 0xFFFF) throw VbError(VbError::BadRecord, "text too long for a record");
    Scalar(static_cast<std::uint16_t>(raw.size()));
    out_.append(raw);
  }
  // Fixed-length text: cut or padded with spaces to its length.
  void fixed_text(const QString& text, int length) {
    QByteArray raw = Text_To_Ansi(text).left(length);
    raw.append(QByteArray(length - raw.size(), ' '));
    out_.append(raw);
  }
  void fixed_bytes(const QByteArray& bytes, int length) {
    QByteArray raw = bytes.left(length);
    raw.append(QByteArray(length - raw.size(), '\0'));
    out_.append(raw);
  }

  template <class T>
  void field(VbArray<T>& array) {
    if (!array.Allocated()) { Scalar(std::int16_t(0)); return; }
    Scalar(std::int16_t(1));
    Scalar(static_cast<std::int32_t>(array.Count()));
    Scalar(static_cast<std::int32_t>(array.LBound()));
    for (auto& item : array) Visit_Element(*this, item);
  }
  template <class T>
  void field(VbArray2<T>& array) {
    if (!array.Allocated()) { Scalar(std::int16_t(0)); return; }
    Scalar(std::int16_t(2));
    Scalar(static_cast<std::int32_t>(array.Count(1)));
    Scalar(static_cast<std::int32_t>(array.LBound(1)));
    Scalar(static_cast<std::int32_t>(array.Count(2)));
    Scalar(static_cast<std::int32_t>(array.LBound(2)));
    for (auto& item : array.Items()) Visit_Element(*this, item);
  }
  template <class T>
  void fixed_array(VbArray<T>& array) {
    for (auto& item : array) Visit_Element(*this, item);
  }

 private:
  template <class T>
  void Scalar(const T& v) {
    char raw[sizeof(T)];
    if constexpr (std::is_integral_v<T>) {
      qToLittleEndian<T>(v, raw);
    } else {
      std::memcpy(raw, &v, sizeof(T));
    }
    out_.append(raw, sizeof(T));
  }
  QByteArray out_;
};

// Elements of a stored array: numbers, texts and nested arrays go through the
// archive directly; records through their own visit() found by argument lookup.
template <class A, class T>
void Visit_Element(A& a, T& value) {
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, QString>) {
    a.field(value);
  } else {
    visit(a, value);
  }
}

template <class T>
qsizetype RecordReader::Smallest_Size() {
  static const qsizetype size = [] {
    RecordWriter w;
    T element{};
    Visit_Element(w, element);
    return std::max<qsizetype>(1, w.Bytes().size());
  }();
  return size;
}

template <class R>
QByteArray Write_Record(R& record) {
  RecordWriter w;
  visit(w, record);
  return w.Bytes();
}

// Reads one record from the start of the bytes; bytes after it are left alone
// (a stored file may be longer than its record). Throws VbError on damage.
template <class R>
qsizetype Read_Record(const QByteArray& bytes, R& record) {
  RecordReader r(bytes);
  visit(r, record);
  return r.Position();
}

}  // namespace platform
