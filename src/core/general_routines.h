#pragma once
// Small routines that every part of the program calls: the exercise type table,
// font fitting and word finding by measuring text, text splitting, path tests,
// article stripping, character classes, info-line format codes, the mouse
// pointer, the Caps Lock state and variant addition.
#include "platform/vb_array.h"

#include <QString>
#include <QVariant>

#include <cstdint>

// The eighteen exercise types; a type's number is its row (1 to 18).
inline platform::VbArray<QString> Exercise_Type_Codes;

void Init_Exercise_Types();
// The first row whose name equals the given one, both lower-cased (no trimming); -1 when none does.
std::int16_t Exercise_Type_Number(const QString& name);

// A label used only for measuring text: the properties that decide its size and
// the size it took. An auto-sizing label takes the size of its caption on one line.
struct Measuring_Label {
  QString Font_Name = QStringLiteral("Arial");
  float Font_Size = 8;
  bool Font_Bold = false;
  bool Font_Italic = false;
  std::int16_t Border_Style = 0;
  std::int16_t Appearance = 0;  // copied along with the border style; our measure does not depend on it
  bool Auto_Size = true;
  bool Word_Wrap = false;
  QString Caption;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  // Sets the caption; an auto-sizing label measures itself again.
  void Set_Caption(const QString& caption);
  // Measures the caption on one line in the current font and takes that size.
  void Measure();
};

// The two measuring labels of the tool window.
inline Measuring_Label fonttilabel{.Caption = QStringLiteral("Fontti")};
inline Measuring_Label lblAPU;

// The largest whole font size from smallest to largest - 1 at which the text fits
// both limits (0: no limit in that direction; sizes of 0 mean 8 and 48).
float Fit_Font_Size(QString text, const QString& fontName, std::int32_t widthLimit, std::int32_t heightLimit,
                    std::int16_t smallest, std::int16_t largest, std::int16_t borderStyle, std::int16_t appearance,
                    bool bold);
// The word of the label's caption (wrapped onto at most two lines) under the point.
QString Word_At_Label_Point(std::int32_t x, std::int32_t y, Measuring_Label& label);

// Cuts the text at every separator into a 0-based array; a blank text gives one
// empty piece. More than 10001 pieces is a Subscript error.
void Split_Text(const QString& text, platform::VbArray<QString>& pieces, const QString& separator);

// Mode 1: an existing file that is not hidden. Other modes: an existing folder.
// The path is trimmed in place, its "\" become "/", and in folder modes a "/" is
// appended in place when it does not end in one.
bool Path_Exists(QString& path, std::int32_t mode);

// The trimmed phrase without its longest leading word group listed in
// Excluded_Words, then cut to its first length characters.
QString Strip_Leading_Article(const QString& phrase, std::int16_t length);

// True when the text is exactly one accented capital of the Western code page.
bool Is_Accented_Capital(const QString& text);
// Acute and grave accents and the single quotation marks become "'".
QString Normalise_Apostrophes(const QString& text);
// "#", the character of the code and, for flags 0 to 7, the flag in three binary digits.
QString Format_Code(std::int32_t code, std::int32_t flag);

// Sets the mouse pointer of the whole screen (0 default, 11 hourglass, ...).
void Set_Screen_Mouse_Pointer(std::int16_t value);
void Set_Mouse_Pointer(std::int16_t value);

// True when a toggle key is on; the program asks for Caps Lock (20).
bool Key_Is_Toggled(std::int32_t key);

// first = first + second by the variant rules: numbers add, texts join, an empty
// value counts as nothing; a text that is no number beside a number is a Type mismatch.
void Add_To_Variant(QVariant& first, const QVariant& second);

// The text without one trailing "?", "!", "." or ","; the caller's text is shortened too.
QString Strip_End_Mark(QString& text);
