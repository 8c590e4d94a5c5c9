#pragma once
// Package files: many pictures and texts in one file, each entry found by its
// slot number or by the name of the file it was made from.
//
//   offset 0  P  1-based position of the name list
//   offset 4  D  1-based position of the data area
//   offset 8  the start table, one shifted 4-byte start value per slot
//   P - 1     the enciphered name list ("path;slot" lines joined by LF)
//   D - 1     the entries' bytes
//
// Every operation opens, reads and closes the file by itself. Damaged headers
// and ranges raise platform::VbError; nothing here shows a message.
#include "platform/file_identity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// D - 1: the start value of an entry plus this is its 1-based file position.
std::int32_t Package_Data_Start(const QString& path);
// The deciphered start table as text; only its length is used (length / 4 = slots).
QString Read_Package_Bytes(const QString& path);
// The deciphered name list.
QString Read_Package_Index(const QString& path);
// The start value S(N) of slot N (not compared with the slot count).
std::int32_t Read_Package_Entry_Offset(const QString& path, std::int32_t slot);

// Reads count bytes at a 0-based position into block. Result codes: 0 success,
// -4 cannot open, -5 cannot move there, -6 no memory for the count, -8 fewer
// bytes than asked, -9 closing failed. On failure the block is left empty.
std::int16_t Open_Read_Block(const QString& path, qint64 position, qint64 count, QByteArray& block);
// Releases a block read by Open_Read_Block.
void Free_Block(QByteArray& block);
// One character per byte, in the program's code page.
QString Ansi_Bytes_To_Text(const QByteArray& bytes);

// The slot count of a package: (P - 9) / 4.
std::int32_t Package_Slot_Count(const QString& path);

// Finds a name in a deciphered name list, line by line, the first match ending
// the search. With whole_path the sought name may hold folders ("a\b.jpg") and
// is matched against as many trailing components of the listed path; otherwise
// it is matched against the last component only. Case does not count.
struct Package_Name_Match {
  enum State { Found, Not_Found, Stopped } state = Not_Found;  // Stopped: a line without ";"
  std::int16_t slot = 0;  // the listed slot; 0 when the line does not hold exactly one ";"
};
Package_Name_Match Find_Package_Name(const QString& nameList, const QString& name, bool whole_path);

// The location of one entry in the file: 0-based position and byte count.
struct Package_Entry_Range {
  qint64 position = 0;
  qint64 count = 0;
};
// The range of entry N, or false when it cannot be read (slot outside the
// table, empty slot, followed only by empty slots, no bytes). Errors of the
// file itself raise.
bool Package_Entry_Range_Of(const QString& path, std::int32_t slot, std::int32_t slotCount, std::int32_t dataStart,
                            Package_Entry_Range& range);
// The same with the package's own data start and slot count, read as
// Package_Data_Start and Package_Slot_Count read them (a package at rest is
// looked at once for all its entries).
bool Package_Entry_Range_Of(const QString& path, std::int32_t slot, Package_Entry_Range& range);
// The bytes of entry N (empty when it cannot be read); raises on file errors.
QByteArray Read_Package_Entry(const QString& path, std::int32_t slot);
// The identity of the package file its reads read (its name looked up as they
// look it up); no file when there is none.
platform::File_Identity Package_File_Identity(const QString& path);
