/*
 * Cuts a word to its article and two letters more.
 */
#include "exercise/article_hint.h"

QString Article_Hint(const QString& word) {
  const QString w = word.toLower();
  // "ett hus" gives 6, hence "ett hu".
  const int n = w.contains(QStringLiteral("en ")) ? 5 : w.contains(QStringLiteral("ett ")) ? 6 : w.contains(QStringLiteral("i ")) ? 4 : 2;
  return QStringLiteral(" (") + word.left(n) + QStringLiteral("...)");
}
