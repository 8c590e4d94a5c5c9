#pragma once
// The JPEG entries of a small package decoded ahead on the threads of
// platform::Ahead_Pool (platform::Wait_For_Work_Ahead waits for them), so that
// the loads that follow find them decoded: the login window's skin (its
// background and some forty button faces) is decoded while the start window
// still reads the course's tables. Each load still reads its own bytes; only
// the decode is found here, for exactly those bytes.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

// Starts decoding the entries of the package; a package of more entries or
// bytes than a skin has is left alone, and an entry that is no JPEG decodes
// to nothing. The entries named in `stretched` (the last component of the
// listed name, in lower case) are also drawn stretched to the size given,
// as the load that will take them draws them, and only that drawing is kept.
void Decode_Package_Jpegs_Ahead(const QString& package, const QHash<QString, QSize>& stretched = {});

// A picture decoded ahead: at its natural size, or already stretched.
struct Jpeg_Decoded_Ahead {
  QImage picture;
  QSize natural;  // the size the JPEG itself has
  bool Stretched() const { return !picture.isNull() && picture.size() != natural; }
};
// The picture of these JPEG bytes of the package when it was decoded ahead
// (waiting for it if it is on its way); a null picture when it was not. A
// small picture stays for the next load of the same bytes, a large one is
// taken out. Only that package's worker is waited for. Packages asked for
// earlier are decoded first.
Jpeg_Decoded_Ahead Take_Jpeg_Decoded_Ahead(const QString& package, const QByteArray& jpeg);
// The same for the entry in slot of the package, without reading the entry:
// only while the package file is the one read ahead, unchanged and at rest;
// jpeg is then given the bytes the picture was decoded from.
Jpeg_Decoded_Ahead Take_Jpeg_Decoded_Ahead_At(const QString& package, std::int32_t slot, QByteArray& jpeg);
// Drops what was decoded ahead and not taken.
void Forget_Jpegs_Decoded_Ahead();

// A picture drawn stretched to size, as a stretching load draws it. A picture
// handed over (moved) that is stretched no larger is stretched in its own memory.
QImage Stretched_Picture(QImage picture, QSize size);
