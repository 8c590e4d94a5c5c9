/*
 * Paints a plain, top-left label from line layouts kept between paints, so a line whose text is
 * unchanged is not shaped again. A paint first asks whether the label is of that simple kind, and
 * if not leaves the work to QLabel. Otherwise it moves the layouts it can reuse out of the old
 * store, builds the rest, and makes the result the new store. Font and style changes empty the
 * store.
 */
#include "app/status_lines_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

Status_Lines_Label::~Status_Lines_Label() = default;

bool Status_Lines_Label::Plain_Top_Left() const {
  const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
  return plain && !wordWrap() && alignment() == (Qt::AlignLeft | Qt::AlignTop) &&
         margin() == 0 && indent() <= 0 && frameShape() == QFrame::NoFrame &&
         layoutDirection() == Qt::LeftToRight && !text().contains(u'&') && !text().contains(u'\t') &&
         !text().contains(u'\r') && !text().contains(QChar(0x9c)) && isEnabled();
}

// Lines are matched by text alone. Moving a match out leaves its pointer null, so a second line
// with the same text gets a layout of its own. The returned reference stays good when kept grows,
// because the layout itself lives on the heap.
QTextLayout& Status_Lines_Label::Layout_Of(const QString& text, std::vector<Line>& kept) {
  for (Line& line : lines_)
    if (line.layout && line.text == text) {
      kept.push_back(std::move(line));
      return *kept.back().layout;
    }
  auto layout = std::make_unique<QTextLayout>(text, font(), this);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  // Far wider than any label, so the text stays on one line and the painting can rely on
  // lineAt(0).
  if (line.isValid()) line.setLineWidth(0x01000000);
  layout->endLayout();
  kept.push_back({text, std::move(layout)});
  return *kept.back().layout;
}

void Status_Lines_Label::paintEvent(QPaintEvent* event) {
  if (!Plain_Top_Left() || text().isEmpty()) {
    lines_.clear();
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  const QRectF r = contentsRect();
  // The lines one under the other as a label's text drawing places them:
  // leading between lines, each top on a whole pixel, no line begun below
  // the label's bottom.
  const QStringList texts = text().split(u'\n');
  const qreal leading = QFontMetricsF(font()).leading();
  std::vector<Line> kept;
  std::vector<QTextLayout*> shown;
  // Starting at minus the leading puts the first line at 0. With leading 2 and a line height of
  // 15.5, the second top is 15.5 + 2 = 17.5, rounded up to 18.
  qreal height = -leading, width = 0;
  for (const QString& t : texts) {
    QTextLayout& layout = Layout_Of(t, kept);
    QTextLine line = layout.lineAt(0);
    height += leading;
    height = std::ceil(height);
    line.setPosition(QPointF(0, height));
    height += line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
    shown.push_back(&layout);
    if (height >= r.height()) break;
  }
  // Layouts not used in this paint are freed here. The pointers in shown stay valid, since the
  // move does not relocate the layouts.
  lines_ = std::move(kept);
  QStyleOption option;
  option.initFrom(this);
  const QPen saved = painter.pen();
  painter.setPen(QPen(option.palette.brush(foregroundRole()), saved.widthF()));
  const bool clip = !r.contains(QRectF(r.x(), r.y(), width, height));
  if (clip) {
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
  }
  for (QTextLayout* layout : shown) layout->lineAt(0).draw(&painter, r.topLeft());
  if (clip) painter.restore();
  painter.setPen(saved);
}

void Status_Lines_Label::changeEvent(QEvent* event) {
  // A new font or style lays every line out anew.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) lines_.clear();
  QLabel::changeEvent(event);
}
