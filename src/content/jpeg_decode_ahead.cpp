#include "content/jpeg_decode_ahead.h"

#include "content/package_file.h"
#include "platform/dib.h"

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
  std::shared_future<QImage> picture;
};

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

std::vector<Ahead> Read_And_Start_Decodes(const QString& package) {
  std::vector<QByteArray> entries;
  try {
    const std::int32_t slotCount = Package_Slot_Count(package);
    if (slotCount <= 0 || slotCount > Most_Entries) return {};
    qsizetype total = 0;
    for (std::int32_t slot = 1; slot <= slotCount; ++slot) {
      QByteArray bytes = Read_Package_Entry(package, slot);
      total += bytes.size();
      if (total > Most_Bytes) return {};
      if (!bytes.isEmpty()) entries.push_back(std::move(bytes));
    }
  } catch (...) {
    return {};  // a package that cannot be read is told by the loads themselves
  }
  std::vector<Ahead> list;
  for (QByteArray& jpeg : entries) {
    auto promise = std::make_shared<std::promise<QImage>>();
    list.push_back({jpeg, promise->get_future().share()});
    Decode_Pool().start([promise, jpeg] {
      try {
        promise->set_value(platform::Decode_Jpeg(jpeg));
      } catch (...) {
        promise->set_value(QImage());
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

void Decode_Package_Jpegs_Ahead(const QString& package) {
  auto promise = std::make_shared<std::promise<std::vector<Ahead>>>();
  Reading().push_back(promise->get_future().share());
  Decode_Pool().start([promise, package] {
    try {
      promise->set_value(Read_And_Start_Decodes(package));
    } catch (...) {
      promise->set_value({});
    }
  });
}

QImage Take_Jpeg_Decoded_Ahead(const QByteArray& jpeg) {
  Settle_Reading();
  std::vector<Ahead>& list = Decoded();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->jpeg != jpeg) continue;
    const QImage picture = it->picture.get();
    list.erase(it);
    return picture;
  }
  return {};
}

void Forget_Jpegs_Decoded_Ahead() {
  Reading().clear();  // a worker still reading drops its list by itself
  Decoded().clear();
}
