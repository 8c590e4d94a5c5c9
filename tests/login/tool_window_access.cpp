/*
 * Looks up the tool window's login stores by object name and Index property, and returns the look
 * package paths as copies.
 */
#include "tool_window_access.h"

#include "core/package_file_names.h"
#include "content/sound_queue.h"

namespace login_test {

// A negative index accepts the first box of that name.
platform::PictureBox* Login_Store(const char* name, int index) {
  for (platform::PictureBox* box : frmNappikuvat::Instance().findChildren<platform::PictureBox*>(QString::fromLatin1(name)))
    if (index < 0 || box->property("Index").toInt() == index) return box;
  return nullptr;
}

void Unload_Tool_Window() { frmNappikuvat::Unload(); }
QString Bar_Look_Path() { return Bar_Look_Package_Path; }
QString Background_Look_Path() { return Background_Look_Package_Path; }

}  // namespace login_test
