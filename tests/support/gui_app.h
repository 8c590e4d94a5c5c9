#pragma once
// The one application object of a test program that shows widgets (offscreen).
namespace test_support {
void Ensure_Gui_App();
}
