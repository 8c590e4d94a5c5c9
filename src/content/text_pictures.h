#pragma once
// Pictures from the picture packages put into the embedded objects of a text
// control. Reading a package is left to the package reader behind
// PicturePackageSource; the control decodes the picture's bytes itself.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace platform {
class TextControl;
}

// -1 once a text control has reported that it cannot show a picture (error 57).
inline std::int16_t Picture_Filter_Error = 0;
// -1 after the learner declined further picture-loading messages.
inline std::int16_t Picture_Messages_Off = 0;
// -1 while pictures are being put into a text control; its screen ignores the
// control's events meanwhile.
inline std::int16_t Text_View_Busy = 0;

class PicturePackageSource {
 public:
  virtual ~PicturePackageSource() = default;
  // The full path of the package of a selector (1 the exercise pictures, 2 the word pictures).
  virtual QString Package_Path(int selector) = 0;
  // The package's name list (split at line feeds) and its number of entries;
  // nullopt when the package cannot be read.
  virtual std::optional<QStringList> Name_List(const QString& package, int& entryCount) = 0;
  // The bytes of an entry (from 1); empty when the entry has none or a read fails.
  virtual QByteArray Entry_Bytes(const QString& package, int index) = 0;
};

PicturePackageSource* Current_Picture_Package_Source();
void Set_Picture_Package_Source(PicturePackageSource* source);  // the caller keeps ownership

// Puts the picture (by name, or by index when the name is empty) into the
// control's current object; -1 when it is there, 0 when not.
std::int16_t Load_Package_Picture_To_Text(std::int32_t& selector, std::int16_t& index, QString& name,
                                          QString& package, platform::TextControl& control);
