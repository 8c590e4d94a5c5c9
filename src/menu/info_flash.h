#pragma once
// The info flash of a section inside the main window's side panel: the
// Swedish text and its Finnish translation in two text panes scrolled by one
// bar, the section's picture, and the player of the recorded reading with its
// position slider and follow timer.
#include "content/pane_follow.h"
#include "platform/picture_box.h"
#include "platform/text_control.h"
#include "platform/vb_timer.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class Nappain;
class QPushButton;
class QScrollBar;
class QSlider;

// The flash number of a course and section: 361 for "11" up to 378 for "63"; 0 for any other.
std::int16_t Info_Flash_Number(std::int16_t course, std::int16_t section);
// The ".sal" file of a flash text: language "R" Swedish, "S" Finnish.
QString Info_Flash_Text_Path(std::int16_t course, std::int16_t section, const QString& language);

class Info_Flash_View : public QObject {
 public:
  // The main window's menu area and side panel, and its menu variables.
  Info_Flash_View(platform::PictureBox* aluePic, platform::PictureBox* picKehys, std::int16_t& menuState,
                  std::int16_t& menuCourse, std::int16_t& menuSection);
  ~Info_Flash_View() override;

  // What the main window does around the flash: hiding the section menu's own
  // controls when the flash opens, and showing the section menu after Back.
  std::function<void()> Hide_Section_Menu;
  std::function<void()> Show_Section_Menu;

  platform::PictureBox* aluePic;
  platform::PictureBox* picKehys;
  platform::TextControl* txTietoisku;
  platform::TextControl* txEnglish;
  platform::PictureBox* tiKuva;
  QScrollBar* TX_Scrolli;
  QPushButton* btn_kuvanäyttö;
  QPushButton* frameSoitinNapit;
  Nappain* nBox_4;  // play
  Nappain* nBox_5;  // stop
  QSlider* slKohta;
  platform::VbTimer timerMCI;

  std::int32_t Target_Text_Extent = 0;
  std::int32_t Translation_Text_Extent = 0;
  std::int16_t Scroll_Sync_Busy = 0;
  std::int32_t Flash_Seek_Step = 180;
  std::int32_t Flash_Window_Start = 2000;
  std::int32_t Flash_Window_End = 20000;
  std::int32_t Flash_Playing = 0;
  std::int16_t Flash_Play_Start = 0;

  void Show_Info_Flash();
  std::int16_t Info_Flash_Number() const;
  // Back from the flash to the section menu.
  void Leave_Info_Flash();

  void TX_Scrolli_Change();
  void Show_Slider_Hint();
  void Stop_Slider_Follow();
  void Seek_Slider_Position();
  void timerMCI_Timer();
  // The play and stop buttons and the picture / translation switch.
  void Play_Button_Released();
  void Stop_Button_Released();
  void btn_kuvanaytto_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Prepare_Pane(platform::TextControl& pane, const QByteArray& text);
  void Set_Up_Scrolling();
  void Update_Scroll_Range(platform::TextControl& pane);
  void Place_Player();
  void Style_Player_Button(Nappain& button, std::int32_t tipMessage, const QString& picture);

  std::int16_t& Menu_State;
  std::int16_t& Menu_Course;
  std::int16_t& Menu_Section;
};
