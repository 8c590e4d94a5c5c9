/*
 * Supplies source images, colour comparisons and a test class that brings the loader's global
 * settings to a known state before a test runs. Images pass through Encode into package entries,
 * Write_Package stores the package and returns its path, and Near or Grey_Entry judges the pixels
 * that come out of a load.
 */
#pragma once
// A picture folder with small packages made by the package writer, the
// loader initialised on it and scripted message boxes.
#include "content/memory_pic.h"
#include "core/package_file_names.h"
#include "content/package_pictures.h"
#include "content/package_writer.h"
#include "core/program_settings.h"
#include "platform/picture_box.h"
#include "platform/services.h"
#include "platform/wmf.h"
#include "support/fakes.h"
#include "support/temp_folder.h"
#include "image_bytes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace picture_test {

// Quality 95 keeps JPEG colours within Near's default tolerance; -1 leaves the choice to the
// format. The QByteArray makes the comparison go by text, not by pointer.
inline QByteArray Encode(const QImage& image, const char* format) {
  return mkcourse::Image_Bytes(image, format, format == QByteArray("JPEG") ? 95 : -1);
}

// Left half one colour, right half another: easy to sample after JPEG.
inline QImage Halves(int w, int h, QColor left, QColor right) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(right);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h, left);
  return img;
}

inline QImage Solid(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

inline bool Near(QRgb a, QColor b, int tolerance = 14) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

inline QByteArray Red_Square_Wmf() {
  platform::WmfWriter w(100, 100);
  w.Select(w.Create_Pen(5, 0, 0));
  w.Select(w.Create_Brush(0, 0x0000FF));  // red as &HBBGGRR
  // Covers the left half alone; the undrawn right half lets tests see what lies beneath.
  w.Rectangle(0, 0, 50, 100);
  return w.Placeable();
}

class PictureFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Picture_Folder = tmp.Path();
    Data_Folder = tmp.Path();
    Product_Code = QStringLiteral("qal");
    // Comes after the folders and the product code, which the file names are built from.
    Build_Package_File_Names();
    Background_Look_Package_Path.clear();
    Menu_Background_Package_Path.clear();
    Init_Picture_Loader();
    platform::Generator().Seed(7);
    Last_Jpeg_Width = Last_Jpeg_Height = 0;
  }
  // Detaches the dialogs before the member itself is destroyed.
  void TearDown() override { platform::Set_Dialogs(nullptr); }

  QString Write_Package(const QString& name, const QVector<Package_Source_Entry>& entries) {
    tmp.Write(name, Build_Package(entries));
    return tmp.File(name);
  }
  // Entries 1..n whose pictures are n distinct grey levels, named pic<i>.jpg.
  QString Grey_Package(const QString& name, int count) {
    QVector<Package_Source_Entry> entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back({QStringLiteral("c:\\kuvat\\pic%1.jpg").arg(i), Encode(Solid(8, 8, Grey(i, count)), "JPEG")});
    return Write_Package(name, entries);
  }
  static QColor Grey(int i, int count) {
    // Spreads the levels over 10 to 245: entry 22 of 70 gives 10 + 4935 / 69 = 81, and entry 23
    // gives 84. The max avoids dividing by zero for one entry.
    const int v = 10 + (235 * (i - 1)) / std::max(1, count - 1);
    return QColor(v, v, v);
  }
  // Picks the nearest level, so small JPEG errors do no harm; a tie goes to the lower entry.
  static int Grey_Entry(QRgb pixel, int count) {
    int best = 0, bestDiff = 1000;
    for (int i = 1; i <= count; ++i) {
      const int d = std::abs(qRed(pixel) - Grey(i, count).red());
      if (d < bestDiff) best = i, bestDiff = d;
    }
    return best;
  }

  // The host owns the box and deletes it.
  platform::PictureBox* Box(int w, int h) {
    auto* box = new platform::PictureBox(&host);
    box->resize(w, h);
    box->Set_ScaleMode(platform::PictureBox::Pixels);
    return box;
  }

  test_support::TempFolder tmp;
  test_support::ScriptedDialogs dialogs;
  QWidget host;
};

}  // namespace picture_test
