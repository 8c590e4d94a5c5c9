#pragma once
// The dictation screen frmSanelu: the learner hears a word or a sentence and
// types it into its answer box; Enter judges every box that holds text and
// shows the wrong letters in colour. Sub-types: 1 words in two columns,
// 2 sentences in one column, 3 click the picture of the heard word, 4 click
// it and type its word into the one central box.
#include "exercise/exercise_screen.h"
#include "exercises/dictation/dictation_rules.h"
#include "platform/vb_timer.h"

#include <QImage>
#include <QVector>

#include <cstdint>
#include <optional>

class Nappain;
namespace platform {
class PictureBox;
class TextControl;
}  // namespace platform

class frmSanelu : public Exercise_Screen {
  Q_OBJECT

 public:
  frmSanelu();
  ~frmSanelu() override;

  // Bar commands, called by name.
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void AsetaINFO();

  // Controls (tests read them).
  platform::PictureBox* Kuvapaneeli = nullptr;
  Nappain* Kuuntelu_Nappain = nullptr;
  QVector<platform::TextControl*> Teksti;
  QVector<platform::PictureBox*> Palaute;
  QVector<platform::PictureBox*> kuva;
  platform::PictureBox* Valinta = nullptr;  // the frame behind the current answer box
  platform::VbTimer TimerFocus;
  platform::VbTimer NelosTaimeri;
  platform::VbTimer oldLopetuskello;

  // Form variables.
  std::int16_t Subtype = 1;
  std::int16_t Aid_Command_Running = 0;
  std::int32_t Press_X = 0, Press_Y = 0;
  std::int16_t Tab_Pressed = 0;
  std::int16_t Last_Focused_Box = 0;
  QVector<std::int16_t> Box_Has_Text;
  std::int16_t Boxes_To_Check = 0;
  std::int16_t Current_Box = 0;
  std::int16_t Answered_Count = 0;
  std::int16_t Pending_Char = 0;
  std::int16_t Pending_Char_Set = 0;
  QVector<std::int16_t> Item_States;
  std::int16_t Typed_Word_Right = 0;
  std::int16_t Timer_Phase = 2;
  std::int16_t Repeat_Count = 0;
  std::int16_t Picture_Chosen = 0;
  std::int16_t Chosen_Picture = -1;
  std::optional<QImage> Saved_Picture;
  std::int32_t Longest_Length = 0;
  double Font_Size = 12;

  // The handlers of the answer boxes.
  void Teksti_KeyPress(int index, int& keyAscii);
  void Teksti_KeyDown(int index, int& keyCode, int shift);
  void Teksti_Change(int index);
  void Teksti_GotFocus(int index);
  void Teksti_MouseDown(int index, int button, long x, long y);
  void Teksti_MouseMove(int index);
  void Palaute_MouseDown(int index);
  void Kuuntelu_Nappain_MouseMove();
  void Kuuntelu_Nappain_MouseReleased();
  // The picture sub-types.
  void kuva_Click(int index);
  void NelosTaimeri_Timer();
  void oldLopetuskello_Timer();
  std::int16_t arvoSeuraavaTehtava();
  std::int16_t onkoKaikkiaKuviaKlikattu() const;
  void Reopen_Wrong_Pictures();
  void Draw_Right_Mark(int index);
  void Draw_Wrong_Mark(int index);
  void Draw_Picture_Frame(int index, std::uint32_t colour);
  void Save_Picture(int index);
  void Restore_Picture(int index);

  void Play_Dictation_Item(int position, std::int16_t play);
  void Nayta_INFO(int index);
  bool Box_Done(int index) const;
  bool Box_Inside_Feedback(int index) const;
  QString Done_Marker() const;

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Setup_Dictation_Window();
  void Layout_Dictation_Screen();
  void Layout_Dictation_Pictures();
  void Setup_Dictation_Task();
  void TimerFocus_Timer();
  void Enter_Pressed(int index);
  void Judge_Box(int p);
  void Done_Look(int p, std::uint32_t doneColour, bool background, bool move);
  void Write_Feedback(platform::TextControl& box, const QVector<Coloured_Char>& letters);
  void Place_Frame(int box);
  void Focus_Box(int index);
  bool Box_Available(int index) const;
  void Ask_Next_Item();
  void Arm_Asking_Timer();
  void Discard_Saved_Picture();
  void Finish();
  platform::TextControl* Make_Box(int index);
  platform::PictureBox* Make_Feedback(int index);
  float Available(int row) const;
};

void Register_Dictation_Screens();
