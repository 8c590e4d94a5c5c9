#pragma once
// The gap-fill screen's one pop-up menu: listening to a sentence, the rest of
// its paragraph, the paragraph, the rest of the text or the whole text, the
// answer of a gap, a word or an inline choice; stopping the sound; the
// dictionary and the help view. The preparations decide which entries show and
// leave in each entry's tag what it plays or looks up; tags and visibility
// last from one pop-up to the next.
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class FrmAukko;
class QAction;
class QMenu;

// The key, as a number, of the last sentence of the paragraph prepared last.
inline std::int32_t Paragraph_End_Clip = 0;

// Sentence ranges past this number, or outside the text, are passed over.
inline constexpr int Sentence_Range_Limit = 999;

struct Menu_Entry {
  QAction* Action = nullptr;
  QString Tag;
  void Show(bool on) const;
  bool Visible() const;
  void Set_Caption(const QString& caption) const;
  QString Caption() const;
};

class Gap_Menus : public QObject {
 public:
  explicit Gap_Menus(FrmAukko& screen);

  QMenu* Menu_AukkoPopup;
  QMenu* Listen_Menu;   // the sub-menu behind Menu_kuuntele
  Menu_Entry Menu_kuuntele;
  Menu_Entry Menu_SoitaAukko;
  Menu_Entry Menu_SoitaSana;
  Menu_Entry Menu_PlayFrom;
  Menu_Entry Menu_SoitaKappaleenloppuun;
  Menu_Entry Menu_SoitaKokoKappale;
  Menu_Entry Menu_Play;
  Menu_Entry Menu_SoitaKokoTeksti;
  Menu_Entry Menu_Stop;
  Menu_Entry Menu_Sanakirja;
  Menu_Entry Menu_Apua;

  // The word entry for a text position.
  void TutkiKlikattuSanaMenu(long position);
  // isGap 0: the sentence entries for a text position; -1: the answer,
  // dictionary and help entries for a gap, or an object's id + 1000 (the
  // caller's number comes back lowered by 1000).
  void TutkiKuunteluMenu(long& position, int isGap);

  // Pops the menu up at the pointer, when any entry shows, and runs the chosen one.
  void Popup();

  // The right button at a text position (below 0: none): the menu for what lies there.
  void Right_Button(long position);
  // The bar's listen button: the menu for the active gap.
  void ppKuuntelu();
  // A click on an embedded object of the text, and the pointer over one.
  void Object_Click(int id);
  void Object_Hover(int id);
  // The button of the last press in the text: a right press's object click is the menu's own.
  int Last_Press_Button = 0;
  // Tests choose the entry in place of the real menu (nullptr: none).
  static inline std::function<QAction*(QMenu&)> Popup_Runner;

  void Menu_PlayFrom_Click();
  void Menu_Play_Click();
  void Menu_SoitaKappaleenloppuun_Click();
  void Menu_SoitaKokoKappale_Click();
  void Menu_SoitaKokoTeksti_Click();
  void Menu_SoitaAukko_Click();
  void Menu_SoitaSana_Click();
  void Menu_Stop_Click();
  void Menu_Sanakirja_Click();

 private:
  Menu_Entry Add(QMenu* menu, const QString& caption, void (Gap_Menus::*click)());
  FrmAukko& screen_;
};

// The text control's error event: a picture the control cannot show.
// `shown` is the screen's flag that the message was shown once.
void Text_Control_Error(int number, const QString& description, bool& handled, std::int16_t& shown);

// The usable sentence range (from 1) holding the text position; 0 none.
std::int16_t Sentence_Range_At(long position, long textLength);
// The clip key of sentence range r: the sound-key base and r as four digits.
QString Sentence_Clip_Key(int range);
// The word for the dictionary at a caret position of the text (objects left out).
QString Dictionary_Word_At(const QString& text, long position);
