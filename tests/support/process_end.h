#pragma once
// Catches the program's ends in a test: while one of these lives, a fatal end
// or an exit throws Process_Ended instead of ending the test program.
#include "core/fatal_road.h"

namespace test_support {

struct Process_Ended {
  int code;
};

class CatchProcessEnd {
 public:
  CatchProcessEnd();
  ~CatchProcessEnd();
  int releases = 0;  // calls of Release_On_Fatal_Error
  int exits = 0;     // calls of Exit_Program

 private:
  Fatal_Road_Hooks old_;
};

}  // namespace test_support
