#pragma once
// One modal aid window at a time: the final feedback, the screen help, the
// help view and the dictionary each open only while this is 0 and hold it at
// -1 while they are open. The one flag of the program; the message window
// and the help view share it.
#include <cstdint>

inline std::int16_t Aid_Window_Open = 0;
