/*
 * Writes a new file through a raw descriptor. Create opens it exclusively, Write keeps writing
 * until every byte is out, and Close flushes it to disk and reports the first failure.
 */
#include "platform/BinaryFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

namespace platform {

TBinaryWriter::~TBinaryWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool TBinaryWriter::Create(const std::string& path) {
  if (fd_ >= 0) Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    SetLastError(errno);
    return false;
  }
  return true;
}

bool TBinaryWriter::Write(const char* data, size_t size) {
  while (size > 0) {
    // A short write moves the pointer and the loop writes the rest; a call interrupted by a signal
    // is retried.
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(errno);
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool TBinaryWriter::Close() {
  if (fd_ < 0) return true;
  bool ok = ::fsync(fd_) == 0;
  if (!ok) SetLastError(errno);
  // A close error is recorded only when fsync succeeded, so LastError keeps the first failure; the
  // descriptor is released either way.
  if (::close(fd_) != 0 && ok) {
    SetLastError(errno);
    ok = false;
  }
  fd_ = -1;
  return ok;
}

}  // namespace platform
