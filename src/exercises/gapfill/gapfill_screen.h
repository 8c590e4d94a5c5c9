#pragma once
// FrmAukko, the one screen of the gap-fill family (Aukko, Cloze, Valinta,
// Muunnos, Sääntö): the exercise text with its gaps in the text column, the
// scroll bar beside it, the side column of the modes that have one, the hint
// boxes under the gaps; typing is confined to the active gap.
#include "exercise/exercise_screen.h"
#include "exercises/gapfill/gap_text.h"
#include "exercises/gapfill/hint_boxes.h"
#include "exercises/gapfill/option_labels.h"
#include "exercises/gapfill/word_labels.h"
#include "platform/vb_timer.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class Gap_Menus;
class QLabel;
class QPrinter;
class QScrollBar;

namespace platform {
class PictureBox;
class TextControl;
}  // namespace platform

class FrmAukko : public Exercise_Screen, public Gap_Window {
  Q_OBJECT

 public:
  explicit FrmAukko(QWidget* parent = nullptr);
  ~FrmAukko() override;

  // --- Controls ---
  QWidget* fA;                       // the text column
  platform::TextControl* TXa;        // the exercise text
  QLabel* Pic_TX_Temp;               // the snapshot over the text while the program rewrites it
  QScrollBar* TX_Scrolli;
  platform::PictureBox* fC;          // the side column (gap modes 1, 3, 6)
  Hint_Boxes lbl_Sana;
  Option_Labels Lbl_YOVaihtoehto;    // mode 6: the lettered options and their gap numbers (Lbl_Vihje)
  Word_Labels SANA;                  // mode 1: the hints beside the gaps; mode 3: the word bank
  QImage Drag_Icon, Drop_Icon;       // the pictures a dragged word shows (Icons "Drag" and "Drop")
  platform::VbTimer Timer1;           // one-shot deferred refresh
  platform::VbTimer TimerInfoPois;    // ends a passing info text
  platform::VbTimer TimerAukkoBgTauko;  // the context clip after the answer clip

  // --- Form variables ---
  std::int16_t Screen_Activated = 0;
  std::int16_t Special_Char_Pending = 0;
  QString Special_Char_Code = QStringLiteral("0");
  std::int16_t KeyPress_Busy = 0;
  std::uint32_t Last_Click_Time = 0;  // tick count of the last click in a gap, hundredths
  std::int16_t Last_Click_Gap = 0;
  long Last_Text_Position = 0;
  long Option_Mouse_X = -1, Option_Mouse_Y = -1;  // where the left button went down on an option
  Gap_Menus* Menus;                   // Menu_AukkoPopup and its entries
  std::int16_t Picture_Error_Shown = 0;
  int Text_Column_Percent = 97, Scroll_Bar_Percent = 2, Side_Column_Percent = 0;

  // --- Public methods (called by name) ---
  Q_INVOKABLE void AsetaINFO() override;
  Q_INVOKABLE void Muodosta_pysyva_info(const QString& score, const QString& best, const QString& solved,
                                        const QString& count, const QString& topic);
  Q_INVOKABLE void MuutaInforivia(const QString& text);
  Q_INVOKABLE void Skaalaa_AukkoNaytto();
  Q_INVOKABLE void Vaihda_AktiivinenAukkokohta(std::int16_t gap) override;
  Q_INVOKABLE void AlustaVarit();
  Q_INVOKABLE void AsetaTX();
  Q_INVOKABLE void SammutaAukkoTimerit(std::int16_t unused = 0);
  Q_INVOKABLE void Tulosta_Erikoismerkki(int keyCode, int shift);
  Q_INVOKABLE void ppApunaytto();
  Q_INVOKABLE void ppKuuntelu();
  Q_INVOKABLE void ppSanakirja();
  Q_INVOKABLE void ppTulosta();
  void TutkiKlikattuSanaMenu(long position);
  void TutkiKuunteluMenu(long& position, int isGap);
  void Menu_PlayFrom_Click();
  Q_INVOKABLE void ppMinimize() {}
  Q_INVOKABLE void Lbl_YOVaihtoehto_Click(int index);
  Q_INVOKABLE void Lbl_YOVaihtoehto_DblClick(int index);
  void TXa_KeyPress(int& keyAscii);
  void Accept_Gap_Answer(std::int16_t gap);
  // The side column's word labels.
  void SANA_DragOver(int index, QWidget* source);
  void SANA_MouseDown(int index, int button);
  void SANA_MouseMove(int index);
  // A dragged word or option over the text, and dropped on it.
  bool TXa_DragOver(QWidget* source, double x, double y);
  void TXa_DragDrop(QWidget* source, double x, double y);

  // --- Gap_Window ---
  platform::TextControl& Text() override { return *TXa; }
  void Restart_Timer1(int intervalMs) override;
  void Stop_Timer1() override;
  bool Snapshot_Shown() const override;
  void Snapshot_Text_View() override;
  void Hide_Snapshot() override;
  void Refresh_Text_View() override;
  void Arm_Context_Clip(int delayMs, const QString& key) override;
  void Relayout_Hint_Boxes(bool reuse) override;
  void Set_Scroll_Bar() override;
  double Measure_Width(const QString& text) override;
  void Arm_Deferred_Close() override { Start_Deferred_Close(); }

 protected:
  bool Form_Load() override;
  void Form_Activate() override;
  void Leaving_Steps() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void No_Exercise_Ending();
  void First_Activation();
  void Activate_First_Choice();
  void Wire_Option_Labels();
  void Wire_Word_Labels();
  void Build_Word_Labels();
  void Place_Side_Labels();
  void Pick_Bank_Word(int keyCode);
  void Accept_Bank_Word(std::int16_t gap);
  void Bank_Tick();
  void Place_Option_Labels();
  void Option_MouseDown(int index, int button, double x, double y);
  void Option_MouseMove(int index, int button, double x, double y);
  platform::Label* Option(int index) const;
  std::int16_t Gap_Under_Caret() const;
  void Caret_To_Home(int gap);
  void Scroll_Gap_Into_View(int gap);
  void Checking_Pass(std::int16_t gap, int& keyAscii);
  void Edit_Gap(std::int16_t gap, int& keyAscii, bool backwards, bool forwards);
  void Replace_Keeping_Neighbour(long from, long length, long keep, long caret);
  void Set_Caret(long position);

  void TXa_Change();
  void TXa_SelChange();
  void TXa_KeyDown(int& keyCode, int shift);
  void TXa_Click();
  void TXa_DblClick();
  void TXa_MouseDown(int button, int shift, long x, long y);
  void TXa_MouseUp(int button, int shift, long x, long y);
  void TXa_Scroll();
  void TX_Scrolli_Change(int value);
  void Timer1_Timer();
  void TimerInfoPois_Timer();
  void TimerAukkoBgTauko_Timer();

  bool firstLayout_ = true;
  std::unique_ptr<QPrinter> printer_;
};

// Registers FrmAukko with the exercise screens.
void Register_Gapfill_Screens();
