// JPEG pictures, decoded with libjpeg.
#pragma once

#include <QImage>
#include <string>

#include "platform/Graphics.h"

namespace platform {

// Decodes a whole JPEG file's bytes (greyscale, colour or CMYK); false for anything else.
bool DecodeJpeg(const std::string& bytes, QImage& image);

// A raster picture like a bitmap; only the reading differs.
class TJPEGImage : public TBitmap {
 public:
  bool LoadFromFile(const std::string& path) override;
};

}  // namespace platform
