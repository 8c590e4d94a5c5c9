#pragma once
// frmDialogi, the dialogue screen: speaker 1's column on the left, the played
// lines in the centre, speaker 2's column on the right. Plain lines play and
// appear one after another under the step timer; on a task line the screen
// turns to its speaker and waits for the line to be typed (sub-type 1) or
// chosen among alternatives in the speaker's cue box (2) or in a box of their
// own (3).
#include "exercise/box_layout.h"
#include "exercise/exercise_screen.h"
#include "exercises/dialogue/dialogue_data.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class Nappain;
class QScrollBar;
namespace platform {
class Label;
class PictureBox;
class TextControl;
}  // namespace platform

// Registers frmDialogi with the exercise launcher.
void Register_Dialogue_Screens();

class frmDialogi : public Exercise_Screen {
  Q_OBJECT

 public:
  explicit frmDialogi(QWidget* parent = nullptr);
  ~frmDialogi() override;

  // --- bar commands
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void AsetaINFO();

  // --- controls
  platform::PictureBox* picTausta = nullptr;
  Nappain* KuunteluNappain1 = nullptr;
  Nappain* KuunteluNappain2 = nullptr;
  platform::PictureBox* picReunus1 = nullptr;
  platform::PictureBox* picReunus2 = nullptr;
  platform::PictureBox* picKuva1 = nullptr;
  platform::PictureBox* picKuva2 = nullptr;
  platform::PictureBox* picOhje1 = nullptr;
  platform::PictureBox* picOhje2 = nullptr;
  platform::PictureBox* picVaihtoehdot1 = nullptr;
  platform::PictureBox* picVaihtoehdot2 = nullptr;
  platform::Label* Reunus1 = nullptr;  // the frame behind the chosen alternative
  platform::Label* Reunus2 = nullptr;
  std::array<platform::Label*, 3> lblVaihtoehto1{};
  std::array<platform::Label*, 3> lblVaihtoehto2{};
  platform::PictureBox* picKeski = nullptr;
  std::vector<platform::Label*> lblSource;  // label i shows line i + 1; one spare
  QScrollBar* Scrolli = nullptr;
  platform::TextControl* rtfVastaus = nullptr;
  platform::VbTimer taimeri;
  platform::Label* Apu = nullptr;  // hidden measuring label

  // --- state
  std::int16_t Task_Line_Count = 0;
  std::int16_t Current_Line = 0;
  std::int16_t Listen_Target = 0;
  std::int16_t Chosen_Alternative = 0;
  std::int16_t Right_Count = 0;
  std::int16_t Wrong_Count = 0;
  std::int16_t Advance_On_Step = 0;
  double Step_Interval = 0;
  QString Last_Judged_Answer;
  std::int16_t Portrait1_Lightened = 0;
  std::int16_t Portrait2_Lightened = 0;
  std::int16_t Place_Answer_Box = 0;
  platform::VbArray<BoxRect> Line_Slots;
  float Cue_Font_Size = 0;
  platform::VbArray<BoxRect> Alternative_Rows;
  std::int16_t Alternatives_Speaker = 0;
  std::int16_t Alternative_Count = 0;
  platform::VbArray<std::int16_t> Alternative_Order;

  // --- layout (public for the tests that measure it)
  void Layout_Dialogue_Screen();
  void Setup_Listen_Buttons();
  float Fit_Cue_Font();
  void Paint_Speaker_Band(std::int16_t speaker);
  void Shuffle_Alternatives(std::int16_t speaker, std::int16_t count);
  void Reset_Line_Scroll();
  float Line_Label_Font_Size();
  float Alternative_Label_Font_Size(std::int16_t speaker);
  void Layout_Line_Labels();
  // The screen's size in twips (the display it fills).
  int Screen_Width() const;
  int Screen_Height() const;

  // --- playing
  void Show_Current_Line();
  void taimeri_Timer();
  void Scrolli_Change();
  void Layout_Visible_Lines();

  // --- choosing
  void lblVaihtoehto_DblClick(std::int16_t speaker, std::int16_t index);
  void lblVaihtoehto_MouseDown(std::int16_t speaker, std::int16_t index, int button);
  void lblVaihtoehto_MouseMove(std::int16_t speaker, std::int16_t index, int button, double x, double y);
  void lblSource_DragDrop(std::int16_t index);
  void picKeski_DragDrop();
  void lblSource_Click(std::int16_t index);
  void lblSource_MouseMove(std::int16_t index);
  void Form_KeyPress(int keyAscii);
  void Judge_Right_Choice();
  void Judge_Wrong_Choice(std::int16_t index);
  void Judge_Dropped_Choice();

  // --- typing
  void rtfVastaus_Change();
  void rtfVastaus_KeyDown();
  void rtfVastaus_KeyPress(int& keyAscii);
  void Tulosta_Palaute_Naytolle(platform::TextControl& box, const QString& text, const QString& codes);

  // --- listen buttons
  void KuunteluNappain_Click();
  void KuunteluNappain_MouseMove();

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build_Controls();
  void Refocus();
  void Score_Aid(std::int16_t kind);
  void Draw_Current_Progress();
  void Select_Alternative(std::int16_t speaker, std::int16_t index, bool press);
  void Judge_Caption(const QString& caption, std::int16_t index);
  void Mark_Answered_Label(std::int16_t line);
  void Write_Speaker_Names();
  void Play_Line(std::int16_t sound);
  bool Choice_Blocked() const;
  platform::Label& Measure_For(const platform::Label& label);
  platform::Label* New_Label(QWidget* parent, const QString& name, int index = -1);
  std::array<platform::Label*, 3>& Alternative_Labels(std::int16_t speaker);
  platform::Label* Frame_Of(std::int16_t speaker);

  QPoint pressPoint_;
  platform::Label* pressed_ = nullptr;
};
