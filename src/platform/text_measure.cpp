#include "platform/text_measure.h"

#include <QFontMetrics>

namespace platform {
namespace {

class RealTextMeasure final : public TextMeasure {
 public:
  QSize Label_Size(const QString& text, const QFont& font, int borderStyle) const override {
    const QFontMetrics fm(font);
    QSize s(fm.horizontalAdvance(text), fm.height());
    if (borderStyle == 1) s += QSize(2, 2);
    return s;
  }
};

TextMeasure* g_measure = nullptr;

}  // namespace

TextMeasure& Current_Text_Measure() {
  static RealTextMeasure real;
  return g_measure ? *g_measure : real;
}

void Set_Text_Measure(TextMeasure* measure) { g_measure = measure; }

}  // namespace platform
