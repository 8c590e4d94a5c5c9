#pragma once
// The program's manual: an HTML file shown in a window of the program. Links
// lead only to other pages and pictures in the manual's own folder; nothing is
// handed to a browser or a shell.
#include "frame/window_kinds.h"

#include <QDialog>
#include <QString>
#include <QUrl>

#include <memory>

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
  // Shows the window over the window that has the keys, which has them back
  // when the manual closes.
  void Show_Over_Active_Window();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QTextBrowser* browser_;
  QString folder_;
  std::unique_ptr<Keys_Given_Back> keys_;
};

// Opens the manual at that path in the one manual window, modeless, over the
// window that has the keys; a screen that waits modally keeps its own windows
// usable only, so there the manual is one of them. A missing file is told in a
// message box.
void Show_Manual(const QString& path);
// The manual window while it exists.
frmOhjekirja* Loaded_Manual_Window();
