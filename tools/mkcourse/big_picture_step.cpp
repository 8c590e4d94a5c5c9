// kuvat/isokuva.kiz and data/<exercise>.ikd: the drawn scenes of the
// big-picture exercises and their places.
#include "big_pictures.h"
#include "course_builder.h"
#include "image_bytes.h"

#include "content/package_writer.h"

#include <QPainter>
#include <QPainterPath>

namespace mkcourse {

// Each row gives kind, centre x and y, drawn width and height, and place size. Keep the rows in
// order, since the index becomes the item number in Big_Picture_Areas. A kind must match a branch
// of Draw_Object letter for letter, or nothing is drawn for it.
QVector<Big_Picture_Scene> Big_Picture_Scenes() {
  return {
      {9,
       {{u"bord"_qs, 0.52, 0.74, 0.30, 0.22, 0.08},
        {u"stol"_qs, 0.70, 0.74, 0.14, 0.26, 0.07},
        {u"lampa"_qs, 0.50, 0.16, 0.16, 0.24, 0.08},
        {u"fönster"_qs, 0.20, 0.30, 0.34, 0.30, 0.10},
        {u"dörr"_qs, 0.88, 0.47, 0.24, 0.56, 0.10},
        {u"säng"_qs, 0.22, 0.76, 0.50, 0.22, 0.09}}},
      {29,
       {{u"diskbänk"_qs, 0.13, 0.66, 0.34, 0.38, 0.09},
        {u"spis"_qs, 0.40, 0.66, 0.34, 0.36, 0.09},
        {u"kastrull"_qs, 0.40, 0.38, 0.22, 0.14, 0.06},
        {u"mugg"_qs, 0.64, 0.56, 0.10, 0.10, 0.05},
        {u"tallrik"_qs, 0.82, 0.59, 0.18, 0.05, 0.04},
        {u"klocka"_qs, 0.66, 0.18, 0.16, 0.16, 0.06},
        {u"sked"_qs, 0.88, 0.30, 0.22, 0.06, 0.04}}},
      {49,
       {{u"träd"_qs, 0.15, 0.45, 0.40, 0.70, 0.10},
        {u"bänk"_qs, 0.45, 0.72, 0.34, 0.16, 0.07},
        {u"gunga"_qs, 0.75, 0.62, 0.30, 0.40, 0.08},
        {u"fågel"_qs, 0.36, 0.25, 0.12, 0.08, 0.05},
        {u"sol"_qs, 0.88, 0.15, 0.20, 0.20, 0.07},
        {u"moln"_qs, 0.58, 0.14, 0.30, 0.14, 0.07},
        {u"damm"_qs, 0.24, 0.88, 0.40, 0.12, 0.06}}},
  };
}

// Entries count from 1, so entry 0 and those past the last object stay value-initialised. Objects
// past the twentieth get no place, though Draw_Big_Picture still draws them.
Picture_Area_Table Big_Picture_Areas(const Big_Picture_Scene& scene) {
  Picture_Area_Table areas{};
  for (int k = 1; k <= scene.objects.size() && k <= 20; ++k) {
    const Big_Picture_Object& o = scene.objects[k - 1];
    // The typing box opens just under the place, or over it at the foot of the picture.
    const double boxY = o.y < 0.8 ? o.y + 0.09 : o.y - 0.09;
    // The box keeps the object's x and moves only in y, by 0.09 of the height: "bord" at 0.74 gets
    // 0.83, while "damm" at 0.88 gets 0.79.
    areas[k] = {o.x, o.y, o.area, o.x, boxY};
  }
  return areas;
}

namespace {

// Takes 0xRRGGBB despite the name: 0x4a90d0 is red 0x4a, green 0x90 and blue 0xd0. fromRgb ignores
// the alpha bits, so the colour is opaque.
QColor Bgr(unsigned rgb) { return QColor::fromRgb(rgb); }

// Scales the fractions to a pixel box and paints the matching kind in or near it, later shapes
// covering earlier ones. An unknown kind passes every branch and leaves the picture as it was. A
// branch has to set its brush before its first filled shape, because the previous object's brush
// is still in the painter.
void Draw_Object(QPainter& p, const Big_Picture_Object& o) {
  const double H = Big_Picture_Height;
  const QPointF c(o.x * Big_Picture_Width, o.y * H);
  // Both sides scale by the height so that equal fractions give a square: "sol" with 0.20 and 0.20
  // becomes 120 by 120 pixels, not 192 by 120.
  const QRectF r(c.x() - o.w * H / 2, c.y() - o.h * H / 2, o.w * H, o.h * H);
  const double w = r.width(), h = r.height();
  // Resets the pen for each object, which lets branches such as "gunga" and "sol" change it
  // without restoring it.
  p.setPen(QPen(Bgr(0x3a2a1a), 3));
  const QString& k = o.kind;
  if (k == u"bord") {
    p.setBrush(Bgr(0xb07838));
    p.drawRect(QRectF(r.left(), r.top(), w, h * 0.22));
    p.drawRect(QRectF(r.left() + w * 0.06, r.top() + h * 0.2, w * 0.08, h * 0.8));
    p.drawRect(QRectF(r.right() - w * 0.14, r.top() + h * 0.2, w * 0.08, h * 0.8));
    p.setBrush(Bgr(0x4a90d0));
    p.drawEllipse(QRectF(c.x() - w * 0.15, r.top() - h * 0.12, w * 0.3, h * 0.14));
  } else if (k == u"stol") {
    p.setBrush(Bgr(0xd0a050));
    p.drawRect(QRectF(r.left(), r.top(), w * 0.18, h));
    p.drawRect(QRectF(r.left(), c.y(), w, h * 0.14));
    p.drawRect(QRectF(r.right() - w * 0.18, c.y(), w * 0.18, h * 0.5));
  } else if (k == u"lampa") {
    // The cord starts at the picture's upper edge, not the box's, so the lamp hangs from the
    // ceiling whatever its y.
    p.drawLine(QPointF(c.x(), 0), QPointF(c.x(), r.top() + h * 0.4));
    p.setBrush(Bgr(0xf0d040));
    QPolygonF shade;
    shade << QPointF(c.x() - w * 0.2, r.top() + h * 0.4) << QPointF(c.x() + w * 0.2, r.top() + h * 0.4)
          << QPointF(r.right(), r.bottom() - h * 0.15) << QPointF(r.left(), r.bottom() - h * 0.15);
    p.drawPolygon(shade);
    p.setBrush(Bgr(0xfff8b0));
    p.drawEllipse(QRectF(c.x() - w * 0.15, r.bottom() - h * 0.2, w * 0.3, h * 0.2));
  } else if (k == u"fönster") {
    p.setBrush(Bgr(0xffffff));
    p.drawRect(r);
    p.setBrush(Bgr(0x9fd4f5));
    p.drawRect(r.adjusted(w * 0.06, h * 0.08, -w * 0.06, -h * 0.08));
    p.drawLine(QPointF(c.x(), r.top() + h * 0.08), QPointF(c.x(), r.bottom() - h * 0.08));
    p.drawLine(QPointF(r.left() + w * 0.06, c.y()), QPointF(r.right() - w * 0.06, c.y()));
  } else if (k == u"dörr") {
    p.setBrush(Bgr(0x8a5a2a));
    p.drawRect(r);
    p.drawRect(r.adjusted(w * 0.15, h * 0.08, -w * 0.15, -h * 0.55));
    p.drawRect(r.adjusted(w * 0.15, h * 0.52, -w * 0.15, -h * 0.08));
    p.setBrush(Bgr(0xf0c020));
    p.drawEllipse(QPointF(r.right() - w * 0.1, c.y()), w * 0.05, w * 0.05);
  } else if (k == u"säng") {
    p.setBrush(Bgr(0x8a5a2a));
    p.drawRect(QRectF(r.left(), r.top(), w * 0.06, h));
    p.drawRect(QRectF(r.right() - w * 0.06, r.top() + h * 0.3, w * 0.06, h * 0.7));
    p.setBrush(Bgr(0x5080e0));
    p.drawRect(QRectF(r.left() + w * 0.06, r.top() + h * 0.35, w * 0.88, h * 0.4));
    p.setBrush(Bgr(0xffffff));
    p.drawRoundedRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.18, w * 0.2, h * 0.2), 6, 6);
  } else if (k == u"diskbänk") {
    p.setBrush(Bgr(0x70a0d0));
    p.drawRect(QRectF(r.left(), r.top() + h * 0.3, w, h * 0.7));
    p.drawLine(QPointF(c.x(), r.top() + h * 0.38), QPointF(c.x(), r.bottom() - h * 0.06));
    p.setBrush(Bgr(0xe0e0e0));
    p.drawRect(QRectF(r.left() - w * 0.03, r.top() + h * 0.22, w * 1.06, h * 0.1));
    p.setBrush(Bgr(0xa8b0b8));
    p.drawRect(QRectF(r.left() + w * 0.2, r.top() + h * 0.22, w * 0.6, h * 0.06));
    p.setPen(QPen(Bgr(0x808890), 6));
    p.drawLine(QPointF(c.x(), r.top() + h * 0.22), QPointF(c.x(), r.top()));
    p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x() + w * 0.15, r.top()));
  } else if (k == u"spis") {
    p.setBrush(Bgr(0xe8e8e8));
    p.drawRect(r);
    p.setBrush(Bgr(0x303030));
    p.drawRect(r.adjusted(w * 0.12, h * 0.3, -w * 0.12, -h * 0.1));
    p.setBrush(Bgr(0xc03020));
    for (double fx : {0.25, 0.5, 0.75}) p.drawEllipse(QPointF(r.left() + w * fx, r.top() + h * 0.14), w * 0.06, w * 0.06);
  } else if (k == u"kastrull") {
    p.setBrush(Bgr(0x9090a0));
    p.drawRect(QRectF(r.left() + w * 0.15, r.top() + h * 0.25, w * 0.7, h * 0.75));
    p.drawRect(QRectF(r.left(), r.top() + h * 0.35, w * 0.15, h * 0.12));
    p.drawRect(QRectF(r.right() - w * 0.15, r.top() + h * 0.35, w * 0.15, h * 0.12));
    p.drawRect(QRectF(r.left() + w * 0.1, r.top() + h * 0.12, w * 0.8, h * 0.13));
  } else if (k == u"mugg") {
    p.setBrush(Bgr(0xe04040));
    p.drawRect(QRectF(r.left(), r.top(), w * 0.75, h));
    // The empty brush keeps the handle a ring. It overlaps the cup from 0.65 to 0.75 of the width,
    // and a filled one would paint over the cup's edge.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(r.left() + w * 0.65, r.top() + h * 0.2, w * 0.35, h * 0.5));
  } else if (k == u"tallrik") {
    p.setBrush(Bgr(0xffffff));
    p.drawEllipse(r);
    p.drawEllipse(r.adjusted(w * 0.2, h * 0.2, -w * 0.2, -h * 0.2));
  } else if (k == u"klocka") {
    p.setBrush(Bgr(0xfffff0));
    p.drawEllipse(r);
    p.drawLine(c, QPointF(c.x(), r.top() + h * 0.18));
    p.drawLine(c, QPointF(c.x() + w * 0.25, c.y()));
  } else if (k == u"sked") {
    p.setBrush(Bgr(0xc8c8d0));
    p.drawRoundedRect(QRectF(r.left(), c.y() - h * 0.2, w * 0.7, h * 0.4), 3, 3);
    p.drawEllipse(QRectF(r.left() + w * 0.62, r.top(), w * 0.38, h));
  } else if (k == u"träd") {
    p.setBrush(Bgr(0x7a4a20));
    p.drawRect(QRectF(c.x() - w * 0.1, r.top() + h * 0.45, w * 0.2, h * 0.55));
    p.setBrush(Bgr(0x2f9a3a));
    p.drawEllipse(QRectF(r.left(), r.top(), w, h * 0.6));
  } else if (k == u"bänk") {
    p.setBrush(Bgr(0xa06030));
    p.drawRect(QRectF(r.left(), r.top(), w, h * 0.3));
    p.drawRect(QRectF(r.left(), r.top() + h * 0.45, w, h * 0.2));
    p.setBrush(Bgr(0x404040));
    p.drawRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.6, w * 0.06, h * 0.4));
    p.drawRect(QRectF(r.right() - w * 0.14, r.top() + h * 0.6, w * 0.06, h * 0.4));
  } else if (k == u"gunga") {
    p.setPen(QPen(Bgr(0xc03020), 6));
    p.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.left() + w * 0.15, r.top()));
    p.drawLine(QPointF(r.right(), r.bottom()), QPointF(r.right() - w * 0.15, r.top()));
    p.drawLine(QPointF(r.left() + w * 0.15, r.top()), QPointF(r.right() - w * 0.15, r.top()));
    p.setPen(QPen(Bgr(0x3a2a1a), 3));
    p.drawLine(QPointF(c.x() - w * 0.15, r.top()), QPointF(c.x() - w * 0.15, r.top() + h * 0.7));
    p.drawLine(QPointF(c.x() + w * 0.15, r.top()), QPointF(c.x() + w * 0.15, r.top() + h * 0.7));
    p.setBrush(Bgr(0xf0c020));
    // The seat comes after the ropes so that it covers their ends at 0.7 of the height.
    p.drawRect(QRectF(c.x() - w * 0.2, r.top() + h * 0.66, w * 0.4, h * 0.1));
  } else if (k == u"fågel") {
    p.setBrush(Bgr(0x2040c0));
    p.drawEllipse(r.adjusted(0, h * 0.2, -w * 0.2, 0));
    p.drawEllipse(QRectF(r.right() - w * 0.4, r.top(), w * 0.4, h * 0.55));
    p.setBrush(Bgr(0xf0a020));
    QPolygonF beak;
    // The beak's tip lies 0.2 of the width outside the box, 14.4 pixels for this 72 pixel wide
    // bird, so an object to its right needs that much more room.
    beak << QPointF(r.right(), r.top() + h * 0.2) << QPointF(r.right() + w * 0.2, r.top() + h * 0.3)
         << QPointF(r.right(), r.top() + h * 0.4);
    p.drawPolygon(beak);
  } else if (k == u"sol") {
    p.setBrush(Bgr(0xffd020));
    p.setPen(QPen(Bgr(0xf0a000), 4));
    // Twelve rays, 30 degrees apart. save and restore put the transform back after each ray;
    // without them the moves to the centre and the turns would add up.
    for (int i = 0; i < 12; ++i) {
      p.save();
      p.translate(c);
      p.rotate(i * 30);
      p.drawLine(QPointF(0, w * 0.32), QPointF(0, w * 0.5));
      p.restore();
    }
    p.drawEllipse(c, w * 0.3, w * 0.3);
  } else if (k == u"moln") {
    p.setPen(QPen(Bgr(0xb0b8c8), 2));
    p.setBrush(Bgr(0xffffff));
    p.drawEllipse(QRectF(r.left(), r.top() + h * 0.35, w * 0.5, h * 0.65));
    p.drawEllipse(QRectF(r.left() + w * 0.25, r.top(), w * 0.45, h * 0.9));
    p.drawEllipse(QRectF(r.left() + w * 0.5, r.top() + h * 0.3, w * 0.5, h * 0.7));
  } else if (k == u"damm") {
    p.setBrush(Bgr(0x4a90e0));
    p.drawEllipse(r);
    p.setBrush(Bgr(0xf0e020));
    p.drawEllipse(QPointF(c.x() + w * 0.1, c.y()), w * 0.05, h * 0.2);
  }
}

// Must fill the whole canvas, since Draw_Big_Picture hands it an uninitialised image. The integer
// heights add up to 600 (360 + 240, 510 + 90, 450 + 150); another Big_Picture_Height must keep
// such a sum, or a strip stays unpainted. Exercises other than 49 and 29 get the room with the
// board floor.
void Draw_Background(QPainter& p, int exercise) {
  const int W = Big_Picture_Width, H = Big_Picture_Height;
  if (exercise == 49) {
    p.fillRect(QRect(0, 0, W, H * 6 / 10), Bgr(0xa8d8f8));
    p.fillRect(QRect(0, H * 6 / 10, W, H * 4 / 10), Bgr(0x78c050));
    p.setPen(QPen(Bgr(0xc8b080), 30));
    p.drawLine(QPoint(W / 2, H), QPoint(W * 6 / 10, H * 6 / 10));
  } else if (exercise == 29) {
    p.fillRect(QRect(0, 0, W, H * 85 / 100), Bgr(0xf4ecc8));
    // Every second row starts 40 pixels in, which gives a checkerboard. The last row starts at y =
    // 480 and runs to 520, past the wall's end at 510, so the floor has to be painted after the
    // tiles.
    for (int y = 0; y < H * 85 / 100; y += 40)
      for (int x = (y / 40) % 2 * 40; x < W; x += 80) p.fillRect(QRect(x, y, 40, 40), Bgr(0xece0b0));
    p.fillRect(QRect(0, H * 85 / 100, W, H * 15 / 100), Bgr(0xa88060));
    // The counter that holds the cup and the plate.
    p.setPen(QPen(Bgr(0x3a2a1a), 3));
    p.setBrush(Bgr(0xc09060));
    // Spans y from 372 to 510, so it stands on the floor. The boxes of "mugg" and "tallrik" end at
    // 366 and 369, just above its top, so move them together.
    p.drawRect(QRectF(W * 0.58, H * 0.62, W * 0.34, H * 0.23));
  } else {
    p.fillRect(QRect(0, 0, W, H * 3 / 4), Bgr(0xf8e6c8));
    p.fillRect(QRect(0, H * 3 / 4, W, H / 4), Bgr(0xc8965a));
    p.setPen(QPen(Bgr(0xb07840), 2));
    for (int x = 0; x < W; x += 60) p.drawLine(QPoint(x, H * 3 / 4), QPoint(x - 40, H));
  }
}

}  // namespace

// Objects are painted in list order, so a later one covers an earlier one where they overlap. The
// same order numbers their places, so changing the depth also changes the item numbers.
QImage Draw_Big_Picture(const Big_Picture_Scene& scene) {
  QImage image(Big_Picture_Width, Big_Picture_Height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Draw_Background(p, scene.exercise);
  for (const Big_Picture_Object& o : scene.objects) Draw_Object(p, o);
  return image;
}

namespace {

// Writes each scene's area file at once but collects the JPEGs, because they all go into one
// package at the end. Scene 9 gives data/9.ikd and the entry kuvat\isokuva\9.jpg; entry names use
// backslashes, while the paths given to Course::Write use forward slashes.
void Write_Big_Pictures(Course& course) {
  QVector<Package_Source_Entry> entries;
  for (const Big_Picture_Scene& scene : Big_Picture_Scenes()) {
    const QString name = QString::number(scene.exercise);
    entries.push_back({u"kuvat\\isokuva\\"_qs + name + u".jpg"_qs, Jpeg(Draw_Big_Picture(scene))});
    course.Write(u"data/"_qs + name + u".ikd"_qs, Encode_Picture_Areas(Big_Picture_Areas(scene)));
  }
  course.Write(u"kuvat/isokuva.kiz"_qs, Build_Package(entries));
}

// The constructor adds the step to the builder's list during static initialisation, so linking
// this file into the program is what enables the step.
Step_Registration step(31, "big pictures", Write_Big_Pictures);

}  // namespace
}  // namespace mkcourse
