/*
 * Picks a PDF path and turns a printer that has nowhere to print into a PDF writer;
 * Numbered_Pdf_Path is a separate step on a path already chosen.
 */
#include "frame/pdf_output.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

QString Default_Pdf_Path(const QString& fileName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
  return QDir(folder).filePath(fileName);
}

void Use_Pdf_Without_Printer(QPrinter& printer, const QString& fileName) {
  // Without a print system Qt makes every printer a PDF writer, with no file to write to.
  const bool fileWithoutName = printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
  // The list of printers is only asked for when the format is native.
  const bool noPrinter =
      printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinterNames().isEmpty();
  if (!fileWithoutName && !noPrinter) return;
  printer.setOutputFormat(QPrinter::PdfFormat);
  if (printer.outputFileName().isEmpty()) printer.setOutputFileName(Default_Pdf_Path(fileName));
}

QString Numbered_Pdf_Path(const QString& path, int n) {
  // The first document keeps the plain name. Only the last suffix is split off, so "a.b.pdf" with
  // n = 2 becomes "a.b (2).pdf".
  if (n <= 1 || path.isEmpty()) return path;
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(" (%1)").arg(n) + suffix);
}
