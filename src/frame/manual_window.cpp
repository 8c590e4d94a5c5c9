#include "frame/manual_window.h"

#include "platform/dialogs.h"
#include "platform/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

QPointer<frmOhjekirja>& Window() {
  static QPointer<frmOhjekirja> window;
  return window;
}

}  // namespace

frmOhjekirja::frmOhjekirja(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOhjekirja"));
  setWindowTitle(QStringLiteral("Kivo-Lumora – Ohjekirja"));
  setAttribute(Qt::WA_DeleteOnClose);
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("Ohjesivu"));
  // Links go through Follow_Link, which keeps them inside the manual's folder.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &frmOhjekirja::Follow_Link);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(760, 600);
}

bool frmOhjekirja::Open_Page(const QString& path) {
  const QFileInfo info(platform::Resolve_Path_Case(path));
  if (!info.isFile() || !info.isReadable()) return false;
  folder_ = info.absolutePath();
  browser_->setSearchPaths({folder_});
  browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
  return true;
}

void frmOhjekirja::Follow_Link(const QUrl& link) {
  if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
    browser_->scrollToAnchor(link.fragment());
    return;
  }
  // Only relative links to files of the manual's folder; anything else is not followed.
  if (!link.isRelative() || link.path().isEmpty() || !platform::Is_Contained_Relative_Path(link.path())) return;
  const QString target = QDir(folder_).filePath(link.path());
  if (!QFileInfo(target).isFile()) return;
  QUrl url = QUrl::fromLocalFile(target);
  url.setFragment(link.fragment());
  browser_->setSource(url, QTextDocument::HtmlResource);
}

void Show_Manual(const QString& path) {
  if (!QFileInfo(platform::Resolve_Path_Case(path)).isFile()) {
    platform::Message_Box(QStringLiteral("Ohjekirjaa ei löydy:\r\n") + QDir::toNativeSeparators(path),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Ohjekirja"));
    return;
  }
  if (!Window()) Window() = new frmOhjekirja;
  frmOhjekirja* window = Window();
  if (!window->Open_Page(path)) {
    platform::Message_Box(QStringLiteral("Ohjekirjaa ei voi avata:\r\n") + QDir::toNativeSeparators(path),
                          platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, QStringLiteral("Ohjekirja"));
    return;
  }
  window->show();
  window->raise();
  window->activateWindow();
}

frmOhjekirja* Loaded_Manual_Window() { return Window().data(); }
