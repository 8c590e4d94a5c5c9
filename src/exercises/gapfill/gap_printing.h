#pragma once
// Printing the gap-fill text: the text's pages as the control lays them out
// (blanks, numbers and answers as they stand), then on pages of their own the
// gaps' prompts, or in the lettered-option mode every gap's options.
#include <QFont>
#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;
struct Option_Labels;

namespace platform {
class TextControl;
}

// The printer as the print command drives it: lines of text (the first line
// of a document starts it), the font, the print head's x position, the device
// the text control draws a page into, a new page, the end of a document.
class Print_Writer {
 public:
  virtual ~Print_Writer() = default;
  virtual void Print(const QString& text, bool endLine = true) = 0;
  virtual void Set_Font(const QString& name, double points) = 0;
  virtual void Set_CurrentX(double twips) = 0;
  // The open document's painter; a document starts when none is open.
  virtual QPainter* Device() = 0;
  virtual void New_Page() = 0;
  virtual void End_Doc() = 0;
  // The text control prints the pages in the copies as one document of its own.
  virtual bool Print_Range(platform::TextControl& text, const QString& documentName, int first, int last,
                           int copies) = 0;
};

// A Print_Writer over a QPrinter. Into a PDF file, document n from 2 on goes
// to "… (n).pdf" beside the first, so no document overwrites another.
class Qt_Print_Writer : public Print_Writer {
 public:
  // pageWidth and pageHeight: the text's page in twips, the paper of every document.
  Qt_Print_Writer(QPrinter& printer, double pageWidth, double pageHeight);
  ~Qt_Print_Writer() override;
  void Print(const QString& text, bool endLine = true) override;
  void Set_Font(const QString& name, double points) override;
  void Set_CurrentX(double twips) override { x_ = twips; }
  QPainter* Device() override;
  void New_Page() override;
  void End_Doc() override;
  bool Print_Range(platform::TextControl& text, const QString& documentName, int first, int last,
                   int copies) override;
  int Documents() const { return documents_; }

 private:
  bool Begin();
  double Per_Twip() const;

  QPrinter& printer_;
  QPainter painter_;
  QString firstFile_;
  QFont font_{QStringLiteral("Arial"), 12};
  double x_ = 0, y_ = 0;        // twips from the printable area's top left
  double lineX_ = 0;            // where the line's next piece goes, after a print without line end
  bool midLine_ = false;
  bool pendingPage_ = false;
  int documents_ = 0;
};

// The fixed name of the documents the print sends.
inline const QString Gap_Print_Document_Name = QStringLiteral("Kivo-Lumora tehtävä");

// Step by step what the bar's print button does after the printer dialog:
// pages first to last in the copies, by the print mode, then the lists.
void Print_Gap_Text(platform::TextControl& text, Print_Writer& printer, const Option_Labels& options, int first,
                    int last, int copies, int printMode);

// The list lines of the prompts (modes other than 5, 6, 9): "i. prompt" for
// each open gap i of Open_Gap_List whose prompt is not empty.
void Print_Prompt_List(Print_Writer& printer);
// The options of every gap (mode 6), each gap's under its number.
void Print_Option_List(Print_Writer& printer, const Option_Labels& options);
