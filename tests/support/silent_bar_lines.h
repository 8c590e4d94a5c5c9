#pragma once
// The bar's info lines sent nowhere for a scope, for a screen shown on its own
// outside the program's wiring; the senders before it come back at its end.
#include "frame/bar_lines.h"

#include <QString>
#include <QWidget>

#include <utility>

namespace test_support {

class Silent_Bar_Lines {
 public:
  Silent_Bar_Lines() : old_(Set_Bar_Line_Senders({[](const QString&, QWidget&) {}, [](const QString&, QWidget&) {}})) {}
  ~Silent_Bar_Lines() { Set_Bar_Line_Senders(std::move(old_)); }
  Silent_Bar_Lines(const Silent_Bar_Lines&) = delete;
  Silent_Bar_Lines& operator=(const Silent_Bar_Lines&) = delete;

 private:
  Bar_Line_Senders old_;
};

}  // namespace test_support
