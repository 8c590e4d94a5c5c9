#pragma once
// The about box frmTietoja_ohjelmasta: a frameless window drawn by the two
// pictures of the about package, four section buttons that each bring one
// deciphered text to the front, an exit button, and a background by which the
// window is dragged. It stays loaded when closed, so a later opening shows the
// section and the place it had.
#include "platform/picture_box.h"
#include "platform/text_control.h"

#include <QByteArray>
#include <QDialog>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

// The window's inner size and where its buttons sit on the background, in
// pixels; the package's pictures draw the buttons at these places.
inline constexpr int About_Width = 480, About_Height = 359;
inline constexpr std::array<QRect, 4> About_Section_Buttons{QRect(10, 8, 100, 36), QRect(115, 8, 100, 36),
                                                            QRect(220, 8, 100, 36), QRect(325, 8, 100, 36)};
inline constexpr QRect About_Exit_Button(440, 10, 30, 30);
// The package entries: the two pictures and the text of each section.
inline constexpr const char* About_Package_Name = "Tietoja.KIZ";
inline constexpr const char* About_Normal_Picture = "tietoja_a.jpg";
inline constexpr const char* About_Highlight_Picture = "tietoja_b.jpg";
inline constexpr std::array<const char*, 4> About_Text_Files{"yhtiedot.sal", "lisehdot.sal", "kuvasto.sal",
                                                             "tekqalr.sal"};

// The bytes of a package entry found by its name (the last part of the listed
// path, case not counting) or, with an empty name, of entry number; the found
// number is written back. Empty when the package, the name or the entry is
// missing or cannot be read. An empty package path means the about package.
QByteArray Lue_tiedosto_paketista(std::int16_t& intNRO, const QString& strNimi, const QString& strPakettitiedosto);

// Where a window at `window` goes when the pointer has moved (dx, dy) pixels
// from its press point: as far as the screen lets it, an edge against the
// screen's edge staying there; a window larger than the screen keeps its top
// or left edge at the screen's.
QPoint Tutki_formin_sijainti(const QRect& window, const QRect& screen, int dx, int dy);

class frmTietoja_ohjelmasta : public QDialog {
  Q_OBJECT

 public:
  explicit frmTietoja_ohjelmasta(QWidget* parent = nullptr);
  ~frmTietoja_ohjelmasta() override;

  platform::PictureBox* PicTausta;
  platform::PictureBox* PicTausta2;
  std::array<platform::PictureBox*, 4> PicNappi{};
  platform::PictureBox* PicExit;
  std::array<platform::TextControl*, 4> TX{};
  platform::PictureBox* PicTX;

  // False when a text could not be read: the window is then not to be shown.
  bool Form_Load();
  bool Hae_tekstit();
  void TX_asetukset();
  void Hae_kuvat();

  void PicNappi_MouseDown(int index, int button, int shift, double x, double y);
  void PicExit_MouseDown(int button, int shift, double x, double y);
  void PicExit_MouseUp(int button, int shift, double x, double y);
  void picTausta_MouseDown(int button, int shift, double x, double y);
  void picTausta_MouseMove(int button, int shift, double x, double y);
  void picTausta_MouseUp(int button, int shift, double x, double y);
  void Form_KeyPress(int keyAscii);

  std::int16_t Selected_Section() const { return selected_; }
  QPoint Press_Point() const { return {dragX_, dragY_}; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Draw_About_Button_Faces();
  void Copy_Face(platform::PictureBox& button, const platform::PictureBox& from);
  void Form_Resize();

  std::int16_t selected_ = 0;
  std::int32_t dragX_ = 0, dragY_ = 0;
};

// Shows the about box modally, loading it first when it is not loaded. Returns
// at once when a text cannot be read (the box unloads itself).
void Show_About_Box();
// Unloads a box kept loaded (tests and the program's end).
void Unload_About_Box();
// The box while it is loaded, else null.
frmTietoja_ohjelmasta* Loaded_About_Box();
