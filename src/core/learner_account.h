#pragma once
// The learner register file: one record per learner in the learner folder,
// named by the file code of the learner's name. It holds the name and password
// in their stored forms and the register entries that point to the learner's
// data files by language and level.
#include "platform/record_io.h"
#include "platform/vb_array.h"

#include <QString>

#include <cstdint>

struct Account_Text_Pair {
  QString First;
  QString Second;
  bool operator==(const Account_Text_Pair&) const = default;
};

struct RegisterEntry {
  QString Data_File_Name;   // e.g. 25 capitals, ".", 3 capitals; empty: the entry is missing
  QString Data_Sub_Folder;  // inside Learner_Folder, stored with a trailing "\" ("Ruotsi1\")
  bool operator==(const RegisterEntry&) const = default;
};

struct LearnerAccount {
  QString Account_Name;      // the name's stored form once written
  QString Account_Password;  // the password's stored form once written
  platform::VbArray<Account_Text_Pair> Account_Texts{0, 3};  // reserved, carried through
  platform::VbArray<RegisterEntry> Register_Entries{0, 15};  // language slot + 4 x level
  std::int16_t Texts_Enciphered = 0;    // -1 while the texts and entries are enciphered
  std::int16_t Identity_Scrambled = 0;  // -1 once name and password are in their stored forms
  bool operator==(const LearnerAccount&) const = default;
};

template <class A>
void visit(A& a, Account_Text_Pair& p) {
  a.field(p.First);
  a.field(p.Second);
}

template <class A>
void visit(A& a, RegisterEntry& e) {
  a.field(e.Data_File_Name);
  a.field(e.Data_Sub_Folder);
}

template <class A>
void visit(A& a, LearnerAccount& r) {
  a.field(r.Account_Name);
  a.field(r.Account_Password);
  a.fixed_array(r.Account_Texts);
  a.fixed_array(r.Register_Entries);
  a.field(r.Texts_Enciphered);
  a.field(r.Identity_Scrambled);
}

inline LearnerAccount Learner_Account;

// The program's level (0 to 3) from Program_Level_Text; VbError for anything else.
int Program_Level_Number();
// Learner_Folder + the name's file code + ".usr".
QString Learner_File_Path(const QString& name);

// How a read of a register file went: Damaged when its bytes are no record,
// Unreadable when the file is there but cannot be opened or read; the path is
// the file as found (its letter case may differ from the name's).
struct Register_Read {
  enum Kind { Missing, Read, Damaged, Unreadable } kind = Missing;
  QString path;
};

// Reads the learner's register file into Learner_Account and deciphers its
// texts. False when the file is missing (the record is untouched) or cannot be
// read (the record is emptied); the outcome, when asked for, tells which.
bool Read_Learner_File(const QString& name, Register_Read* outcome = nullptr);
// Enciphers the texts, puts name and password into their stored forms once,
// and saves Learner_Account as the register file of the name. False on any error.
bool Write_Learner_File(const QString& name);
// Learner_Account for a learner without a register file: plain name and password,
// everything else empty. Always true.
bool New_Learner_Record(const QString& name, const QString& password);
// A random name that no file in Learner_Folder has, or "" when the retries run
// out (retries 0 or less: no limit) or an error occurs.
QString Unique_Learner_File_Name(std::int16_t& nameLength, std::int16_t& extensionLength, std::int16_t& retries);
void Encipher_Account_Texts();
void Decipher_Account_Texts();
// Enciphers the text in place and returns a copy of the result.
QString Encipher_Learner_Field(QString& text, std::int32_t& length);
