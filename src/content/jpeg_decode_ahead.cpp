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

struct Ahead {
  QByteArray jpeg;
  std::shared_future<QImage> picture;
};

// Used from the main thread only; the workers see their own bytes and promise.
std::vector<Ahead>& Decoded() {
  static std::vector<Ahead> list;
  return list;
}

}  // namespace

void Decode_Package_Jpegs_Ahead(const QString& package) {
  std::vector<QByteArray> entries;
  try {
    const std::int32_t slotCount = Package_Slot_Count(package);
    if (slotCount <= 0 || slotCount > Most_Entries) return;
    qsizetype total = 0;
    for (std::int32_t slot = 1; slot <= slotCount; ++slot) {
      QByteArray bytes = Read_Package_Entry(package, slot);
      total += bytes.size();
      if (total > Most_Bytes) return;
      if (!bytes.isEmpty()) entries.push_back(std::move(bytes));
    }
  } catch (...) {
    return;  // a package that cannot be read is told by the loads themselves
  }
  for (QByteArray& jpeg : entries) {
    auto promise = std::make_shared<std::promise<QImage>>();
    Decoded().push_back({jpeg, promise->get_future().share()});
    QThreadPool::globalInstance()->start([promise, jpeg] {
      try {
        promise->set_value(platform::Decode_Jpeg(jpeg));
      } catch (...) {
        promise->set_value(QImage());
      }
    });
  }
}

QImage Take_Jpeg_Decoded_Ahead(const QByteArray& jpeg) {
  std::vector<Ahead>& list = Decoded();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->jpeg != jpeg) continue;
    const QImage picture = it->picture.get();
    list.erase(it);
    return picture;
  }
  return {};
}

void Forget_Jpegs_Decoded_Ahead() { Decoded().clear(); }
