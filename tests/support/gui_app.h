#pragma once
// The one QApplication that widget tests need; made on first use and kept
// until the test program ends.
class QApplication;

namespace test_support {

QApplication& Gui_App();

}  // namespace test_support
