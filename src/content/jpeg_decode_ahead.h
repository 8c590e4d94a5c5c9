#pragma once
// The JPEG entries of a small package decoded ahead on worker threads, so that
// the loads that follow find them decoded: the login window's skin (its
// background and some forty button faces) is decoded while the start window
// still reads the course's tables. Each load still reads its own bytes; only
// the decode is found here, for exactly those bytes.
#include <QByteArray>
#include <QImage>
#include <QString>

// Starts decoding the entries of the package; a package of more entries or
// bytes than a skin has is left alone, and an entry that is no JPEG decodes
// to nothing.
void Decode_Package_Jpegs_Ahead(const QString& package);
// The picture of these JPEG bytes when it was decoded ahead (waiting for it
// if it is on its way), taken out; a null image when it was not.
QImage Take_Jpeg_Decoded_Ahead(const QByteArray& jpeg);
// Drops what was decoded ahead and not taken.
void Forget_Jpegs_Decoded_Ahead();
