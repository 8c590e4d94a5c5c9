#include "platform/sound/sound_devices.h"

#include "platform/sound/pcm_engine.h"
#include "platform/thread_handover.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// One stream to the default output device that stays open once it has
// played: the samples of the stream playing now, silence between streams.
// A fresh device stream for every clip starts late, later the more of them
// have come and gone, and now and then not at all; a clip started on an open
// line is heard a buffer's time after it is handed over, every time. The line
// lives on a thread of its own, so that a busy window never lets the device
// run dry in the middle of a clip.
class Line : public QIODevice {
 public:
  Line() {
    open(QIODevice::ReadOnly);
    thread_.setObjectName(QStringLiteral("sound line"));
    thread_.start();
    moveToThread(&thread_);
    // Closed before the application and its audio back end go away.
    if (qApp) QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [this] { Shut_Down(); }, Qt::DirectConnection);
  }
  ~Line() override { Shut_Down(); }
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

  // Starts a stream on the line, reopened when the stream's format differs
  // from the line's; returns the stream's number, 0 when the device cannot play it.
  unsigned Play(Pcm_Format pcm, QIODevice* source) {
    bool open = false;
    {
      std::lock_guard lock(mutex_);
      open = sinkOpen_ && pcm.rate == format_.rate && pcm.channels == format_.channels;
    }
    if (!open) {
      if (!thread_.isRunning()) return 0;
      On_Line_Thread([&] { open = Open_Sink(pcm); }, true);
      if (!open) return 0;
    }
    std::lock_guard lock(mutex_);
    source_ = source;
    start_ = handed_;
    end_ = -1;
    return ++stream_;
  }
  // Opens the line ahead of its first stream, without waiting: a freshly
  // opened device stream settles its latency over its first second or so.
  void Prepare(Pcm_Format pcm) {
    On_Line_Thread(
        [this, pcm] {
          bool open = false;
          {
            std::lock_guard lock(mutex_);
            open = sinkOpen_;
          }
          if (!open) Open_Sink(pcm);
        },
        false);
  }
  // Nothing more of the stream is handed over: what the device holds plays out.
  // The source is not read again once this returns.
  void Stop(unsigned stream) {
    std::lock_guard lock(mutex_);
    if (stream != stream_) return;
    source_ = nullptr;
    end_ = -1;
  }
  // Until the device has played the stream's last sample.
  bool Playing(unsigned stream) const {
    std::lock_guard lock(mutex_);
    if (stream != stream_ || !sinkOpen_) return false;
    if (source_) return true;
    // Should the device stop telling its position, the stream is over a
    // little after its last sample was handed over.
    return end_ >= 0 && played_ < end_ && sinceEnd_.elapsed() < End_Grace_Ms;
  }
  long long Played_Ms(unsigned stream) const {
    std::lock_guard lock(mutex_);
    if (stream != stream_ || !sinkOpen_) return 0;
    const long long upTo = end_ >= 0 ? std::min(played_, end_) : played_;
    return Pcm_Bytes_To_Ms(std::max(upTo - start_, 0LL), format_);
  }

 protected:
  // On the line's thread, as the device asks for more.
  qint64 readData(char* data, qint64 maxlen) override {
    std::lock_guard lock(mutex_);
    const int frame = format_.Bytes_Per_Frame();
    if (frame <= 0) return 0;
    if (sink_) played_ = std::min<long long>(Ms_To_Pcm_Bytes(sink_->processedUSecs() / 1000, format_), handed_);
    const qint64 n = maxlen - maxlen % frame;
    qint64 got = 0;
    if (source_ && n > 0) {
      got = std::max<qint64>(source_->read(data, n), 0);
      got -= got % frame;
      if (got < n) {  // the stream has ended
        source_ = nullptr;
        end_ = handed_ + got;
        sinceEnd_.start();
      }
    }
    std::memset(data + got, 0, static_cast<size_t>(n - got));
    handed_ += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qint64 End_Grace_Ms = 1500;

  // On the line's thread.
  bool Open_Sink(Pcm_Format pcm) {
    Close_Sink();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(pcm.rate);
    format.setChannelCount(pcm.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    {
      std::lock_guard lock(mutex_);
      format_ = pcm;
      handed_ = start_ = played_ = 0;
      end_ = -1;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(format.bytesForDuration(Buffer_Ms * 1000));
    sink_->start(this);
    if (sink_->error() != QAudio::NoError) {
      Close_Sink();
      return false;
    }
    std::lock_guard lock(mutex_);
    sinkOpen_ = true;
    return true;
  }
  void Close_Sink() {
    {
      std::lock_guard lock(mutex_);
      source_ = nullptr;
      sinkOpen_ = false;
    }
    if (sink_) sink_->stop();
    sink_.reset();
  }
  void Shut_Down() {
    if (!thread_.isRunning()) return;
    On_Line_Thread([this] { Close_Sink(); }, true);
    thread_.quit();
    thread_.wait();
  }

  // Work for the line's thread, posted to it as an event of its own: the
  // hand-over through Qt's event queue (and the wait for a blocking call) is
  // marked, so that the thread sanitizer sees what the thread takes over.
  class Line_Work : public QEvent {
   public:
    static QEvent::Type Kind() {
      static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
      return kind;
    }
    explicit Line_Work(std::function<void()> work) : QEvent(Kind()), work_(std::move(work)) {}
    std::function<void()> work_;
  };
  void On_Line_Thread(std::function<void()> work, bool wait) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    auto* event = new Line_Work(wait ? std::function<void()>([&] {
      work();
      done.set_value();
    })
                                     : std::move(work));
    Hand_Over(event);
    QCoreApplication::postEvent(this, event);  // deleted on the line's thread once run
    if (wait) finished.wait();
  }
  bool event(QEvent* e) override {
    Take_Over(e);  // before its type is read; nothing for an event no one handed over
    if (e->type() != Line_Work::Kind()) return QIODevice::event(e);
    static_cast<Line_Work*>(e)->work_();
    return true;
  }

  static constexpr int Buffer_Ms = 150;

  QThread thread_;
  mutable std::mutex mutex_;
  std::unique_ptr<QAudioSink> sink_;  // used on the line's thread only
  bool sinkOpen_ = false;
  Pcm_Format format_;
  QIODevice* source_ = nullptr;
  long long handed_ = 0;  // bytes handed to the device since the line opened
  long long played_ = 0;  // bytes the device has played, as it last told
  long long start_ = 0;   // where the stream playing now began
  long long end_ = -1;    // where it ended, -1 while it is handed over or was stopped
  QElapsedTimer sinceEnd_;
  unsigned stream_ = 0;
};

// A range or a clip on one of the lines.
class LineOutput : public Pcm_Output {
 public:
  explicit LineOutput(Line& line) : line_(line) {}
  ~LineOutput() override { Stop(); }
  bool Start(Pcm_Format format, QIODevice* source) override {
    stream_ = line_.Play(format, source);
    return stream_ != 0;
  }
  void Stop() override { line_.Stop(stream_); }
  bool Playing() const override { return line_.Playing(stream_); }
  long long Played_Ms() const override { return line_.Played_Ms(stream_); }

 private:
  Line& line_;
  unsigned stream_ = 0;
};

}  // namespace

namespace {

// The lines, made once and kept to the end (audio objects must not outlive the
// application at static destruction): 0 the recording player, 1 the clips,
// 2 the learner's own voice.
std::array<Line, 3>& Lines() {
  static auto* lines = new std::array<Line, 3>;
  return *lines;
}

}  // namespace

std::unique_ptr<Pcm_Output> New_Line_Output(int line) {
  return std::unique_ptr<Pcm_Output>(new LineOutput(Lines()[static_cast<size_t>(line) % Lines().size()]));
}

AudioEngine* New_Sink_Engine() {
  // The course's sounds are 22 050 Hz mono; a stream of another format reopens its line.
  for (int i : {0, 1}) Lines()[i].Prepare(Pcm_Format{22050, 1});
  return New_Pcm_Engine({[](int line) { return New_Line_Output(line & 1); },
                         [] { return static_cast<int>(QMediaDevices::audioOutputs().size()); }});
}

}  // namespace platform
