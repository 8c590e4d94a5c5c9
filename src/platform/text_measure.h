#pragma once
// Measuring a caption the way a self-sizing label would: the text on one line
// in a font, with the label's border. Tests put a fake with fixed metrics in place.
#include <QFont>
#include <QSize>
#include <QString>

namespace platform {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Size in pixels of a one-line label showing the text; border style 1 adds a
  // one-pixel fixed border on each side.
  virtual QSize Label_Size(const QString& text, const QFont& font, int borderStyle) const = 0;
};

TextMeasure& Current_Text_Measure();
void Set_Text_Measure(TextMeasure* measure);  // nullptr restores the real one

}  // namespace platform
