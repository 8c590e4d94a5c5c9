#pragma once
// The speed game frmNopeuspeli: five round balls light one after another ever
// faster and are pressed in the same order with the mouse or the keys
// h t r d v; after each sequence a translation challenge of one more word
// (up to ten) is typed in the side panel; a wrong word ends the game, whose
// points go into the learner's ten best results. The main menu shows it
// modally while the section has speed games left.
#include "exercises/wordgames/speed_game_rules.h"
#include "frame/bar_screen.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QImage>
#include <QLineEdit>
#include <QVector>

#include <cstdint>

class Nappain;
namespace platform {
class Label;
class PictureBox;
}  // namespace platform

// An answer box of a challenge row; its colours are &HBBGGRR numbers as the
// game judges by them (a green box is answered).
class Speed_Answer_Box : public QLineEdit {
  Q_OBJECT

 public:
  explicit Speed_Answer_Box(QWidget* parent = nullptr);
  std::uint32_t BackColor() const { return back_; }
  std::uint32_t ForeColor() const { return fore_; }
  void Set_Colours(std::uint32_t back, std::uint32_t fore);
  QString Tag;

 private:
  std::uint32_t back_ = 0xFFFFFF;
  std::uint32_t fore_ = 0;
};

class frmNopeuspeli : public Bar_Screen {
  Q_OBJECT

 public:
  frmNopeuspeli();
  ~frmNopeuspeli() override;

  // Public methods, called by name from the bar.
  std::int32_t TeePallukka(platform::PictureBox* ball);
  Q_INVOKABLE void ppPalaa();
  Q_INVOKABLE void ppPoistu() { ppPalaa(); }
  Q_INVOKABLE void ppExit() { ppPalaa(); }

  // The controls (tests read them).
  platform::PictureBox* picTausta = nullptr;
  QVector<platform::PictureBox*> PicNappi;
  platform::PictureBox* picEnnatykset = nullptr;
  QVector<platform::Label*> lblFinSana;
  QVector<Speed_Answer_Box*> tbEngSana;
  Nappain* btnAloita = nullptr;
  platform::Label* lblOtsikko = nullptr;
  platform::Label* lblOhje = nullptr;
  platform::Label* lblPisteet[2] = {};
  QImage PicNapit;  // the ball sprite sheet, never shown
  platform::VbTimer tmrViive;

  // Window state.
  platform::VbArray<std::int16_t> Shown_Balls{0, 310};
  platform::VbArray<std::int16_t> Pressed_Balls{0, 310};
  std::int16_t Balls_Shown = 0;
  std::int16_t Balls_Pressed = 0;
  std::int16_t Next_Ball = 0;
  std::int16_t Last_Ball = 0;
  std::int16_t Game_Points = 0;
  std::int16_t Ball_Step_Interval = 0;
  float Ball_Step_Delay = 0;
  bool Ball_Step_Busy = false;
  bool Sequence_Running = false;
  std::int16_t Challenge_Size = 0;
  std::int16_t Challenge_Right = 0;
  QVector<Challenge_Word> Challenge_Words;
  float Answer_Font_Size = 0;
  float Word_Font_Size = 0;
  platform::VbArray<std::int32_t> Ball_Regions{0, 0};
  std::int16_t Ball_Region_Count = 0;
  std::int32_t Best_Results_Left = 0;
  // Rows of the shown challenge (its size, or fewer when the words ran out).
  int Challenge_Rows = 0;

  // Events and routines the learner and the timer reach.
  void Form_Resize();
  void btnAloita_Click();
  void tmrViive_Timer();
  void Draw_Ball(platform::PictureBox* ball, std::int16_t index, std::int16_t state);
  void Draw_All_Balls(std::int16_t state);
  void PicNappi_MouseDown(int index);
  void PicNappi_MouseUp(int index);
  void Ball_Key_Press(int character);
  void Ball_Key_Up(int keyCode);
  void Add_Points(std::int16_t n);
  void End_Sequence(std::int16_t outcome);
  void Show_Challenge();
  void Show_Best_Results();
  void tbEngSana_KeyPress(int index, int& key);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override {}

 private:
  void Form_Load();
  void Form_Unload();
  void Reset_Sequence();
  // The flag, and where a click may take the keys while it holds.
  void Set_Sequence_Running(bool running);
  void Place_Balls();
  void Place_Start_Button();
  void Layout_Challenge_Rows();
  void Copy_Background_To_Panel();
  void picEnnatykset_GotFocus();
  void tbEngSana_GotFocus(int index);
  bool Is_Active() const;

  bool laidOut_ = false;
  bool unloaded_ = false;
};

// The sprite sheet of the balls: three 86-pixel columns (lit, normal, pressed)
// by five rows (balls 0 to 4), tile (s, b) at (86s + 1, 86b + 1).
QImage Speed_Game_Ball_Sheet();

// The main menu's speed game: a fresh window shown modally and deleted after it closed.
void Show_Speed_Game();
