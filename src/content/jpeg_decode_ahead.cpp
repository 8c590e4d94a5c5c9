#include "content/jpeg_decode_ahead.h"

#include "content/package_file.h"
#include "platform/ahead_pool.h"
#include "platform/dib.h"
#include "platform/thread_handover.h"

#include <QPainter>
#include <QThreadPool>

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

// The packages asked for, in the order they were asked for: a worker reads
// each and starts one decode per entry. Used from the main thread only; the
// workers hold their own promises.
struct Package_Ahead {
  QString package;
  std::shared_future<std::vector<Ahead>> reading;  // valid until the list is taken over
  std::vector<Ahead> decoded;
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

std::vector<Ahead> Read_And_Start_Decodes(const QString& package, const QHash<QString, QSize>& stretched,
                                          int priority) {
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
  return list;
}

}  // namespace

void Decode_Package_Jpegs_Ahead(const QString& package, const QHash<QString, QSize>& stretched) {
  auto promise = std::make_shared<std::promise<std::vector<Ahead>>>();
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
  for (Package_Ahead& ahead : Packages()) {
    if (ahead.package != package) continue;
    if (ahead.reading.valid()) {
      ahead.decoded = ahead.reading.get();  // what the worker read, once it has read it
      ahead.reading = {};
    }
    for (auto it = ahead.decoded.begin(); it != ahead.decoded.end(); ++it) {
      if (it->jpeg != jpeg) continue;
      const Jpeg_Decoded_Ahead picture = it->picture.get();
      // A face is drawn both into its store and onto its button; a large
      // picture is taken once.
      if (qsizetype(picture.picture.sizeInBytes()) > Most_Kept_Bytes) ahead.decoded.erase(it);
      return picture;
    }
  }
  return {};
}

void Forget_Jpegs_Decoded_Ahead() {
  Packages().clear();  // a worker still reading drops its list by itself
}

QImage Stretched_Picture(const QImage& picture, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  if (out.isNull()) return out;
  out.fill(Qt::black);
  QPainter p(&out);
  p.drawImage(QRect(QPoint(0, 0), size), picture);
  return out;
}
