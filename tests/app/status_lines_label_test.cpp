#include "app/status_lines_label.h"

#include "app/start_window.h"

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

enum class Look { Splash, Style_Sheet };

template <class Label>
QImage Painted(const QString& text, int pointSize, int labelHeight, Look look = Look::Splash, bool bold = false,
               bool wrap = false) {
  Backdrop window;
  auto* label = new Label(&window);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  if (look == Look::Splash) Splash_Label_Look(*label);
  else label->setStyleSheet(QStringLiteral("QLabel { color: #102040; background: transparent; }"));
  label->setAlignment(wrap ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(wrap);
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

// The splash's labels are drawn as a label with the splash's style sheet is
// drawn: the status lines, the wrapped bold notice line and the version.
TEST(StatusLinesLabel, TheSplashLookPaintsAsItsStyleSheet) {
  const QString notice = QStringLiteral("Kivo-Lumora ruotsin kieli, luokat 3–6. Tämä on koulun oma kappale.");
  EXPECT_EQ(Painted<QLabel>(notice, 16, 90, Look::Splash, true, true),
            Painted<QLabel>(notice, 16, 90, Look::Style_Sheet, true, true));
  EXPECT_EQ(Painted<QLabel>(QStringLiteral("Versio 1.0"), 8, 20), Painted<QLabel>(QStringLiteral("Versio 1.0"), 8, 20, Look::Style_Sheet));
  const QString lines = QStringLiteral("Ladataan valikkotietokanta...\nHaetaan ääniviestit...");
  EXPECT_EQ(Painted<Status_Lines_Label>(lines, 10, 100), Painted<QLabel>(lines, 10, 100, Look::Style_Sheet));
}
