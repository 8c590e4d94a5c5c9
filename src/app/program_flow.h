#pragma once
// The spine of the program: the start routine, the hand-over from the splash
// to the login window, from a login to the main menu and back, and the orderly
// and the fatal ends. The login window and the main menu replace each other
// through one flow object; neither is ever deleted inside its own handler.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class QWidget;
class frmKirjautuminen;

// Carriage return and line feed, set at start.
inline QString Crlf_Text = QStringLiteral("\r\n");

// Runs the start-up with the program's arguments (without the program name):
// a second copy ends silently with 0; a missing ini file, a missing exercise
// folder key or a missing data table ends with its message. Returns with the
// login window loaded and shown (or logging in by itself) in the event loop.
void Program_Main(const QStringList& arguments);
void Finish_Start_Up();
// After a login: the bars, the menu style and the exercise types, then the
// login window unloaded and the main menu shown. The login window's success
// queues it, so it never runs inside the login's own handler.
void Go_To_Main_Menu();
// From the main menu: saves the learner's data, shows a fresh login window and
// unloads the main menu.
void Return_To_Login();

// The answer colours of the background: the pale palette unless the normal one
// is asked (Pale_Backgrounds_On = 0); slot 5 is 0 in both.
std::array<std::uint32_t, 6> Answer_Colour_Palette(std::int16_t paleBackgroundsOn);
void Set_Answer_Colours();

// What the ends run before the process ends (the fatal road's hooks).
void Program_Release_Steps();
void Program_Exit_Steps();

// Puts the real routines behind the seams of the menu, the launcher, the end
// of an exercise, the aid windows, the help view and the fatal road (whose
// process end stays as it is), and the login's hand-over. Remove takes them off
// again (tests).
void Install_Program_Seams();
void Remove_Program_Seams();

// The windows the flow holds now; null when none.
frmKirjautuminen* Flow_Login_Window();
QWidget* Flow_Main_Menu();
