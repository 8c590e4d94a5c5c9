/*
 * Builds the numbered message table from its text file and looks up rows of the feedback key
 * table. Load_Message_Table reads the lines and passes them to Parse_Message_Lines; a
 * Message_File_Error from there is shown to the user and ends the program. The screens then fetch
 * texts through Get_Message_Text. The key lookups at the end work on Feedback_Key_Table, which is
 * separate from the messages.
 */
#include "core/message_table.h"

#include "core/fatal_road.h"
#include "core/program_settings.h"
#include "core/text_files.h"
#include "platform/dialogs.h"
#include "platform/vb.h"

using platform::VbArray;
using platform::VbError;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFileName = QStringLiteral("viestit.khk");

bool Is_Comment(const QString& trimmed) {
  return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u':');
}

}  // namespace

// A message is a header line with its number before the first space and an "=" somewhere in it,
// then its text on the next line. The numbers may come in any order: the table grows when a higher
// one turns up, and numbers not used stay empty. When a number comes twice the later text wins,
// though both are added to numbers.
VbArray<QString> Parse_Message_Lines(const VbArray<QString>& lines, std::vector<std::int16_t>* numbers) {
  VbArray<QString> table(0, 0);
  std::int16_t i = 0;  // the line counter is 16-bit; a file holds at most 10001 lines
  try {
    while (i <= lines.UBound()) {
      const QString line = platform::Trim(lines[i]);
      if (Is_Comment(line)) {
        ++i;
        continue;
      }
      const qsizetype space = line.indexOf(u' ');
      const qsizetype equals = line.indexOf(u'=');
      if (space < 0 || equals < 0) throw Message_File_Error{Message_File_Error::Bad_Header, i};
      const std::int16_t number = platform::CInt(platform::Val(line.left(space)));
      platform::CInt(platform::Val(line.mid(equals + 1)));  // read, not used; out of range is damage
      if (number > table.UBound()) table.ReDim_Preserve(number);

      ++i;
      QString text = platform::Trim(lines[i]);
      QString appended = text;
      // A text line ending in "_" goes on in the next one: "Hello _" followed by "world" gives
      // "Hello world". The test looks at the line last added, which is also the end of text, so
      // chop removes just that underscore.
      while (appended.endsWith(u'_')) {
        text.chop(1);
        ++i;
        appended = platform::Trim(lines[i]);
        text += appended;
      }
      // The forms with spaces go first so that the spaces around the word vanish with it: "a
      // vbCrLf b" becomes a, line break, b. With the bare word first, those spaces would stay in
      // the message.
      text.replace(QStringLiteral(" vbCrLf "), kCrLf);
      text.replace(QStringLiteral(" vbCrLf"), kCrLf);
      text.replace(QStringLiteral("vbCrLf "), kCrLf);
      text.replace(QStringLiteral("vbCrLf"), kCrLf);
      table[number] = text;
      if (numbers) numbers->push_back(number);
      ++i;
    }
  } catch (const VbError&) {
    // i has moved on with the reading, so the error carries the line reached, which may be a text
    // line and not the header.
    throw Message_File_Error{Message_File_Error::Damaged, i};
  }
  return table;
}

void Load_Message_Table() {
  VbArray<QString> lines;
  Read_Data_Text_File(lines, 1, Data_Folder, kFileName);
  try {
    // Assigned after the whole file has parsed, so a failed parse leaves Message_Texts as it was.
    Message_Texts = Parse_Message_Lines(lines);
    return;
  } catch (const Message_File_Error& e) {
    QString text;
    if (e.kind == Message_File_Error::Bad_Header)
      text = QStringLiteral("Virhe luettaessa ääniviestejä. Kopioi CD:ltä tiedosto: ") + kFileName +
             QStringLiteral(" paikkaan ") + Data_Folder + QStringLiteral(" tai asenna ohjelma uudestaan.") + kCrLf + kCrLf +
             QStringLiteral("Ohjelman suoritus lopetetaan!");
    else
      text = QStringLiteral("Virhe luettaessa ääniviestejä tiedostosta: ") + Data_Folder + kFileName + QStringLiteral(".") +
             kCrLf +
             QStringLiteral("Tiedostoa ei voi avata tai se voi olla vioittunut tai toisen sovelluksen käytössä. "
                            "Jos tiedosto on vioittunut, kopioi CD:ltä tiedosto: ") +
             kFileName + QStringLiteral(" paikkaan ") + Data_Folder + QStringLiteral(" tai asenna ohjelma uudestaan.") +
             kCrLf + kCrLf + QStringLiteral("Ohjelman suoritus lopetetaan!");
    platform::Message_Box(text, platform::MsgButtons::Ok, platform::MsgIcon::Critical, QStringLiteral("Virhe"));
  }
  // Reached after a failed parse, once the user has closed the message; a good load has already
  // returned.
  Release_On_Fatal_Error();
  Exit_Program();
}

QString Get_Message_Text(std::int32_t number) {
  return Message_Texts.In_Range(number) ? Message_Texts[number] : QString();
}

QVariant Split_Key_Line(const QString& line, std::int16_t wantIndex) {
  if (line.isEmpty()) return {};
  const qsizetype hash = line.indexOf(u'#');
  QString key = hash < 0 ? line : line.left(hash);
  // NUL characters go before the trim, as they would otherwise shield the spaces next to them from
  // it.
  key.remove(QChar(0));
  key = platform::Trim(key);
  if (line.startsWith(QStringLiteral("key"))) key = key.mid(3);
  for (int row = 1; row <= Feedback_Key_Table.UBound(); ++row) {
    if (!Feedback_Key_Table.In_Range(row) || Feedback_Key_Table[row].Key != key) continue;
    // The value holds a 16-bit row number here but a string below, so the caller must read it by
    // the wantIndex it passed. An unknown key gives an invalid QVariant, which differs from a row
    // whose text is empty.
    if (wantIndex != 0) return QVariant::fromValue(static_cast<std::int16_t>(row));
    return Feedback_Key_Table[row].Text;
  }
  return {};
}

// Row 0 is searched here, unlike in Split_Key_Line, and neither a "#" part nor a leading "key" is
// taken off.
std::int16_t Find_Table_Entry(const QString& text) {
  const QString wanted = platform::Trim(text);
  for (int row = 0; row <= Feedback_Key_Table.UBound(); ++row)
    if (Feedback_Key_Table.In_Range(row) && Feedback_Key_Table[row].Key == wanted) return static_cast<std::int16_t>(row);
  return -1;
}

QString Part_Around_Hash(const QString& text, std::int16_t fromHash) {
  const qsizetype hash = text.indexOf(u'#');
  if (hash < 0) return fromHash == -1 ? QString() : text;
  return fromHash == -1 ? platform::Trim(text.mid(hash)) : platform::Trim(text.left(hash));
}
