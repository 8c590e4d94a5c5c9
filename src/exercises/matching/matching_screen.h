#pragma once
// The matching screen frmYhdistely: a column of framed pictures, beside each
// its sentence with a gap, and the shuffled word labels at the right. A word
// goes into its sentence by drag and drop, by a double click on either label
// while the other is selected, or by Enter with both selected.
#include "exercise/exercise_screen.h"
#include "platform/vb_array.h"

#include <QVector>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace platform {
class ImageControl;
class Label;
class PictureBox;
}  // namespace platform

class frmYhdistely : public Exercise_Screen {
  Q_OBJECT

 public:
  frmYhdistely();
  ~frmYhdistely() override;

  // Bar commands, called by name.
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppSanakirja(const QString& word = QString());
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void ppMinimize() { showMinimized(); }
  Q_INVOKABLE void AsetaINFO();

  // Tests answer the pop-up menus here (the chosen action, or nullptr); unset they run modally.
  static inline std::function<QAction*(QMenu&)> Popup_Runner;

  // The controls; element 0 of each set is the hidden template.
  platform::PictureBox* picTausta = nullptr;
  QVector<platform::PictureBox*> picPKtausta;
  QVector<platform::ImageControl*> imgKuva;
  QVector<platform::Label*> lblLause, lblLauseVarjo, lblSana, lblSanaVarjo;
  QMenu* mnuPOPUP_Lause = nullptr;
  QAction* mnuPOPUP_Lause_Kuuntele = nullptr;
  QMenu* mnuPOPUP_Lause_Sanakirja = nullptr;
  QAction* mnuPOPUP_Lause_Apunaytto = nullptr;
  QMenu* mnuPOPUP_Sana = nullptr;
  QAction* mnuPOPUP_Sana_Kuuntele = nullptr;
  QAction* mnuPOPUP_Sana_Sanakirjaan = nullptr;
  QMenu* mnuPOPUP_Sana_Sanakirja = nullptr;
  QAction* mnuPOPUP_Sana_Apunaytto = nullptr;

  // Form variables.
  int Layout_Unit = 0;
  int Picture_Size = 0;
  int Picture_Gap = 0;
  int Sentence_Line_Height = 0;
  bool Layout_Enabled = false;
  platform::VbArray<std::int16_t> Word_Label_Items;
  int Widest_Word_Width = 0;
  int Widest_Sentence_Width = 0;
  int Selected_Word = -1;
  int Selected_Sentence = -1;
  int Right_Drops = 0;
  int Wrong_Drops = 0;
  std::int16_t Word_Focus = 0;
  QString Search_Hint;
  int Word_Position = 0;
  int Press_X = 0;
  int Press_Y = 0;
  bool Popup_In_Progress = false;

  // Play.
  void Check_Matching_Drop(int& w, int& s);
  void Palauta_sanojen_varit();
  void Palauta_lauseiden_varit();
  bool Word_Solved(int i) const;
  bool Sentence_Solved(int i) const;
  QString Anna_Sana();

  // Input handlers (x and y in the label's twips, classic button numbers).
  void lblSana_MouseDown(int i, int button, double x, double y);
  void lblSana_MouseMove(int i, int button);
  void lblSana_DblClick(int i);
  void lblLause_MouseDown(int i, int button, double x, double y);
  void lblLause_MouseMove(int i);
  void lblLause_DblClick(int i);
  void lblLause_DragDrop(int i);
  void imgTaustakuva_Click();
  void Form_KeyPress(int keyAscii);

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Load_Item_Controls(int n);
  void Layout_Matching_Screen();
  void Skaalaa_kuvat();
  void Skaalaa_lauseet();
  void Skaalaa_sanat();
  void Nayta_kontrollit();
  int Anna_pisin_sana();
  void Show_Word_Menu(int i);
  void Show_Sentence_Menu(int i);
  void Run_Popup(QMenu& menu);
  void Fill_Word_List(QMenu& submenu, const QString& caption, const QString& found);
  int Word_Item(int i) const;
  void Set_Search_Hint(int i);
  bool Bar_Button_Disabled(int button) const;
};

// Registers frmYhdistely with the exercise screens.
void Register_Matching_Screens();
