#pragma once
// The open dialogue screen, and waiting on the virtual clock for its turn.
#include "core/exercise_screens.h"
#include "exercise/screen_help.h"
#include "exercises/dialogue/dialogue_data.h"
#include "exercises/dialogue/dialogue_screen.h"
#include "content/sound_queue.h"
#include "platform/vb_timer.h"

#include <gtest/gtest.h>

#include <QApplication>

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
