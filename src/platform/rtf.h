#pragma once
// The formatted text of the course: a small RTF dialect read into a
// QTextDocument and written back from one.
//
// What it knows: groups; \rtf1 \ansi \ansicpg1252 \deff; the font and colour
// tables; \b \i \ul \uldb \ulnone \plain \cf \cb \highlight \fs \f; \par \line
// \tab \~ \'hh \uN \ucN; \pard \ql \qc \qr \qj \li \ri \fi; fields
// (\field{\*\fldinst DATA}{\fldrslt SHOWN}); pictures (\pict with \jpegblip or
// \pngblip) and named objects (\object{\*\objname NAME}{\result{\pict ...}}).
// Anything else is ignored, never an error.
//
// Our own words ride in ignorable destinations or unknown control words, so
// other readers skip them: a field's id (\lumidN), kind (\lumkindN), group (\lumgroupN) and
// link text ({\*\lumlink ...}); an object's type (\lumtypeN), kind (\lumkindN)
// and data text ({\*\lumdata ...}).
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace platform {

// Properties that fields and objects carry on their characters in the document.
// A field is the run of characters with one Field_Id; an object is one
// object-replacement character with an image format.
enum TextProperty {
  Field_Id = QTextFormat::UserProperty + 1,  // int, > 0
  Field_Kind,                                // int
  Field_Group,                               // int: 0 standard, 1024 the second group
  Field_Data,                                // QString
  Field_Link,                                // QString
  Object_Id,                                 // int, > 0
  Object_Name,                               // QString
  Object_Type,                               // int: 1 or 2
  Object_Kind,                               // int
  Object_Data,                               // QString
  Picture_Bytes,                             // QByteArray: the picture as stored
  Picture_Format,                            // QString: "png" or "jpeg"; empty when none
  Underline_Style_2,                         // bool: the double underline
  Picture_File,                              // QString: the file the picture was loaded from, if any
  Judgement_Mark,                            // QString: a mark of a judgement, and what it stands for
};

// Reads RTF (or, when the bytes are not RTF, plain Windows-1252 text) into the
// document, replacing what it held. Fields and objects get ids 1, 2, ... in
// text order. Damaged input is read as far as it goes.
void Read_Rtf(const QByteArray& bytes, QTextDocument& doc);

// Writes the document in the dialect above.
QByteArray Write_Rtf(const QTextDocument& doc);

// A text made safe for pasting into an RTF template: \ { } escaped, characters
// outside ASCII as \'hh or \uN?, line ends as \par.
QByteArray Rtf_Escape(const QString& text);

// The colour of the boundary form &HBBGGRR.
QColor Colour_From_Bgr(long bgr);
long Colour_To_Bgr(const QColor& colour);

}  // namespace platform
