/*
 * Sends the fatal end through replaceable hooks; Exit_Program runs its own hook first and then
 * always passes on to End_Process with code 0.
 */
#include "core/fatal_road.h"

#include <cstdio>
#include <cstdlib>

namespace {
Fatal_Road_Hooks& Hooks() {
  static Fatal_Road_Hooks hooks;
  return hooks;
}
}  // namespace

void Release_On_Fatal_Error() {
  if (Hooks().release) Hooks().release();
}

void Exit_Program() {
  if (Hooks().exit_program) Hooks().exit_program();
  End_Process(0);
}

void End_Process(int code) {
  if (Hooks().end_process) Hooks().end_process(code);
  // _Exit need not flush open C streams, so buffered output could be lost without this.
  std::fflush(nullptr);
  std::_Exit(code);
}

Fatal_Road_Hooks Set_Fatal_Road_Hooks(Fatal_Road_Hooks hooks) {
  Fatal_Road_Hooks old = Hooks();
  Hooks() = std::move(hooks);
  return old;
}
