#include "picture_fixture.h"

#include <random>

using namespace picture_test;

// Damaged packages of every entry kind, fed to every decoder and target:
// failures are silent (or the loader's own message), never a crash.
TEST_F(PictureFixture, DamagedPackagesNeverCrash) {
  const QByteArray good = Build_Package(QVector<Package_Source_Entry>{
      {QStringLiteral("c:\\a\\kuva.jpg"), Encode(Halves(16, 8, Qt::red, Qt::blue), "JPEG")},
      {QStringLiteral("c:\\a\\WS00000.WMF"), Red_Square_Wmf()},
      {QStringLiteral("c:\\a\\kuva.bmp"), Encode(Solid(6, 4, Qt::green).convertToFormat(QImage::Format_RGB888), "BMP")}});
  dialogs.Answer_All(platform::MsgResult::Ok);
  std::mt19937 rng(5);
  platform::PictureBox* box = Box(20, 10);
  platform::ImageControl image(&host);
  image.Move_Twips(0, 0, 300, 150);
  cMemoryPic pic;
  for (int round = 0; round < 150; ++round) {
    QByteArray bytes = good;
    const int flips = 1 + round % 8;
    for (int i = 0; i < flips; ++i) {
      // Aim at the header, the start table and the name list most of the time.
      const qsizetype at = round % 3 ? rng() % std::min<qsizetype>(bytes.size(), 80) : rng() % bytes.size();
      bytes[at] = static_cast<char>(rng());
    }
    if (round % 7 == 0) bytes.truncate(rng() % bytes.size());
    tmp.Write("f.kiz", bytes);
    const QString pkg = tmp.File("f.kiz");
    for (int kind = 1; kind <= 3; ++kind) {
      Load_Package_Picture(box, pkg, static_cast<std::int16_t>(kind), QString(), kind, 0);
      Load_Package_Picture(&image, pkg, 0, QStringLiteral("kuva.jpg"), kind, 0);
      Load_Package_Picture(pic, pkg, 0, kind == 2 ? QString() : QStringLiteral("a\\kuva.bmp"), kind, 0);
    }
  }
  for (const auto& shown : dialogs.Shown_Boxes()) EXPECT_EQ(shown.text, Picture_Load_Failed_Text);
}
