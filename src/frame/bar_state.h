#pragma once
// The one object through which a screen says which bar buttons it offers:
// presets for the main menu, an exercise, a feedback view and an empty bar,
// and setters for single buttons. The enabling setters obey the ini switches
// and the sound devices. Nothing is drawn until Redraw or Piirrä.
#include <QWidget>

class cPalkkiTila {
 public:
  void Päävalikko();
  void Harjoitus();
  void Palaute();
  void Tyhjä();
  void Palaa_Palaa();
  void Palaa_Poistu();
  void Palaa_Disable();
  void Palaa_Enable();
  void NäytönOhje_Disable();
  void NäytönOhje_Enable();
  void Sanakirja_Disable();
  void Sanakirja_Enable();
  void Apuohje_Disable();
  void Apuohje_Enable();
  void Kuuntelu_Disable();
  void Kuuntelu_Enable();
  void Rec_Rec();
  void Rec_Stop();
  void Rec_Disable();
  void Rec_Enable();
  void Play_Play();
  void Play_Stop();
  void Play_Disable();
  void Play_Enable();
  void Tulostus_Disable();
  void Tulostus_Enable();
  void Raportti_Disable();
  void Raportti_Enable();
  void Asetukset_Disable();
  void Asetukset_Enable();
  void Ohjekirja_Disable();
  void Ohjekirja_Enable();
  void Erikoismerkit_Disable();
  void Erikoismerkit_Enable();
  void Harjoitus_harjoitus();
  void Harjoitus_Testi();
  void Harjoitus_Disable();
  void Harjoitus_Enable();
  void Harjoitus_PrevNext_Disable();
  void Harjoitus_PrevNext_Enable();
  // The button bar, then the caption bar of the form.
  void Redraw(QWidget& form);
  void Piirrä(QWidget& form);
};

inline cPalkkiTila Bar_State;

// The name of the speed game's window, over which the main menu's bar hides
// its about, minimise and dictionary buttons.
inline const QString Speed_Game_Window_Name = QStringLiteral("frmNopeuspeli");
