// The bare reference for the start-up figures: one shown widget, ended at its
// first paint. It prints the same kind of line as the program's start-up probe.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
QElapsedTimer clock_;

class Bare : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (painted_) return;
    painted_ = true;
    std::fprintf(stderr, "bare-probe: %lld ms shown\n", static_cast<long long>(clock_.elapsed()));
    std::fflush(stderr);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }

 private:
  bool painted_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  clock_.start();
  QApplication app(argc, argv);
  Bare window;
  window.resize(640, 480);
  window.show();
  return app.exec();
}
