#pragma once
// The splash window's status label: plain text, top-left, one status per line.
// Each status line paints the whole label again, and a label shapes and lays
// out every line of its text at every paint; this one keeps each line's layout
// between paints and places the lines as a label's text drawing places them,
// so it paints the same pixels. Any other kind of text (rich text, word wrap,
// another alignment, a mnemonic) is painted by QLabel itself.
#include <QLabel>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class Status_Lines_Label : public QLabel {
 public:
  using QLabel::QLabel;
  ~Status_Lines_Label() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Line {
    QString text;
    std::unique_ptr<QTextLayout> layout;
  };
  bool Plain_Top_Left() const;
  QTextLayout& Layout_Of(const QString& text, std::vector<Line>& kept);
  std::vector<Line> lines_;
};
