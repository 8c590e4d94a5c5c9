#pragma once
// cMemoryPic: an off-screen picture the screens copy pieces from. Its drawing
// surface is an RGB32 image; a new instance is 0 x 0 (a 1 x 1 surface).
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>

class cMemoryPic {
 public:
  cMemoryPic();
  cMemoryPic(const cMemoryPic&) = delete;
  cMemoryPic& operator=(const cMemoryPic&) = delete;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // The drawing surface; a new one after every EraseToSize and LoadPicture.
  QImage* hdc() const { return surface_.get(); }
  // -100 always: tells a memory bitmap from a picture box.
  std::int16_t ScaleMode() const { return -100; }
  // The size of the surface's description: 24 after a good creation, 0 otherwise.
  std::int32_t hBitmap() const { return descriptionSize_; }

  // Loads a BMP file; a file that cannot be loaded leaves a 0 x 0 picture.
  void LoadPicture(const QString& file, bool monochrome);
  // A new surface of that size (black).
  void EraseToSize(std::int32_t width, std::int32_t height);

 private:
  void Create_Memory_Bitmap(std::int32_t width, std::int32_t height);

  std::unique_ptr<QImage> surface_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t descriptionSize_ = 0;
};

// The global memory pictures: empty until first filled, reset to release.
inline std::unique_ptr<cMemoryPic> Bar_Picture;
inline std::unique_ptr<cMemoryPic> Icon_Strip;
inline std::unique_ptr<cMemoryPic> Icon_Mask_Strip;
inline std::unique_ptr<cMemoryPic> Infobar_Picture;
inline std::unique_ptr<cMemoryPic> Caption_Bar_Picture;
inline std::unique_ptr<cMemoryPic> Language_Picture;
inline std::unique_ptr<cMemoryPic> Menu_Background_Picture;
inline std::unique_ptr<cMemoryPic> Start_Picture;

// The instance behind a global reference, created on first use.
cMemoryPic& Memory_Pic(std::unique_ptr<cMemoryPic>& reference);
