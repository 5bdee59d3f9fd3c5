// A file written byte for byte, without line translation (the downloaded setup program).
#pragma once

#include <cstddef>
#include <string>

namespace platform {

class TBinaryWriter {
 public:
  TBinaryWriter() = default;
  ~TBinaryWriter();
  TBinaryWriter(const TBinaryWriter&) = delete;
  TBinaryWriter& operator=(const TBinaryWriter&) = delete;

  // Creates a new file readable by its owner alone; an existing file or link of that name is an
  // error (EEXIST), so nothing else is ever written through it. False with LastError().
  bool Create(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  bool Write(const char* data, size_t size);
  // Flushes to the disk and closes; false when that failed.
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace platform
