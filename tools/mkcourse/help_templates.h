#pragma once
// The help view's templates and the default picture of the help view, for the
// course builder and for the tests that read them back.
#include "content/package_writer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace mkcourse {

// The template names ("RISTIKKO", ..., "AUKKO"); file "TXpohja" + name + ".TX".
QStringList Help_Template_Names();
// The formatted text of one template from its source in sample/help/, not enciphered.
QByteArray Help_Template_Rtf(const QString& sampleDir, const QString& name);

// The picture the help view shows when the screen names none.
constexpr int Help_Default_Picture = 7509;
// The slots of the word-picture package with the help view's default picture
// added (the course's own package does not hold it yet).
QVector<std::optional<Package_Source_Entry>> Word_Picture_Slots(const QString& productCode);

}  // namespace mkcourse
