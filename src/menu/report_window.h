#pragma once
// The report window frmRaportti: the learner's diploma of the current course,
// drawn on a picture box over the diploma picture and printed through the
// printer dialog (to a PDF file when no printer is set up).
#include "platform/picture_box.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QPrinter;

// The smallest font size the diploma's name and lines shrink to.
inline constexpr double Diploma_Font_Floor = 8;

class frmRaportti : public QDialog {
  Q_OBJECT

 public:
  explicit frmRaportti(QWidget* parent = nullptr);
  ~frmRaportti() override;

  platform::PictureBox* picTausta;
  platform::PictureBox* IM_poistu;
  platform::PictureBox* Im_Tulosta;

  // -1 when the ini switch "Tulostus" is 1, else 0.
  static std::int16_t TulostusPainike();

  void Form_Load();
  void IM_poistu_MouseDown(int button, int shift, double x, double y);
  void IM_poistu_MouseUp(int button, int shift, double x, double y);
  void Im_Tulosta_MouseDown(int button, int shift, double x, double y);
  void Im_Tulosta_MouseUp(int button, int shift, double x, double y);

  // What the load counted and drew.
  std::int16_t Done_Count() const { return count_; }
  double Score_Sum() const { return sum_; }
  const QStringList& Diploma_Lines() const { return lines_; }
  double Name_Font_Size() const { return nameFontSize_; }  // 0 when no name was drawn
  double Lines_Font_Size() const { return linesFontSize_; }
  // The snapshot of the last print; null when none is held.
  const QImage& Print_Copy() const { return Print_Copy_DC; }
  // The printer of the window (portrait); a test may point it at a file.
  QPrinter& Printer();

  static QString Report_Grade(std::int16_t count, double sum);
  // The name of the print job, as a printer's queue shows it: the diploma's,
  // with the learner's name when the diploma carries it.
  static QString Print_Document_Name(const QString& learnerName);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Draw_Frame(int close, int print);
  void Place_Boxes();
  void Draw_Diploma_Name();
  void Draw_Diploma_Lines(const QStringList& lines);
  void Print_Report_Picture(platform::PictureBox& pic, int x, int y, int w, int h);
  QImage Copy_Picture_To_Memory(platform::PictureBox& pic);
  void Free_Print_Copy();
  void Text_Out(double xTwips, double yTwips, const QString& text);

  QImage Print_Copy_DC;  // stands for the memory context with its bitmap
  std::unique_ptr<QPrinter> printer_;
  std::int16_t count_ = 0;
  double sum_ = 0;
  QStringList lines_;
  double nameFontSize_ = 0, linesFontSize_ = 0;
};

// Shows frmRaportti modally, without an owner, until its close button unloads it.
void Show_Report_Window();
