/*
 * Turns a line of script into key and mouse events for the widgets under test. Play_Script walks
 * the text, typing plain characters and handing each braced step to the clipboard, the mouse or
 * the key sender. Word_Script first fills in the pieces of a word, and Play_Edit_Row joins both to
 * check an answer box before and after Enter. Keys go to whichever widget has the focus at that
 * moment, so a script can move from one widget to another. Mistakes in a script are reported as
 * test failures without throwing.
 */
#include "support/key_script.h"

#include "platform/text_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

namespace test_support {

namespace {

QWidget* Focused() {
  QWidget* w = QApplication::focusWidget();
  if (!w) ADD_FAILURE() << "no widget has the focus";
  return w;
}

// The text the X keyboard gives a key (Delete is DEL, Ctrl+letter its control code).
QString Key_Text(int key, Qt::KeyboardModifiers mods, const QString& character) {
  // Ctrl+A gives code 1 and Ctrl+V code 22; Ctrl with any other key gives no text.
  if (mods & Qt::ControlModifier) return key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
  switch (key) {
    case Qt::Key_Delete: return QString(QChar(0x7F));
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QString(QChar(0x1B));
    default: return character;
  }
}

void Send_Key(int key, Qt::KeyboardModifiers mods, const QString& character = {}) {
  QWidget* w = Focused();
  if (!w) return;
  const QString text = Key_Text(key, mods, character);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(w, &press);
  // The press may move the focus, as Tab can, and the release then goes to the widget that has it
  // now.
  if (QWidget* now = QApplication::focusWidget()) w = now;
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(w, &release);
}

void Type_Character(QChar c) {
  int key = c.unicode();
  // Qt numbers letter keys by their capitals, so "a" and "A" share a key and differ in Shift and
  // text.
  if (c.isLetter()) key = c.toUpper().unicode();
  if (c == u' ') key = Qt::Key_Space;
  const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  Send_Key(key, mods, QString(c));
}

int Named_Key(const QString& name) {
  static const QHash<QString, int> keys{
      {"Del", Qt::Key_Delete}, {"Bksp", Qt::Key_Backspace}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
      {"Left", Qt::Key_Left},  {"Right", Qt::Key_Right},    {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},
      {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},      {"Esc", Qt::Key_Escape}, {"Ins", Qt::Key_Insert}};
  if (keys.contains(name)) return keys.value(name);
  if (name.size() == 1 && name[0].isLetter()) return name[0].toUpper().unicode();
  return 0;
}

QPoint Point_Of(platform::TextControl& box, long position) {
  const QRect r = box.Position_Rect(position);
  return QPoint(r.left() + 1, r.center().y());
}

void Play_Mouse(const QString& step, platform::TextControl* box) {
  // The cast also gives null when the focused widget is no text control.
  if (!box) box = qobject_cast<platform::TextControl*>(QApplication::focusWidget());
  if (!box) {
    ADD_FAILURE() << "no text control for " << step.toStdString();
    return;
  }
  const QStringList parts = step.split(u':');
  // A missing or unreadable number counts as position 0.
  const long from = parts.value(1).toLong();
  const QPoint a = Point_Of(*box, from);
  const Qt::KeyboardModifiers mods = parts[0].startsWith("S-") ? Qt::ShiftModifier : Qt::NoModifier;
  const QString what = parts[0].startsWith("S-") ? parts[0].mid(2) : parts[0];
  // Through the window as the system's events come, so that the press gives the focus
  // and lands on whatever is drawn there.
  if (what == "click") {
    QTest::mouseClick(box, Qt::LeftButton, mods, a);
  } else if (what == "dblclick") {
    QTest::mouseDClick(box, Qt::LeftButton, mods, a);
  } else if (what == "drag") {
    const QPoint b = Point_Of(*box, parts.value(2).toLong());
    QTest::mousePress(box, Qt::LeftButton, mods, a);
    // Two moves, the first to the midpoint, let the box see the pointer travel with the button
    // held.
    QTest::mouseMove(box, (a + b) / 2);
    QTest::mouseMove(box, b);
    QTest::mouseRelease(box, Qt::LeftButton, mods, b);
  } else {
    ADD_FAILURE() << "unknown mouse step " << step.toStdString();
  }
}

}  // namespace

void Play_Script(const QString& script, platform::TextControl* box) {
  for (qsizetype i = 0; i < script.size(); ++i) {
    if (script[i] != u'{') {
      Type_Character(script[i]);
      continue;
    }
    const qsizetype end = script.indexOf(u'}', i);
    if (end < 0) {
      ADD_FAILURE() << "unclosed step in " << script.toStdString();
      return;
    }
    QString step = script.mid(i + 1, end - i - 1);
    // The loop's own increment then steps past the brace. A step ends at the first closing brace,
    // so pasted text cannot contain one.
    i = end;
    // Tested before the general colon check, which would take a paste for a mouse step.
    if (step.startsWith("paste:")) {
      QApplication::clipboard()->setText(step.mid(6));
      Send_Key(Qt::Key_V, Qt::ControlModifier);
      continue;
    }
    if (step.contains(u':')) {
      Play_Mouse(step, box);
      continue;
    }
    Qt::KeyboardModifiers mods;
    // Prefixes stack: "C-S-End" gives Ctrl and Shift, then "End". The size test leaves at least
    // one character for the key's name.
    while (step.size() > 2 && step[1] == u'-') {
      if (step[0] == u'S') mods |= Qt::ShiftModifier;
      if (step[0] == u'C') mods |= Qt::ControlModifier;
      step = step.mid(2);
    }
    const int key = Named_Key(step);
    if (key == 0) {
      ADD_FAILURE() << "unknown key " << step.toStdString();
      continue;
    }
    QString character;
    // Named keys such as Del lie outside this range and get their text, if they have one, from
    // Key_Text.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) character = (mods & Qt::ShiftModifier) ? step.toUpper() : step.toLower();
    Send_Key(key, mods, character);
  }
}

QString Word_Script(const char* script, const QString& word) {
  // "cat" is cut after 2 letters, into "ca" and "t". In "ab cd" the cut starts at 3 and backs off
  // from the blank to 1, giving "a" and "b cd".
  qsizetype cut = word.size() / 2 + 1;
  while (cut > 1 && (word[cut - 1] == u' ' || (cut < word.size() && word[cut] == u' '))) --cut;
  QString s = QString::fromUtf8(script);
  // Later replacements also scan the text put in here, so the word must not contain any of these
  // marks itself.
  s.replace(QStringLiteral("$w"), word);
  s.replace(QStringLiteral("$a"), word.chopped(1));
  s.replace(QStringLiteral("$z"), word.right(1));
  s.replace(QStringLiteral("$f"), word.left(1));
  s.replace(QStringLiteral("$b"), word.mid(1));
  s.replace(QStringLiteral("$h"), word.left(cut));
  s.replace(QStringLiteral("$t"), word.mid(cut));
  s.replace(QStringLiteral("@h"), QString::number(cut));
  s.replace(QStringLiteral("@w"), QString::number(word.size()));
  return s;
}

void Play_Edit_Row(platform::TextControl& box, const Edit_Row& row, const QString& word,
                   const std::function<int()>& rightCount, const std::function<int()>& wrongCount) {
  SCOPED_TRACE(row.keys);
  if (QApplication::focusWidget() != &box) ADD_FAILURE() << "the box has no focus";
  Play_Script(Word_Script(row.keys, word), &box);
  EXPECT_EQ(box.Learner_Text(), Word_Script(row.after, word)) << "shown: " << box.Text().toStdString();
  // Counts are taken just before Enter, so only a rise caused by Enter makes a verdict; if both
  // rise, "right" wins. For the word "cat", a row whose text after the keys is "$a" expects "ca"
  // in the box.
  const int right = rightCount(), wrong = wrongCount();
  Play_Script(QStringLiteral("{Enter}"), &box);
  const char* verdict = rightCount() > right ? "right" : wrongCount() > wrong ? "wrong" : "none";
  EXPECT_STREQ(verdict, row.verdict) << word.toStdString();
}

}  // namespace test_support
