#include "app/status_lines_label.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// A window with a picture behind a transparent label, as the splash window has.
class Backdrop : public QWidget {
 public:
  Backdrop() {
    picture_ = QImage(360, 160, QImage::Format_RGB32);
    for (int y = 0; y < picture_.height(); ++y)
      for (int x = 0; x < picture_.width(); ++x) picture_.setPixel(x, y, qRgb((x * 3) % 256, (y * 5) % 256, 200));
    resize(picture_.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

template <class Label>
QImage Painted(const QString& text, int pointSize, int labelHeight) {
  Backdrop window;
  auto* label = new Label(&window);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(pointSize);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("QLabel { color: #102040; background: transparent; }"));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(20, 30, 300, labelHeight);
  label->setText(text);
  return window.grab().toImage();
}

}  // namespace

// Every status the splash window shows, one line at a time, at the label's
// size and in a label too short for its lines: the same pixels as a QLabel.
TEST(StatusLinesLabel, PaintsTheSamePixelsAsALabel) {
  const QStringList statuses = {QStringLiteral("Ladataan valikkotietokanta..."), QStringLiteral("Ladataan harjoitustietokanta..."),
                                QStringLiteral("Alustetaan sanakirja..."),     QStringLiteral("Ladataan sanakirja..."),
                                QStringLiteral("Ladataan vieraskielen sanakirja..."), QStringLiteral("Haetaan ääniviestit..."),
                                QStringLiteral("Ladataan pisteytystiedot..."), QStringLiteral("Siirrytään kirjautumisnäyttöön...")};
  for (int height : {100, 37}) {
    for (int size : {10, 13}) {
      QString text;
      for (const QString& status : statuses) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + status;
        SCOPED_TRACE(text.toStdString() + " " + std::to_string(size) + "pt " + std::to_string(height));
        EXPECT_EQ(Painted<Status_Lines_Label>(text, size, height), Painted<QLabel>(text, size, height));
      }
    }
  }
  // Text of another kind is the label's own.
  EXPECT_EQ(Painted<Status_Lines_Label>(QStringLiteral("a\tb & c"), 10, 100), Painted<QLabel>(QStringLiteral("a\tb & c"), 10, 100));
}
