#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/FileRewrite.h"
#include "platform/Files.h"

namespace platform {
namespace {

std::function<void(LockStep, int)> g_step;

void Step(LockStep step, int fd) {
  if (g_step) g_step(step, fd);
}

// The data folder, open, with its owner: the lock files are the owner's, whichever account starts
// the program there (root through sudo with the user's home), so that every account takes them
// alike.
struct Folder {
  std::string path;
  int fd = -1;
  struct stat st {};
  explicit Folder(const std::string& p) : path(p), fd(::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
      const int code = errno;
      ::close(fd);
      fd = -1;
      errno = code;
    }
  }
  ~Folder() {
    if (fd >= 0) ::close(fd);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  // Tests declare a folder unwritable; root could write it anyway.
  bool Unwritable(const std::string& name) const { return InUnwritableFolderForTesting(path + "/" + name); }
};

// What stands at a lock file's name, as this start finds it.
struct Found {
  enum class Kind { Nothing, Usable, Odd, Error } kind = Kind::Error;
  int fd = -1;  // Usable: the file, opened for writing
  struct stat st {};
  int code = 0;  // Error: why it could not be looked at
};

// A lock file this start can use is a regular file of the folder's owner that it can open for
// writing. Looked at before it is opened: opening a device or a pipe of someone else's can do things.
Found Look(const Folder& folder, const std::string& name) {
  Found found;
  if (::fstatat(folder.fd, name.c_str(), &found.st, AT_SYMLINK_NOFOLLOW) != 0) {
    found.code = errno;
    found.kind = errno == ENOENT ? Found::Kind::Nothing : Found::Kind::Error;
    return found;
  }
  found.kind = Found::Kind::Odd;
  if (!S_ISREG(found.st.st_mode) || found.st.st_uid != folder.st.st_uid) return found;
  // Not inherited by programs the process starts (the setup program must not keep the lock).
  const int fd = ::openat(folder.fd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return found;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !SameFile(opened, found.st)) {  // changed since it was looked at
    ::close(fd);
    found.code = EAGAIN;
    found.kind = Found::Kind::Error;
    return found;
  }
  found.fd = fd;
  found.kind = Found::Kind::Usable;
  return found;
}

// Makes the lock file at `name`, locked from the moment it has its name: it is made and locked
// under a name of its own, then linked to `name` (which fails, EEXIST, when something is there by
// then). A file system without hard links gets it made at its name and then locked. -1 (errno) on
// failure.
int MakeLocked(const Folder& folder, const std::string& name) {
  if (folder.Unwritable(name)) return -1;
  std::string own;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    own = NewFileName(name);
    fd = ::openat(folder.fd, own.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return -1;
  }
  if (fd < 0) return -1;
  // Another account (root) gives it to the folder's owner; where that fails it stays that
  // account's, odd to the others, who replace it once no one holds it.
  const auto giveToOwner = [&](int file) {
    if (::geteuid() != folder.st.st_uid) (void)!::fchown(file, folder.st.st_uid, folder.st.st_gid);
  };
  giveToOwner(fd);
  if (!TryLockExclusive(fd)) {
    const int code = errno;
    ::unlinkat(folder.fd, own.c_str(), 0);
    ::close(fd);
    errno = code;
    return -1;
  }
  const int linked = ::linkat(folder.fd, own.c_str(), folder.fd, name.c_str(), 0);
  const int code = errno;
  ::unlinkat(folder.fd, own.c_str(), 0);
  if (linked == 0) return fd;
  ::close(fd);
  if (code != EPERM && code != EOPNOTSUPP && code != ENOSYS) {
    errno = code;
    return -1;
  }
  fd = ::openat(folder.fd, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  giveToOwner(fd);
  if (!TryLockExclusive(fd)) {
    const int lockCode = errno;
    ::close(fd);
    errno = lockCode;
    return -1;
  }
  return fd;
}

// Something odd at a lock file's name: what no program holds is removed; what a program holds
// stays (`held` true). False (errno) when that cannot be told or the removal fails. `step`: the
// test step to announce before a removal.
bool ClearOdd(const Folder& folder, const std::string& name, const Found& found, bool& held,
              std::optional<LockStep> step = std::nullopt) {
  int taken = -1;  // the file's lock, where this start could take it: kept until the file is gone
  switch (FindLockHolder(folder.fd, name, found.st, &taken)) {
    case LockHolder::Some:
      held = true;
      return true;
    case LockHolder::Unknown:
      errno = LastError();
      return false;
    case LockHolder::None:
      break;
  }
  held = false;
  if (step) Step(*step, -1);
  bool removed = false;
  if (!folder.Unwritable(name)) {
    removed = RemoveTreeAt(folder.fd, name);
    if (!removed) errno = LastError();
  }
  const int code = errno;
  if (taken >= 0) ::close(taken);
  errno = code;
  return removed;
}

// A start's turn at the lock file: the lock of a file beside it, held only while the lock file is
// looked at, so that another start waits at most that long. The turn file is never removed unless
// something odd stands at its name that no program holds. A turn file a start makes is locked
// before it has its name, so only what was put there from outside is ever odd; clearing that has
// no turn of its own, and two starts that clear it at the same moment may both get a turn, which
// matters only where something odd stands at the lock file's name as well.
class Turn {
 public:
  Turn(const Folder& folder, std::string name) : folder_(folder), name_(std::move(name)) {}
  ~Turn() {
    if (fd_ >= 0) ::close(fd_);
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

  // False (errno) when the turn cannot be had. A start holds its turn for microseconds; something
  // else that holds the turn file (a user's script) is waited for a few seconds, then the start
  // says it cannot lock.
  bool Take() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool told = false;
    for (;;) {
      if (std::chrono::steady_clock::now() > deadline) {
        errno = EWOULDBLOCK;
        return false;
      }
      Found found = Look(folder_, name_);
      bool wait = false;
      switch (found.kind) {
        case Found::Kind::Nothing: {
          const int fd = MakeLocked(folder_, name_);
          if (fd >= 0) return Taken(fd);
          if (errno != EEXIST) return false;
          break;
        }
        case Found::Kind::Usable: {
          if (TryLockExclusive(found.fd)) {
            // Still the file at the name (an odd one's removal may have taken it away meanwhile).
            struct stat now {};
            struct stat mine {};
            if (::fstatat(folder_.fd, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(found.fd, &mine) == 0 &&
                SameFile(now, mine))
              return Taken(found.fd);
          } else if (errno == EWOULDBLOCK) {
            wait = true;
          } else {
            const int code = errno;
            ::close(found.fd);
            errno = code;
            return false;
          }
          ::close(found.fd);
          break;
        }
        case Found::Kind::Odd: {
          bool held = false;
          if (!ClearOdd(folder_, name_, found, held)) return false;
          wait = held;
          break;
        }
        case Found::Kind::Error:
          if (found.code != EAGAIN) {
            errno = found.code;
            return false;
          }
          break;
      }
      if (wait) {
        if (!told) Step(LockStep::TurnBusy, -1);
        told = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

 private:
  bool Taken(int fd) {
    fd_ = fd;
    Step(LockStep::TurnTaken, fd);
    return true;
  }

  const Folder& folder_;
  std::string name_;
  int fd_ = -1;
};

// The turn file of the lock file `name`, beside it.
std::string TurnName(const std::string& name) { return "." + name + ".kolejka"; }

}  // namespace

void SetLockStepForTesting(std::function<void(LockStep, int)> step) { g_step = std::move(step); }

std::string FolderLock::TurnPath(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return path.substr(0, slash + 1) + TurnName(path.substr(slash + 1));
}

FolderLock::~FolderLock() { Unlock(); }

void FolderLock::Unlock() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FolderLock::Result FolderLock::Lock(const std::string& path) {
  Unlock();
  const std::string name = path.substr(path.find_last_of('/') + 1);  // the whole path when it has no '/'
  const Folder folder(ParentFolder(path));
  const auto fail = [](int code) {
    SetLastError(code);
    return Result::Failed;
  };
  if (folder.fd < 0) return fail(errno);
  Turn turn(folder, TurnName(name));
  if (!turn.Take()) return fail(errno);
  // A look after a removal finds the name free; something made there again from outside each time
  // makes the start give up.
  int code = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    Found found = Look(folder, name);
    switch (found.kind) {
      case Found::Kind::Nothing: {
        const int fd = MakeLocked(folder, name);
        if (fd >= 0) {
          fd_ = fd;
          Step(LockStep::LockTaken, fd);
          return Result::Locked;
        }
        code = errno;
        if (code == EEXIST) continue;
        return fail(code);
      }
      case Found::Kind::Usable:
        if (TryLockExclusive(found.fd)) {
          fd_ = found.fd;
          Step(LockStep::LockTaken, found.fd);
          return Result::Locked;
        }
        code = errno;
        ::close(found.fd);
        SetLastError(code);
        return code == EWOULDBLOCK ? Result::Held : Result::Failed;
      case Found::Kind::Odd: {
        bool held = false;
        if (!ClearOdd(folder, name, found, held, LockStep::Clearing)) return fail(errno);
        if (held) {
          SetLastError(EWOULDBLOCK);
          return Result::Held;
        }
        code = EEXIST;
        continue;
      }
      case Found::Kind::Error:
        code = found.code;
        if (code == EAGAIN) continue;
        return fail(code);
    }
  }
  return fail(code);
}

}  // namespace platform
