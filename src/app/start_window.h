#pragma once
// The splash window frmKäynnistys: the start picture, the version, the notice
// line and the status lines of the loading. Its load handler runs every
// loading step of the start-up, each after its status line is painted, and
// ends with the login window loaded but not shown.
#include <QImage>
#include <QString>
#include <QWidget>

class QLabel;

// The package of the start picture.
QString Start_Package_Path();
// Starts decoding the start picture and the login window's skin on worker
// threads; the package file names must be known.
void Decode_Start_Pictures_Ahead();
// The splash's text look: dark blue on the picture, no background of its own.
void Splash_Label_Look(QLabel& label);

class frmKaynnistys : public QWidget {
 public:
  frmKaynnistys();

  QLabel* lbVersio;
  QLabel* lbIlmoitus;  // the notice line
  QLabel* lbInfo;      // the status lines

  // Appends one status line, dropping the oldest when the label is full.
  void Show_Start_Status(const QString& text);
  // The status caption as held, lines joined by CR LF.
  const QString& Info_Caption() const { return info_; }

  // Shows the window and loads everything; returns when the login window is loaded.
  void Form_Load();

  // The window's picture (the stretched start background).
  QImage Picture;

  // The load steps after each status line; tests count and time them.
  static constexpr int Status_Line_Count = 11;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Status(const QString& text);
  void Measure_Status_Line();
  QString info_;
  int lineHeight_ = 0;
};

// The splash's size on the screen.
inline constexpr int Start_Window_Width = 640;
inline constexpr int Start_Window_Height = 400;
