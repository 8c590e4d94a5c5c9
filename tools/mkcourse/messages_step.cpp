// data/viestit.khk: the message table, every sample/messages/*.txt joined in name
// order with CR LF and enciphered whole.
#include "course_builder.h"

#include "core/message_table.h"
#include "platform/ansi.h"
#include "platform/cipher.h"
#include "platform/vb_array.h"

#include <QRegularExpression>

#include <map>

namespace {

void Write_Messages(mkcourse::Course& course) {
  QStringList lines;
  std::map<std::int16_t, QString> owner;  // message number -> file, to catch two areas taking one number
  for (const QString& file : course.Sample_Files(QStringLiteral("messages"), QStringLiteral("*.txt"))) {
    QString text = course.Sample_Ansi_Text(file);
    if (text.endsWith(u'\n')) text.chop(1);
    const QStringList own = text.split(QRegularExpression(QStringLiteral("\r?\n")));

    // Each file must load on its own, so that a fault is told with its own file and line.
    platform::VbArray<QString> fileLines(0, static_cast<int>(own.size()) - 1);
    for (int i = 0; i < own.size(); ++i) fileLines[i] = own[i];
    std::vector<std::int16_t> numbers;
    try {
      Parse_Message_Lines(fileLines, &numbers);
    } catch (const Message_File_Error& e) {
      throw std::runtime_error(file.toStdString() + ":" + std::to_string(e.line + 1) +
                               (e.kind == Message_File_Error::Bad_Header ? ": header without a space or \"=\""
                                                                         : ": damaged message"));
    }
    for (const std::int16_t n : numbers) {
      const auto [it, fresh] = owner.emplace(n, file);
      if (!fresh)
        throw std::runtime_error("message " + std::to_string(n) + " is in both " + it->second.toStdString() + " and " +
                                 file.toStdString());
    }
    lines << own;
  }
  QByteArray bytes = platform::Text_To_Ansi(lines.join(QStringLiteral("\r\n")));
  platform::SalaaTeksti(bytes);
  course.Write(QStringLiteral("data/viestit.khk"), bytes);
}

mkcourse::Step_Registration step(20, "viestit.khk", Write_Messages);

}  // namespace
