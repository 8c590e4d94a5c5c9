#pragma once
// The comprehension screen FrmYmmärtäminen: one question at a time beside a
// reading text (sub-type 1) or a recording on a small player (sub-type 2),
// its options in a random order, one numbered button per question.
#include "exercise/exercise_screen.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QVector>

#include <cstdint>

class Nappain;
class QPushButton;
class QScrollBar;
class QSlider;

namespace platform {
class Label;
class PictureBox;
class TextControl;
}  // namespace platform

class FrmYmmartaminen : public Exercise_Screen {
  Q_OBJECT

 public:
  FrmYmmartaminen();

  // Bar commands, called by name.
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void AsetaINFO();
  // Sizes the scroll bar to the text's scroll range.
  void PaivitaScrollipalkki(platform::TextControl& text, QScrollBar& bar);

  // The controls (tests read them).
  platform::PictureBox* Picture1 = nullptr;
  platform::PictureBox* Piirroskuva = nullptr;
  platform::Label* Kysymys = nullptr;
  QVector<platform::Label*> Vaihtoehto;
  QVector<Nappain*> NumeroNappi;
  Nappain* Kuuntelu_Nappain[3] = {};
  QSlider* mci_slider = nullptr;
  QPushButton* frameSoitinNapit = nullptr;
  platform::TextControl* Teksti = nullptr;
  QScrollBar* TX_Scrolli = nullptr;
  platform::VbTimer TimerUusiTehtava;
  platform::VbTimer mci_timer;

  // Form variables.
  std::int16_t Layout_Margin = 0;
  float Option_Font_Size = 0;
  std::int16_t Last_Option_Label = 0;
  std::int16_t Dictionary_Source = 1;
  std::int16_t Current_Question = 0;
  std::int16_t Option_Verdict = 0;
  std::int16_t Selected_Option = 0;
  std::int16_t Scroll_Sync_Busy = 0;
  std::int16_t Play_Start_Position = 0;
  platform::VbArray<std::int16_t> Option_Order;
  QString Clicked_Word;
  bool Player_File_Open = false;  // the recording's own record loaded and its sound file open

  // Input handlers (classic key codes).
  void Navigate_By_Key(int keyCode);
  void Evaluate_Option();
  void Vaihtoehto_Click(int index);
  void Vaihtoehto_DblClick(int index);
  void NumeroNappi_MouseReleased(int index);
  void Kuuntelu_Nappain_Click(int index);
  std::int16_t Next_Open_Question() const;

 protected:
  bool Form_Load() override;
  void Leaving_Steps() override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int Subtype() const;
  void Lay_Out_Panel();
  void Draw_Text_Frame();
  void Load_Reading_Text(int subtype);
  void Place_Exercise_Picture();
  void Place_Question_Label();
  void Place_Option_Labels();
  void Place_Number_Buttons();
  void Place_Player();
  float Fit_Option_Font();
  void Apply_Option_Font();
  void Show_Question(bool initial, bool sameQuestion);
  void Highlight_Option(int index);
  void Set_Verdict_From(int index);
  void Score_Right();
  void Score_Wrong();
  void Mark_Button_Done(int question);
  void TimerUusiTehtava_Timer();
  void mci_timer_Timer();
  void Play_Step();
  void TX_Scrolli_Change();
  void Teksti_VScroll();
  void Teksti_MouseDown(long x, long y);
  void Style_Number_Button(Nappain& button, int number);
  void Recolour_Button(int question, std::uint32_t face, std::uint32_t number);
  void Show_Info(std::int32_t message);
  void Draw_Screen_Progress();
};

// Registers FrmYmmärtäminen with the exercise screens.
void Register_Comprehension_Screen();
