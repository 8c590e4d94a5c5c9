#include "sound_step.h"

#include "info_flash_sources.h"

#include "content/clip_tables.h"
#include "content/package_clips.h"
#include "platform/sound/mp3_decoder.h"
#include "platform/record_io.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QCryptographicHash>
#include <QSaveFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace mkcourse {

namespace {

// Runs the commands side by side, a few at a time (every test that builds a
// course runs this, so an unbounded burst would swamp the machine); throws when one fails.
void Run_All(const QString& program, const QList<QStringList>& arguments, const QList<QByteArray>& inputs) {
  const qsizetype width = std::max(2, QThread::idealThreadCount());
  for (qsizetype first = 0; first < arguments.size(); first += width) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (qsizetype i = first; i < std::min(arguments.size(), first + width); ++i) {
      auto p = std::make_unique<QProcess>();
      p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
      p->start(program, arguments[i]);
      if (!p->waitForStarted()) throw std::runtime_error(program.toStdString() + " does not start");
      if (i < inputs.size()) p->write(inputs[i]);
      p->closeWriteChannel();
      running.push_back(std::move(p));
    }
    for (auto& p : running) {
      if (!p->waitForFinished(60000) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " failed");
    }
  }
}

// Spoken clips are kept by their voice, settings and text, so that a course
// built again (by every test that needs one) speaks only what is new.
// LUMORA_SOUND_CACHE names the folder; "-" switches the cache off.
QString Sound_Cache_Folder() {
  QString folder = qEnvironmentVariable("LUMORA_SOUND_CACHE");
  if (folder == u"-") return {};
  if (folder.isEmpty()) {
    const QString base = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
    folder = base + QStringLiteral("/lumora-mkcourse");
  }
  return QDir().mkpath(folder) ? folder + u'/' : QString();
}

QString Cache_Key(const QStringList& speak_settings, const QStringList& encode_settings, const QString& text) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(speak_settings.join(u'\x1f').toUtf8());
  hash.addData(QByteArrayView("\x1e"));
  hash.addData(encode_settings.join(u'\x1f').toUtf8());
  hash.addData(QByteArrayView("\x1e"));
  hash.addData(text.toUtf8());
  return QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".mp3");
}

QByteArray Read_All(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  return f.readAll();
}

void Write_File(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace

void Write_Sound_Package(const QString& folder, const QString& stem, const QList<Spoken_Clip>& clips,
                         const QList<std::array<int, 3>>& ranges, bool by_number) {
  QTemporaryDir work;
  if (!work.isValid()) throw std::runtime_error("no temporary folder");
  const QString cache = Sound_Cache_Folder();
  QList<QStringList> speak, encode;
  QList<QByteArray> texts;
  QStringList mp3_paths, cached_as;
  for (qsizetype i = 0; i < clips.size(); ++i) {
    const QString wav = work.filePath(QStringLiteral("%1.wav").arg(i));
    const QString mp3 = work.filePath(QStringLiteral("%1.mp3").arg(i));
    const QStringList speak_settings{QStringLiteral("-v"), clips[i].voice, QStringLiteral("-s"), QStringLiteral("140")};
    // No info frame: the clips are joined into one stream, and every frame must be sound.
    const QStringList encode_settings{QStringLiteral("--quiet"), QStringLiteral("-t"), QStringLiteral("-m"),
                                      QStringLiteral("m"), QStringLiteral("-b"), QStringLiteral("32")};
    const QString kept = cache.isEmpty() ? QString() : cache + Cache_Key(speak_settings, encode_settings, clips[i].text);
    if (!kept.isEmpty() && QFileInfo::exists(kept)) {
      mp3_paths << kept;
      continue;
    }
    mp3_paths << mp3;
    cached_as << kept;
    speak << (speak_settings + QStringList{QStringLiteral("-w"), wav, QStringLiteral("--stdin")});
    texts << clips[i].text.toUtf8();
    encode << (encode_settings + QStringList{wav, mp3});
  }
  Run_All(QStringLiteral("espeak-ng"), speak, texts);
  Run_All(QStringLiteral("lame"), encode, {});
  for (qsizetype i = 0, made = 0; i < clips.size(); ++i) {
    if (!mp3_paths[i].startsWith(work.path())) continue;
    const QString kept = cached_as[made++];
    if (kept.isEmpty()) continue;
    // Written whole under a temporary name, so a test running beside never reads half a clip.
    QSaveFile out(kept);
    const QByteArray bytes = Read_All(mp3_paths[i]);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) out.commit();
  }


  // A clip's record: its place in the file, or its own number where the
  // program plays clips by number (the records between stay empty).
  QList<qsizetype> order(clips.size());
  for (qsizetype i = 0; i < clips.size(); ++i) order[i] = i;
  int records = static_cast<int>(clips.size());
  if (by_number) {
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype x, qsizetype y) { return clips[x].clip_id < clips[y].clip_id; });
    records = 0;
    for (const Spoken_Clip& c : clips) {
      if (c.clip_id < 1 || c.clip_id > 32767) throw std::runtime_error("a clip number beyond 1..32767 in " + stem.toStdString());
      records = std::max(records, c.clip_id);
    }
  }
  QByteArray snd;
  QList<std::int32_t> starts(records, 0);
  ClipTableFile table;
  table.Clips.ReDim(1, records);
  long long samples = 0;
  int rate = 0;
  for (qsizetype k = 0; k < order.size(); ++k) {
    const qsizetype i = order[k];
    const int row = by_number ? clips[i].clip_id : static_cast<int>(i) + 1;
    const QByteArray mp3 = Read_All(mp3_paths[i]);
    QByteArray pcm;
    platform::Pcm_Format format;
    if (!platform::Decode_Mp3(mp3, pcm, format)) throw std::runtime_error("lame made a clip that does not decode");
    if (rate && format.rate != rate) throw std::runtime_error("clips of one file differ in sample rate");
    rate = format.rate;
    starts[row - 1] = static_cast<std::int32_t>(snd.size() + 1);
    snd.append(mp3);
    ClipRecord& r = table.Clips[row];
    r.Clip_Id = clips[i].clip_id;
    r.Start = static_cast<std::int32_t>(samples * 1000 / rate);
    samples += pcm.size() / format.Bytes_Per_Frame();
    r.End = static_cast<std::int32_t>(samples * 1000 / rate);
    r.Package_Clip = row;
  }
  QByteArray ind;
  for (const std::int32_t start : starts) ind.append(reinterpret_cast<const char*>(&start), 4);  // little-endian machine
  int last_exercise = 0;
  for (const auto& r : ranges) last_exercise = std::max(last_exercise, r[0]);
  if (last_exercise > 0) {
    table.Exercise_Ranges.ReDim(1, last_exercise);
    for (const auto& r : ranges) table.Exercise_Ranges[r[0]] = ClipRange{r[1], r[2]};
  }
  Write_File(folder + stem + QStringLiteral(".snd"), snd);
  Write_File(folder + stem + QStringLiteral(".IND"), ind);
  Write_File(folder + stem + QStringLiteral(".in2"), platform::Write_Record(table));
}

void Write_Sample_Sounds(Course& course) {
  for (const QString& file : course.Sample_Files(QStringLiteral("sounds"), QStringLiteral("_*.txt"))) {
    QList<Spoken_Clip> clips;
    QList<std::array<int, 3>> ranges;
    QString voice = QStringLiteral("sv");
    const QStringList lines = course.Sample_Text(file).split(u'\n');
    for (QString line : lines) {
      line = line.trimmed();
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
      bool ok = false;
      if (words[0] == u"voice" && words.size() == 2) {
        voice = words[1];
      } else if (words[0] == u"range" && words.size() == 4) {
        ranges.append({words[1].toInt(), words[2].toInt(), words[3].toInt()});
      } else if (const int id = words[0].toInt(&ok); ok && words.size() > 1) {
        // The program finds a clip by its number: a second one of the same number would never play.
        for (const Spoken_Clip& c : clips)
          if (c.clip_id == id)
            throw std::runtime_error(file.toStdString() + ": clip number " + std::to_string(id) + " twice");
        clips.append({id, voice, line.mid(words[0].size()).trimmed()});
      } else {
        throw std::runtime_error("bad line in " + file.toStdString() + ": " + line.toStdString());
      }
    }
    const QString suffix = QFileInfo(file).completeBaseName();
    // The info flashes' readings are text clips too.
    if (suffix == u"_TXT") Append_Info_Flash_Clips(course, clips, ranges);
    // A file without exercise ranges is played by clip number: each clip lies at its own record.
    Write_Sound_Package(course.Sound_Dir(), course.Product_Code() + suffix, clips, ranges, ranges.isEmpty());
  }
}

namespace {
Step_Registration step(40, "sounds", Write_Sample_Sounds);
}

}  // namespace mkcourse
