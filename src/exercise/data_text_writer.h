#pragma once
// The writer of the enciphered line files that Read_Data_Text_File reads
// (penalty table, feedback texts, cumulative feedback).
#include <QByteArray>
#include <QStringList>

// The lines joined with CR LF (and one after the last when finalBreak), as
// ANSI text enciphered whole.
QByteArray Enciphered_Text_File_Bytes(const QStringList& lines, bool finalBreak);
