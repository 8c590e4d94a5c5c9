#pragma once
// The program's manual: an HTML file shown in a window of the program. Links
// lead only to other pages and pictures in the manual's own folder; nothing is
// handed to a browser or a shell.
#include <QDialog>
#include <QString>
#include <QUrl>

class QTextBrowser;

class frmOhjekirja : public QDialog {
  Q_OBJECT

 public:
  explicit frmOhjekirja(QWidget* parent = nullptr);
  // Shows the page; false when the file cannot be read.
  bool Open_Page(const QString& path);
  QTextBrowser* Browser() const { return browser_; }
  QString Folder() const { return folder_; }
  // Follows a link of the page: an anchor of the page, or a page of the folder.
  void Follow_Link(const QUrl& link);

 private:
  QTextBrowser* browser_;
  QString folder_;
};

// Opens the manual at that path in the one manual window, modeless; a missing
// file is told in a message box.
void Show_Manual(const QString& path);
// The manual window while it exists.
frmOhjekirja* Loaded_Manual_Window();
