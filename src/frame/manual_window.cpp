#include "frame/manual_window.h"

#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/window_guard.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>
#include <QHideEvent>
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
  // The browser hands a link over resolved against the page it shows, so a
  // link of the manual arrives as a file of its folder; one written relative
  // is taken the same way.
  QString path;
  if (link.isLocalFile()) path = QDir(folder_).relativeFilePath(link.toLocalFile());
  else if (link.isRelative()) path = link.path();
  else return;
  // Only files of the manual's folder; anything else is not followed.
  if (!path.isEmpty() && !platform::Is_Contained_Relative_Path(path)) return;
  const QString target = path.isEmpty() ? browser_->source().toLocalFile() : QDir(folder_).filePath(path);
  if (QFileInfo(target) == QFileInfo(browser_->source().toLocalFile())) {
    // "#" alone is the top of the page.
    if (link.hasFragment() && link.fragment().isEmpty()) browser_->verticalScrollBar()->setValue(0);
    else if (link.hasFragment()) browser_->scrollToAnchor(link.fragment());
    return;
  }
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
  window->Show_Over_Active_Window();
}

void frmOhjekirja::Show_Over_Active_Window() {
  // Every other window waits while an exercise screen runs modally: the manual
  // opened from it is a window of its own, and of the main menu's otherwise.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == this) owner = nullptr;
  if (parentWidget() != owner) {
    const Qt::WindowFlags flags = windowFlags();
    setParent(owner, flags);
  }
  if (!isVisible()) keys_ = std::make_unique<Keys_Given_Back>(this);
  // Minimised or rolled up, the manual comes back from its button.
  platform::Bring_Window_Back(*this);
}

void frmOhjekirja::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) keys_.reset();
}

frmOhjekirja* Loaded_Manual_Window() { return Window().data(); }
