#include "frame/window_kinds.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

TEST(WindowKinds, TheWindowManagerTitleCarriesTheProductName) {
  const struct {
    const char16_t* caption;
    const char16_t* title;
  } cases[] = {
      {u" Näytön ohje", u"Kivo-Lumora - Näytön ohje"},
      {u"", u"Kivo-Lumora"},
      {u"Kivo-Lumora", u"Kivo-Lumora"},
      {u"Kivo-Lumora - 3. Sanelu", u"Kivo-Lumora - 3. Sanelu"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Window_Manager_Title(QString::fromUtf16(c.caption)), QString::fromUtf16(c.title));
}

TEST(WindowKinds, AnAidWindowIsAFramelessDialogWithItsCaptionKeptAndTheTitleForTheWindowManager) {
  QDialog aid;
  aid.setWindowTitle(QStringLiteral(" Loppupalaute"));
  Aid_Window(aid);
  EXPECT_TRUE(aid.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(aid.windowType(), Qt::Dialog);
  EXPECT_TRUE(aid.isModal());
  aid.show();
  ASSERT_TRUE(aid.windowHandle());
  EXPECT_EQ(aid.windowTitle(), QStringLiteral(" Loppupalaute"));
  EXPECT_EQ(aid.windowHandle()->title(), QStringLiteral("Kivo-Lumora - Loppupalaute"));
  aid.setWindowTitle(QStringLiteral(" Näytön ohje"));
  EXPECT_EQ(aid.windowHandle()->title(), QStringLiteral("Kivo-Lumora - Näytön ohje"));

  // A minimising that the window manager offers of its own is undone.
  aid.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(aid.windowState() & Qt::WindowMinimized) && aid.isVisible(); }, 2000));
}

TEST(WindowKinds, TheLoginKindCoversTheScreenWithoutAFrame) {
  QWidget login;
  Full_Screen_Window(login);
  EXPECT_TRUE(login.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(login.windowState() & Qt::WindowFullScreen);
}

TEST(WindowKinds, AnAidWindowStandsOverItsOwnerAndGivesTheKeyboardBack) {
  QWidget owner;
  auto* first = new QLineEdit(&owner);
  auto* answer = new QLineEdit(&owner);
  answer->move(0, 40);
  owner.show();
  QApplication::setActiveWindow(&owner);
  answer->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == answer; }, 2000));

  QDialog aid;
  Aid_Window(aid);
  QWindow* transientParent = nullptr;
  bool ownerStayed = false;
  QTimer::singleShot(0, &aid, [&] {
    transientParent = aid.windowHandle() ? aid.windowHandle()->transientParent() : nullptr;
    owner.setWindowState(Qt::WindowMinimized);  // the owner may not go while it waits
    ownerStayed = QTest::qWaitFor([&] { return !(owner.windowState() & Qt::WindowMinimized); }, 2000);
    first->setFocus();  // something in the aid window's time moved the owner's focus
    aid.accept();
  });
  Run_Aid_Window(aid);
  EXPECT_EQ(transientParent, owner.windowHandle());
  EXPECT_TRUE(ownerStayed);
  EXPECT_EQ(owner.focusWidget(), answer) << "the control that had the keyboard before gets it back";
}

// A screen that gives its keys to another control while an aid window stands
// over it (a dictation's next box, its word played) has that control keep
// them when the aid window closes; nested aid windows hand it on.
TEST(WindowKinds, KeysTheScreenGaveDuringAnAidWindowStayWhereItGaveThem) {
  QWidget owner;
  auto* listen = new QLineEdit(&owner);
  auto* box = new QLineEdit(&owner);
  box->move(0, 40);
  owner.show();
  QApplication::setActiveWindow(&owner);
  listen->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == listen; }, 2000));

  QDialog aid;
  Aid_Window(aid);
  QTimer::singleShot(0, &aid, [&] {
    QDialog inner;
    Aid_Window(inner);
    QTimer::singleShot(0, &inner, [&] {
      Keys_Given_Back::Give_Keys(*box);
      inner.accept();
    });
    Run_Aid_Window(inner);
    listen->setFocus();  // moved by something else: the screen's choice holds
    aid.accept();
  });
  Run_Aid_Window(aid);
  EXPECT_EQ(owner.focusWidget(), box);

  // Without an aid window the control has the keys at once.
  Keys_Given_Back::Give_Keys(*listen);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == listen; }, 2000));
}
