/*
 * Converts stored text strictly: the integer and truth conversions fall back on Text_To_Double,
 * which throws when it finds no number.
 */
#include "core/text_values.h"

#include "platform/vb.h"

#include <cmath>

using platform::VbError;

double Text_To_Double(const QString& text) {
  const QString s = text.trimmed();
  bool ok = false;
  double d = s.toDouble(&ok);
  // Tried only after the plain reading fails: "3,5" becomes "3.5", but "1,234.5" becomes "1.234.5"
  // and still fails.
  if (!ok) d = QString(s).replace(u',', u'.').toDouble(&ok);
  if (!ok || !std::isfinite(d)) throw VbError(VbError::TypeMismatch, "Type mismatch: " + text.toStdString());
  return d;
}

std::int16_t Text_To_Int16(const QString& text) { return platform::CInt(Text_To_Double(text)); }

bool Text_To_Truth(const QString& text) {
  const QString s = text.trimmed();
  if (s.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
  if (s.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
  return Text_To_Double(s) != 0;
}
