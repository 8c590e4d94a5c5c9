#pragma once
// The crossword screen: the board between two columns of hint pictures, the
// clue of the word at the cursor below it, the bars, and the aids for the
// word at the cursor. The solving itself is crossword_play; this window
// paints it and carries the mouse, the keys and the aids to it.
#include "exercise/exercise_screen.h"
#include "exercises/crossword/crossword_play.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;

namespace platform {
class ImageControl;
class Label;
class PictureBox;
}  // namespace platform

namespace crossword {

class frmIsoristikko : public Exercise_Screen, public Crossword_Surface {
  Q_OBJECT

 public:
  frmIsoristikko();
  ~frmIsoristikko() override;

  Q_INVOKABLE void AsetaINFO() override;
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void Tutki_Kuvat();
  Q_INVOKABLE int Lisaa_indeksit();
  Q_INVOKABLE void Alusta_harjoitus_uudestaan();

  // The painting the solving asks for.
  void Draw_Crossword() override;
  void Draw_Crossword_Cursor_Cell() override;
  void Draw_Word_Cell() override;
  void Draw_Checked_Cell(int column, int row) override;
  void Show_Progress(std::int16_t item) override;
  void Play_Word(std::int16_t clip) override;
  void Finish_Crossword() override;

  // The word pop-up menu is shown through this (tests choose an item instead).
  static inline std::function<QAction*(QMenu&)> Popup_Runner;

  // Controls, for the layout and for tests.
  platform::PictureBox* pohja = nullptr;
  std::array<platform::PictureBox*, 2> Kuvakehyspohja{};
  std::array<platform::PictureBox*, 13> Kuvapohja_A{};  // 1..12
  std::array<platform::PictureBox*, 13> Kuvapohja_B{};  // 1..12
  std::array<platform::ImageControl*, 25> Vihjekuva{};  // 1..24
  std::array<platform::PictureBox*, 2> Valinta{};
  std::array<platform::ImageControl*, 2> valinta2{};
  platform::Label* LB_vihje = nullptr;
  platform::Label* lblVarjo = nullptr;
  platform::VbTimer TimerLisavihje;
  QMenu* mnuPOPUP_Sana = nullptr;
  QAction* mnuPOPUP_Sana_Kuuntele = nullptr;
  QAction* mnuPOPUP_Sana_Sanakirja = nullptr;
  QAction* mnuPOPUP_Sana_Apunaytto = nullptr;
  // Which word's picture each hint picture shows (its Tag) and whether it takes part.
  platform::VbArray<Hint_Slot> Hint_Slots{1, 24};
  QString Vihjekuva_Tag(int k) const;
  int valinta2_Tag(int i) const { return valinta2Tag_[static_cast<std::size_t>(i)]; }

  // The mouse on the board and the pictures, in twips of the control.
  void pohja_MouseDown(int button, int shift, double x, double y);
  void pohja_MouseMove(int button, int shift, double x, double y);
  void pohja_Click();
  void pohja_DblClick();
  void Vihjekuva_MouseDown(int index, int button, int shift, double x, double y);
  void Vihjekuva_MouseMove(int index, int button, int shift, double x, double y);
  void Vihjekuva_DblClick(int index);
  void valinta2_MouseDown(int index, int button, int shift, double x, double y);
  void valinta2_MouseMove(int index, int button, int shift, double x, double y);
  void LB_vihje_Click() { ppKuuntelu(); }

  // The keys, as the window sees them before its controls.
  void Form_KeyDown(int keyCode, int shift);
  void Form_KeyPress(int keyAscii);

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Build_Controls();
  void Layout_Crossword_Screen();
  void Move_Selection_Frame(int word);
  void Write_Clue(const QString& clue, int word);
  void Show_Word_Menu();
  // The cursor kept through an aid, and the word's cells charged.
  void Charge_Cursor_Word(std::int16_t kind);
  int Active_Hint_Picture() const;
  bool Point_On_Board(double x, double y, int& column, int& row) const;
  void TimerLisavihje_Timer();

  std::array<int, 2> valinta2Tag_{};
  static inline int Mouse_Off_Cell = 0;  // kept from one opening to the next
  int Right_Click_Active = 0;
};

// Registers the crossword screen under its window name.
void Register_Crossword_Screens();

}  // namespace crossword
