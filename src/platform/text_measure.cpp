#include "platform/text_measure.h"

#include "platform/program_fonts.h"

#include <QFontMetrics>

namespace platform {
namespace {

class RealTextMeasure final : public TextMeasure {
 public:
  QSize Label_Size(const QString& text, const QFont& font, int borderStyle) const override {
    // A character the program's font lacks is measured as that font's missing
    // glyph: looking for it in every installed font took seconds at each size
    // on a desktop with thousands of fonts.
    QFont measured = font;
    if (Is_Program_Face(font.family()))
      measured.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
    const QFontMetrics fm(measured);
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
