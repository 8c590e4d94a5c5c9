#pragma once
// The open dialogue screen, waiting on the virtual clock for its turn, and
// typing an answer as the keyboard does.
#include "core/exercise_screens.h"
#include "exercise/screen_help.h"
#include "exercises/dialogue/dialogue_data.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "content/sound_queue.h"
#include "platform/vb_timer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types a text into a control key by key (letters outside ASCII too).
inline void Type(QWidget* control, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(control, &release);
  }
}

inline frmDialogi* Open_Dialogue() {
  return qobject_cast<frmDialogi*>(Loaded_Exercise_Screen(QStringLiteral("frmDialogi")));
}

// Waits on the virtual clock until the dialogue waits for an answer or has closed.
inline bool Wait_For_Turn(platform::VirtualTime& time, frmDialogi*& screen) {
  for (int guard = 0; guard < 200; ++guard) {
    screen = Open_Dialogue();
    if (!screen || !screen->isVisible()) return false;
    QApplication::setActiveWindow(screen);
    const bool waiting = !screen->taimeri.Enabled() && !frmNappikuvat::Instance().Lopetuskello.Enabled() &&
                         Dialogue_Lines.In_Range(screen->Current_Line) &&
                         Dialogue_Lines[screen->Current_Line].State != 0 && Screen_Help_Shown == -1;
    if (waiting) return true;
    QCoreApplication::processEvents();
    if (!time.Advance_To_Next()) QCoreApplication::processEvents();
  }
  ADD_FAILURE() << "the dialogue never moved on";
  return false;
}
