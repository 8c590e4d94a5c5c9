/*
 * Keeps a registry from window name to factory and current window, so that one window per name is
 * made only when asked for. Get_Exercise_Screen may call a factory, while Loaded_Exercise_Screen
 * only looks. Unload_Exercise_Screens empties the entries but keeps their factories, so a later
 * request builds a fresh window. Active_Exercise_Form uses these lookups together with the current
 * exercise state to choose the window that shared routines act on.
 */
#include "core/exercise_screens.h"

#include "core/current_exercise.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace {

struct Screen_Entry {
  Screen_Factory factory;
  // Turns null by itself when the widget is deleted elsewhere, so a destroyed window counts as not
  // loaded.
  QPointer<QWidget> instance;
};

QHash<QString, Screen_Entry>& Screens() {
  static QHash<QString, Screen_Entry> screens;
  return screens;
}

const QString Speed_Game_Form = QStringLiteral("frmNopeuspeli");
const QString Main_Menu_Form = QStringLiteral("frmPäävalikko");

}  // namespace

void Register_Exercise_Screen(const QString& formName, Screen_Factory factory) {
  // An unknown name gets a new entry here. For a known name only the factory changes, and a window
  // that already exists stays in use.
  Screen_Entry& entry = Screens()[formName];
  entry.factory = std::move(factory);
}

// Drops the entry without closing or deleting its window, which the lookups then no longer find.
void Unregister_Exercise_Screen(const QString& formName) { Screens().remove(formName); }

bool Exercise_Screen_Registered(const QString& formName) { return Screens().contains(formName); }

QWidget* Get_Exercise_Screen(const QString& formName) {
  auto it = Screens().find(formName);
  if (it == Screens().end() || !it->factory) return nullptr;
  if (!it->instance) {
    QWidget* w = it->factory();
    if (w && w->objectName().isEmpty()) w->setObjectName(formName);
    // A null result from the factory is stored as no instance, so the next request calls the
    // factory again.
    it->instance = w;
  }
  return it->instance.data();
}

QWidget* Loaded_Exercise_Screen(const QString& formName) {
  auto it = Screens().find(formName);
  return it == Screens().end() ? nullptr : it->instance.data();
}

QList<QWidget*> Loaded_Exercise_Screens() {
  QList<QWidget*> out;
  for (const Screen_Entry& e : Screens())
    if (e.instance) out.append(e.instance.data());
  return out;
}

void Unload_Exercise_Screens() {
  static const QStringList order = {
      QStringLiteral("FrmAukko"),        QStringLiteral("frmIsoristikko"), QStringLiteral("Frmkummankuulet"),
      QStringLiteral("FrmYmmärtäminen"), QStringLiteral("frmKuvasana"),    QStringLiteral("frmPiilosana"),
      QStringLiteral("frmSanelu"),       QStringLiteral("frmYhdistely"),   QStringLiteral("frmIsokuva"),
      QStringLiteral("frmDialogi")};
  auto unload = [](Screen_Entry& entry) {
    // Fetched before the entry is cleared, since the window still has to be closed. Callers pass
    // only entries with a live instance.
    QWidget* w = entry.instance.data();
    entry.instance.clear();  // gone from the registry at once: the next opening loads anew
    if (auto* aware = dynamic_cast<Unload_Aware*>(w)) aware->Mark_Unloading();
    w->close();
    w->deleteLater();  // never inside the handler that is running now
  };
  for (const QString& name : order) {
    auto it = Screens().find(name);
    if (it == Screens().end() || !it->instance) continue;
    unload(*it);
  }
  // Exercise screens of other names after the fixed order; other windows stay.
  for (Screen_Entry& entry : Screens())
    if (entry.instance && dynamic_cast<Unload_Aware*>(entry.instance.data())) unload(entry);
}

QString Exercise_Form_Name(std::int16_t exerciseType) {
  // Types 6 to 11 share one window. Types 1, 4 and 15 have none and give an empty name, as does a
  // number outside 1 to 18.
  switch (exerciseType) {
    case 2: return QStringLiteral("frmIsoristikko");
    case 3: return QStringLiteral("frmSanelu");
    case 5: return QStringLiteral("frmYhdistely");
    case 6: case 7: case 8: case 9: case 10: case 11: return QStringLiteral("FrmAukko");
    case 12: return QStringLiteral("frmKuvasana");
    case 13: return QStringLiteral("frmPiilosana");
    case 14: return QStringLiteral("Frmkummankuulet");
    case 16: return QStringLiteral("frmIsokuva");
    case 17: return QStringLiteral("frmDialogi");
    case 18: return QStringLiteral("FrmYmmärtäminen");
    default: return {};
  }
}

QWidget* Active_Exercise_Form() {
  QWidget* active = QApplication::activeWindow();
  if (!active) return nullptr;
  // Tested before Inside_Exercise, so the speed game wins even while an exercise is marked as
  // running.
  if (active->objectName() == Speed_Game_Form) return active;
  if (Inside_Exercise) {
    const QString name = Exercise_Form_Name(Current_Exercise_Type);
    // Never made here: a screen that has been unloaded stays gone until the next opening.
    return name.isEmpty() ? nullptr : Loaded_Exercise_Screen(name);
  }
  return Get_Exercise_Screen(Main_Menu_Form);
}
