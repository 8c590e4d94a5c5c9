// lumora.ini: every switch and folder of the program, the folders inside the course.
#include "course_builder.h"

#include "platform/ansi.h"

namespace {

void Write_Ini(mkcourse::Course& course) {
  const QString text = QStringLiteral(
      "; Kivo-Lumora, esimerkkikurssin asetukset\r\n"
      "[Yhteiset]\r\n"
      "Tervetuloa=0\r\n"
      "Kirjautuminen=1\r\n"
      "Arvostelutiukkuus=1\r\n"
      "Apunäyttö=1\r\n"
      "Kirjasarja=0\r\n"
      "Sanakirja=1\r\n"
      "Asetusnäyttö=1\r\n"
      "Ääni=1\r\n"
      "Tulostus=1\r\n"
      "Tulostusmoodi=2\r\n"
      "VirheLogi=1\r\n"
      "Rekisteri=1\r\n"
      "Painikeohjeet=1\r\n"
      "Valikkokuva=Oletus\r\n"
      "Painikepalkki=Oletus\r\n"
      "Taustamalli=Oletus\r\n"
      "Taustavaalennus=Oletus\r\n"
      "Oletustietojentallennus=0\r\n"
      "\r\n"
      "[ruotsi]\r\n"
      "Data=%1\r\n"
      "Tehtavat=%2\r\n"
      "Kuvat=%3\r\n"
      "Aanet=%4\r\n"
      "Aanet2=%5\r\n"
      "Oppilas=%6\r\n")
      .arg(course.Data_Dir(), course.Exercise_Dir(), course.Picture_Dir(), course.Sound_Dir(), course.Sound_Dir_2(),
           course.Learner_Dir());
  // The keys with Finnish letters are written in the ANSI code page, as the ini reader expects.
  course.Write(QStringLiteral("lumora.ini"), platform::Text_To_Ansi(text));
}

mkcourse::Step_Registration step(10, "lumora.ini", Write_Ini);

}  // namespace
