#pragma once
// The hidden-word screen frmPiilosana: the striped hint list on the left, the
// wooden sign with the letter grid, the hidden picture that the found words
// uncover cell by cell, and the background. The learner marks a word's first
// and last letter with the mouse or with the keyboard cursor and Enter.
#include "exercise/exercise_screen.h"
#include "exercises/wordgames/hidden_word_rules.h"

#include <QImage>
#include <QVector>

#include <cstdint>

namespace platform {
class ImageControl;
class Label;
class PictureBox;
}  // namespace platform

class frmPiilosana : public Exercise_Screen, public Hidden_Word_View {
  Q_OBJECT

 public:
  frmPiilosana();

  // Bar commands, called by name.
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void ppTulosta() {}
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void AsetaINFO() override;

  // The controls (tests read them).
  platform::PictureBox* Paneeli = nullptr;
  platform::ImageControl* Ipohja = nullptr;
  platform::PictureBox* PicSanat = nullptr;
  QVector<platform::Label*> LB_vihjesana;
  platform::Label* LBapu[3] = {};
  platform::ImageControl* Ikyltti = nullptr;
  platform::PictureBox* box = nullptr;
  QVector<platform::ImageControl*> kuva;
  QImage tkuva;  // the hidden picture, cut into Grid_Columns x Grid_Rows cells

  // Form variables.
  std::int16_t Lookup_Source = 2;  // 1 after a hint click, 2 after a grid press
  std::int16_t Grid_Painted = 0;   // -1 once the grid has painted itself
  std::int16_t Clicked_Hint_Number = 1;

  // Input handlers: X and Y in the grid's twips, classic button and key numbers.
  void box_MouseDown(std::int16_t button, std::int16_t shift, double x, double y);
  void box_MouseMove(std::int16_t button, std::int16_t shift, double x, double y);
  void Form_KeyDown(std::int16_t keyCode, std::int16_t shift);
  void Form_KeyPress(std::int16_t keyAscii);
  void LB_vihjesana_Click(int index);

  // The grid drawing.
  void Draw_Grid();
  void Draw_Cell(std::uint32_t letterColour) override;
  void Draw_Letter_Grid_Cursor_Cell(std::uint32_t letterColour) override;
  void Place_Cell_Images();
  void Show_Cell_Image(int index) override;
  void Show_All_Cell_Images() override;

  // Hint labels as the found-word check sees them.
  std::uint32_t Hint_Fore_Colour(int index) const override;
  void Set_Hint_Fore_Colour(int index, std::uint32_t colour) override;
  void Set_Hint_Underline(int index, bool on) override;
  QString Hint_Caption(int index) const override;
  void Set_Hint_Caption(int index, const QString& caption) override;
  void Draw_Progress(float value, float total) override;

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Reset_Hidden_Word_State();
  void Layout_Hidden_Word_Screen();
  void Fit_Grid_Font();
  void Build_Letter_Grid();
  void box_Paint();
  void Draw_Cell_At_Cursor(std::uint32_t fill, std::uint32_t outline, std::uint32_t letterColour);
  void Load_Sign_Picture();
  bool Cell_In_Play(int column, int row) const;
  // The marked first letter back to its normal look, the marking dropped.
  void Drop_Marking();
  platform::Label* Hint_Label(int index) const;
};

// Registers frmPiilosana with the exercise screens.
void Register_Word_Game_Screens();
