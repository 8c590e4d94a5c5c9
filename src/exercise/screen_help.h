#pragma once
// The screen help: a short instruction for the window in front of the learner,
// from the message table by window, exercise type and sub-type, and from the
// exercise's own ".sa2" help file, shown in the message window.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

// The message number of the screen help of an exercise type and sub-type; 0 for none.
std::int32_t Screen_Help_Message(std::int16_t exerciseType, std::int16_t subtype);
// The longest blank-separated word of a text, as the font fitting measures it.
QString Longest_Help_Word(const QString& text);

// The smallest size the word fitting goes down to; a word still too wide
// there wraps in the area.
constexpr double Smallest_Help_Font_Size = 9;
// The whole font size from start down to Smallest_Help_Font_Size at which
// width(size), a measurement in twips, is at most room. A width grows with the
// size nearly in proportion, so each try aims at the size the last measured
// width points to: a handful of measurements, never one a point. At most
// tries measurements are made and none is begun once the time is up; the
// largest size found to fit by then is taken, else the smallest.
double Fitted_Help_Font_Size(double start, double room, const std::function<double(double size)>& width,
                             int tries = 6, std::chrono::milliseconds time = std::chrono::milliseconds(500));
void Show_Screen_Help();
// 0 until the open exercise screen has shown its screen help at its first
// activation, -1 after; every screen's load sets it to 0.
inline std::int16_t Screen_Help_Shown = 0;

// An exercise's help file: the text as formatted text, enciphered whole.
QByteArray Screen_Help_File_Bytes(const QString& text);
