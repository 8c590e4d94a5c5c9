#pragma once
// The wait window: a small modeless window with a prompt, an explanation, a
// progress bar and an eight-frame animation, shown while something slow
// happens. The program drives it only through clOdotusDlg, whose one instance
// is Wait_Dialog. The text "-1" and the number -1 as arguments leave an item as
// it is. Reaching the maximum closes the window by itself.
#include "platform/picture_box.h"

#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

class clOdotusDlg;

class fOdotusProgress : public QWidget {
 public:
  explicit fOdotusProgress(clOdotusDlg& owner);
  ~fOdotusProgress() override;

  platform::PictureBox* pbAni;
  QImage pcFrames;  // the eight frames side by side, cells 0 to 7
  QProgressBar* pbAika;
  QLabel* lbKehoite;
  QLabel* lbSelite;
  std::int16_t Animation_Frame = 0;

  // Cell n of pcFrames.
  QImage Frame_Cell(int n) const;
  // The next frame of the animation, while the window is open.
  void KuvaTimer();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void Show_Cell(int n);
  clOdotusDlg& owner_;
  QImage background_;
};

class clOdotusDlg {
 public:
  clOdotusDlg() = default;
  clOdotusDlg(const clOdotusDlg&) = delete;
  clOdotusDlg& operator=(const clOdotusDlg&) = delete;
  ~clOdotusDlg();

  bool Auki() const { return auki_; }
  void Set_Auki(bool open);
  bool Näkyvissä() const { return näkyvissä_; }
  void Set_Näkyvissä(bool shown);
  QString Kehote() const { return kehote_; }
  void Set_Kehote(const QString& text) { VaihdaKehote(text); }
  QString Selite() const { return selite_; }
  void Set_Selite(const QString& text) { VaihdaSelite(text); }
  std::int16_t arvo() const { return arvo_; }
  void Set_arvo(std::int16_t value) { VaihdaArvo(value); }
  std::int16_t Min() const { return min_; }
  void Set_Min(std::int16_t value) { VaihdaMin(value); }
  std::int16_t Max() const { return max_; }
  void Set_Max(std::int16_t value) { VaihdaMax(value); }
  std::int16_t Tyyli() const { return tyyli_; }
  void Set_Tyyli(std::int16_t value) { VaihdaTyyli(value); }
  QString Käyttäjä() const { return käyttäjä_; }
  void Set_Käyttäjä(const QString& text) { käyttäjä_ = text; }
  bool SuljeLopuksi() const { return suljeLopuksi_; }
  void Set_SuljeLopuksi(bool on) { suljeLopuksi_ = on; }
  bool NollaaLopuksi() const { return nollaaLopuksi_; }
  void Set_NollaaLopuksi(bool on) { nollaaLopuksi_ = on; }

  // False when the window is open already.
  bool Avaa(const QString& Kehote, const QString& Selite, std::int16_t prosenttia, std::int16_t Tyyli,
            const QString& Käyttäjä);
  // nollaa -1 clears prompt, explanation and value, 1 does as NollaaLopuksi says;
  // false when the window is not open.
  bool Sulje(std::int16_t nollaa);
  // Value + change (a sum beyond 16 bits is an overflow error), then the next frame.
  void Lisää(std::int16_t pMuutos, const QString& pSelite);
  void Vaihda(std::int16_t pMuutos, const QString& pSelite);
  void VaihdaSelite(const QString& text);
  void VaihdaKehote(const QString& text);
  void VaihdaKäyttäjä(const QString& text) { käyttäjä_ = text; }
  // Only 0 and 1.
  void VaihdaTyyli(std::int16_t value);
  // False when the value is left out (below the minimum, beyond the maximum) or closes the window.
  bool VaihdaArvo(std::int16_t value);
  void VaihdaMin(std::int16_t value);
  void VaihdaMax(std::int16_t value);
  void Piilota();
  void Näytä();

  // The window while it is loaded.
  fOdotusProgress* Loaded_Form() const { return form_.data(); }

 private:
  friend class fOdotusProgress;
  fOdotusProgress& Form();
  void Unload_Form();
  void Clear_Fields();

  bool auki_ = false;
  bool näkyvissä_ = false;
  QString kehote_, selite_;
  std::int16_t arvo_ = 0;
  std::int16_t tyyli_ = 1;
  QString käyttäjä_ = QStringLiteral("Class_Initialize");
  std::int16_t min_ = 0, max_ = 100;
  bool suljeLopuksi_ = false;
  bool nollaaLopuksi_ = true;
  QPointer<fOdotusProgress> form_;
};

inline clOdotusDlg Wait_Dialog;

// The identifier of an animation timer; no routine starts one.
inline std::uintptr_t Wait_Timer_Id = 0;
// Stops that timer; false (and nothing done) while there is none.
bool Stop_Wait_Timer();

// The package of the window's pictures, in the picture folder, and its entries.
inline const QString Wait_Picture_Package = QStringLiteral("odotus.ppz");
inline const QString Wait_Background_Entry = QStringLiteral("odotus.jpg");
inline const QString Wait_Frames_Entry = QStringLiteral("odotus kuvat.bmp");
inline constexpr int Wait_Frame_Count = 8;
