#pragma once
// The learner data file: one record per learner and language level with the
// learner's identity, time of use, display settings, results and speed-game
// state. It is read at login and written whole at every save; a save that
// fails is retried, logged and left behind as an error report and a rescue copy.
#include "core/display_settings.h"
#include "core/learner_account.h"
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;

struct HighScoreEntry {
  std::int16_t Score = 0;
  QString Date;  // "dd.mm.yyyy"
  bool operator==(const HighScoreEntry&) const = default;
};

struct LearnerData {
  QString Learner_Name;
  QString Reserved_Text;
  QString Learner_Password;  // the stored password form; empty without a password
  QString Created_Date;      // "DD.MM.YYYY"
  QString Last_Use_Date;     // "DD.MM.YYYY"
  std::int32_t Session_Count = 0;
  std::int16_t Use_Days = 0;
  std::int16_t Use_Hours = 0;
  std::int16_t Use_Minutes = 0;
  std::int32_t Help_Use_Count = 0;
  std::int32_t Dictionary_Use_Count = 0;
  DisplaySettings Learner_Display_Settings;
  platform::VbArray<std::int32_t> Spare_Counts_A;  // by exercise number, never used
  platform::VbArray<std::int32_t> Spare_Counts_B;
  platform::VbArray<double> Exercise_Scores;        // best score by exercise number
  platform::VbArray<std::int32_t> Exercise_Attempts;
  QByteArray Reserved_A = QByteArray(96, '\0');
  platform::VbArray<std::int32_t> Section_Done_Counts{1, 24};
  QByteArray Reserved_B = QByteArray(192, '\0');
  std::int32_t Learner_Course = 0;
  platform::VbArray<HighScoreEntry> Speed_Game_Best_Results{1, 10};  // best first
  platform::VbArray<std::int16_t> Speed_Game_Allowance{1, 24};
  bool operator==(const LearnerData&) const = default;
};

template <class A>
void visit(A& a, HighScoreEntry& h) {
  a.field(h.Score);
  a.field(h.Date);
}

template <class A>
void visit(A& a, LearnerData& r) {
  a.field(r.Learner_Name);
  a.field(r.Reserved_Text);
  a.field(r.Learner_Password);
  a.field(r.Created_Date);
  a.field(r.Last_Use_Date);
  a.field(r.Session_Count);
  a.field(r.Use_Days);
  a.field(r.Use_Hours);
  a.field(r.Use_Minutes);
  a.field(r.Help_Use_Count);
  a.field(r.Dictionary_Use_Count);
  visit(a, r.Learner_Display_Settings);
  a.field(r.Spare_Counts_A);
  a.field(r.Spare_Counts_B);
  a.field(r.Exercise_Scores);
  a.field(r.Exercise_Attempts);
  a.fixed_bytes(r.Reserved_A, 96);
  a.fixed_array(r.Section_Done_Counts);
  a.fixed_bytes(r.Reserved_B, 192);
  a.field(r.Learner_Course);
  a.fixed_array(r.Speed_Game_Best_Results);
  a.fixed_array(r.Speed_Game_Allowance);
}

// Files the points into the best results (1 to 10, best first) before the
// first smaller score, with the date "dd.mm.yyyy"; an equal score stays ahead.
// Points not above any stored score change nothing.
void Insert_Best_Result(platform::VbArray<HighScoreEntry>& best, std::int16_t points, const QString& date);

inline LearnerData Learner_Data;
inline QString Learner_Data_Path;
inline std::uint32_t Session_Start_Tick = 0;
inline std::int16_t Session_Pending = 0;   // -1 from a login until the next save counts it
inline QString Session_Learner_Name;
inline QString Session_Learner_Password;
inline std::int16_t Saving_Disabled = 0;   // -1: saves do nothing
// A learner's session runs from the sign-in on: a save that fails in it is told
// to the learner once. The login's own saves before it have their own paths.
inline bool Learner_Session_Open = false;
inline bool Save_Failure_Told = false;

// What the learner data code needs of others, put in place by them; tests set their own.
struct Learner_Data_Hooks {
  // The texts of the login window's name and password boxes.
  std::function<QString()> login_name_text;
  std::function<QString()> login_password_text;
  // Writes the record's bytes to the open file; the normal writer when empty.
  std::function<qint64(QIODevice& file, const QByteArray& bytes)> write_bytes;
};
// Puts the hooks in place; returns the old ones.
Learner_Data_Hooks Set_Learner_Data_Hooks(Learner_Data_Hooks hooks);

// A fresh record for the learner, sized by the course list, saved at once.
// False when the save failed.
bool New_Learner_Data(const QString& name, const QString& password);
void Load_Learner_Data();
// Up to three attempts. When all fail, the learner is told once a session that
// the results were not saved. False when all failed (true when saving is off
// or nothing is to be saved).
bool Save_Learner_Data();
// One attempt: 0 when saved (or nothing is to be saved), else the step that failed.
std::int16_t Write_Learner_Data();
void Append_Run_Log(const QString& message);
// A register file that is there but could not be read locks its learner out:
// a damaged one is kept aside as a copy, the run log names the file and the
// child is told in a box to tell the teacher.
void Tell_Unreadable_Register_File(const Register_Read& read);

// The data file of the register entry of the taught language and level; empty
// when the entry names no file. Throws VbError when the entry's names would
// lead outside the learner folder.
QString Register_Entry_Data_Path();
// "YYYY_MM_DD_HH_MM_SS_" + the name made safe for a file name; the error
// report adds ".ul", the rescue copy ".uf".
QString Error_Report_Base_Name(const QDateTime& when, const QString& learnerName);
