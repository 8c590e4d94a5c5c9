#pragma once
// The screen help: a short instruction for the window in front of the learner,
// from the message table by window, exercise type and sub-type, and from the
// exercise's own ".sa2" help file, shown in the message window.
#include <QByteArray>
#include <QString>

#include <cstdint>

// The message number of the screen help of an exercise type and sub-type; 0 for none.
std::int32_t Screen_Help_Message(std::int16_t exerciseType, std::int16_t subtype);
// The longest blank-separated word of a text, as the font fitting measures it.
QString Longest_Help_Word(const QString& text);
void Show_Screen_Help();
// 0 until the open exercise screen has shown its screen help at its first
// activation, -1 after; every screen's load sets it to 0.
inline std::int16_t Screen_Help_Shown = 0;

// An exercise's help file: the text as formatted text, enciphered whole.
QByteArray Screen_Help_File_Bytes(const QString& text);
