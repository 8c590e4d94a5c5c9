#pragma once
// The program-wide settings: the defaults set at start-up, the switches and
// folders read from the ini file. Every folder setting ends in "/".
#include <QString>

#include <array>
#include <cstdint>

inline QString Version_Text;
inline std::array<std::uint32_t, 6> Answer_Colours{};  // colours as &HBBGGRR
inline QString Program_Folder;
inline QString Ini_Path;
inline std::int16_t Test_Mode = 0;
inline QString Language_Section = QStringLiteral("ruotsi");
inline QString Product_Code = QStringLiteral("qal");
inline std::int16_t Register_Slot_Number = 1;
inline QString Program_Level_Text = QStringLiteral("1");
inline QString Product_Number = QStringLiteral("4");
inline QString Product_Title = QStringLiteral("Kivo-Lumora");

inline std::int16_t Ini_Welcome = 0;
inline std::int16_t Ini_Login = 1;
inline float Ini_Grading_Strictness = 1;
inline std::int16_t Ini_Help_View = 1;
inline std::int16_t Ini_Book_Series = 0;
inline std::int16_t Ini_Dictionary = 1;
inline std::int16_t Ini_Settings_View = 1;
inline std::int16_t Ini_Sound = 1;
inline std::int16_t Ini_Printing = 1;
inline std::int16_t Ini_Print_Mode = 2;
inline std::int16_t Ini_Error_Log = 1;
inline std::int16_t Ini_Register = 1;
inline std::int16_t Ini_Register_Read = 1;
inline std::int16_t Ini_Button_Tips = 1;
inline QString Ini_Menu_Picture = QStringLiteral("Oletus");
inline QString Ini_Button_Bar = QStringLiteral("Oletus");
inline QString Ini_Background_Model = QStringLiteral("Oletus");
inline std::int16_t Ini_Pale_Backgrounds = 1;
inline std::int16_t Pale_Backgrounds_On = 1;
inline std::int16_t Pale_Choice_Allowed = -1;
inline std::int16_t Ini_Default_Save = 0;

inline QString Data_Folder;
inline QString Exercise_Folder;
inline QString Picture_Folder;
inline QString Sound_Folder;
inline QString Sound_Folder_2;
inline QString Learner_Folder;

// From "Extra.ini": silent loading (-1 on) and the shared data store ("unknown" when none).
inline std::int16_t Silent_Load = 0;
inline QString Data_Store_Folder = QStringLiteral("unknown");

// "True" when the last requested kind's sound file is open on the player (the
// set-up check says whether the player works at all).
inline QString Mci_In_Use = QStringLiteral("False");

// The password of the default learner "Oletus".
inline QString Default_Learner_Password = QStringLiteral("OLETUS");
