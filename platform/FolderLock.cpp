#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Files.h"

namespace platform {
namespace {

// flock, again when a signal cut it short.
int Flock(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

// The turn of this start at the folder: held only while the lock file is looked at, so another
// start waits at most that long. False (errno set) when the folder cannot be opened or locked.
class FolderTurn {
 public:
  explicit FolderTurn(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderTurn(const FolderTurn&) = delete;
  FolderTurn& operator=(const FolderTurn&) = delete;
  bool Take() {
    if (fd_ < 0) return false;
    // A start holds its turn for microseconds; something else that locked the folder (a user's
    // script) is waited for a few seconds, then the start says it cannot lock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  int Fd() const { return fd_; }

 private:
  int fd_;
};

bool IsOwnFile(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid(); }

// Removes what stands at the name, a folder with all it holds. False (errno set) when it stays.
bool Remove(int folder, const std::string& path, const char* name) {
  if (InUnwritableFolderForTesting(path)) return false;
  struct stat st {};
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);  // links inside are removed, never followed
  if (ec) errno = ec.value();
  return !ec;
}

}  // namespace

FolderLock::~FolderLock() { Unlock(); }

void FolderLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FolderLock::Result FolderLock::Lock(const std::string& path) {
  Unlock();
  const std::string nameText = path.substr(path.find_last_of('/') + 1);  // the whole path when it has no '/'
  const char* name = nameText.c_str();
  FolderTurn turn(ParentFolder(path));
  if (!turn.Take()) {
    SetLastError(errno);
    return Result::Failed;
  }
  int code = 0;
  // The second attempt follows the removal of what stood there; a third finds it gone for good or
  // made again from outside, and gives up.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0 && !Remove(turn.Fd(), path, name)) {
      code = errno;
      break;
    }
    // Looked at before it is opened: opening a device or a pipe of someone else's can do things.
    struct stat st {};
    if (::fstatat(turn.Fd(), name, &st, AT_SYMLINK_NOFOLLOW) == 0 && !IsOwnFile(st)) {
      code = S_ISDIR(st.st_mode) ? EISDIR : EPERM;
      continue;
    }
    // Read-only is enough for the lock and opens a file whose write bit is gone. Not inherited by
    // programs the process starts (the setup program must not keep the lock).
    const int fd = ::openat(turn.Fd(), name, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
      code = errno;
      continue;
    }
    if (::fstat(fd, &st) != 0 || !IsOwnFile(st)) {  // changed since it was looked at
      code = EPERM;
      ::close(fd);
      continue;
    }
    if (Flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return Result::Locked;
    }
    code = errno;
    ::close(fd);
    SetLastError(code);
    return code == EWOULDBLOCK ? Result::Held : Result::Failed;
  }
  SetLastError(code);
  return Result::Failed;
}

}  // namespace platform
