#pragma once
// The end of the program on a fatal error. The program flow puts its release
// and exit routines in place at start-up; until then releasing does nothing and
// exiting ends the process. Tests replace the process end with their own.
#include <functional>

// Releases what must be released before a fatal end; returns normally.
void Release_On_Fatal_Error();
// Saves, releases and ends the program; never returns.
[[noreturn]] void Exit_Program();
// Ends the process at once with the code, saving nothing.
[[noreturn]] void End_Process(int code);

struct Fatal_Road_Hooks {
  std::function<void()> release;        // Release_On_Fatal_Error of the program flow
  std::function<void()> exit_program;   // Exit_Program's steps before the end
  std::function<void(int)> end_process; // the end itself; must not return (a test throws)
};
// Puts the hooks in place; returns the old ones so that a test can restore them.
Fatal_Road_Hooks Set_Fatal_Road_Hooks(Fatal_Road_Hooks hooks);
