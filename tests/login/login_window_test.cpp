/*
 * Drives the login window with simulated keys, clicks and pasted texts, and checks both what the
 * learner sees and what is left on disk. Most tests are built from steps: Check opens a window,
 * passes the steps to Run and compares the mode, buttons, caption and sign-ins with the expected
 * ones. Tests that need to look between steps, move a virtual clock or damage a file call Open and
 * Run themselves. The window and the tests share globals such as Learner_Account and Learner_Data,
 * so reading a record in a test also changes what the program holds in memory.
 */
#include "login_fixture.h"

#include "core/general_routines.h"
#include "platform/ansi.h"
#include "platform/checked_save.h"
#include "platform/program_fonts.h"
#include "platform/record_io.h"

#include <QCheckBox>

#include <vector>

using namespace login_test;

namespace {

// One step a learner takes: keys typed into a box, a text pasted, a click, Enter or Esc.
struct Step {
  // The Type kinds send keys to the caret and add to what the box holds, while the Paste kinds
  // replace the whole content: Name("matti") followed by Paste("Liisa") leaves just Liisa. For
  // Click the text is the object name of the button.
  enum Kind { TypeName, PasteName, TypePassword, PastePassword, Backspace, Click, EnterName, EnterPassword, Esc } kind;
  QString text;
};

// The state after the steps: the mode, the buttons OK, Uusi, Muuta, Peruuta,
// Lopeta (E enabled, D disabled, H hidden), the caption and the sign-ins.
struct Expected {
  // The scenarios show 1 when the name in the box is known, 2 while a learner's details are being
  // changed, and 3 for an unknown name or empty boxes. Rows that end in a sign-in give 0 here and
  // an empty button text, because Check doesn't compare them.
  int mode;
  const char* buttons;
  QString caption;
  int signIns;
  // Left empty, the name is not compared.
  QString signedInAs = {};
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
  Expected expected;
};

Step Name(const char* t) { return {Step::TypeName, QString::fromUtf8(t)}; }
Step Paste(const char* t) { return {Step::PasteName, QString::fromUtf8(t)}; }
Step Pass(const char* t) { return {Step::TypePassword, QString::fromUtf8(t)}; }
// Set_Pass("") empties the box before another password is typed; without it the new keys would be
// added to the old password still standing there.
Step Set_Pass(const char* t) { return {Step::PastePassword, QString::fromUtf8(t)}; }
Step Click(const char* button) { return {Step::Click, QString::fromLatin1(button)}; }
const Step Enter_Name{Step::EnterName, {}};
const Step Enter_Password{Step::EnterPassword, {}};
const Step Back{Step::Backspace, {}};
const Step Escape{Step::Esc, {}};

const QString Caption = QStringLiteral("Käyttäjätietosi");

class LoginScenarios : public LoginTest {
 protected:
  void Run(const Step& s) {
    frmKirjautuminen& w = *window;
    switch (s.kind) {
      case Step::TypeName: QTest::keyClicks(w.txtNimi, s.text); break;
      case Step::PasteName: w.txtNimi->setText(s.text); break;
      case Step::TypePassword: QTest::keyClicks(w.txtSalasana, s.text); break;
      case Step::PastePassword: w.txtSalasana->setText(s.text); break;
      case Step::Backspace: QTest::keyClick(w.txtSalasana, Qt::Key_Backspace); break;
      // The button is found by its object name, so the text has to match it exactly. A click on a
      // disabled button has no effect, which the rows with OK or btnMuuta switched off depend on.
      case Step::Click: QTest::mouseClick(w.findChild<QWidget*>(s.text), Qt::LeftButton); break;
      case Step::EnterName: QTest::keyClick(w.txtNimi, Qt::Key_Return); break;
      case Step::EnterPassword: QTest::keyClick(w.txtSalasana, Qt::Key_Return); break;
      case Step::Esc: QTest::keyClick(w.txtNimi, Qt::Key_Escape); break;
    }
  }
  // Gives one letter for each button in the order used by Expected. Hidden wins over disabled, so
  // "EDEEH" reads: OK on, Uusi off, Muuta and Peruuta on, Lopeta hidden. Visibility is asked
  // relative to the window, which keeps the answer independent of whether the window itself is on
  // the screen.
  QString Buttons() const {
    QString out;
    // The casts give the list one pointer type, which the loop over a braced list needs.
    for (const QWidget* b : {static_cast<QWidget*>(window->BtnOK), static_cast<QWidget*>(window->btnUusi),
                             static_cast<QWidget*>(window->btnMuuta), static_cast<QWidget*>(window->BtnPeruuta),
                             static_cast<QWidget*>(window->btnLopeta)})
      out += !b->isVisibleTo(window.get()) ? u'H' : b->isEnabled() ? u'E' : u'D';
    return out;
  }
  // Each scenario starts from the same learner folder unless it builds on the one before.
  void Check(const Scenario& s, bool fresh = true) {
    SCOPED_TRACE(s.name);
    // Without a fresh start both the learner files and the sign-in count carry over, so the
    // expected count must then include earlier sign-ins of the same test.
    if (fresh) {
      window.reset();
      Reset_Course();
      signIns = 0;
    }
    Open();
    for (const Step& step : s.steps) Run(step);
    // After a sign-in the state of the login window no longer matters, so only the count and the
    // name are compared.
    if (s.expected.signIns == 0) {
      EXPECT_EQ(window->Login_Mode, s.expected.mode);
      EXPECT_EQ(Buttons(), QString::fromLatin1(s.expected.buttons));
      EXPECT_EQ(window->lblOtsikko->text(), s.expected.caption);
    }
    EXPECT_EQ(signIns, s.expected.signIns);
    if (!s.expected.signedInAs.isEmpty()) {
      EXPECT_EQ(signedInAs, s.expected.signedInAs);
    }
    // Closing here leaves no old window alive when the next scenario builds its own, whose
    // pictures the old one would otherwise empty on its way out.
    window.reset();
  }
};

TEST_F(LoginScenarios, SignInNewLearnerAndChanges) {
  // The wrong password kalx appears twice with different captions. Enter in the password box has
  // it judged and brings "Väärä salasana!", while a click meets a disabled OK and leaves the
  // caption as it was. A new learner goes the long way: the first entry of susi moves the caption
  // to the repeat, the second creates the account and leads to mode 1, and one more OK signs in.
  const std::vector<Scenario> scenarios = {
      {"known name, no password yet", {Name("matti")}, {1, "DDDEH", Caption, 0}},
      {"known name and its password", {Name("matti"), Pass("kala")}, {1, "EDEEH", Caption, 0}},
      {"known learner signs in", {Name("matti"), Pass("kala"), Click("BtnOK")}, {0, "", {}, 1, "Matti"}},
      {"Enter signs in too", {Name("matti"), Pass("kala"), Enter_Password}, {0, "", {}, 1, "Matti"}},
      {"wrong password", {Name("matti"), Pass("kalx"), Enter_Password}, {1, "DDDEH", "Väärä salasana!", 0}},
      {"wrong password, OK stays off", {Name("matti"), Pass("kalx"), Click("BtnOK")}, {1, "DDDEH", Caption, 0}},
      {"another name's record does not match", {Name("matti"), Pass("kala"), Paste("Pekka"), Pass("kala")},
       {3, "DEDEH", Caption, 0}},
      {"unknown name offers a new learner", {Name("pekka")}, {3, "DEDEH", Caption, 0}},
      {"new learner without password", {Name("pekka"), Click("btnUusi")}, {3, "DEDEH", "Anna salasana!", 0}},
      {"new learner, first entry", {Name("pekka"), Pass("susi"), Click("btnUusi")},
       {3, "EDDEH", "Anna salasana uudestaan", 0}},
      {"new learner created", {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK")},
       {1, "EDEEH", "Uusi käyttäjätunnus luotu.", 0}},
      {"new learner signs in with a second OK",
       {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK"), Click("BtnOK")},
       {0, "", {}, 1, "Pekka"}},
      {"new learner by Enter", {Name("pekka"), Pass("susi"), Enter_Password, Pass("susi"), Enter_Password},
       {1, "EDEEH", "Uusi käyttäjätunnus luotu.", 0}},
      {"new learner's entries differ",
       {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("suss"), Click("BtnOK")},
       {3, "DEDEH", "Salasanat eivät täsmää!", 0}},
      {"change begins", {Name("matti"), Pass("kala"), Click("btnMuuta")}, {2, "EDDEH", "Muuta tietoja", 0}},
      {"change of password asks again",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("hauki"), Click("BtnOK")},
       {2, "EDDEH", "Anna salasana uudestaan.", 0}},
      {"change of password, entries differ",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("hauki"), Click("BtnOK"), Pass("haukx"),
        Click("BtnOK")},
       {2, "EDDEH", "Salasanat eivät täsmää!", 0}},
      {"change of password done",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("hauki"), Click("BtnOK"), Pass("hauki"),
        Click("BtnOK")},
       {1, "EDEEH", "Tiedot muutettu.", 0}},
      {"change of name done", {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnOK")},
       {1, "EDEEH", "Tiedot muutettu.", 0}},
      {"changed learner signs in",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnOK"), Click("BtnOK")},
       {0, "", {}, 1, "Matti"}},
      {"cancel during a change", {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnPeruuta")},
       {1, "EDEEH", Caption, 0}},
      {"cancel after a change signs in as before",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnPeruuta"), Click("BtnOK")},
       {0, "", {}, 1, "Matti"}},
      {"cancel outside a change", {Name("matti"), Pass("kala"), Click("BtnPeruuta")}, {3, "EDDDE", Caption, 0}},
      {"Esc cancels", {Name("pekka"), Escape}, {3, "EDDDE", Caption, 0}},
      {"emptying both boxes ends a change", {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Paste("")},
       {3, "EDDDE", Caption, 0}},
      {"default learner", {Click("BtnOK")}, {0, "", {}, 1, "Oletus"}},
      {"default learner by Enter", {Enter_Name}, {0, "", {}, 1, "Oletus"}},
      // Bypasses: a match must belong to the learner whose name is in the box.
      {"after a cancelled change, another name and Enter",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Click("BtnPeruuta"), Paste("Liisa"), Back, Pass("A"),
        Enter_Password},
       {1, "DDDEH", "Väärä salasana!", 0}},
      // The password steps go with the match: the other learner's own password signs him in.
      {"after a cancelled change, another learner's password",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Click("BtnPeruuta"), Paste("Liisa"), Pass("omena"),
        Click("BtnOK")},
       {0, "", {}, 1, "Liisa"}},
      {"a change to a password of spaces",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("   "), Click("BtnOK")},
       {2, "EDDEH", "Anna salasana!", 0}},
      {"after a cancelled change, another name and the change button",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Click("BtnPeruuta"), Paste("Liisa"), Back, Pass("A"),
        Click("btnMuuta")},
       {1, "DDDEH", Caption, 0}},
      {"after a completed change, another name and Enter",
       {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnOK"), Paste("Liisa"), Pass("kala"),
        Enter_Password},
       {1, "DDDEH", "Väärä salasana!", 0}},
      {"after a new learner, another name and Enter",
       {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK"), Paste("Liisa"), Pass("susi"),
        Enter_Password},
       {1, "DDDEH", "Väärä salasana!", 0}},
  };
  // Two results are easy to misread. The learner renamed to Matias still signs in as "Matti",
  // because signedInAs comes from the learner data and a rename changes the register record. And
  // typing omena after pasting Liisa signs her in although KALA stood in the box before, so the
  // old password must go when the name changes.
  for (const Scenario& s : scenarios) Check(s);
}

// The checks here build on each other's files: Matti becomes Matias, Matias changes KALA to HAUKI,
// and the last check logs in with HAUKI. Moving or dropping one breaks those after it.
TEST_F(LoginScenarios, FilesAfterNewLearnerAndChanges) {
  Check({"new", {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK")}, {1, "EDEEH",
         "Uusi käyttäjätunnus luotu.", 0}}, false);
  EXPECT_TRUE(Record_Holds(QStringLiteral("Pekka"), QStringLiteral("SUSI")));
  EXPECT_TRUE(QFileInfo::exists(Learner_Folder + Laske_Tunnusluku(QStringLiteral("Pekka")) + QStringLiteral(".usr")));

  ASSERT_TRUE(Read_Learner_File(QStringLiteral("Matti")));
  // Entry 5 is the one for the language section ruotsi at level 1, which Reset_Course selects. It
  // is copied now because the steps below overwrite the global account.
  const RegisterEntry dataEntry = Learner_Account.Register_Entries[5];
  Check({"rename", {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnOK")},
         {1, "EDEEH", "Tiedot muutettu.", 0}}, false);
  EXPECT_FALSE(Register_File_Of(QStringLiteral("Matti")));
  EXPECT_TRUE(Record_Holds(QStringLiteral("Matias"), QStringLiteral("KALA")));
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("Matias")));
  EXPECT_EQ(Learner_Account.Register_Entries[5], dataEntry);  // the data file stays

  Check({"password", {Name("matias"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("hauki"), Click("BtnOK"),
                      Pass("hauki"), Click("BtnOK")},
         {1, "EDEEH", "Tiedot muutettu.", 0}}, false);
  EXPECT_TRUE(Record_Holds(QStringLiteral("Matias"), QStringLiteral("HAUKI")));
  // The old password must fail as well; the check above alone would not show that it was replaced.
  EXPECT_FALSE(Record_Holds(QStringLiteral("Matias"), QStringLiteral("KALA")));

  // The bypasses leave the other learner's record as it was.
  Check({"set another's password",
         {Name("matias"), Pass("hauki"), Click("btnMuuta"), Click("BtnPeruuta"), Paste("Liisa"), Back, Pass("I"),
          Click("btnMuuta"), Set_Pass("X"), Click("BtnOK"), Pass("X"), Click("BtnOK")},
         {1, "DDDEH", Caption, 0}}, false);
  EXPECT_TRUE(Record_Holds(QStringLiteral("Liisa"), QStringLiteral("OMENA")));
}

TEST_F(LoginScenarios, ChangeToAnExistingNameOrAFailedWriteKeepsTheRecord) {
  // The answer has to be waiting before the steps run, as the message box opens in the middle of
  // them.
  dialogs.Answer(platform::MsgResult::Ok);
  Check({"taken", {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Liisa"), Click("BtnOK")},
         {2, "EDDEH", Caption, 0}});
  // Stops the test here if no box came up, since the next line takes the first one by index.
  ASSERT_EQ(dialogs.Shown_Boxes().size(), 1u);
  EXPECT_EQ(dialogs.Shown_Boxes()[0].title, QStringLiteral("TUNNUS OLEMASSA"));
  EXPECT_TRUE(Record_Holds(QStringLiteral("Matti"), QStringLiteral("KALA")));
  EXPECT_TRUE(Record_Holds(QStringLiteral("Liisa"), QStringLiteral("OMENA")));

  // A folder in the way of the new register file: the write fails, the old record stays.
  QDir().mkpath(Learner_File_Path(QStringLiteral("Matias")));
  dialogs.Answer(platform::MsgResult::Ok);
  // Check is not used for this part: its fresh start would remove the folder just put in the way,
  // and it closes the window whose mode is read below.
  Open();
  for (const Step& s : {Name("matti"), Pass("kala"), Click("btnMuuta"), Paste("Matias"), Click("BtnOK")}) Run(s);
  EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Käyttäjätietojen muuttaminen ei onnistunut!"));
  EXPECT_EQ(window->Login_Mode, 2);
  EXPECT_TRUE(Record_Holds(QStringLiteral("Matti"), QStringLiteral("KALA")));
}

TEST_F(LoginScenarios, DefaultLearnerIsMadeOnceAndAnonymousRunRestoresTheRegister) {
  Open();
  Run(Click("BtnOK"));
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(Record_Holds(QStringLiteral("Oletus"), Default_Learner_Password));
  EXPECT_FALSE(Learner_Data_Path.isEmpty());
  EXPECT_EQ(Session_Pending, -1);
  // The default learner's files exist after the first sign-in. An equal list after the second one
  // shows that no further record or data file was added.
  const QStringList files = QDir(Learner_Folder).entryList(QDir::Files);
  Reopen();
  Run(Click("BtnOK"));
  EXPECT_EQ(signIns, 2);
  EXPECT_EQ(QDir(Learner_Folder).entryList(QDir::Files), files);  // found, not made again

  // The default learner typed by name signs in like anyone.
  Reopen();
  Run(Name("oletus"));
  // The password box turns this into OLETUS, so the sign-in works as long as that form matches
  // Default_Learner_Password.
  Run(Pass("oletus"));
  Run(Click("BtnOK"));
  EXPECT_EQ(signIns, 3);

  // With default saving off, the default learner's sign-in sets Ini_Register to 0 for that run.
  // Opening the login again must bring back the 1, or the next learner would go on without the
  // register.
  Ini_Default_Save = 0;
  Reopen();
  Run(Click("BtnOK"));
  EXPECT_EQ(signIns, 4);
  EXPECT_EQ(Ini_Register, 0);
  Reopen();
  EXPECT_EQ(Ini_Register, 1);
}

TEST_F(LoginScenarios, NewLearnerComesBackAndSignsInWithThePassword) {
  Open();
  for (const Step& s : {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK"), Click("BtnOK")})
    Run(s);
  // The score below is saved to the file of the learner who is signed in, so there is no point in
  // going on without one.
  ASSERT_EQ(signIns, 1);
  // 87.5 has an exact binary form, so it can be compared for equality after the trip through the
  // file.
  Learner_Data.Exercise_Scores[3] = 87.5;
  Save_Learner_Data();
  Reopen();
  EXPECT_TRUE(window->txtNimi->text().isEmpty());
  EXPECT_EQ(window->Login_Mode, 3);
  for (const Step& s : {Name("pekka"), Pass("susi"), Click("BtnOK")}) Run(s);
  EXPECT_EQ(signIns, 2);
  EXPECT_EQ(signedInAs, QStringLiteral("Pekka"));
  EXPECT_EQ(Learner_Data.Exercise_Scores[3], 87.5);
}

TEST_F(LoginScenarios, ReleaseOutsideOrWithAnotherButtonOnlyRestoresTheFace) {
  Open();
  Run(Name("matti"));
  Run(Pass("kala"));
  frmKirjautuminen& w = *window;
  const QImage normal = w.BtnOK->Picture();
  w.Button_MouseDown(w.BtnOK, 1, 0, 0, 0);
  EXPECT_NE(w.BtnOK->Picture(), normal);
  // Three releases that must not count as a click: another mouse button, a point left of the
  // button, and a point one unit below its lower edge. The face goes back to normal but nobody is
  // signed in.
  w.BtnOK_MouseUp(2, 0, 0, 0);
  w.BtnOK_MouseUp(1, 0, -1, 10);
  w.BtnOK_MouseUp(1, 0, 10, w.BtnOK->Height() + 1);
  EXPECT_EQ(w.BtnOK->Picture(), normal);
  EXPECT_EQ(signIns, 0);
  w.Button_MouseDown(w.BtnOK, 2, 0, 0, 0);  // a right press changes no face
  EXPECT_EQ(w.BtnOK->Picture(), normal);
  // Space on a focused button is a press and a release at 0, 0.
  w.Button_KeyDown(w.BtnOK, 32, 0);
  // The point 0, 0 lies inside the button, so unlike the releases above this one does sign in.
  w.Button_KeyUp(w.BtnOK, 32, 0);
  EXPECT_EQ(signIns, 1);
}

TEST_F(LoginScenarios, QuitAsksAndSavesNothing) {
  // Turns the end of the process into an exception and counts it, so that the test itself lives
  // on.
  test_support::CatchProcessEnd ends;
  Open();
  dialogs.Answer(platform::MsgResult::No);
  Run(Escape);  // empty boxes: Esc asks to quit
  EXPECT_EQ(dialogs.Shown_Boxes().back().text, QStringLiteral("Haluatko varmasti lopettaa?"));
  EXPECT_EQ(Saving_Disabled, 0);
  dialogs.Answer(platform::MsgResult::Yes);
  // The handler is called directly and not through a simulated click, because the exception that
  // stands for the program's end must not travel through Qt's event delivery.
  EXPECT_THROW(window->btnLopeta_MouseUp(1, 0, 0, 0), test_support::Process_Ended);
  EXPECT_EQ(Saving_Disabled, -1);
  EXPECT_EQ(ends.exits, 1);
}

TEST_F(LoginScenarios, LastUseIsShownAsTodayOrAsADate) {
  Open();
  Run(Name("matti"));
  Run(Pass("kala"));
  EXPECT_FALSE(window->lblViimeksiKäytetty->isHidden());
  EXPECT_EQ(window->lblViimeksiKäytetty_Otsikko->text(), QStringLiteral("Käytit ohjelmaa viimeksi"));
  EXPECT_EQ(window->lblViimeksiKäytetty->text(), QStringLiteral("tänään."));

  struct Case { QString stored; QString heading, shown; bool visible; };
  // With a date the heading ends in a colon, with "tänään." it does not. The stored 05.03.2009 is
  // shown as " 5.3.2009": the day's leading zero becomes a space and the month's is dropped. An
  // empty date hides the label, so that row's texts are not compared.
  const Case cases[] = {{QStringLiteral("05.03.2009"), QStringLiteral("Käytit ohjelmaa viimeksi:"), QStringLiteral(" 5.3.2009"), true},
                        {QString(), QString(), QString(), false}};
  for (const Case& c : cases) {
    Learner_Data.Last_Use_Date = c.stored;
    // The steps before have loaded Matti's data and set its path. Writing the whole record there
    // changes the stored date alone, and the reopened window has to read it from the file.
    Write_File(Learner_Data_Path, platform::Write_Record(Learner_Data));
    Reopen();
    Run(Name("matti"));
    Run(Pass("kala"));
    EXPECT_EQ(!window->lblViimeksiKäytetty->isHidden(), c.visible) << c.stored.toStdString();
    if (c.visible) {
      EXPECT_EQ(window->lblViimeksiKäytetty_Otsikko->text(), c.heading);
      EXPECT_EQ(window->lblViimeksiKäytetty->text(), c.shown);
    }
  }
}

// Every text the login shows fits its label in the fonts its layout was made
// for (Tahoma from fonts-wine), not in whatever a machine puts in their place.
TEST_F(LoginScenarios, EveryShownTextFitsItsLabelInTheProgramsFonts) {
  platform::Install_Program_Fonts();
  // Widths measured in a substitute font would say nothing about the layout, so the test stops if
  // Tahoma is not the family really drawn.
  ASSERT_EQ(platform::Drawn_Family(QStringLiteral("Tahoma")), QStringLiteral("Tahoma")) << "fonts-wine is installed";
  const std::vector<std::vector<Step>> roads = {
      {Name("matti"), Pass("kala")},                                          // "Käytit ohjelmaa viimeksi"
      {Name("pekka"), Pass("susi"), Click("btnUusi")},                        // "Anna salasana uudestaan"
      {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("suss"), Click("BtnOK")},  // "Salasanat eivät täsmää!"
      {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK")},  // "Uusi käyttäjätunnus luotu."
      {Name("matti"), Pass("kala"), Click("btnMuuta"), Set_Pass(""), Pass("hauki"), Click("BtnOK")},
  };
  int checked = 0;
  for (const auto& road : roads) {
    window.reset();
    Reset_Course();
    Open();
    for (const Step& step : road) Run(step);
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      // Wrapped labels are left out because the width of their whole text on one line is not what
      // they need; hidden and empty ones show nothing.
      if (!label->isVisibleTo(window.get()) || label->text().isEmpty() || label->wordWrap()) continue;
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      EXPECT_LE(needed, label->contentsRect().width())
          << label->objectName().toStdString() << ": \"" << label->text().toStdString() << "\"";
      ++checked;
    }
  }
  // Guards against a test that passes because the filter above let nothing through. The five roads
  // together must give at least 11 measured labels.
  EXPECT_GT(checked, 10);
}

TEST_F(LoginScenarios, SilentLoginSignsInTheDefaultLearner) {
  platform::VirtualTime time;
  // Must be set before the window opens, as it decides whether the login is shown at all.
  Ini_Login = 0;
  Open();
  EXPECT_FALSE(window->isVisible());
  // Nothing has happened at 400 ms, and at 600 ms the learner is in, so the first attempt falls
  // between the two. The long wait afterwards shows that the attempts stop after a success and
  // don't sign in twice.
  time.Advance(400);
  EXPECT_EQ(signIns, 0);
  time.Advance(200);
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(signedInAs, QStringLiteral("Oletus"));
  time.Advance(5000);
  EXPECT_EQ(signIns, 1);
}

TEST_F(LoginScenarios, SilentLoginThatCannotGoOnEndsWithAMessage) {
  platform::VirtualTime time;
  test_support::CatchProcessEnd ends;
  Ini_Login = 0;
  // A file where the learner folder should be: nothing can be written there.
  Write_File(dir.Path() + QStringLiteral("tiedosto"), "x");
  Learner_Folder = dir.Path() + QStringLiteral("tiedosto/");
  Open();
  dialogs.Answer(platform::MsgResult::Ok);
  // One attempt is made every 500 ms. All but the last of the allowed attempts fail without a
  // message; the next 500 ms bring the last one, which shows the error box and ends the program.
  time.Advance(500 * (frmKirjautuminen::Skip_Attempt_Limit - 1));
  EXPECT_EQ(dialogs.Shown_Boxes().size(), 0u);
  EXPECT_THROW(time.Advance(500), test_support::Process_Ended);
  EXPECT_EQ(signIns, 0);
  EXPECT_EQ(dialogs.Shown_Boxes().back().title, QStringLiteral("Virhe"));
  EXPECT_EQ(Saving_Disabled, -1);
}

TEST_F(LoginScenarios, CaptionRevertsAfterTwoSeconds) {
  platform::VirtualTime time;
  Open();
  for (const Step& s : {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK")}) Run(s);
  EXPECT_EQ(window->lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
  // The two steps meet the limit exactly: at 1999 ms the message still stands, at 2000 ms the
  // usual caption is back. The timer must also be off by then, or it would go on firing.
  time.Advance(1999);
  EXPECT_EQ(window->lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
  time.Advance(1);
  EXPECT_EQ(window->lblOtsikko->text(), Caption);
  EXPECT_FALSE(window->timerOtsikko.Enabled());
}

// ---- the name box

TEST(LearnerNameRules, NormalisesWhatIsTyped) {
  // In the first case the leading spaces and the digit go, the double spaces shrink to one, and
  // each word gets a capital and small letters. A dropped character starts no new word, so o'brien
  // gives Obrien, and since é is not accepted the l of élise becomes the capital. One trailing
  // space stays, so that a second name can be typed after it.
  const std::pair<const char*, const char*> cases[] = {
      {"  matti  -  PEKKA1", "Matti - Pekka"}, {"anna-liisa", "Anna-Liisa"}, {"o'brien", "Obrien"},
      {"  maija   meikäläinen", "Maija Meikäläinen"}, {"matti ", "Matti "}, {"élise", "Lise"}, {"ÅSA", "Åsa"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Normalised_Learner_Name(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(LoginScenarios, CaretFollowsTheTypedCharacter) {
  Open();
  QLineEdit* name = window->txtNimi;
  QTest::keyClicks(name, QStringLiteral("mat"));
  EXPECT_EQ(name->text(), QStringLiteral("Mat"));
  EXPECT_EQ(name->cursorPosition(), 3);
  QTest::keyClicks(name, QStringLiteral("tI"));
  EXPECT_EQ(name->text(), QStringLiteral("Matti"));
  name->setCursorPosition(2);
  QTest::keyClick(name, Qt::Key_X, Qt::ShiftModifier);
  EXPECT_EQ(name->text(), QStringLiteral("Maxtti"));
  EXPECT_EQ(name->cursorPosition(), 3);
  // Refused characters change neither the text nor the caret, although the box rewrites its
  // content as keys arrive.
  QTest::keyClick(name, Qt::Key_1);
  QTest::keyClick(name, Qt::Key_Exclam);
  EXPECT_EQ(name->text(), QStringLiteral("Maxtti"));
  EXPECT_EQ(name->cursorPosition(), 3);
  QTest::keyClick(name, Qt::Key_Backspace);
  EXPECT_EQ(name->text(), QStringLiteral("Matti"));
  EXPECT_EQ(name->cursorPosition(), 2);
  // At position 2 the first space splits Matti into two words, which gives the second its capital
  // T; the second space is swallowed.
  QTest::keyClicks(name, QStringLiteral("  "));
  EXPECT_EQ(name->text(), QStringLiteral("Ma Tti"));
  name->setText(QString(50, u'a'));
  EXPECT_EQ(name->text().size(), 45);

  // The whole name selected and a key of code 97 or more: the name starts again.
  name->setText(QStringLiteral("Matti"));
  name->selectAll();
  // Windows gives the 1 of the number pad the key code 97, which is also the character code of the
  // letter a. That is why the expected name is A although a digit was pressed.
  QTest::keyClick(name, Qt::Key_1, Qt::KeypadModifier);
  EXPECT_EQ(name->text(), QStringLiteral("A"));
  name->setText(QStringLiteral("Matti"));
  name->selectAll();
  // Built by hand so that the event carries the text å together with its key.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Aring, Qt::NoModifier, QStringLiteral("å"));
  QApplication::sendEvent(name, &press);
  EXPECT_EQ(name->text(), QStringLiteral("Å"));
}

TEST_F(LoginScenarios, PasswordIsUpperCaseAndNeedsAName) {
  Open();
  // With the name box empty the typed password is discarded; the same keys are accepted once a
  // name is there, even an unknown one.
  Run(Pass("abc"));
  EXPECT_TRUE(window->txtSalasana->text().isEmpty());
  Run(Name("pekka"));
  Run(Pass("abc"));
  EXPECT_EQ(window->txtSalasana->text(), QStringLiteral("ABC"));
  EXPECT_EQ(window->txtSalasana->maxLength(), 15);
}

// ---- layout, pictures and the support routines

TEST_F(LoginTest, PanelSitsAtTheScreensSixtyFivePercent) {
  Open();
  EXPECT_EQ(window->size(), QSize(1024, 768));
  EXPECT_EQ(window->PictureTiedot->Width(), 5850);
  EXPECT_EQ(window->PictureTiedot->Height(), 3210);
  // The panel's centre lies at 65 percent of the screen, counted at 15 twips to a pixel. Across:
  // 1024 * 15 * 0.65 = 9984, less half the width, 2925, gives 7059. Down: 768 * 15 * 0.65 = 7488,
  // less half the height, 1605, gives 5883.
  EXPECT_EQ(window->PictureTiedot->x(), platform::Twips_To_Pixels(7059));
  EXPECT_EQ(window->PictureTiedot->y(), platform::Twips_To_Pixels(5883));
  Login_Screen_Size = [] { return QSize(1280, 1024); };
  // Changing the hook sends no resize event, so the handler is called directly to make it ask for
  // the new size.
  window->Form_Resize();
  EXPECT_EQ(window->PictureTiedot->x(), platform::Twips_To_Pixels(1280 * 15 * 0.65 - 2925));
  EXPECT_EQ(window->ImageTausta->size(), QSize(1280, 1024));
  // With the login skipped every resize hides the window again.
  Ini_Login = 0;
  window->show();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(LoginTest, ButtonsStartWithTheirFacesAndUnloadEmptiesTheStores) {
  Open();
  EXPECT_EQ(window->BtnOK->Picture(), Login_Store("PicLogin_OK", 0)->Picture());
  // Store 2 holds the disabled face, which btnUusi wears from the start because the boxes are
  // still empty.
  EXPECT_EQ(window->btnUusi->Picture(), Login_Store("PicLogin_Uusi", 2)->Picture());
  EXPECT_FALSE(window->btnUusi->isEnabled());
  EXPECT_FALSE(window->BtnPeruuta->isEnabled());
  EXPECT_FALSE(window->btnMuuta->isEnabled());
  EXPECT_FALSE(window->btnSkini->isHidden());  // the learner picks a look here
  EXPECT_TRUE(window->nLuokka[3]->isHidden());
  EXPECT_EQ(Picture_Tag(Login_Store("PicLogin_Tausta")), QStringLiteral("kir_vup_1.jpg"));
  EXPECT_EQ(Picture_Tag(Login_Store("PicLogin_Olemus", 1)), QStringLiteral("olemus_b.jpg"));
  EXPECT_FALSE(window->PictureTiedot->Picture().isNull());
  EXPECT_FALSE(window->ImageTausta->Picture().isNull());
  // The sample OK face is green, its disabled face grey.
  const QImage ok = Login_Store("PicLogin_OK", 0)->Picture(), okOff = Login_Store("PicLogin_OK", 2)->Picture();
  // The colours are compared with a margin, not exactly: green must exceed red by more than 40,
  // and the grey's channels may differ by less than 20 in all.
  EXPECT_GT(ok.pixelColor(8, ok.height() / 2).green(), ok.pixelColor(8, ok.height() / 2).red() + 40);
  const QColor grey = okOff.pixelColor(8, okOff.height() / 2);
  EXPECT_LT(std::abs(grey.red() - grey.green()) + std::abs(grey.green() - grey.blue()), 20);
  // The stores are shared by the whole program and not owned by the window, so their emptiness can
  // still be asked after it is gone.
  window.reset();
  EXPECT_TRUE(Login_Store("PicLogin_OK", 0)->Picture().isNull());
  EXPECT_TRUE(Login_Store("PicLogin_Kehys")->Picture().isNull());
}

TEST_F(LoginTest, FaceRoutineChoosesTheStoreByTagAndFace) {
  Open();
  platform::PictureBox button;
  struct Case { const char* tag; int face; platform::PictureBox* store; };
  // Face and store numbers differ. For "ok", face 1 takes store 1, face 2 the normal store 0, and
  // faces 3 and 0 the disabled store 2. The level buttons have their own order: "taso1" with face
  // 2 takes store 2, and "taso3" with face 3 takes store 0. The tag's letter case does not matter.
  const Case cases[] = {
      {"ok", 1, Login_Store("PicLogin_OK", 1)},        {"ok", 2, Login_Store("PicLogin_OK", 0)},        {"ok", 3, Login_Store("PicLogin_OK", 2)},
      {"ok", 0, Login_Store("PicLogin_OK", 2)},        {"OK", 2, Login_Store("PicLogin_OK", 0)},        {"skini", 2, Login_Store("PicLogin_Olemus", 0)},
      {"taso1", 2, Login_Store("PicLogin_TasoA", 2)},  {"taso2", 1, Login_Store("PicLogin_TasoK", 1)},  {"taso3", 3, Login_Store("PicLogin_TasoE", 0)},
      {"valinta1", 2, Login_Store("PicOlemus_TabValikkokuva", 0)}, {"valinta3", 3, Login_Store("PicOlemus_TabHarjoitusteema", 0)},
      {"lopeta", 3, Login_Store("PicLogin_Lopeta", 2)}, {"valinta2", 1, Login_Store("PicOlemus_TabPainikepalkki", 1)},
  };
  for (const Case& c : cases) {
    Set_Picture_Tag(&button, QString::fromLatin1(c.tag));
    Set_Login_Button_Face(&button, c.face);
    // Two empty pictures would also be equal, so the comparison below means something only once
    // this holds.
    EXPECT_FALSE(button.Picture().isNull()) << c.tag;
    EXPECT_EQ(button.Picture(), c.store->Picture()) << c.tag << " " << c.face;
  }
  Set_Picture_Tag(&button, QStringLiteral("tuntematon"));
  Set_Login_Button_Face(&button, 2);
  // The button still wore the last case's picture, so an unknown tag clears the face and does not
  // merely leave it alone.
  EXPECT_TRUE(button.Picture().isNull());

  Program_Level_Text = QStringLiteral("2");
  dialogs.Answer_All(platform::MsgResult::Ok);  // the sample course draws only level 1
  Load_Login_Skin();
  EXPECT_EQ(Picture_Tag(Login_Store("PicLogin_Tausta")), QStringLiteral("kir_vup_2.jpg"));
}

TEST_F(LoginTest, LearnerOptionsGiveTheCourseAndThePaleChoice) {
  Open();
  ASSERT_TRUE(Read_Learner_File(QStringLiteral("Matti")));
  Show_Learner_Options();  // the stored course 3 comes from the file
  EXPECT_EQ(Current_Course, 3);
  EXPECT_EQ(window->nLuokka[3]->toptextColor(), 0x00C000u);
  EXPECT_EQ(window->nLuokka[5]->toptextColor(), 0xC0C0C0u);
  EXPECT_TRUE(window->chkVaalennetut_taustat->isChecked());
  // When the choice is not allowed, the box follows Pale_Backgrounds_On and not the learner's own
  // setting.
  Pale_Choice_Allowed = 0;
  Pale_Backgrounds_On = 0;
  Show_Learner_Options();
  EXPECT_FALSE(window->chkVaalennetut_taustat->isChecked());
  // Reset_Course does not set this global, so it is put back here for the tests that follow.
  Pale_Backgrounds_On = 1;

  // A record without a course opens with course 3, which the next save keeps.
  Learner_Data.Learner_Course = 0;
  // The zero has to reach the file, because showing the options reads the learner's data from
  // there again.
  Save_Learner_Data();
  Show_Learner_Options();
  EXPECT_EQ(Learner_Data.Learner_Course, 3);
  EXPECT_EQ(Current_Course, 3);
}

TEST(LookPackages, OnlyTheBarAndTheThemeHaveDefaults) {
  Picture_Folder = QStringLiteral("/kuvat/");
  Current_Look_Packages = Look_Packages{};
  // Kinds 0 and 3 change nothing. Kind 1 sets the bar package to its fixed default even when
  // another name such as muu.ppz is given, and kind 2 does the same for the theme with an empty
  // name.
  Select_Background_Packages(0, QStringLiteral("x"));
  Select_Background_Packages(3, QStringLiteral("x"));
  EXPECT_EQ(Current_Look_Packages, Look_Packages{});
  Select_Background_Packages(1, QStringLiteral("muu.ppz"));
  Select_Background_Packages(2, QString());
  EXPECT_EQ(Current_Look_Packages.Bar_Look_Package, QStringLiteral("bliukusin.ppz"));
  EXPECT_EQ(Bar_Look_Path(), QStringLiteral("/kuvat/bliukusin.ppz"));
  EXPECT_EQ(Current_Look_Packages.Background_Look_Package, QStringLiteral("taustat.ptz"));
  EXPECT_EQ(Background_Look_Path(), QStringLiteral("/kuvat/taustat.ptz"));
}

TEST_F(LoginTest, RegisterEntryPathFollowsLanguageAndLevel) {
  New_Learner_Record(QStringLiteral("Pekka"), QStringLiteral("SUSI"));
  // A marker value: afterwards an empty path means the routine cleared it, and the unchanged
  // marker means it left the path alone. The missing entry gives the first, the language suomi the
  // second.
  Learner_Data_Path = QStringLiteral("ennallaan");
  Valitse_käyttäjätiedosto();
  EXPECT_TRUE(Learner_Data_Path.isEmpty());  // missing entry: the callers build it
  Muodosta_käyttäjäindeksi();
  Valitse_käyttäjätiedosto();
  EXPECT_EQ(Learner_Data_Path, QStringLiteral("Ruotsi1\\") + Learner_Account.Register_Entries[5].Data_File_Name);
  Language_Section = QStringLiteral("RUOTSI");
  Valitse_käyttäjätiedosto();
  EXPECT_TRUE(Learner_Data_Path.startsWith(QStringLiteral("Ruotsi1\\")));
  Language_Section = QStringLiteral("suomi");
  Learner_Data_Path = QStringLiteral("ennallaan");
  Valitse_käyttäjätiedosto();
  EXPECT_EQ(Learner_Data_Path, QStringLiteral("ennallaan"));
  Language_Section = QStringLiteral("ruotsi");
  // An unknown level is an error and not a quiet no-op like the unknown language above.
  Program_Level_Text = QStringLiteral("7");
  EXPECT_THROW(Valitse_käyttäjätiedosto(), platform::VbError);
}

}  // namespace

namespace {

// A file that can't be opened gives empty bytes, so a missing copy fails the comparisons below
// without a check of its own.
QByteArray Read_Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(LoginScenarios, DamagedRegisterRecordsSignNobodyIn) {
  // Cut after its name, the record once read as one without a password.
  const QString matti = Learner_File_Path(QStringLiteral("Matti"));
  const QByteArray whole = Read_Bytes(matti);
  // The cut keeps the two bytes in front of the name and the name itself, so the record still
  // looks like Matti's but has lost its password and everything after it.
  const QByteArray damaged = Write_File(matti, whole.left(2 + Sala_salasana(QStringLiteral("Matti")).size()));
  const int oldLog = Ini_Error_Log;
  Ini_Error_Log = 1;
  // One answer for each message the whole test expects: at the first attempt, after reopening, and
  // for the default learner's record.
  for (int box = 0; box < 3; ++box) dialogs.Answer(platform::MsgResult::Ok);
  Open();
  for (const Step& s : {Name("matti"), Pass("a"), Back, Click("BtnOK"), Enter_Password}) Run(s);
  EXPECT_EQ(signIns, 0);
  EXPECT_FALSE(window->BtnOK->isEnabled());
  EXPECT_FALSE(window->btnUusi->isEnabled());
  // Told once, however many keys follow; the copy kept aside and the run log for the teacher.
  EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Käyttäjätiedostoasi ei voitu lukea. Tiedosto voi olla varattu "
                                                        "tai vioittunut. Kerro asiasta opettajalle.")});
  const QStringList copies = QDir(Learner_Folder).entryList({QFileInfo(matti).fileName() + QStringLiteral(".vioittunut-*")});
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(Read_Bytes(Learner_Folder + copies[0]), damaged);
  // The damaged file is copied, not moved. The original must stay where it is, or Matti would look
  // like an unknown name and could be created anew over it.
  EXPECT_EQ(Read_Bytes(matti), damaged);
  const QString log = platform::Ansi_To_Text(Read_Bytes(Learner_Folder + QStringLiteral("virheet.log")));
  EXPECT_TRUE(log.contains(QStringLiteral("Vioittunut käyttäjätiedosto: ") + matti)) << log.toStdString();
  // Back at the login the child is told again.
  Reopen();
  Run(Name("matti"));
  EXPECT_EQ(dialogs.Texts().size(), 2);
  // The same damaged file met again is kept aside once.
  EXPECT_EQ(QDir(Learner_Folder).entryList({QFileInfo(matti).fileName() + QStringLiteral(".vioittunut-*")}), copies);
  // Each meeting with the damaged file is logged, so the same copy is named twice although there
  // is one copy on disk.
  EXPECT_EQ(platform::Ansi_To_Text(Read_Bytes(Learner_Folder + QStringLiteral("virheet.log")))
                .count(QStringLiteral(", kopio talteen: ") + Learner_Folder + copies[0]),
            2);
  Ini_Error_Log = oldLog;

  // The default learner's record damaged: no sign-in with what memory holds, the file stays.
  Reopen();
  Run(Click("BtnOK"));
  // This sign-in creates the default learner's record, which is cut short below.
  ASSERT_EQ(signIns, 1);
  const QString oletus = Learner_File_Path(QStringLiteral("Oletus"));
  const QByteArray cut = Read_Bytes(oletus).left(30);
  Write_File(oletus, cut);
  // Another learner's record and data are what memory holds when OK is pressed.
  Reopen();
  // Liisa's right password loads her record into memory, and then both boxes are emptied. The OK
  // that follows asks for the default learner, and her loaded data must not be taken for his when
  // his own record can't be read.
  for (const Step& s : {Name("liisa"), Pass("omena"), Set_Pass(""), Paste("")}) Run(s);
  Run(Click("BtnOK"));
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(window->Login_Mode, 3);
  EXPECT_EQ(Read_Bytes(oletus), cut);
  EXPECT_EQ(dialogs.Texts().size(), 3);
}

TEST_F(LoginScenarios, NewLearnerIsCreatedOnlyWhenEveryFileIsWritten) {
  // Each write in turn fails: the data file first, then the register record.
  for (int failing : {1, 2}) {
    SCOPED_TRACE(failing);
    window.reset();
    Reset_Course();
    int writes = 0;
    // From the chosen write on, one byte is written and reported, as on a full disk; earlier
    // writes go through. With 1 the data file already fails, with 2 the data file is written and
    // the register record fails. The writer goes in after Reset_Course, so that the two learners
    // are written whole and not counted.
    const platform::Save_Writer old = platform::Set_Default_Save_Writer(
        [&](QIODevice& f, const QByteArray& b) -> qint64 { return ++writes >= failing ? f.write(b.left(1)) : f.write(b); });
    Open();
    for (const Step& s : {Name("pekka"), Pass("susi"), Click("btnUusi"), Pass("susi"), Click("BtnOK")}) Run(s);
    // Put back before the next click, and before the counter the writer refers to goes out of
    // scope.
    platform::Set_Default_Save_Writer(old);
    EXPECT_NE(window->lblOtsikko->text(), QStringLiteral("Uusi käyttäjätunnus luotu."));
    EXPECT_EQ(window->Login_Mode, 3);
    EXPECT_FALSE(Register_File_Of(QStringLiteral("Pekka")));
    // Even with writing in order again, OK must not sign in a learner whose creation failed.
    Run(Click("BtnOK"));
    EXPECT_EQ(signIns, 0);
  }
}

}  // namespace

// The hidden row of course buttons: its numbers are fitted to the faces when
// the learner's data colours them, the learner's course green, as the load
// step would have fitted them.
TEST_F(LoginTest, CourseButtonsAreFittedWhenTheLearnersCourseColoursThem) {
  frmKirjautuminen& w = Open();
  QTest::keyClicks(w.txtNimi, QStringLiteral("Matti"));
  QTest::keyClicks(w.txtSalasana, QStringLiteral("KALA"));
  // The colours below follow the current course, so they mean nothing unless typing the password
  // has already loaded Matti's data.
  ASSERT_EQ(Current_Course, 3);
  for (int i = 3; i <= 6; ++i) {
    Nappain* b = w.nLuokka[i];
    SCOPED_TRACE(i);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(b->toptext(), QString::number(i));
    EXPECT_EQ(b->toptextFontSize(), b->TopTextFontMax(QString::number(i), 8, 60));
    // A size above the lower bound of 8 shows that the number was really measured against its
    // face, although the row is hidden.
    EXPECT_GT(b->toptextFontSize(), 8);
    EXPECT_EQ(b->toptextColor(), i == 3 ? 0x00C000u : 0xC0C0C0u);
  }
}
