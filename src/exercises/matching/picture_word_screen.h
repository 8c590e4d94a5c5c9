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
#include "platform/vb_array.h"

#include <QVector>

#include <cstdint>

class QFrame;

namespace platform {
class ImageControl;
class Label;
class PictureBox;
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

  // Form variables.
  std::int16_t Listening_State = 2;
  std::int16_t Replay_Count = 0;
  std::int16_t Heard_Count = 0;
  std::int16_t Last_Listened_Label = 0;
  platform::VbArray<std::int16_t> Drop_Marks{0, 0};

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
  void pohja_MouseMove(int button, int shift, float x, float y);

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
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

  void Play_Item(int i);
  void Draw_Item_Gauge(int i);
  void Point_At_Picture(int i);
  void Place_Word_On_Picture(int i, bool pictureDrop);
  void Focus_Board();

  bool unloaded_ = false;
};

// Registers frmKuvasana with the exercise screens.
void Register_Picture_Word_Screens();
