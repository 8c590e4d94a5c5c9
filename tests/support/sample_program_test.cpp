#include "support/sample_program_test.h"

#include "app/program_flow.h"
#include "content/sound_queue.h"
#include "core/learner_data.h"
#include "login/login_window.h"
#include "menu/main_menu_window.h"
#include "support/sample_course.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace test_support {

void Flush_Deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void Sample_Program_Test::SetUp() {
  course = dir.Path() + QStringLiteral("course/");
  Copy_Folder(Shared_Sample_Course(), course);
  QFile ini(course + QStringLiteral("lumora.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  QByteArray text = ini.readAll();
  ini.close();
  text.replace("Oletustietojentallennus=0", "Oletustietojentallennus=1");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ini.write(text);
}

void Sample_Program_Test::TearDown() {
  Remove_Program_Seams();
  Flush_Deletes();
  frmNappikuvat::Unload();
  Learner_Data = LearnerData{};
  Learner_Data_Path.clear();
}

frmPaavalikko* Sample_Program_Test::Start_At_Section_One() {
  Program_Main({QStringLiteral("/INI:") + course + QStringLiteral("lumora.ini")});
  QPointer<frmKirjautuminen> login = Flow_Login_Window();
  if (!login) return nullptr;
  QTest::mouseClick(login->BtnOK, Qt::LeftButton);
  if (!QTest::qWaitFor([] { return Flow_Main_Menu() && Flow_Main_Menu()->isVisible(); }, 5000)) return nullptr;
  Flush_Deletes();
  auto* menu = qobject_cast<frmPaavalikko*>(Flow_Main_Menu());
  if (menu) menu->Nappain_MouseReleased(5);
  return menu;
}

}  // namespace test_support
