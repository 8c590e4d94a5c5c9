#pragma once
// Typing into a widget as the keyboard does, letters beyond ASCII included
// (QTest's own key clicks take ASCII only).
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace gap_test {

inline void Type_Text(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int key = c.isLetter() ? c.toUpper().unicode() : c == u' ' ? int(Qt::Key_Space) : c.unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &release);
  }
}

}  // namespace gap_test
