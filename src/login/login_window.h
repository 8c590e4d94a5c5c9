#pragma once
// The login window: the learner's name and password, a new learner, a change
// of name or password, the default learner, the hidden course buttons and the
// quit button. It covers the screen; its controls sit on one framed panel.
#include "frame/nappain.h"
#include "platform/picture_box.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"
#include "core/display_settings.h"

#include <QIcon>
#include <QSet>

#include <QSize>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class frmKirjautuminen;

// -1 once a login window has been loaded in this run.
inline std::int16_t Login_Loaded_Before = 0;
// Called when a learner has signed in. The program flow puts the hand-over to
// the main menu here; it must not delete the window inside the call
// (deleteLater does).
inline std::function<void(frmKirjautuminen&)> Login_Succeeded;
// The size the window takes (the screen's); tests put a fixed one in place.
inline std::function<QSize()> Login_Screen_Size;

class frmKirjautuminen : public QWidget {
 public:
  frmKirjautuminen();
  ~frmKirjautuminen() override;
  // The loaded login window, or null.
  static frmKirjautuminen* Current();

  // --- controls
  platform::ImageControl* ImageTausta;
  platform::PictureBox* PictureTiedot;
  std::vector<QFrame*> LineReunaviiva;  // element 0 is the hidden template
  QLabel* lblOdota;
  QLabel* lblOhjelma;
  QLabel* lblIlmoitus;  // the caption label below the panel, never shown
  platform::PictureBox* PictureSkini;
  QCheckBox* chkVaalennetut_taustat;
  std::array<platform::PictureBox*, 2> btnOKP;
  std::array<platform::PictureBox*, 3> btnOlemusValinta;
  // Built when the chooser first opens (Build_Look_Trees); null before.
  std::array<QTreeWidget*, 3> TV_Skinit{};
  platform::PictureBox* picPreview;
  QLabel* lblSatunnainen;
  QLabel* lblOlemus;
  QLabel* lblSkinit;
  QLabel* lblEsikatselu;
  // on the panel
  QLabel* lblOtsikko;
  QLabel* lblNimi;
  QLineEdit* txtNimi;
  QLabel* lblSalasana;
  QLineEdit* txtSalasana;
  QLabel* lblViimeksiKäytetty_Otsikko;
  QLabel* lblViimeksiKäytetty;
  QLabel* lblLuokka;
  platform::PictureBox* BtnOK;
  platform::PictureBox* btnLopeta;
  platform::PictureBox* BtnPeruuta;
  platform::PictureBox* btnUusi;
  platform::PictureBox* btnMuuta;
  platform::PictureBox* btnSkini;
  platform::VbArray<Nappain*> nLuokka{3, 6};
  std::array<QFrame*, 8> Line1;
  platform::VbTimer timerOtsikko;
  platform::VbTimer timerOhitaKirjautuminen;

  // --- state of the window
  std::int32_t Login_Mode = 0;  // 3 nobody identified, 2 change under way, 1 learner found
  std::int16_t Unmatched = 0;
  std::int16_t Password_Step = 0;
  QString First_Password, Second_Password;
  std::int16_t Password_Edited = 0;
  std::int16_t Change_Ready = 0;
  std::int16_t Looks_Changed = 0;
  QString Saved_Name, Saved_Password, Old_Name;
  std::int16_t Password_Box_Last = 0;
  std::int16_t Name_Length_At_Key = 0;
  std::int16_t Caret_At_Key = 0;
  std::int16_t Caret_Shift = 0;
  // The file code of the learner whose name and password were last found to
  // match, and of the register record in Learner_Account. A sign-in or a
  // change acts only while both are the code of the name in question.
  QString Matched_Code;
  QString Loaded_Code;
  // Register files found unreadable while this window is open: each is told
  // once, not again at every key typed.
  QSet<QString> Told_Register_Files;
  bool Signed_In = false;
  int Skip_Attempts = 0;
  static constexpr int Skip_Attempt_Limit = 10;

  // --- the look chooser (look_chooser.cpp)
  platform::PictureBox* picOrig = nullptr;  // the last preview, unchanged
  platform::PictureBox* PicTMP = nullptr;   // work picture of the panel background
  QCheckBox* chkRandomSkini = nullptr;
  QLabel* lblVaalennetut_taustat = nullptr;
  QIcon ImageListSkini_Skini, ImageListSkini_Parent;
  LearnerLooks Kept_Looks;
  // The three package paths as the panel found them; cancel puts them back.
  QString Kept_Menu_Background_Path, Kept_Bar_Look_Path, Kept_Background_Look_Path;
  std::int16_t Current_Look_Tab = 0;

  void btnOlemusValinta_MouseDown(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);
  void btnOlemusValinta_MouseUp(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);
  void Näytä_lista(std::int16_t index);
  void TV_Skinit_NodeClick(std::int16_t index, QTreeWidgetItem* node);
  void btnOKP_MouseUp(std::int16_t index, std::int16_t button, std::int16_t shift, float x, float y);
  void Olemukset_talteen();
  void Palauta_olemukset();
  void Näytä_esikatselu(std::int16_t index, const QString& name);
  void Vaalenna_esikatselu(bool on);
  void chkVaalennetut_taustat_Click();
  void lblVaalennetut_taustat_Click();
  void lblSatunnainen_Click();
  void chkRandomSkini_KeyPress(std::int16_t& keyAscii);
  void picPreview_MouseMove();
  // The look lists as tree nodes; each entry's Node_Index names its node.
  void Fill_Look_Trees();
  // The tree node with the given index (counted from 1 in the order made), or null.
  QTreeWidgetItem* Look_Node(std::int16_t tab, std::int16_t nodeIndex) const;

  // --- the window's operations
  void Form_Load();
  void Aseta_tagit();
  void Lataa_kuvat();
  void Hae_tekstit();
  void Form_Resize();
  void Form_Unload();
  void Form_KeyPress(std::int16_t& keyAscii);
  void timerOtsikko_Timer();
  void timerOhitaKirjautuminen_Timer();

  void txtSalasana_GotFocus();
  void txtSalasana_KeyPress(std::int16_t& keyAscii);
  void txtSalasana_KeyUp(std::int16_t keyCode, std::int16_t shift);
  void txtSalasana_Change();
  void txtNimi_GotFocus();
  void txtNimi_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void txtNimi_KeyPress(std::int16_t& keyAscii);
  void txtNimi_KeyUp(std::int16_t keyCode, std::int16_t shift);
  void txtNimi_Change();

  void BtnOK_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void BtnPeruuta_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void btnUusi_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void btnMuuta_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void btnLopeta_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  void btnSkini_MouseUp(std::int16_t button, std::int16_t shift, float x, float y);
  // The focus, key and press handlers shared by the picture buttons.
  void Button_GotFocus(platform::PictureBox* button);
  void Button_LostFocus(platform::PictureBox* button);
  void Button_KeyDown(platform::PictureBox* button, std::int16_t keyCode, std::int16_t shift);
  void Button_KeyUp(platform::PictureBox* button, std::int16_t keyCode, std::int16_t shift);
  void Button_MouseDown(platform::PictureBox* button, std::int16_t mouseButton, std::int16_t shift, float x, float y);
  void Button_MouseUp(platform::PictureBox* button, std::int16_t mouseButton, std::int16_t shift, float x, float y);

  // Whether the name box's learner is the one whose password matched.
  bool Match_Holds() const;

  // Fits each course number to its button and draws the faces, once; the load
  // step leaves it to the row's first use.
  void Fit_Grade_Buttons();

  void setVisible(bool visible) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum class Creation { Created, Mismatch, Failed };
  void Build_Controls();
  void Build_Look_Chooser();
  // The chooser's three trees are the heaviest controls of the window and most
  // logins never open the chooser: they are made at its first use.
  void Build_Look_Trees();
  bool Look_Chooser_Event(QObject* watched, QEvent* event);
  void Lay_Edge_Lines(const QWidget* panel);
  void Create_Grade_Buttons();
  bool gradeButtonsFitted_ = false;
  void Place_Panel();
  void Enable_Button(platform::PictureBox* button);
  void Disable_Button(platform::PictureBox* button);
  void Hide_Button(platform::PictureBox* button);
  void Show_Button(platform::PictureBox* button);
  bool Released_Inside(platform::PictureBox* button, std::int16_t mouseButton, float x, float y);
  void Set_Caption(const QString& text);
  void Set_Box_Text(QLineEdit* box, const QString& text);
  void Show_Last_Use();
  void Reset_Match();
  bool Read_Register_Record(const QString& name);
  bool Record_Matches(const QString& name, const QString& password) const;
  void Restore_Default_Looks();
  Creation Create_New_Learner();
  bool Default_Learner();
  void Failure_Path();
  void Change_Of_Data();
  void Change_Failed();
  void Sign_In();

  bool resizing_ = false;
  bool nameChanging_ = false;
};

// The learner file code of a name, or an empty text when the name has none.
QString Learner_Code_Of(const QString& name);
// The name box's rules: name characters only, no leading or double spaces,
// a capital at the start of every part of the name.
QString Normalised_Learner_Name(const QString& text);
