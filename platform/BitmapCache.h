// Raster pictures read from files and kept decoded: a file is decoded again only when its path,
// size or modification time has changed. The preview backgrounds are megabytes each and shown at
// every click on a document.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

namespace platform {

class TBitmapCache {
 public:
  explicit TBitmapCache(size_t capacity = 4) : capacity_(capacity) {}
  // The picture of the file as TBitmap reads it; false (LastError() holds the code) when the file
  // is missing, is a folder, cannot be read or holds no picture. The image shares the kept pixels:
  // drawing on it draws on a copy.
  bool Load(const std::string& path, QImage& image);
  size_t Size() const { return entries_.size(); }

 private:
  struct Stamp {
    int64_t size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    std::string path;
    Stamp stamp;
    QImage image;
  };
  static bool StampOf(const std::string& path, Stamp& stamp);

  size_t capacity_;
  std::list<Entry> entries_;  // the last used first
};

}  // namespace platform
