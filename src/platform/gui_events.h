#pragma once
// An application-wide event filter sees every event of the GUI thread's
// objects, also those that Qt's own threads post to its other objects (the
// file dialog's file-information thread to its model), handed over through
// Qt's event queue, whose lock the thread sanitizer cannot see. A filter of
// input or window events asks this of the object before it reads the event.
#include <QObject>

namespace platform {

inline bool Is_Widget_Or_Window(const QObject* watched) { return watched->isWidgetType() || watched->isWindowType(); }

}  // namespace platform
