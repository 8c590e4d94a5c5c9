#pragma once
// The tool window's login stores and the look package paths, reached from a
// file of their own: their headers cannot share one with the learner files'.
#include <QString>

namespace platform {
class PictureBox;
}

namespace login_test {

// A login store by name; index 0 to 2 of a face array, -1 for a single store.
platform::PictureBox* Login_Store(const char* name, int index = -1);
void Unload_Tool_Window();
QString Bar_Look_Path();
QString Background_Look_Path();

}  // namespace login_test
