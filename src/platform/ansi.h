#pragma once
// The program's 8-bit text form: Windows-1252 with the five unused bytes
// mapped to the matching C1 controls, so that every byte survives a round trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace platform {

QString Ansi_To_Text(const QByteArray& bytes);
QString Ansi_To_Text(QByteArrayView bytes);
// Characters outside the code page become "?", as the ANSI conversion does.
QByteArray Text_To_Ansi(const QString& text);
// Chr and Asc of the code page; Ansi_Code gives 63 ("?") for an unmappable character.
QChar Ansi_Char(int code);
int Ansi_Code(QChar ch);
bool Is_Ansi_Representable(QChar ch);

}  // namespace platform
