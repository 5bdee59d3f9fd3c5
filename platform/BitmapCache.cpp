/*
 * Keeps decoded images in a short list ordered by last use, each tagged with its file's size and
 * modification time. Load looks the path up, serves an entry whose tag still matches, and decodes
 * the file anew otherwise.
 */
#include "platform/BitmapCache.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/Files.h"
#include "platform/Graphics.h"

namespace platform {

bool TBitmapCache::StampOf(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    SetLastError(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetLastError(EISDIR);
    return false;
  }
  stamp = Stamp{static_cast<int64_t>(st.st_size), static_cast<int64_t>(st.st_mtim.tv_sec),
                static_cast<int64_t>(st.st_mtim.tv_nsec)};
  return true;
}

bool TBitmapCache::Load(const std::string& path, QImage& image) {
  auto entry = entries_.begin();
  while (entry != entries_.end() && entry->path != path) ++entry;
  Stamp stamp;
  // A file that can no longer be stamped also loses its entry.
  if (!StampOf(path, stamp)) {
    if (entry != entries_.end()) entries_.erase(entry);
    return false;
  }
  if (entry != entries_.end() && entry->stamp == stamp) {
    // A hit moves to the front, so the back always holds the least recently used entry.
    entries_.splice(entries_.begin(), entries_, entry);
    image = entry->image;
    return true;
  }
  if (entry != entries_.end()) entries_.erase(entry);
  TBitmap bitmap;
  if (!bitmap.LoadFromFile(path)) return false;
  image = bitmap.Image();
  // A file that changed while it was read is not kept: its stamp may not match what was read.
  Stamp after;
  // The image is still returned when it is not kept.
  if (!StampOf(path, after) || !(after == stamp) || capacity_ == 0) return true;
  entries_.push_front(Entry{path, stamp, image});
  // Past capacity the least recently used entry is dropped; with the default of four, a fifth file
  // evicts the oldest.
  if (entries_.size() > capacity_) entries_.pop_back();
  return true;
}

}  // namespace platform
