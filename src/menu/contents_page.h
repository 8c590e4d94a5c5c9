#pragma once
// The course contents page frmOhjelmaInfo: the current course's sections and
// exercises filled into the course's page template, shown read-only with a
// scroll bar of its own and printed through the printer dialog (to a PDF file
// when no printer is set up).
#include "platform/picture_box.h"
#include "platform/text_control.h"

#include <QDialog>
#include <QScrollBar>
#include <QString>

#include <cstdint>
#include <memory>

class QPrinter;

// Fills a joined page template for the current course: the tags of every
// section the course has, each value escaped for the formatted text. Sets
// Current_Section to each section in turn and gives it back.
QString Fill_Contents_Template(QString page);
// The template "rapinfoN.poh" of the current course read from the data folder,
// its lines joined, then filled. A missing template ends the program through
// the text-file reader.
void täytä_ohjelmainfo(QString& page);
// The course whose page is shown: Current_Course, or 1 outside 1 to 6.
std::int16_t Contents_Course();

// The zoom at which a page of that width fits a control of that width,
// stepping down from zoom to 10.
int Fitted_Zoom(double widthTwips, double pageWidth, int zoom);

// Max, SmallChange and LargeChange of the bar from the text's height (units of
// 100 twips); a height that rounds to no unit leaves the bar as it was.
void PäivitäScrollipalkki(platform::TextControl& text, QScrollBar& bar);

class frmOhjelmaInfo : public QDialog {
  Q_OBJECT

 public:
  explicit frmOhjelmaInfo(QWidget* parent = nullptr);
  ~frmOhjelmaInfo() override;

  platform::TextControl* TxInfo;
  QScrollBar* VScrollInfo;
  platform::PictureBox* IM_poistu;
  platform::PictureBox* Im_Tulosta;

  void Form_Load();
  void IM_poistu_MouseDown(int button, int shift, double x, double y);
  void IM_poistu_MouseUp(int button, int shift, double x, double y);
  void Im_Tulosta_MouseDown(int button, int shift, double x, double y);
  void Im_Tulosta_MouseUp(int button, int shift, double x, double y);
  void VScrollInfo_Change();
  void VScrollInfo_Scroll() { VScrollInfo_Change(); }

  // The printer of the window; a test may point it at a file.
  QPrinter& Printer();
  // Where a print goes when no printer is set up.

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Draw_Frame(int close, int print);
  void Place_Boxes();
  int Print_State() const;
  void Screen_Layout();
  void Print_Pages(int first, int last, int copies);

  std::int16_t scrollUpdate_ = 0;  // -1 while the load sets the bar's first value
  std::unique_ptr<QPrinter> printer_;
};

// Shows a fresh frmOhjelmaInfo modally until its exit button closes it.
void Show_Program_Info_Window();
