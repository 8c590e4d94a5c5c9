#include "platform/emf.h"
#include "platform/picture_box.h"
#include "platform/wmf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <random>

using namespace platform;

namespace {

QImage White(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// The same picture through both writers: a blue frame-less rectangle on the
// left, a green ellipse on the right, a red line along the bottom.
template <class Writer>
void Draw_Figures(Writer& w) {
  w.Select(w.Create_Pen(5, 0, 0));
  w.Select(w.Create_Brush(0, 0xFF0000));  // blue
  w.Rectangle(0, 0, 100, 100);
  const int green = w.Create_Brush(0, 0x00FF00);
  w.Select(green);
  w.Ellipse(120, 10, 190, 90);
  w.Select(w.Create_Pen(0, 4, 0x0000FF));  // red
  w.Move_To(0, 190);
  w.Line_To(200, 190);
  w.Polygon({{120, 120}, {190, 120}, {155, 170}});
}

void Expect_Figures(const QImage& img) {
  // Window 200 x 200 onto 100 x 100 pixels.
  EXPECT_EQ(img.pixelColor(20, 20), QColor(Qt::blue));
  EXPECT_EQ(img.pixelColor(77, 25), QColor(Qt::green));
  EXPECT_EQ(img.pixelColor(61, 7), QColor(Qt::white));  // the corner of the ellipse's box
  EXPECT_EQ(img.pixelColor(50, 95), QColor(Qt::red));
  EXPECT_EQ(img.pixelColor(77, 65), QColor(Qt::green));  // the polygon takes the selected brush
}

}  // namespace

TEST(Wmf, WrittenFiguresPlayBack) {
  WmfWriter w(200, 200);
  Draw_Figures(w);
  QImage img = White(100, 100);
  QPainter p(&img);
  ASSERT_TRUE(Play_Placeable_Wmf(p, w.Placeable(), QRectF(0, 0, 100, 100)));
  p.end();
  Expect_Figures(img);
}

TEST(Emf, WrittenFiguresPlayBack) {
  EmfWriter w(200, 200);
  Draw_Figures(w);
  w.Select(Emf_Stock + 4);  // black stock brush
  w.Select(Emf_Stock + 8);  // no pen
  w.Rectangle(0, 100, 20, 120);
  QImage img = White(100, 100);
  QPainter p(&img);
  ASSERT_TRUE(Play_Emf(p, w.Bytes(), QRectF(0, 0, 100, 100)));
  p.end();
  Expect_Figures(img);
  EXPECT_EQ(img.pixelColor(5, 55), QColor(Qt::black));
}

TEST(Wmf, UnknownRecordsAreSkippedBrokenFilesDrawNothing) {
  WmfWriter w(10, 10);
  w.Raw_Record(0x0F43, {1, 2, 3, 4, 5});  // a bitmap record we do not play
  w.Select(w.Create_Brush(0, 0x0000FF));
  w.Rectangle(0, 0, 11, 11);
  QImage img = White(10, 10);
  {
    QPainter p(&img);
    EXPECT_TRUE(Play_Wmf(p, w.Metafile(), QRectF(0, 0, 10, 10)));
  }
  EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::red));

  struct Case {
    const char* what;
    std::function<void(WmfWriter&)> build;
  };
  const Case cases[] = {
      {"rectangle with two values", [](WmfWriter& b) { b.Raw_Record(0x041B, {1, 2}); }},
      {"polygon counting more points than it has", [](WmfWriter& b) { b.Raw_Record(0x0324, {50, 1, 1, 2, 2}); }},
      {"text longer than its record", [](WmfWriter& b) { b.Raw_Record(0x0521, {40, 0x4141}); }},
      {"negative point count", [](WmfWriter& b) { b.Raw_Record(0x0325, {0x8000}); }},
  };
  for (const auto& c : cases) {
    WmfWriter b(10, 10);
    b.Select(b.Create_Brush(0, 0x0000FF));
    b.Rectangle(0, 0, 11, 11);
    c.build(b);
    QImage out = White(10, 10);
    QPainter p(&out);
    EXPECT_FALSE(Play_Wmf(p, b.Metafile(), QRectF(0, 0, 10, 10))) << c.what;
    p.end();
    EXPECT_EQ(out.pixelColor(5, 5), QColor(Qt::white)) << c.what;
  }
  QByteArray sizeBeyond = w.Metafile();
  qToLittleEndian<quint32>(0x7FFFFFFF, sizeBeyond.data() + 18);  // first record's size
  EXPECT_FALSE(Is_Playable_Wmf(sizeBeyond));
  QByteArray noKey = w.Placeable();
  noKey[0] = 0;
  QImage out = White(4, 4);
  QPainter p(&out);
  EXPECT_FALSE(Play_Placeable_Wmf(p, noKey, QRectF(0, 0, 4, 4)));
  EXPECT_FALSE(Play_Wmf(p, QByteArray(), QRectF(0, 0, 4, 4)));
}

TEST(Emf, UnknownRecordsAreSkippedBrokenFilesDrawNothing) {
  EmfWriter w(10, 10);
  w.Raw_Record(81, QByteArray(40, '\x01'));  // a bitmap record we do not play
  w.Select(w.Create_Brush(0, 0x0000FF));
  w.Rectangle(0, 0, 11, 11);
  QImage img = White(10, 10);
  {
    QPainter p(&img);
    EXPECT_TRUE(Play_Emf(p, w.Bytes(), QRectF(0, 0, 10, 10)));
  }
  EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::red));

  EmfWriter b(10, 10);
  b.Raw_Record(43, QByteArray(8, '\0'));  // a rectangle of two values
  EXPECT_FALSE(Is_Playable_Emf(b.Bytes()));
  QByteArray odd = w.Bytes();
  qToLittleEndian<quint32>(13, odd.data() + 88 + 4);  // a record size not a multiple of four
  EXPECT_FALSE(Is_Playable_Emf(odd));
  QByteArray cut = w.Bytes();
  cut.chop(30);
  EXPECT_FALSE(Is_Playable_Emf(cut));
}

TEST(Metafiles, DamagedFilesNeverCrash) {
  WmfWriter w(50, 50);
  Draw_Figures(w);
  w.Set_Text_Color(0x00FFFF);
  w.Select(w.Create_Font(-12, 700, true, QStringLiteral("DejaVu Sans")));
  w.Text_Out(5, 5, QStringLiteral("Hej då"));
  EmfWriter e(50, 50);
  Draw_Figures(e);
  e.Select(e.Create_Font(-12, 400, false, QStringLiteral("DejaVu Sans")));
  e.Text_Out(5, 5, QStringLiteral("Hej då"));
  const QByteArray wmf = w.Placeable(), emf = e.Bytes();
  std::mt19937 rng(11);
  QImage img = White(32, 32);
  QPainter p(&img);
  for (int round = 0; round < 400; ++round) {
    QByteArray a = wmf, b = emf;
    const int flips = 1 + round % 6;
    for (int i = 0; i < flips; ++i) {
      a[rng() % a.size()] = static_cast<char>(rng());
      b[rng() % b.size()] = static_cast<char>(rng());
    }
    if (round % 5 == 0) a.truncate(rng() % a.size()), b.truncate(rng() % b.size());
    Play_Placeable_Wmf(p, a, QRectF(0, 0, 32, 32));
    Play_Wmf(p, a.mid(22), QRectF(0, 0, 32, 32));
    Play_Emf(p, b, QRectF(0, 0, 32, 32));
  }
  SUCCEED();
}

TEST(PictureBoxScale, UnitsAndPersistence) {
  PictureBox box;
  box.resize(200, 100);
  EXPECT_EQ(box.Width(), 3000);
  box.Set_ScaleMode(PictureBox::Twips);
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 3000);
  box.Set_ScaleMode(PictureBox::Pixels);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 100);
  box.Set_ScaleMode(PictureBox::Points);
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 150);
  box.Set_Scale(0, 0, 10, 10);
  EXPECT_EQ(box.ScaleMode(), PictureBox::User);
  EXPECT_DOUBLE_EQ(box.Scale_X_To_Pixels(5), 100);
  EXPECT_DOUBLE_EQ(box.Scale_Y_To_Pixels(5), 50);
  box.Set_BorderStyle(1);
  EXPECT_EQ(box.Inner_Width(), 196);
  EXPECT_EQ(Twips_To_Pixels(22.5), 2);  // halves to even
  EXPECT_EQ(To_Bgr(From_Bgr(0x123456)), 0x123456u);
  EXPECT_EQ(From_Bgr(0x0000FF), QColor(Qt::red));

  // Cls keeps the persistent picture; drawing on the surface alone does not persist.
  box.Set_BackColor(0xFFFFFF);
  QPainter(&box.hdc()).fillRect(0, 0, 10, 10, Qt::red);
  box.Set_Picture_From_Image();
  QPainter(&box.hdc()).fillRect(20, 0, 10, 10, Qt::blue);
  box.Cls();
  EXPECT_EQ(box.Image().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(box.Image().pixelColor(25, 5), QColor(Qt::white));
  box.resize(300, 150);  // a larger box keeps what was drawn
  EXPECT_EQ(box.Image().pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(box.Image().width(), 296);
}

// The surface of a box not drawn on since its colour and picture were laid
// down is made when first wanted: whatever the box went through before, it
// shows the back colour with the picture at the top-left, at its size then,
// and measures text as a drawn box does.
TEST(PictureBoxScale, SurfaceMadeWhenFirstWanted) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const double drawnWidth = [] {
    PictureBox drawn;
    drawn.hdc();
    return drawn.TextWidth(QStringLiteral("Anna nimesi"));
  }();
  struct Case {
    const char* what;
    void (*steps)(PictureBox&, const QImage&);
  };
  const Case cases[] = {
      {"sized, coloured, given its picture", [](PictureBox& b, const QImage& p) {
         b.resize(60, 40);
         b.Set_BackColor(0x00FF00);
         b.Set_Picture(p);
       }},
      {"coloured and given its picture, then sized", [](PictureBox& b, const QImage& p) {
         b.Set_BackColor(0x00FF00);
         b.Set_Picture(p);
         b.resize(60, 40);
       }},
      {"drawn on, then cleared and sized", [](PictureBox& b, const QImage& p) {
         b.resize(30, 30);
         QPainter(&b.hdc()).fillRect(0, 0, 30, 30, Qt::blue);
         b.Set_BackColor(0x00FF00);
         b.Set_Picture(p);
         b.resize(60, 40);
       }},
      {"its picture from its own image, then sized", [](PictureBox& b, const QImage& p) {
         b.resize(20, 10);
         QPainter(&b.hdc()).drawImage(0, 0, p);
         b.Set_Picture_From_Image();
         b.Set_BackColor(0x00FF00);
         b.resize(60, 40);
       }},
  };
  for (const Case& c : cases) {
    PictureBox box;
    c.steps(box, picture);
    EXPECT_EQ(box.TextWidth(QStringLiteral("Anna nimesi")), drawnWidth) << c.what;
    const QImage& image = box.Image();
    EXPECT_EQ(image.size(), QSize(60, 40)) << c.what;
    EXPECT_EQ(image.pixelColor(19, 9), QColor(Qt::red)) << c.what;
    EXPECT_EQ(image.pixelColor(20, 9), QColor(Qt::green)) << c.what;
    EXPECT_EQ(image.pixelColor(59, 39), QColor(Qt::green)) << c.what;
  }

  // A picture as the whole surface only at the surface's size; after it the
  // box keeps what is drawn as any drawn box does, and Cls lays down colour and picture.
  PictureBox box;
  box.resize(60, 40);
  box.Set_BackColor(0x00FF00);
  EXPECT_FALSE(box.Replace_Image(picture));
  EXPECT_EQ(box.Image().pixelColor(0, 0), QColor(Qt::green));
  QImage whole(60, 40, QImage::Format_RGB32);
  whole.fill(Qt::blue);
  EXPECT_TRUE(box.Replace_Image(whole));
  EXPECT_EQ(box.Image().pixelColor(59, 39), QColor(Qt::blue));
  box.resize(70, 40);
  EXPECT_EQ(box.Image().pixelColor(59, 39), QColor(Qt::blue));
  EXPECT_EQ(box.Image().pixelColor(65, 39), QColor(Qt::green));
  box.Cls();
  EXPECT_EQ(box.Image().pixelColor(5, 5), QColor(Qt::green));
}
