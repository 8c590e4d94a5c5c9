#include "content/jpeg_decode_ahead.h"

#include "content/package_file.h"
#include "platform/dib.h"

#include <QPainter>
#include <QThreadPool>

#include <future>
#include <memory>
#include <vector>

namespace {

// More than any skin holds: a larger package is loaded one picture at a time.
constexpr int Most_Entries = 64;
constexpr qsizetype Most_Bytes = 16 * 1024 * 1024;

// A few threads: more would only fight over the memory map and give each its
// own allocator arena, while the loads that take the pictures come later anyway.
QThreadPool& Decode_Pool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;  // left to the end of the program, as the global pool is
    p->setMaxThreadCount(3);
    return p;
  }();
  return *pool;
}

struct Ahead {
  QByteArray jpeg;
  std::shared_future<Jpeg_Decoded_Ahead> picture;
};

Jpeg_Decoded_Ahead Decode(const QByteArray& jpeg, QSize stretchTo) {
  Jpeg_Decoded_Ahead out;
  const QImage picture = platform::Decode_Jpeg(jpeg);
  out.natural = picture.size();
  out.picture = stretchTo.isValid() && !picture.isNull() && picture.size() != stretchTo
                    ? Stretched_Picture(picture, stretchTo)
                    : picture;
  return out;
}

// The packages on their way: a worker reads each and starts one decode per
// entry. Used from the main thread only; the workers hold their own promises.
std::vector<std::shared_future<std::vector<Ahead>>>& Reading() {
  static std::vector<std::shared_future<std::vector<Ahead>>> reading;
  return reading;
}

std::vector<Ahead>& Decoded() {
  static std::vector<Ahead> list;
  return list;
}

std::vector<Ahead> Read_And_Start_Decodes(const QString& package, const QHash<QString, QSize>& stretched) {
  std::vector<std::pair<QByteArray, QSize>> entries;
  try {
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
      if (!bytes.isEmpty()) entries.emplace_back(std::move(bytes), stretchedSlots.value(slot));
    }
  } catch (...) {
    return {};  // a package that cannot be read is told by the loads themselves
  }
  std::vector<Ahead> list;
  for (auto& [jpeg, stretchTo] : entries) {
    auto promise = std::make_shared<std::promise<Jpeg_Decoded_Ahead>>();
    list.push_back({jpeg, promise->get_future().share()});
    Decode_Pool().start([promise, jpeg = jpeg, stretchTo = stretchTo] {
      try {
        promise->set_value(Decode(jpeg, stretchTo));
      } catch (...) {
        promise->set_value({});
      }
    });
  }
  return list;
}

// What the worker read, once it has read it.
void Settle_Reading() {
  for (const auto& reading : Reading())
    for (const Ahead& a : reading.get()) Decoded().push_back(a);
  Reading().clear();
}

}  // namespace

void Decode_Package_Jpegs_Ahead(const QString& package, const QHash<QString, QSize>& stretched) {
  auto promise = std::make_shared<std::promise<std::vector<Ahead>>>();
  Reading().push_back(promise->get_future().share());
  Decode_Pool().start([promise, package, stretched] {
    try {
      promise->set_value(Read_And_Start_Decodes(package, stretched));
    } catch (...) {
      promise->set_value({});
    }
  });
}

Jpeg_Decoded_Ahead Take_Jpeg_Decoded_Ahead(const QByteArray& jpeg) {
  Settle_Reading();
  std::vector<Ahead>& list = Decoded();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->jpeg != jpeg) continue;
    const Jpeg_Decoded_Ahead picture = it->picture.get();
    list.erase(it);
    return picture;
  }
  return {};
}

void Forget_Jpegs_Decoded_Ahead() {
  Reading().clear();  // a worker still reading drops its list by itself
  Decoded().clear();
}

QImage Stretched_Picture(const QImage& picture, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(Qt::black);
  QPainter p(&out);
  p.drawImage(QRect(QPoint(0, 0), size), picture);
  return out;
}
