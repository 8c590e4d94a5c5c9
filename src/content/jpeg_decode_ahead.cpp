#include "content/jpeg_decode_ahead.h"

#include "content/package_file.h"
#include "platform/ahead_pool.h"
#include "platform/dib.h"
#include "platform/thread_handover.h"

#include <QPainter>
#include <QtMath>
#include <QThreadPool>

#include <cstring>
#include <future>
#include <memory>
#include <vector>

namespace {

// More than any skin holds: a larger package is loaded one picture at a time.
constexpr int Most_Entries = 64;
constexpr qsizetype Most_Bytes = 16 * 1024 * 1024;
// A picture up to this size stays after it is taken, for the next load of the same bytes.
constexpr qsizetype Most_Kept_Bytes = 64 * 1024;

struct Ahead {
  QByteArray jpeg;
  std::int32_t slot = 0;
  std::shared_future<Jpeg_Decoded_Ahead> picture;
};

// What a worker read of a package: the pictures on their way, and the file's
// identity when it stood still through the reading (no file otherwise).
struct Package_Read {
  platform::File_Identity identity;
  std::vector<Ahead> list;
};

Jpeg_Decoded_Ahead Decode(const QByteArray& jpeg, QSize stretchTo) {
  Jpeg_Decoded_Ahead out;
  QImage picture = platform::Decode_Jpeg(jpeg);
  out.natural = picture.size();
  out.picture = stretchTo.isValid() && !picture.isNull() && picture.size() != stretchTo
                    ? Stretched_Picture(std::move(picture), stretchTo)
                    : picture;
  return out;
}

// The packages asked for, in the order they were asked for: a worker reads
// each and starts one decode per entry. Used from the main thread only; the
// workers hold their own promises.
struct Package_Ahead {
  QString package;
  std::shared_future<Package_Read> reading;  // valid until the list is taken over
  Package_Read decoded;
};

std::vector<Package_Ahead>& Packages() {
  static std::vector<Package_Ahead> packages;
  return packages;
}

// The package asked for first is wanted first.
int& Next_Priority() {
  static int priority = 0;
  return priority;
}

Package_Read Read_And_Start_Decodes(const QString& package, const QHash<QString, QSize>& stretched, int priority) {
  struct Entry {
    QByteArray jpeg;
    std::int32_t slot;
    QSize stretchTo;
  };
  std::vector<Entry> entries;
  Package_Read read;
  try {
    read.identity = Package_File_Identity(package);
    QHash<std::int32_t, QSize> stretchedSlots;
    if (!stretched.isEmpty()) {
      const QString names = Read_Package_Index(package);
      for (auto it = stretched.begin(); it != stretched.end(); ++it) {
        const Package_Name_Match m = Find_Package_Name(names, it.key(), false);
        if (m.state == Package_Name_Match::Found && m.slot > 0) stretchedSlots.insert(m.slot, it.value());
      }
    }
    const std::int32_t slotCount = Package_Slot_Count(package);
    if (slotCount <= 0 || slotCount > Most_Entries) return {};
    qsizetype total = 0;
    for (std::int32_t slot = 1; slot <= slotCount; ++slot) {
      QByteArray bytes = Read_Package_Entry(package, slot);
      total += bytes.size();
      if (total > Most_Bytes) return {};
      if (!bytes.isEmpty()) entries.push_back({std::move(bytes), slot, stretchedSlots.value(slot)});
    }
    // Its entries are known by their slots only while the file is the one read.
    if (!read.identity.Settled() || !(Package_File_Identity(package) == read.identity)) read.identity = {};
  } catch (...) {
    return {};  // a package that cannot be read is told by the loads themselves
  }
  std::vector<Ahead>& list = read.list;
  for (auto& [jpeg, slot, stretchTo] : entries) {
    auto promise = std::make_shared<std::promise<Jpeg_Decoded_Ahead>>();
    list.push_back({jpeg, slot, promise->get_future().share()});
    platform::Start_Handed_Over(
        platform::Ahead_Pool(),
        [promise, jpeg = jpeg, stretchTo = stretchTo] {
          try {
            promise->set_value(Decode(jpeg, stretchTo));
          } catch (...) {
            promise->set_value({});
          }
        },
        priority);
  }
  return read;
}

// The package's list once its worker has read it; null when it was not asked for.
Package_Ahead* Taken_Over(const QString& package) {
  for (Package_Ahead& ahead : Packages()) {
    if (ahead.package != package) continue;
    if (ahead.reading.valid()) {
      ahead.decoded = ahead.reading.get();  // what the worker read, once it has read it
      ahead.reading = {};
    }
    return &ahead;
  }
  return nullptr;
}

// The picture of one entry of the list. A face is drawn both into its store
// and onto its button; a large picture is taken once.
Jpeg_Decoded_Ahead Take(std::vector<Ahead>& list, std::vector<Ahead>::iterator it) {
  const Jpeg_Decoded_Ahead picture = it->picture.get();
  if (qsizetype(picture.picture.sizeInBytes()) > Most_Kept_Bytes) list.erase(it);
  return picture;
}

}  // namespace

void Decode_Package_Jpegs_Ahead(const QString& package, const QHash<QString, QSize>& stretched) {
  auto promise = std::make_shared<std::promise<Package_Read>>();
  Packages().push_back({package, promise->get_future().share(), {}});
  const int priority = --Next_Priority();
  platform::Start_Handed_Over(
      platform::Ahead_Pool(),
      [promise, package, stretched, priority] {
        try {
          promise->set_value(Read_And_Start_Decodes(package, stretched, priority));
        } catch (...) {
          promise->set_value({});
        }
      },
      priority);
}

Jpeg_Decoded_Ahead Take_Jpeg_Decoded_Ahead(const QString& package, const QByteArray& jpeg) {
  Package_Ahead* ahead = Taken_Over(package);
  if (!ahead) return {};
  std::vector<Ahead>& list = ahead->decoded.list;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->jpeg == jpeg) return Take(list, it);
  return {};
}

Jpeg_Decoded_Ahead Take_Jpeg_Decoded_Ahead_At(const QString& package, std::int32_t slot, QByteArray& jpeg) {
  Package_Ahead* ahead = Taken_Over(package);
  if (!ahead || !ahead->decoded.identity.file || !(Package_File_Identity(package) == ahead->decoded.identity))
    return {};
  std::vector<Ahead>& list = ahead->decoded.list;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->slot != slot) continue;
    jpeg = it->jpeg;
    return Take(list, it);
  }
  return {};
}

void Forget_Jpegs_Decoded_Ahead() {
  Packages().clear();  // a worker still reading drops its list by itself
}

QImage Stretched_Picture(QImage picture, QSize size) {
  if (picture.format() != QImage::Format_RGB32 || picture.isNull() || size.isEmpty()) {
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return out;
    out.fill(Qt::black);
    QPainter p(&out);
    p.drawImage(QRect(QPoint(0, 0), size), picture);
    return out;
  }
  // An opaque picture is drawn by nearest pixels, as the painter draws one
  // stretched without smoothing (pixel centres stepped in 16.16 fixed point),
  // without the painter's set-up: the start picture is stretched on its way
  // to the first window.
  const qreal sx = qreal(picture.width()) / size.width();
  const qreal sy = qreal(picture.height()) / size.height();
  const auto ix = static_cast<quint32>(static_cast<int>(0x00010000 * sx));
  const auto iy = static_cast<quint32>(static_cast<int>(0x00010000 * sy));
  const auto basex = static_cast<quint32>(qCeil(qreal(0.5) * sx * 65536) - 1);
  const auto basey = static_cast<quint32>(qCeil(qreal(0.5) * sy * 65536) - 1);
  // At the same width every row is its source row as it stands (the start
  // picture is only made lower).
  const bool sameWidth = size.width() == picture.width();
  auto stretch = [&](const uchar* from, qsizetype fromLine, uchar* to, qsizetype toLine) {
    quint32 srcy = basey;
    for (int y = 0; y < size.height(); ++y, srcy += iy) {
      const auto* src = reinterpret_cast<const quint32*>(from + qsizetype(srcy >> 16) * fromLine);
      auto* dst = reinterpret_cast<quint32*>(to + y * toLine);
      if (sameWidth) {
        if (dst != src) std::memmove(dst, src, std::size_t(size.width()) * sizeof(quint32));
        continue;
      }
      quint32 srcx = basex;
      for (int x = 0; x < size.width(); ++x, srcx += ix) dst[x] = src[srcx >> 16];
    }
  };
  // Made no larger and held by nobody else, the picture is stretched within
  // its own memory: each pixel is read from where no pixel has been written
  // yet, and no new memory is touched on the way to the first window.
  if (size.width() <= picture.width() && size.height() <= picture.height() && picture.isDetached()) {
    const qsizetype line = picture.bytesPerLine();
    uchar* bits = picture.bits();
    stretch(bits, line, bits, line);
    auto* holder = new QImage(std::move(picture));
    return QImage(bits, size.width(), size.height(), line, QImage::Format_RGB32,
                  [](void* held) { delete static_cast<QImage*>(held); }, holder);
  }
  QImage out(size, QImage::Format_RGB32);
  if (out.isNull()) return out;
  stretch(picture.constBits(), picture.bytesPerLine(), out.bits(), out.bytesPerLine());
  return out;
}
