/*
 * Swaps in hooks that count releases and exits and throw the exit code; the destructor restores
 * the old ones.
 */
#include "support/process_end.h"

namespace test_support {

CatchProcessEnd::CatchProcessEnd() {
  old_ = Set_Fatal_Road_Hooks({[this] { ++releases; }, [this] { ++exits; },
                               [](int code) { throw Process_Ended{code}; }});
}

CatchProcessEnd::~CatchProcessEnd() { Set_Fatal_Road_Hooks(old_); }

}  // namespace test_support
