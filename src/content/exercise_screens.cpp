/*
 * Keeps a registry of exercise screens as guarded pointers, so a destroyed widget turns null by
 * itself and is pruned the next time a screen joins or the list is read. Name lookup and unloading
 * both work on that pruned list.
 */
#include "content/exercise_screens.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace {

QList<QPointer<QWidget>>& Screens() {
  static QList<QPointer<QWidget>> screens;
  return screens;
}

void Forget_Gone() {
  Screens().removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
}

}  // namespace

void Join_Exercise_Screens(QWidget* screen) {
  if (!screen) return;
  Forget_Gone();
  for (const auto& p : Screens())
    if (p == screen) return;
  Screens().append(screen);
}

QList<QWidget*> Exercise_Screens() {
  Forget_Gone();
  QList<QWidget*> out;
  for (const auto& p : Screens()) out.append(p.data());
  return out;
}

QWidget* Find_Exercise_Screen(const QString& name) {
  for (QWidget* w : Exercise_Screens())
    if (w->objectName() == name) return w;
  return nullptr;
}

void Unload_Exercise_Screens() {
  static const QStringList order = {
      QStringLiteral("FrmAukko"),       QStringLiteral("frmIsoristikko"), QStringLiteral("Frmkummankuulet"),
      QStringLiteral("FrmYmmärtäminen"), QStringLiteral("frmKuvasana"),    QStringLiteral("frmPiilosana"),
      QStringLiteral("frmSanelu"),      QStringLiteral("frmYhdistely"),   QStringLiteral("frmIsokuva"),
      QStringLiteral("frmDialogi")};
  for (const QString& name : order) {
    if (QWidget* w = Find_Exercise_Screen(name)) {
      w->close();
      w->deleteLater();  // never inside the handler that is running now
      // Taken off at once, because the guarded pointer stays non-null until the deferred delete
      // runs and a lookup by name would still find the closing screen.
      Screens().removeIf([w](const QPointer<QWidget>& p) { return p == w; });
    }
  }
}
