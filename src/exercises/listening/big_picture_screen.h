#pragma once
// The big-picture screen frmIsokuva: one large picture with numbered places,
// and the learner gives every place its Swedish word. Sub-type 1: a number is
// clicked and the word typed into a box that opens on the picture. Sub-type 2:
// the words stand shuffled in a column beside the picture and are dragged
// onto the places (or chosen and double-clicked). Sub-type 3: a row of boxes
// under the picture shows one word at a time in a strip, and the box or its
// word is dragged onto the place.
//
// Labels keep their state in their back colour, which every rule tests.
// The labels are built once per opening; a resize moves and refits them and
// keeps their captions, colours and visibility.
#include "exercise/exercise_screen.h"
#include "exercises/listening/big_picture_areas.h"
#include "platform/vb_timer.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace platform {
class Label;
class PictureBox;
class TextControl;
}  // namespace platform

class frmIsokuva : public Exercise_Screen {
  Q_OBJECT

 public:
  // Label colours (&HBBGGRR).
  static constexpr std::uint32_t Open_Colour = 0x80FFFF;
  static constexpr std::uint32_t Chosen_Colour = 0xFFC0C0;
  static constexpr std::uint32_t Solved_Colour = 0x008000;  // dragged right
  static constexpr std::uint32_t Typed_Colour = 0x80FF80;   // typed right
  static constexpr std::uint32_t Wrong_Colour = 0x0000C0;

  frmIsokuva();

  // Bar commands, called by name.
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  // Public methods of the window.
  Q_INVOKABLE bool TaytaIsokuvanTietorakenne(int exerciseNumber);
  Q_INVOKABLE int Pienenna_Fonttikokoa(int size);

  platform::PictureBox* picTausta = nullptr;
  platform::TextControl* rtfSana = nullptr;  // the typing box of sub-type 1
  platform::Label* Apu = nullptr;            // hidden, measures wrapped words
  QVector<platform::Label*> lblSana;         // number labels 1..N on the picture
  QVector<platform::Label*> lblVihje;        // word (hint) labels 1..N
  QVector<platform::Label*> Label3;          // the boxes of sub-type 3, 1..N
  platform::VbTimer Timer1;                  // the follow-up one second after a drop
  platform::VbTimer Word_Pause;              // the screen waits while a right word is heard

  Picture_Area_Table Picture_Areas{};
  std::int16_t Subtype = 1;
  std::int32_t Current_Area = 1;
  QString Last_Wrong_Text;
  QString Last_Shown_Text;  // the wrong answer as it was shown again
  std::int16_t Right_Count = 0;
  std::int16_t Wrong_Count = 0;
  bool Fresh_Typing = true;
  std::int16_t Selected_Word_Label = 0;
  std::int16_t Selected_Hint_Label = 1;
  std::int16_t Previous_Hint_Label = 0;
  std::int16_t Selection_Kind = 1;  // 1 a word was taken last, 2 a number
  QVector<std::int16_t> Hint_Label_Of_Item;  // 1..N
  QVector<std::int16_t> Item_Of_Hint_Label;  // 1..N
  bool Last_Drop_Right = false;
  std::int32_t Click_X = 0;
  std::int32_t Click_Y = 0;
  int Layout_Passes = 0;

  // The learner's input, as the controls send it (tests call them too).
  void lblSana_Click(int index);
  void lblSana_DblClick(int index);
  void lblSana_MouseDown(int index);
  void lblSana_DragDrop(int index);
  void lblVihje_MouseDown(int index);
  void lblVihje_DblClick(int index);
  void Label3_MouseDown(int index);
  void picTausta_MouseDown(double x, double y);
  void picTausta_DblClick();
  void picTausta_DragDrop(double x, double y);
  void picTausta_MouseMove(double x, double y);
  void rtfSana_KeyPress(int& keyAscii);
  void Form_KeyPress(int keyAscii);
  void Timer1_Timer();
  // The layout pass of every resize.
  void Form_Resize();

  int Item_Count() const;
  bool Input_Locked() const { return Word_Pause.Enabled(); }

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build_Picture_Labels();
  void Place_Picture_Labels();
  void Place_Number_Label(int i);
  void Place_Typing_Box();
  void Fit_Typing_Box_Font();
  void Fit_Hint_Fonts();
  void Keep_Inside_Picture(QWidget* control);
  void Update_Result_Line();
  void Show_Progress(int row);
  void Play_Item(int item);
  void Choose_Typing_Area(int index);
  void Judge_Typed_Answer();
  void Check_Area_Drop(int area);
  void Accept_Drop(int area);
  void After_Word_Pause();
  void Reject_Drop(int area);
  void Answer_Chosen_Pair();
  void Set_Info(int message);
  bool Number_Solved(int i) const;
  bool Hint_Solved(int i) const;
  platform::Label* Number(int i) const { return i >= 1 && i < lblSana.size() ? lblSana[i] : nullptr; }
  platform::Label* Hint(int i) const { return i >= 1 && i < lblVihje.size() ? lblVihje[i] : nullptr; }
  platform::Label* Box(int i) const { return i >= 1 && i < Label3.size() ? Label3[i] : nullptr; }
  const QString& Word_Of(int item) const;

  QVector<QString> Hint_Words_;  // the shuffled words, 1..N, as first captioned
  bool built_ = false;
  int replay_after_pause_ = 0;   // a hint label whose word is heard again after the pause
};

void Register_Big_Picture_Screen();
