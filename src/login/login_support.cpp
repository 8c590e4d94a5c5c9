/*
 * Forms the login package paths, keeps picture tags in a widget property, and puts a loaded
 * learner's options on the login window when there is one.
 */
#include "login/login_support.h"

#include "core/current_exercise.h"
#include "core/learner_data.h"
#include "core/program_settings.h"
#include "login/login_window.h"

#include <QCheckBox>
#include <QVariant>

QString Login_Package_Path() { return Picture_Folder + QStringLiteral("L") + Product_Code + QStringLiteral(".KIZ"); }
QString Button_Surface_Package_Path() { return Picture_Folder + QStringLiteral("pin.kiz"); }

QString Picture_Tag(const QWidget* widget) { return widget ? widget->property("Tag").toString() : QString(); }
void Set_Picture_Tag(QWidget* widget, const QString& tag) { widget->setProperty("Tag", tag); }

void Show_Learner_Options() {
  Load_Learner_Data();
  frmKirjautuminen* login = frmKirjautuminen::Current();
  // With Pale_Choice_Allowed at -1 the ini setting decides, otherwise Pale_Backgrounds_On does.
  const bool pale = Pale_Choice_Allowed == -1 ? Ini_Pale_Backgrounds == 1 : Pale_Backgrounds_On == 1;
  if (login) login->chkVaalennetut_taustat->setChecked(pale);
  // Replaced before the copy to Current_Course, which the colouring below compares with the button
  // numbers.
  if (Learner_Data.Learner_Course == 0) Learner_Data.Learner_Course = 3;
  Current_Course = static_cast<std::int16_t>(Learner_Data.Learner_Course);
  if (login) {
    login->Fit_Grade_Buttons();
    for (int i = 3; i <= 6; ++i) {
      Nappain* button = login->nLuokka[i];
      button->toptextColor(i == Current_Course ? 0x00C000u : 0xC0C0C0u);
      button->RefreshTopPicture();
    }
  }
}

