#include "dictionary/dictionary_data.h"

#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "dictionary/dictionary_forms.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/ahead_pool.h"
#include "platform/dialogs.h"
#include "platform/file_identity.h"
#include "platform/record_io.h"
#include "platform/thread_handover.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace {

const QString Crlf = QStringLiteral("\r\n");

void Warn_Load_Failure(const QString& path) {
  platform::Message_Box(QStringLiteral("Virhe ladattaessa sanakirjan tietoja tiedostosta:") + Crlf + path + Crlf + Crlf +
                            QStringLiteral("Sanakirja ei ole käytettävissä.") + Crlf +
                            QStringLiteral("Kopioi em. tiedosto CD:ltä tai asenna ohjelma uudestaan."),
                        platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, Dictionary_Load_Error_Title);
  Ini_Dictionary = 0;
}

// The file's one record read into the array; false (after the warning) on any error.
template <class T>
bool Read_Array_File(const QString& path, platform::VbArray<T>& array) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Warn_Load_Failure(path);
    return false;
  }
  const QByteArray bytes = file.readAll();
  try {
    platform::RecordReader reader(bytes);
    reader.field(array);
  } catch (const platform::VbError&) {
    Warn_Load_Failure(path);
    return false;
  }
  return true;
}

template <class T>
QByteArray Array_Bytes(platform::VbArray<T>& array) {
  platform::RecordWriter writer;
  writer.field(array);
  return writer.Bytes();
}

}  // namespace

void Load_Alphabet() {
  try {
    QString path = Data_Folder + QStringLiteral("chr") + Product_Code + QStringLiteral(".brx");
    if (!Path_Exists(path, 1)) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray ansi = file.readAll();
    platform::PuraSalaus(ansi);
    platform::VbArray<QString> lines;
    Split_Text(platform::Ansi_To_Text(ansi), lines, Crlf);
    for (QString line : lines) {
      line.remove(u'\n');
      line.remove(u'\r');
      platform::VbArray<QString> parts;
      Split_Text(line, parts, QStringLiteral("="));
      if (parts.Count() != 2 || parts[0].isEmpty()) continue;
      const int n = platform::Ansi_Code(parts[0][0]);
      if (n < 0 || n > 300) continue;
      Alphabet_Table[n].Replace = -1;
      Alphabet_Table[n].Text = parts[1];
    }
  } catch (...) {
    // The dictionary stays usable with every word its own key.
  }
}

namespace {

// The shape the searches rely on: position 0 a placeholder, at least one
// entry after it, entry numbers that fit 16 bits.
template <class T>
bool Table_Shape_Is_Sound(const platform::VbArray<T>& table) {
  return table.LBound() == 0 && table.UBound() >= 1 && table.UBound() <= 32767;
}

QString Word_Index_Path() { return Data_Folder + Product_Code + QStringLiteral("sanastoINDEX.vek"); }

}  // namespace

void Load_Word_Index() {
  const QString path = Word_Index_Path();
  Dictionary_Word_Index.Erase();
  platform::VbArray<std::int16_t> read;
  if (!Read_Array_File(path, read)) return;
  if (!Table_Shape_Is_Sound(read)) {
    Warn_Load_Failure(path);
    return;
  }
  Dictionary_Word_Index = std::move(read);
}

namespace {

QString Foreign_Words_Path() { return Data_Folder + Product_Code + QStringLiteral("sanastoVieras.vek"); }

// The foreign-word file's bytes walked through as the reader walks them,
// making no text: whether they hold a table the searches can use.
struct Foreign_Words_Check {
  bool sound = false;
  int upper = -1;
};

Foreign_Words_Check Check_Foreign_Words(const QByteArray& bytes) {
  int lower = 0, upper = -1;
  try {
    platform::RecordChecker check(bytes);
    platform::VbArray<Dictionary_Entry> shape;
    if (check.Array_Bounds(lower, upper)) check.field(shape);
  } catch (const platform::VbError&) {
    return {};
  }
  return {lower == 0 && upper >= 1 && upper <= 32767, upper};
}

// The file read and walked through on a worker before its status line, kept
// for the status line while the file stays as it was read (a file changed in
// the last two seconds is left to the status line).
struct Checked_Ahead {
  QString path;
  platform::File_Identity identity;
  QByteArray bytes;
  Foreign_Words_Check check;
};
std::shared_future<std::optional<Checked_Ahead>> g_checked_ahead;  // the GUI thread's

std::optional<Checked_Ahead> Read_And_Check_Ahead(const QString& path) {
  const platform::File_Identity identity = platform::File_Identity::Of(path);
  if (!identity.file || !identity.Settled()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  Checked_Ahead ahead{path, identity, file.readAll(), {}};
  if (!(platform::File_Identity::Of(path) == identity)) return std::nullopt;
  ahead.check = Check_Foreign_Words(ahead.bytes);
  return ahead;
}

// What the worker found for this file as it still stands, once; nothing otherwise.
std::optional<Checked_Ahead> Take_Checked_Ahead(const QString& path) {
  if (!g_checked_ahead.valid()) return std::nullopt;
  std::optional<Checked_Ahead> ahead = g_checked_ahead.get();
  g_checked_ahead = {};
  if (!ahead || ahead->path != path || !(platform::File_Identity::Of(path) == ahead->identity)) return std::nullopt;
  return ahead;
}

// The foreign-word file read and checked through, its texts not yet made:
// everything that can be wrong with it is known here. Empty bytes (after the
// warning) when it cannot be used.
QByteArray Checked_Foreign_Words_File() {
  const QString path = Foreign_Words_Path();
  QByteArray bytes;
  Foreign_Words_Check check;
  if (std::optional<Checked_Ahead> ahead = Take_Checked_Ahead(path)) {
    bytes = std::move(ahead->bytes);
    check = ahead->check;
  } else {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      Warn_Load_Failure(path);
      return {};
    }
    bytes = file.readAll();
    check = Check_Foreign_Words(bytes);
  }
  if (!check.sound) {
    Warn_Load_Failure(path);
    return {};
  }
  const int upper = check.upper;
  // The index names entries of this table only.
  for (int p = 1; p <= Dictionary_Word_Index.UBound(); ++p) {
    const std::int16_t entry = Dictionary_Word_Index[p];
    if (entry < 1 || entry > upper) {
      Warn_Load_Failure(Word_Index_Path());
      Dictionary_Word_Index.Erase();
      break;
    }
  }
  return bytes;
}

platform::VbArray<Dictionary_Entry> Read_Entries(const QByteArray& bytes) {
  platform::VbArray<Dictionary_Entry> read;
  platform::RecordReader reader(bytes);
  reader.field(read);
  return read;
}

void Install_Entries(platform::VbArray<Dictionary_Entry> entries) {
  Dictionary_Entries = std::move(entries);
  Dictionary_Entry_Count = static_cast<std::int16_t>(Dictionary_Entries.UBound());
}

// The foreign-word file read and checked at start-up, its entries not yet
// made: the login needs none of them, so the first reader makes them. The
// flag is the fast path of every reader; the lock keeps two first readers
// from making them twice.
std::mutex g_pending_lock;
QByteArray g_pending_bytes;
std::atomic<bool> g_pending{false};

void Forget_Pending_Entries() {
  std::lock_guard<std::mutex> hold(g_pending_lock);
  g_pending_bytes = QByteArray();
  g_pending.store(false, std::memory_order_release);
}

}  // namespace

void Wait_For_Dictionary() {
  if (!g_pending.load(std::memory_order_acquire)) return;
  bool failed = false;
  {
    std::lock_guard<std::mutex> hold(g_pending_lock);
    if (!g_pending.load(std::memory_order_relaxed)) return;
    const QByteArray bytes = std::move(g_pending_bytes);
    g_pending_bytes = QByteArray();
    try {
      Install_Entries(Read_Entries(bytes));
    } catch (const std::exception&) {
      failed = true;
    }
    g_pending.store(false, std::memory_order_release);
  }
  // The file was checked through at start-up, so only a lack of memory ends
  // here; it is told as the file's failure.
  if (failed) Warn_Load_Failure(Foreign_Words_Path());
}

void Load_Foreign_Words() {
  Forget_Pending_Entries();  // replaced by this load
  const QByteArray bytes = Checked_Foreign_Words_File();
  if (bytes.isEmpty()) return;
  try {
    Install_Entries(Read_Entries(bytes));
  } catch (const std::exception&) {
    Warn_Load_Failure(Foreign_Words_Path());
  }
  // What the searches compare is worked out at the first search, not here:
  // the start-up has no use for it.
}

void Check_Foreign_Words_Ahead() {
  auto promise = std::make_shared<std::promise<std::optional<Checked_Ahead>>>();
  g_checked_ahead = promise->get_future().share();
  // After the pictures the first windows wait for.
  platform::Start_Handed_Over(
      platform::Ahead_Pool(),
      [promise, path = Foreign_Words_Path()] {
        try {
          promise->set_value(Read_And_Check_Ahead(path));
        } catch (...) {
          promise->set_value(std::nullopt);  // the status line reads it itself
        }
      },
      -100);
}

void Start_Loading_Foreign_Words() {
  Forget_Pending_Entries();  // replaced by this load
  QByteArray bytes = Checked_Foreign_Words_File();
  if (bytes.isEmpty()) return;
  std::lock_guard<std::mutex> hold(g_pending_lock);
  g_pending_bytes = std::move(bytes);
  g_pending.store(true, std::memory_order_release);
}

QString Collation_Key(const QString& word) {
  QString result;
  for (QChar c : word) {
    const int n = platform::Ansi_Code(c);
    if (n >= 0 && n <= 300 && Alphabet_Table[n].Replace == -1) result += platform::Trim(Alphabet_Table[n].Text);
    else result += c;
  }
  return result;
}

QString Dictionary_Sort_Key(const QString& foreign_word) {
  const QString w = foreign_word.toLower();
  return Collation_Key(Strip_Leading_Article(w, platform::To_Int16(std::min<qsizetype>(w.size(), 32767)))).toLower();
}

Dictionary_Tables Sorted_Dictionary_Tables(const QList<Dictionary_Entry>& entries) {
  // Among equal keys a word without an article comes first: the sound look-up
  // of a word of an exercise text settles on the first entry of its key.
  struct Keyed {
    QString key;
    bool article;
    Dictionary_Entry entry;
  };
  QList<Keyed> keyed;
  for (const Dictionary_Entry& e : entries) {
    const QString lower = e.Foreign_Word.toLower();
    const bool article = Strip_Leading_Article(lower, platform::To_Int16(std::min<qsizetype>(lower.size(), 32767))) !=
                         platform::Trim(lower);
    keyed.push_back({Dictionary_Sort_Key(e.Foreign_Word), article, e});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return a.key != b.key ? a.key < b.key : (!a.article && b.article);
  });
  Dictionary_Tables t;
  t.Entries.ReDim(0, static_cast<int>(keyed.size()));
  for (qsizetype i = 0; i < keyed.size(); ++i) t.Entries[i + 1] = keyed[i].entry;
  QList<std::int16_t> order;
  for (int i = 1; i <= t.Entries.UBound(); ++i)
    if (!t.Entries[i].Finnish_Word.isEmpty()) order << static_cast<std::int16_t>(i);
  std::stable_sort(order.begin(), order.end(), [&](std::int16_t a, std::int16_t b) {
    return t.Entries[a].Finnish_Word.toLower() < t.Entries[b].Finnish_Word.toLower();
  });
  t.Index.ReDim(0, static_cast<int>(order.size()));
  for (qsizetype i = 0; i < order.size(); ++i) t.Index[i + 1] = order[i];
  return t;
}

QByteArray Foreign_Words_File_Bytes(platform::VbArray<Dictionary_Entry> entries) { return Array_Bytes(entries); }

QByteArray Word_Index_File_Bytes(platform::VbArray<std::int16_t> index) { return Array_Bytes(index); }

QByteArray Alphabet_File_Bytes(const QList<QString>& lines) {
  QByteArray ansi = platform::Text_To_Ansi(lines.join(Crlf));
  platform::SalaaTeksti(ansi);
  return ansi;
}
