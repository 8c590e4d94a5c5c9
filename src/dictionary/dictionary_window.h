#pragma once
// The dictionary window frmSanakirja: a Finnish and a Swedish search box with
// their flags, the list of each side, the entry text with its base form as a
// link, the entry picture, and on the frame's strip the close, listen and back
// buttons. Made anew for every opening by Open_Dictionary and shown modally.
// Which side is active is read from the boxes' colours (the active box white).
#include "core/general_routines.h"
#include "dictionary/dictionary_search.h"
#include "platform/vb_array.h"
#include "platform/vb_timer.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class ImageControl;
class PictureBox;
class TextControl;
}  // namespace platform

// 0: the listen button is usable; 2: it is left out (sounds off), and the
// window plays no word sound at all.
inline std::int16_t Listen_Button_State = 0;
// -1: the window shows entry pictures.
inline std::int16_t Dictionary_Pictures_On = -1;

// A row behind the second list.
struct Translation_Row {
  QString Foreign_Word;
  QString Finnish_Word;
  QString Inflection;
  QString Foreign_Base_Form;
  QString Extra_Information;
  std::int16_t Number = 0;  // an entry (Swedish side) or an index position (Finnish side)
};

class frmSanakirja : public QDialog, public Dictionary_View {
 public:
  explicit frmSanakirja(QWidget* parent = nullptr);
  ~frmSanakirja() override;

  QLineEdit* Suomalainen_teksti;
  QLineEdit* Englantilainen_teksti;
  QListWidget* Lista_suomi;
  QListWidget* Lista_englanti;
  platform::TextControl* SKinfo;
  Measuring_Label lSovitus;
  QLabel* Suomenlippu;
  QLabel* Englanninlippu;
  QPixmap F_lippu;
  QPixmap Ruotsin_lippu;
  platform::ImageControl* IM_TAUSTA;
  platform::PictureBox* Picture1;
  platform::ImageControl* kuva;
  platform::PictureBox* IM_SOITA;
  platform::PictureBox* IM_PALAA;
  platform::PictureBox* IM_poistu;
  platform::VbTimer Kuvakello;
  platform::VbTimer NappiKello;
  Dictionary_Search search{*this};

  // Carried from a key's down to its character: Ctrl+S, C and O type ß, ç/Ç, œ/Œ.
  std::int16_t Replace_Next_Key = 0;
  std::int16_t Replacement_Character = 0;
  std::int16_t Shown_Picture_Number = 0;
  std::int16_t Picture_Tick_Count = 0;
  std::int16_t Entry_Text_Due = 0;
  QString Link_Hint_Text;
  QString Back_Tag;  // the entry the back button returns to
  platform::VbArray<std::int16_t> Shown_Sound_Numbers;
  platform::VbArray<Translation_Row> Translation_Rows;

  // The window's own events.
  void Form_Load();
  void Form_Activate();
  void Form_KeyDown(int& keyCode, int shift);
  void Form_KeyPress(int& keyAscii);

  // The boxes, flags and lists.
  void Suomalainen_teksti_GotFocus();
  void Englantilainen_teksti_GotFocus();
  void Suomenlippu_Click();
  void Englanninlippu_Click();
  void Lista_suomi_Click();
  void Lista_suomi_DblClick();
  void Lista_suomi_GotFocus();
  void Lista_englanti_Click();
  void Lista_englanti_DblClick();
  void Lista_englanti_GotFocus();
  void NappiKello_Timer();
  void Kuvakello_Timer();

  // The entry text's link and pointer.
  void SKinfo_Link_Click(QString target);
  void SKinfo_Pointer_Move(const QPoint& screenPosition, bool overLink);

  // The strip's buttons (x, y in the button's pixels).
  void IM_PALAA_MouseDown();
  void IM_PALAA_MouseUp();
  void IM_poistu_MouseDown();
  void IM_poistu_MouseUp(int x, int y);
  void IM_SOITA_MouseDown();
  void IM_SOITA_MouseUp(int x, int y);

  void TäytäListaSuomi(std::int16_t unused, std::int16_t entry);
  static bool eiListalla(const QString& word, const QStringList& list);
  bool Is_First_Finnish_Entry(std::int16_t entry) const;
  bool Is_Last_Finnish_Entry(std::int16_t entry) const;

  // Dictionary_View
  QString Box_Text(Dictionary_Side box) const override;
  void Set_Box_Text(Dictionary_Side box, const QString& text) override;
  void Put_Caret_At_End(Dictionary_Side box) override;
  std::int32_t Box_Colour(Dictionary_Side box) const override;
  void Set_Box_Colour(Dictionary_Side box, std::int32_t bgr) override;
  void Repaint_Box(Dictionary_Side box) override;
  void Clear_List(Dictionary_Side list) override;
  void Add_List_Item(Dictionary_Side list, const QString& item) override;
  int List_Count(Dictionary_Side list) const override;
  void Select_List_Row(Dictionary_Side list, int row) override;
  void Redraw_Frame() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place_Boxes();
  void Show_Finnish_Entry();
  void Show_Foreign_Entry();
  void Play_Word_Sound(std::int16_t soundNumber);
  static std::int16_t Word_Index_Position(std::int16_t entry);
  void Restart_NappiKello();
  void Start_Picture(std::int16_t ticks);
  void Draw_Frame(std::int16_t closeState, std::int16_t listenState, std::int16_t backState);
  std::int16_t Back_State() const;
  void Clear_Entry_View();
  bool Key_Event(QObject* watched, QKeyEvent* event);
  QListWidget* List(Dictionary_Side side) const;
  QLineEdit* Box(Dictionary_Side side) const;
  bool Is_White(Dictionary_Side side) const { return Box_Colour(side) == Box_Active_Colour; }
  int Selected_Row(Dictionary_Side side) const;
  void Set_Selection_Silently(Dictionary_Side side, int row);

  std::array<std::int32_t, 2> colours_{Box_Active_Colour, Box_Idle_Colour};
  bool activated_ = false;
};
