// JPEG pictures, decoded with libjpeg.
#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "platform/Graphics.h"

namespace platform {

// Decodes a whole JPEG file's bytes (greyscale, colour or CMYK); false for anything else.
bool DecodeJpeg(const std::string& bytes, QImage& image);
// The size of a JPEG file's picture, from its header alone; false when the file cannot be read or
// its header is no JPEG header.
bool JpegSize(const std::string& path, QSize& size);

// A raster picture like a bitmap; only the reading differs.
class TJPEGImage : public TBitmap {
 public:
  bool LoadFromFile(const std::string& path) override;
};

}  // namespace platform
