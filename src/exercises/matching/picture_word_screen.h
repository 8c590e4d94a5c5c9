#pragma once
// The picture-word screen frmKuvasana: a ring of pictures round the board and
// the round's Swedish words as labels inside it. A word is dragged onto its
// picture, or a picture is pressed and the current word double-clicked or
// Enter pressed; an answered picture shows its word in a green caption.
//
// The load runs in steps (items and round, controls, layout, the finishing
// touches), and every handler is a method of its own with the variant
// branches in it, so that further variants add their steps and branches here.
#include "core/general_routines.h"
#include "exercise/exercise_screen.h"
#include "exercise/picture_frame_layout.h"
#include "exercises/matching/picture_word_listening.h"
#include "exercises/matching/picture_word_data.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QRect>
#include <QVector>

#include <cstdint>

class Nappain;
class QFrame;

namespace platform {
class ImageControl;
class Label;
class PictureBox;
class TextControl;
}  // namespace platform

// -1 from the load until the unload.
inline std::int16_t Picture_Word_Screen_Open = 0;
// The free area inside the ring of pictures.
inline Picture_Rect Picture_Word_Free_Area;

class frmKuvasana : public Exercise_Screen {
  Q_OBJECT

 public:
  frmKuvasana();
  ~frmKuvasana() override;

  // Bar commands, called by name.
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void AsetaINFO();

  // The unload: the screen is no longer open and scoring leaves its rule.
  void Mark_Unloading() override;

  // Controls; index = round position, the last one of each array belongs to no item.
  platform::PictureBox* pohja = nullptr;
  QVector<platform::PictureBox*> Im_kuva;
  QVector<platform::Label*> LB_sana;
  QVector<platform::Label*> KuvaTeksti;
  platform::ImageControl* kuvaosoitin = nullptr;
  QFrame* pohjan_erotinviiva[2] = {nullptr, nullptr};
  Measuring_Label LB0;
  // The listen button of the listening phase and the answer box of the typing round.
  Nappain* Kuuntelu_Nappain = nullptr;
  platform::TextControl* Palaute = nullptr;
  platform::VbTimer Lausuntakello;

  // Form variables. The listening phase keeps its state, count and last
  // pressed label in Listening; it plays the word of Selected_Index.
  Picture_Word_Listening Listening{Lausuntakello, Selected_Index};
  platform::VbArray<std::int16_t> Drop_Marks{0, 0};
  bool Answer_Changed = false;

  // The answer check and the pointer.
  std::int16_t Check_Picture_Word_Answer();
  void Move_Picture_Pointer();

  // States told by colour.
  bool Label_Green(int i) const;
  bool Item_Solved(int i) const;
  platform::Label* Current_Word_Label() const;

  // Handlers (index = round position).
  void Im_kuva_MouseDown(int i);
  void Im_kuva_MouseMove(int i);
  void Im_kuva_Click(int i);
  void Im_kuva_DblClick(int i);
  void Im_kuva_DragDrop(int i);
  void KuvaTeksti_MouseDown(int i) { Im_kuva_MouseDown(i); }
  void KuvaTeksti_MouseMove(int i);
  void KuvaTeksti_Click(int i);
  void KuvaTeksti_DblClick(int i);
  void KuvaTeksti_DragDrop(int i);
  void LB_sana_MouseDown(int i, int button);
  void LB_sana_MouseMove(int i, int button);
  void LB_sana_MouseUp(int i);
  void LB_sana_DblClick(int i);
  void Form_KeyPress(int keyAscii);
  // The listening phase, the reveal round and the typing round.
  bool In_Listening_Phase() const;
  void Kuuntelu_Nappain_MouseReleased();
  void Kuuntelu_Nappain_MouseMove();
  void Palaute_Change();
  void Palaute_KeyDown(int& keyCode, int shift);
  void Palaute_KeyPress(int& keyAscii);
  void pohja_MouseMove(int button, int shift, float x, float y);

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Load steps.
  bool Prepare_Round();
  void Create_Round_Controls();
  void Set_Score_Weights();
  void Fill_Round_Controls();
  void Resize_Picture_Word_Screen();
  void Layout_Round();
  void Layout_Picture_Word_Pictures();
  void Layout_Picture_Word_Labels();
  void Set_Load_Tooltips();
  void Form_Unload();
  void Load_Round_Picture(int i);

  // The listening phase, the reveal round and the typing round (picture_word_answers.cpp).
  void Make_Answer_Controls();
  void Layout_Grid_Round();
  void Setup_Listening_Phase();
  void Listening_Label_MouseDown(int i);
  void Switch_To_Matching();
  void Show_Revealed(int i);
  void Score_Reveal(int i);
  void Reveal_End_Test();
  void Reveal_Picture_MouseDown(int i);
  void Reveal_Label_MouseDown(int i);
  void Restore_Hint_Look(int i);
  void Open_Answer_Box(int i, const QRect& twips);
  void Typing_Picture_MouseDown(int i);
  void Typing_Label_MouseDown(int i);

  void Play_Item(int i);
  void Draw_Item_Gauge(int i);
  void Point_At_Picture(int i);
  void Place_Word_On_Picture(int i, bool pictureDrop);
  void Focus_Board();

  bool unloaded_ = false;
};

// Registers frmKuvasana with the exercise screens.
void Register_Picture_Word_Screens();
