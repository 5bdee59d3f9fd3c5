#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

namespace platform {

FolderLock::~FolderLock() { Unlock(); }

void FolderLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FolderLock::Result FolderLock::Lock(const std::string& path) {
  Unlock();
  // Not inherited by programs the process starts (the setup program must not keep the lock).
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int code = errno;
      if (code == ELOOP && attempt == 0 && ::unlink(path.c_str()) == 0) continue;
      SetLastError(code);
      return Result::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      const int code = S_ISREG(st.st_mode) ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
      ::close(fd);
      SetLastError(code);
      return Result::Failed;
    }
    if (st.st_uid != ::geteuid()) {
      ::close(fd);
      if (attempt == 0 && ::unlink(path.c_str()) == 0) continue;
      SetLastError(EPERM);
      return Result::Failed;
    }
    int locked;
    do {
      locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
      fd_ = fd;
      return Result::Locked;
    }
    const int code = errno;
    ::close(fd);
    SetLastError(code);
    return code == EWOULDBLOCK ? Result::Held : Result::Failed;
  }
  SetLastError(EPERM);
  return Result::Failed;
}

}  // namespace platform
