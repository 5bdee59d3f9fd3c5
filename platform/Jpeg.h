// JPEG pictures, decoded with libjpeg.
#pragma once

#include <QImage>
#include <string>

#include "Graphics.h"

namespace platform {

// Decodes a whole JPEG file's bytes (greyscale, colour or CMYK); false for anything else.
bool DecodeJpeg(const std::string& bytes, QImage& image);

class TJPEGImage : public TGraphic {
 public:
  bool LoadFromFile(const std::string& path) override;
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  TPictureItem StretchedInto(const TRect& rect) const override;
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

}  // namespace platform
