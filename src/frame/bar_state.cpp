/*
 * Decides which bar buttons a screen offers by writing states, icons and hint texts into the
 * shared tables of bar_tables.h; the class holds no data of its own. Load_Bar_Graphics must have
 * sized those tables first, since the code indexes them directly. A preset sets a whole group of
 * buttons, mostly through the single setters, and a screen can adjust single buttons afterwards.
 * An enabling setter whose condition fails leaves the state it found, so the order of calls
 * matters. Redraw then paints both bars from the tables.
 */
#include "frame/bar_state.h"

#include "content/voice_recording.h"
#include "core/current_exercise.h"
#include "core/display_settings.h"
#include "core/message_table.h"
#include "core/program_settings.h"
#include "frame/bar_drawing.h"
#include "frame/bar_tables.h"

#include <QApplication>

namespace {

void Set_Tips(QString& title, QString& text, int titleMessage, int textMessage) {
  title = Get_Message_Text(titleMessage);
  text = Get_Message_Text(textMessage);
}

// Both must hold: the display setting at exactly 1 and a nonzero ini switch. With either one off,
// the enabling setters for listening, recording and playback do nothing.
bool Sounds_Allowed() { return Display_Settings.Sound_Settings.Sounds_On == 1 && Ini_Sound != 0; }
bool Recording_Allowed() { return Sounds_Allowed() && No_Wave_Input() == 0; }

}  // namespace

void cPalkkiTila::Päävalikko() {
  Caption_Objects[1].State = 0;
  Caption_Objects[2].State = 0;
  // Set to disabled first because Asetukset_Enable further down leaves the state alone when
  // Ini_Settings_View is 0; without this line a button that was up before would stay up.
  Bar_Buttons[3].State = -1;
  Infobar_Buttons[1].State = -1;
  Infobar_Buttons[2].State = -1;
  Infobar_Buttons[4].State = -1;
  // The close button gets messages 67 and 68, the pair the first button also gets when there is no
  // login; Harjoitus gives both buttons 35 and 36 instead.
  Set_Tips(Caption_Objects[3].Tip_Title, Caption_Objects[3].Tip_Text, 67, 68);
  // With login by name the first button leads back to the login; without, it quits.
  if (Ini_Login != 0) {
    Bar_Buttons[1].Icon = 1;
    Set_Tips(Bar_Buttons[1].Tip_Title, Bar_Buttons[1].Tip_Text, 35, 36);
    Palaa_Palaa();
  } else {
    Bar_Buttons[1].Icon = 14;
    Set_Tips(Bar_Buttons[1].Tip_Title, Bar_Buttons[1].Tip_Text, 67, 68);
    Palaa_Poistu();
  }
  Palaa_Enable();
  NäytönOhje_Enable();
  Sanakirja_Enable();
  Apuohje_Disable();
  Kuuntelu_Disable();
  Rec_Disable();
  Play_Disable();
  Tulostus_Disable();
  Raportti_Enable();
  Bar_Buttons[11].State = 0;  // the contents page
  Asetukset_Enable();
  Ohjekirja_Enable();
  // activeWindow is null while no window of the program is active, hence the test. The block has
  // to stay last: it overrides the dictionary and caption states set above.
  const QWidget* active = QApplication::activeWindow();
  if (active && active->objectName() == Speed_Game_Window_Name) {
    Sanakirja_Disable();
    Caption_Objects[1].State = -1;
    Caption_Objects[2].State = -1;
  }
}

void cPalkkiTila::Harjoitus() {
  Caption_Objects[1].State = -1;
  Caption_Objects[2].State = -1;
  Info_Objects[4].State = 0;
  Set_Tips(Caption_Objects[3].Tip_Title, Caption_Objects[3].Tip_Text, 35, 36);
  Bar_Buttons[3].State = -1;
  Bar_Buttons[1].Icon = 1;
  Set_Tips(Bar_Buttons[1].Tip_Title, Bar_Buttons[1].Tip_Text, 35, 36);
  Palaa_Palaa();
  Palaa_Enable();
  NäytönOhje_Enable();
  // Practice (0) offers the aids, several of them subject to a switch or device. A test disables
  // dictionary, help, listening, recording and playback, and offers the report and, where allowed,
  // printing.
  if (Test_Mode == 0) {
    Sanakirja_Enable();
    Apuohje_Enable();
    Kuuntelu_Enable();
    Rec_Enable();
    Rec_Rec();
    Play_Enable();
    Play_Play();
    Tulostus_Disable();
    Raportti_Disable();
    Bar_Buttons[11].State = -1;  // no contents page inside an exercise
    Asetukset_Enable();
    Ohjekirja_Enable();
    Erikoismerkit_Enable();
    Harjoitus_harjoitus();
  } else {
    Sanakirja_Disable();
    Apuohje_Disable();
    Kuuntelu_Disable();
    Rec_Disable();
    Play_Disable();
    Tulostus_Enable();
    Raportti_Enable();
    Bar_Buttons[11].State = -1;
    Asetukset_Enable();
    Ohjekirja_Enable();
    Erikoismerkit_Enable();
    Harjoitus_Testi();
  }
  // In both modes infobar buttons 2, 3 and 4 end at -1, so a screen that wants one of them must
  // set it after this preset.
  Harjoitus_Disable();
  Harjoitus_PrevNext_Disable();
}

// Leaves only the first button of the strip up. The caption bar's states and hint texts are not
// touched and stay as the previous preset left them.
void cPalkkiTila::Palaute() {
  Info_Objects[4].State = -1;
  Palaa_Palaa();
  Palaa_Enable();
  NäytönOhje_Disable();
  Sanakirja_Disable();
  Apuohje_Disable();
  Kuuntelu_Disable();
  Rec_Disable();
  Play_Disable();
  Tulostus_Disable();
  Raportti_Disable();
  Bar_Buttons[11].State = -1;
  Asetukset_Disable();
  Ohjekirja_Disable();
  Erikoismerkit_Disable();
  Harjoitus_Disable();
  Harjoitus_PrevNext_Disable();
}

void cPalkkiTila::Tyhjä() {
  // Palaute switches the first button on, so the disabling call has to follow it.
  Palaute();
  Palaa_Disable();
}

void cPalkkiTila::Palaa_Palaa() { Bar_Buttons[1].Icon = 1; }
void cPalkkiTila::Palaa_Poistu() { Bar_Buttons[1].Icon = 14; }
void cPalkkiTila::Palaa_Disable() { Bar_Buttons[1].State = -1; }
void cPalkkiTila::Palaa_Enable() { Bar_Buttons[1].State = 0; }
void cPalkkiTila::NäytönOhje_Disable() { Bar_Buttons[2].State = -1; }
void cPalkkiTila::NäytönOhje_Enable() { Bar_Buttons[2].State = 0; }
void cPalkkiTila::Sanakirja_Disable() { Bar_Buttons[4].State = -1; }
void cPalkkiTila::Sanakirja_Enable() {
  if (Ini_Dictionary != 0) Bar_Buttons[4].State = 0;
}
void cPalkkiTila::Apuohje_Disable() { Bar_Buttons[5].State = -1; }
void cPalkkiTila::Apuohje_Enable() {
  if (Ini_Help_View != 0) Bar_Buttons[5].State = 0;
}
void cPalkkiTila::Kuuntelu_Disable() { Bar_Buttons[6].State = -1; }
void cPalkkiTila::Kuuntelu_Enable() {
  // The device answer is stored as the state itself: 0 puts the button up, -1 disables it.
  if (Sounds_Allowed()) Bar_Buttons[6].State = No_Wave_Output();
}
// Only the icon changes here and in the other icon setters; a disabled button stays disabled
// whichever icon it carries.
void cPalkkiTila::Rec_Rec() { Bar_Buttons[7].Icon = 7; }
void cPalkkiTila::Rec_Stop() { Bar_Buttons[7].Icon = 5; }
void cPalkkiTila::Rec_Disable() { Bar_Buttons[7].State = -1; }
void cPalkkiTila::Rec_Enable() {
  if (Recording_Allowed()) Bar_Buttons[7].State = 0;
}
void cPalkkiTila::Play_Play() { Bar_Buttons[8].Icon = 6; }
void cPalkkiTila::Play_Stop() { Bar_Buttons[8].Icon = 5; }
void cPalkkiTila::Play_Disable() { Bar_Buttons[8].State = -1; }
// Playing back needs a recording, and so the wave input.
void cPalkkiTila::Play_Enable() {
  if (Recording_Allowed()) Bar_Buttons[8].State = 0;
}
void cPalkkiTila::Tulostus_Disable() { Bar_Buttons[9].State = -1; }
void cPalkkiTila::Tulostus_Enable() {
  // Needs the ini switch and an exercise source of kind 1; otherwise the state stays as it was.
  if (Ini_Printing != 0 && Exercise_Source_Kind == 1) Bar_Buttons[9].State = 0;
}
void cPalkkiTila::Raportti_Disable() { Bar_Buttons[10].State = -1; }
void cPalkkiTila::Raportti_Enable() { Bar_Buttons[10].State = 0; }
// Button 3 is the settings dialog's; button 11 stays the contents page.
void cPalkkiTila::Asetukset_Disable() { Bar_Buttons[3].State = -1; }
void cPalkkiTila::Asetukset_Enable() {
  if (Ini_Settings_View != 0) Bar_Buttons[3].State = 0;
}
void cPalkkiTila::Ohjekirja_Disable() { Bar_Buttons[12].State = -1; }
void cPalkkiTila::Ohjekirja_Enable() { Bar_Buttons[12].State = 0; }
void cPalkkiTila::Erikoismerkit_Disable() { Infobar_Buttons[1].State = -1; }
void cPalkkiTila::Erikoismerkit_Enable() { Infobar_Buttons[1].State = 0; }
void cPalkkiTila::Harjoitus_harjoitus() { Infobar_Buttons[2].State = 2; }
void cPalkkiTila::Harjoitus_Testi() { Infobar_Buttons[2].State = 4; }
void cPalkkiTila::Harjoitus_Disable() { Infobar_Buttons[2].State = -1; }
void cPalkkiTila::Harjoitus_Enable() { Infobar_Buttons[2].State = 0; }
void cPalkkiTila::Harjoitus_PrevNext_Disable() {
  Infobar_Buttons[3].State = -1;
  Infobar_Buttons[4].State = -1;
}
void cPalkkiTila::Harjoitus_PrevNext_Enable() {
  Infobar_Buttons[3].State = 0;
  Infobar_Buttons[4].State = 0;
}

void cPalkkiTila::Redraw(QWidget& form) {
  Draw_Button_Bar(form);
  Draw_Caption_Bar(form);
}
void cPalkkiTila::Piirrä(QWidget& form) { Redraw(form); }
