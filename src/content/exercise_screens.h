#pragma once
// The exercise screens that exist. Each screen joins when it is built and
// leaves by itself when it is destroyed. The deferred close unloads them in
// a fixed order; the active-screen lookup finds them by window name.
#include <QList>
#include <QString>

class QWidget;

// Adds a screen (a heap widget whose objectName() is its window name, such as "FrmAukko").
void Join_Exercise_Screens(QWidget* screen);
// The screens in the order in which they joined.
QList<QWidget*> Exercise_Screens();
// The screen of a window name, or nullptr.
QWidget* Find_Exercise_Screen(const QString& name);
// Closes every screen in the unload order (a modal screen's exec() returns) and
// deletes it once control is back in the event loop.
void Unload_Exercise_Screens();
