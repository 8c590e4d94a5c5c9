#pragma once
// The frame's own commands behind the bar buttons, and the call of a screen's
// pp… method by its command name. A command that opens a window over a screen
// empties the bar first and puts the main-menu or exercise preset back after
// the window has closed.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

// The windows the commands open that live in the libraries above. Each returns
// when its window has closed. The program's start-up puts them in place; a
// missing one shows nothing.
struct Bar_Command_Windows {
  std::function<void()> screen_help;   // Show_Screen_Help
  std::function<void()> report;        // Show_Report_Window
  std::function<void()> program_info;  // the course contents page frmOhjelmaInfo, modal
  std::function<void()> about;         // the about box frmTietoja_ohjelmasta, modal
  std::function<void()> settings;      // the learner's settings dialog frmAsetukset, modal
};
Bar_Command_Windows& Current_Bar_Command_Windows();
// Puts windows in place and gives the old ones back (tests restore them).
Bar_Command_Windows Set_Bar_Command_Windows(Bar_Command_Windows windows);

// The invokable method of a command name ("ppApunäyttö" -> "ppApunaytto");
// empty for a name that is no screen command.
QByteArray Screen_Method_Of(const QString& commandName);
// Calls the screen's method of the command name; a screen without it ignores
// the call (false).
bool Call_Screen_Method(QWidget& form, const QString& commandName);

// Runs a window over the screen: the empty bar drawn on the active screen, the
// window, then the preset of where the learner is, drawn on the active screen.
void Run_Window_Over_Screen(const std::function<void()>& window);

void Clear_Info_Line();
void Screen_Help_Command();
void Record_Command();
void Stop_Command();
void Play_Command();
void Stop_Play_Command();
void Report_Command();
void Program_Info_Command();
void Settings_Command();
void Manual_Command();
void Special_Characters_Command();
void Practice_Mode_Notice();
void Test_Mode_Notice();
void About_Command();

// The manual beside the course's ini file (else in its data folder, else
// beside the program); the first of these when none has it.
inline const QString Manual_File_Name = QStringLiteral("lumora.html");
QString Manual_Path();
// The text of the special-characters notice.
QString Special_Characters_Text();
