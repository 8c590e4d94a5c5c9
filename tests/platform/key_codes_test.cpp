// Key codes of key events: the number pad's digits have codes of their own.
#include "platform/key_codes.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace {

TEST(KeyCodes, NumberPadDigitsAreNinetySixOnward) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    int code;
  };
  const Case cases[] = {
      {Qt::Key_0, Qt::KeypadModifier, 96}, {Qt::Key_5, Qt::KeypadModifier, 101}, {Qt::Key_9, Qt::KeypadModifier, 105},
      {Qt::Key_2, Qt::NoModifier, 50},     {Qt::Key_Down, Qt::KeypadModifier, 40},  // without Num Lock: the arrow
      {Qt::Key_A, Qt::KeypadModifier, 65},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    EXPECT_EQ(platform::Vb_Key_Code(&event), c.code) << c.key;
  }
}

// The characters the X keyboard gives with a key: Delete's DEL types nothing.
TEST(KeyCodes, TheCharacterOfAKeyPressAsTheXKeyboardSendsIt) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    int ascii;
  };
  const Case cases[] = {
      {Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)), 0}, {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13},                {Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), 22},
      {Qt::Key_A, Qt::NoModifier, "a", 97},                       {0xE4, Qt::NoModifier, QString(QChar(0xE4)), 0xE4},
      {Qt::Key_Home, Qt::NoModifier, QString(), 0},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(platform::Vb_Key_Ascii(&event), c.ascii) << c.key;
  }
}

}  // namespace
