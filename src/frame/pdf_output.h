#pragma once
// Where a print goes when no printer is set up: a PDF file of the program's
// own name in the learner's Documents folder (the home folder when there is
// none). Every window that prints uses this one rule.
#include <QString>

class QPrinter;

// The full path of the file name in the Documents folder.
QString Default_Pdf_Path(const QString& fileName);

// Without any printer on the machine a native printer becomes a PDF writer
// into Default_Pdf_Path(fileName), and so does a PDF writer not yet given a
// file (as Qt makes every printer without a print system); a printer that
// already writes a file keeps it.
void Use_Pdf_Without_Printer(QPrinter& printer, const QString& fileName);

// The name of document n (from 1) when several documents of one print go to
// one file name: n from 2 on as "stem (n).pdf", so that none overwrites another.
QString Numbered_Pdf_Path(const QString& path, int n);
