#pragma once
// The which-one-did-you-hear screen Frmkummankuulet: two written words that
// sound alike, the word A of the pair is heard 2 s after the pair shows and the
// learner picks it; numbered buttons move between the pairs, a solved pair is
// reviewed (its word heard and shown green) but not answered again.
#include "exercise/exercise_screen.h"
#include "platform/vb_timer.h"

#include <QVector>

#include <cstdint>

class Nappain;
namespace platform {
class PictureBox;
}

class Frmkummankuulet : public Exercise_Screen {
  Q_OBJECT

 public:
  Frmkummankuulet();

  // Bar commands, called by name.
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppMinimize() { showMinimized(); }
  Q_INVOKABLE void AsetaINFO();

  platform::PictureBox* Picture1 = nullptr;
  Nappain* Kuuntelu_nappi = nullptr;
  Nappain* Teksti1_nappi = nullptr;
  Nappain* Teksti2_nappi = nullptr;
  QVector<Nappain*> Numero_Nappi;  // 1 to N; element 0 unused
  platform::VbTimer Timer1;        // after an answer
  platform::VbTimer Timer2;        // the pair's sound

  std::int16_t Current_Pair = 1;
  std::int16_t Previous_Pair = 0;
  std::int16_t Heard_Word_Side = 1;  // 1: word A on the right button, 2: on the left
  std::int16_t Word_Font_Size = 0;
  bool Last_Answer_Right = true;
  bool Word_Pressed = false;
  bool All_Pairs_Solved = false;
  QVector<std::int16_t> Pair_Solved;  // 0 to N
  int Right_Answers = 0;
  int Wrong_Answers = 0;

  // The learner's mouse, as the buttons send it (tests call them too).
  void Word_Pressed_On(int side);
  void Word_Released_On(int side);  // 1 left, 2 right
  void Numero_Nappi_MouseReleased(int index);
  void Numero_Nappi_MousePressed(int index);
  void Timer1_Timer();
  void Timer2_Timer();

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place_Picture1();
  void Layout_Buttons();
  void Show_Pair(int k, bool reset, bool markingFirst);
  void Mark_Current_Number(int k, bool markingFirst);
  void Enable_Number_Buttons(bool flag);
  void Set_Word_Buttons_Enabled(bool flag);
  void Play_Heard_Word(int pair);
  void Place_Words(int pair);
  void Set_Word_Colours(std::uint32_t colour);
  Nappain* Word_Button(int side) const { return side == 1 ? Teksti1_nappi : Teksti2_nappi; }
  Nappain* Heard_Button() const { return Heard_Word_Side == 2 ? Teksti1_nappi : Teksti2_nappi; }
  int Pair_Count() const;
};

// Registers the listening family's screens.
void Register_Listening_Screens();
