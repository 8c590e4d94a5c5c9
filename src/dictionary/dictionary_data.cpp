#include "dictionary/dictionary_data.h"

#include "core/general_routines.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/dialogs.h"
#include "platform/record_io.h"

#include <QFile>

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

void Load_Word_Index() {
  const QString path = Data_Folder + Product_Code + QStringLiteral("sanastoINDEX.vek");
  Dictionary_Word_Index.Erase();
  Read_Array_File(path, Dictionary_Word_Index);
}

void Load_Foreign_Words() {
  const QString path = Data_Folder + Product_Code + QStringLiteral("sanastoVieras.vek");
  platform::VbArray<Dictionary_Entry> read;
  if (!Read_Array_File(path, read)) return;
  // The entries are counted in 16 bits from 0: other bounds are a damaged file.
  if (read.Allocated() && (read.LBound() != 0 || read.UBound() > 32767)) {
    Warn_Load_Failure(path);
    return;
  }
  Dictionary_Entries = std::move(read);
  Dictionary_Entry_Count = Dictionary_Entries.Empty() ? 0 : platform::To_Int16(Dictionary_Entries.UBound());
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

QByteArray Foreign_Words_File_Bytes(platform::VbArray<Dictionary_Entry> entries) { return Array_Bytes(entries); }

QByteArray Word_Index_File_Bytes(platform::VbArray<std::int16_t> index) { return Array_Bytes(index); }

QByteArray Alphabet_File_Bytes(const QList<QString>& lines) {
  QByteArray ansi = platform::Text_To_Ansi(lines.join(Crlf));
  platform::SalaaTeksti(ansi);
  return ansi;
}
