#include "platform/FileRewrite.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <deque>

#include "platform/Files.h"

namespace platform {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
constexpr int kNameTries = 100;
constexpr int kRandomLength = 8;
// A long file name leaves room for the new file's prefix and suffix.
constexpr size_t kMaxBaseLength = 200;

RewriteStep g_failStep = RewriteStep::None;
int g_failCode = 0;
int g_failSkip = 0;
std::deque<std::string> g_testNames;
bool g_flush = true;
int g_kernelCopyRefused = 0;

// Whether the test hook makes this step fail now (once).
bool InjectedFailure(RewriteStep step) {
  if (g_failStep != step) return false;
  if (g_failSkip > 0) {
    --g_failSkip;
    return false;
  }
  g_failStep = RewriteStep::None;
  errno = g_failCode;
  return true;
}

std::string RandomName() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kRandomLength];
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    got += static_cast<size_t>(n);
  }
  std::string name;
  for (unsigned char b : bytes) name += kChars[b % (sizeof kChars - 1)];
  return name;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.size() > kMaxBaseLength) base.resize(kMaxBaseLength);
  return base;
}

// A new file's name begins with its target's name between dots.
std::string NewFilePrefix(const std::string& target) { return "." + BaseName(target) + "."; }
std::string TemporaryPrefix(const std::string& target) { return ParentFolder(target) + "/" + NewFilePrefix(target); }

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  bytes.clear();
  char chunk[kBufferSize];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.append(chunk, static_cast<size_t>(n));
  }
}

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done and cannot be taken back; a folder that cannot be flushed changes nothing.
  ::fsync(fd);
  ::close(fd);
}

// Whether a name is that of a rewrite's new file: "." + a name + "." + the random part + ".tmp".
bool IsNewFileName(const std::string& name, const std::string& prefix) {
  constexpr size_t kSuffix = 4;  // ".tmp"
  if (name.size() < prefix.size() + kRandomLength + kSuffix || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - kSuffix, kSuffix, ".tmp") != 0)
    return false;
  const size_t random = name.size() - kSuffix - kRandomLength;
  if (prefix.size() > 1 ? random != prefix.size() : random < 3 || name[random - 1] != '.') return false;
  return std::all_of(name.begin() + static_cast<long>(random), name.end() - kSuffix,
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes a new file of a rewrite that was killed: a regular file of this user's (or of the
// folder's owner, whose folder it is) that no writer holds any more.
void RemoveIfLeftover(int folder, const struct stat& folderStat, const std::string& name) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      (st.st_uid != ::geteuid() && st.st_uid != folderStat.st_uid))
    return;
  int taken = -1;
  if (FindLockHolder(folder, name, st, &taken) == LockHolder::None) ::unlinkat(folder, name.c_str(), 0);
  if (taken >= 0) ::close(taken);
}

// Removes the leftovers in an open folder whose names begin with `prefix` ("." alone: any).
void RemoveLeftoversIn(int folder, const std::string& prefix) {
  struct stat folderStat {};
  if (::fstat(folder, &folderStat) != 0) return;
  ForEachName(folder, [&](const std::string& name) {
    if (IsNewFileName(name, prefix)) RemoveIfLeftover(folder, folderStat, name);
  });
}

// The leftovers of killed rewrites of the same target.
void RemoveLeftovers(const std::string& target) {
  const int folder = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  RemoveLeftoversIn(folder, NewFilePrefix(target));
  ::close(folder);
}

int NotRegular(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

}  // namespace

namespace {
// Whether a write may go on through a link: one the user made, or one in a folder that is the
// user's alone, since no one else could have put it there; never one in the private data folder.
bool TrustedLink(const std::string& link, const struct stat& st) {
  if (InPrivateFolder(link)) return false;
  if (st.st_uid == ::geteuid()) return true;
  struct stat folder {};
  return ::stat(ParentFolder(link).c_str(), &folder) == 0 && folder.st_uid == ::geteuid() &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
}  // namespace

bool FollowTrustedLinks(const std::string& path, std::string& real) {
  real = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(real.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || !TrustedLink(real, st)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(real.c_str(), link.data(), link.size());
    if (n < 0) return true;
    link.resize(static_cast<size_t>(n));
    real = !link.empty() && link[0] == '/' ? link : ParentFolder(real) + "/" + link;
  }
  errno = ELOOP;
  SetLastError(ELOOP);
  return false;
}

int OpenRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno);
    return -1;
  }
  struct stat st {};
  int code = 0;
  if (::fstat(fd, &st) != 0)
    code = errno;
  else if (!S_ISREG(st.st_mode))
    code = NotRegular(st.st_mode);
  if (code) {
    ::close(fd);
    errno = code;
    SetLastError(code);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

FileRewrite::~FileRewrite() {
  if (active_) Abandon();
}

bool FileRewrite::Fail(RewriteStep step, int code) {
  if (!failed_) {
    failed_ = true;
    step_ = step;
    error_ = code;
  }
  SetLastError(error_);
  errno = error_;
  return false;
}

void FileRewrite::RemoveTemporary() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (created_) ::unlink(temp_.c_str());
  created_ = false;
}

namespace {
// A named new file's place: what an earlier rewrite left there (a regular file no writer holds,
// or a link) is removed; a file still being written makes it busy.
bool ClearStaging(const std::string& path, int& code) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return true;
  int taken = -1;
  if (S_ISREG(st.st_mode)) {
    const int folder = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool held =
        folder >= 0 && FindLockHolder(folder, path.substr(path.find_last_of('/') + 1), st, &taken) == LockHolder::Some;
    if (folder >= 0) ::close(folder);
    if (held) {
      code = EBUSY;
      return false;
    }
  }
  // Removed while its lock is ours, so that no writer can take it up meanwhile.
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ::unlink(path.c_str());
  if (taken >= 0) ::close(taken);
  return true;
}
}  // namespace

bool FileRewrite::Begin(const std::string& target, bool durable, const std::string& staging) {
  if (active_) Abandon();
  buffer_.clear();
  temp_.clear();
  old_.clear();
  written_ = 0;
  inPlace_ = copiedOver_ = failed_ = created_ = same_ = false;
  step_ = RewriteStep::None;
  error_ = 0;
  durable_ = durable && g_flush;
  if (!FollowTrustedLinks(target, target_)) return Fail(RewriteStep::Open, ELOOP);

  struct stat old {};
  const bool found = ::lstat(target_.c_str(), &old) == 0;
  // A link left here is one not to write through: the new file takes its name.
  const bool exists = found && !S_ISLNK(old.st_mode);
  if (exists && !S_ISREG(old.st_mode)) return Fail(RewriteStep::Open, NotRegular(old.st_mode));
  RemoveLeftovers(target_);

  const std::string prefix = TemporaryPrefix(target_);
  int code = 0;
  if (!staging.empty()) {
    temp_ = staging;
    if (InjectedFailure(RewriteStep::Open) || InUnwritableFolderForTesting(temp_)) {
      code = errno;
    } else if (ClearStaging(temp_, code)) {
      fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd_ >= 0)
        created_ = true;
      else
        code = errno;
    }
  }
  for (int attempt = 0; staging.empty() && attempt < kNameTries; ++attempt) {
    std::string name;
    if (!g_testNames.empty()) {
      name = g_testNames.front();
      g_testNames.pop_front();
    } else {
      name = RandomName();
    }
    temp_ = prefix + name + ".tmp";
    if (InjectedFailure(RewriteStep::Open) || InUnwritableFolderForTesting(temp_)) {
      code = errno;
      break;
    }
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      created_ = true;
      break;
    }
    code = errno;
    if (code != EEXIST) break;
  }
  if (fd_ < 0) {
    // A folder that takes no new file: the file itself may still be written in place.
    if (exists && (code == EACCES || code == EPERM)) {
      const int probe = ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (probe >= 0) {
        ::close(probe);
        inPlace_ = true;
        active_ = true;
        return true;
      }
    }
    return Fail(RewriteStep::Open, code);
  }
  // The writer holds a lock on its new file, so that a later rewrite can tell a leftover of a
  // killed one from a file still being written.
  TryLockExclusive(fd_);
  if (exists) {
    mode_t mode = old.st_mode & 0777;
    // Where the group cannot be kept, the new file's group gets no more than everyone had.
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0)
      mode &= ~static_cast<mode_t>(S_IRWXG) | ((mode & S_IRWXO) << 3);
    ::fchmod(fd_, mode);
  }
  active_ = true;
  return true;
}

bool FileRewrite::FlushBuffer() {
  if (buffer_.empty()) return true;
  if (InjectedFailure(RewriteStep::Write) || !WriteAll(fd_, buffer_.data(), buffer_.size()))
    return Fail(RewriteStep::Write, errno);
  buffer_.clear();
  return true;
}

void FileRewrite::KeepWhenUnchanged() {
  constexpr uint64_t kLargest = 1 << 20;  // a small file: its bytes are read to compare
  same_ = false;
  old_.clear();
  written_ = 0;
  if (!active_ || failed_ || inPlace_) return;
  const int fd = OpenRegularFile(target_);
  if (fd < 0) return;
  struct stat st {};
  same_ = ::fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) <= kLargest && ReadAll(fd, old_);
  ::close(fd);
}

bool FileRewrite::Write(std::string_view bytes) {
  if (!active_ || failed_) return false;
  if (same_) {
    same_ = written_ + bytes.size() <= old_.size() && old_.compare(written_, bytes.size(), bytes) == 0;
    written_ += bytes.size();
  }
  if (inPlace_ || buffer_.size() + bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  // A large piece goes to the file as it is, not through the buffer.
  if (!FlushBuffer()) return false;
  if (bytes.size() < kBufferSize) {
    buffer_.append(bytes);
    return true;
  }
  if (InjectedFailure(RewriteStep::Write) || !WriteAll(fd_, bytes.data(), bytes.size()))
    return Fail(RewriteStep::Write, errno);
  return true;
}

bool FileRewrite::CopyFrom(int fd, uint64_t offset, uint64_t length, uint64_t* copied) {
  if (copied) *copied = 0;
  if (!active_ || failed_) return false;
  same_ = false;  // not compared
  if (InjectedFailure(RewriteStep::Write)) return Fail(RewriteStep::Write, errno);
  auto from = static_cast<off_t>(offset);
  bool kernel = !inPlace_;
  if (kernel && !FlushBuffer()) return false;
  const auto count = [&](uint64_t n) {
    length -= n;
    if (copied) *copied += n;
  };
  char chunk[kBufferSize];
  while (length > 0) {
    if (kernel) {
      const ssize_t n = g_kernelCopyRefused ? (errno = g_kernelCopyRefused, -1)
                                            : ::copy_file_range(fd, &from, fd_, nullptr, length, 0);
      if (n > 0) {
        count(static_cast<uint64_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // Not between these files (another file system, an old kernel), or nothing copied where some
      // file systems mean that rather than the file's end: the plain way, which tells.
      if (n == 0 || errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == EBADF) {
        kernel = false;
        continue;
      }
      return Fail(RewriteStep::Write, errno);
    }
    const ssize_t n = ::pread(fd, chunk, std::min<uint64_t>(sizeof chunk, length), from);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 && copied) break;
    if (n <= 0) return Fail(RewriteStep::Write, n < 0 ? errno : EIO);
    from += n;
    count(static_cast<uint64_t>(n));
    if (!Write(std::string_view(chunk, static_cast<size_t>(n)))) return false;
  }
  return true;
}

bool FileRewrite::CopyOverInPlace(const std::string& bytes) {
  copiedOver_ = true;
  const int fd = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(RewriteStep::Open, errno);
  struct stat st {};
  std::string old;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !ReadAll(fd, old)) {
    const int code = S_ISREG(st.st_mode) ? errno : NotRegular(st.st_mode);
    ::close(fd);
    return Fail(RewriteStep::Open, code);
  }
  const auto put = [&](const std::string& content) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, content.data(), content.size()) &&
           ::ftruncate(fd, static_cast<off_t>(content.size())) == 0 && (!durable_ || ::fsync(fd) == 0);
  };
  if (InjectedFailure(RewriteStep::Write) || !put(bytes)) {
    const int code = errno;
    put(old);
    ::close(fd);
    return Fail(RewriteStep::Write, code);
  }
  if (::close(fd) != 0) return Fail(RewriteStep::Write, errno);
  return true;
}

bool FileRewrite::Finish() {
  if (!active_ || failed_) return false;
  if (inPlace_) return true;
  if (!FlushBuffer()) return false;
  if (g_flush && ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 && errno != ESPIPE && errno != EINVAL)
    return Fail(RewriteStep::Write, errno);
  return true;
}

bool FileRewrite::WaitWrittenOut() {
  if (!active_ || failed_) return false;
  if (inPlace_ || !g_flush) return true;
  constexpr unsigned kWait = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
  // A file system without it (EINVAL) gets the file's own flush.
  if (::sync_file_range(fd_, 0, 0, kWait) != 0 && (errno != EINVAL || ::fsync(fd_) != 0))
    return Fail(RewriteStep::Write, errno);
  return true;
}

bool FlushFolder(const std::string& folder) {
  if (!g_flush) return true;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) SetLastError(errno);
  ::close(fd);
  return ok;
}

bool FileRewrite::Commit(bool noReplace) {
  if (!active_) return Fail(RewriteStep::Open, error_ ? error_ : EBADF);
  active_ = false;
  if (failed_) {
    RemoveTemporary();
    return Fail(step_, error_);
  }
  if (same_ && written_ == old_.size() && !noReplace) {
    // The file holds this content already.
    RemoveTemporary();
    buffer_.clear();
    old_.clear();
    return true;
  }
  if (inPlace_) {
    if (noReplace) return Fail(RewriteStep::Replace, EEXIST);
    std::string bytes;
    bytes.swap(buffer_);
    return CopyOverInPlace(bytes);
  }
  if (!FlushBuffer() || (durable_ && ::fsync(fd_) != 0 && errno != EINVAL)) {
    Fail(RewriteStep::Write, errno);
    RemoveTemporary();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    Fail(RewriteStep::Write, errno);
    RemoveTemporary();
    return false;
  }
  int renamed = -1;
  if (InjectedFailure(RewriteStep::Replace) || InUnwritableFolderForTesting(target_)) {
    renamed = -1;
  } else if (noReplace) {
    renamed = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
    // A file system without that flag: a new hard link fails just the same on an existing name.
    if (renamed != 0 && errno == EINVAL && (renamed = ::link(temp_.c_str(), target_.c_str())) == 0)
      ::unlink(temp_.c_str());
  } else if (!durable_ &&
             (renamed = ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE)) == 0) {
    // A scratch file changes places with its old content, which then goes. Unlike a rename over
    // it, the swap does not make the file system write the new content out at once: nothing
    // waits for the disk.
    ::unlink(temp_.c_str());
  } else {
    renamed = ::rename(temp_.c_str(), target_.c_str());
  }
  if (renamed != 0) {
    const int code = errno;
    // A folder that lets us add a file but not replace this one (another user's file in a shared
    // folder): the file itself may still be written in place; a link never is.
    struct stat st {};
    if (!noReplace && (code == EACCES || code == EPERM) && ::lstat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      std::string bytes;
      const int in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
      const bool read = in >= 0 && ReadAll(in, bytes);
      if (in >= 0) ::close(in);
      RemoveTemporary();
      if (read) return CopyOverInPlace(bytes);
    }
    RemoveTemporary();
    return Fail(RewriteStep::Replace, code);
  }
  created_ = false;
  if (durable_) SyncFolder(ParentFolder(target_));
  return true;
}

void FileRewrite::Abandon() {
  active_ = false;
  RemoveTemporary();
  buffer_.clear();
}

bool RewriteFile(const std::string& target, std::string_view bytes, RewriteStep* failedStep) {
  FileRewrite rewrite;
  const bool ok = rewrite.Begin(target) && rewrite.Write(bytes) && rewrite.Commit();
  if (!ok && rewrite.Active()) rewrite.Abandon();
  if (failedStep) *failedStep = rewrite.FailedStep();
  if (!ok) SetLastError(rewrite.Error());
  return ok;
}

void SetRewriteFailureForTesting(RewriteStep step, int code, int skip) {
  g_failStep = step;
  g_failCode = code;
  g_failSkip = skip;
}

void SetTemporaryNamesForTesting(std::vector<std::string> names) { g_testNames.assign(names.begin(), names.end()); }

void SetKernelCopyRefusedForTesting(int code) { g_kernelCopyRefused = code; }

void SetDiskFlushForTesting(bool flush) { g_flush = flush; }

std::string NewFileName(const std::string& name) { return NewFilePrefix(name) + RandomName() + ".tmp"; }

void RemoveRewriteLeftovers(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  RemoveLeftoversIn(fd, ".");
  // And in the folders inside it, entered without following a link.
  ForEachName(fd, [&](const std::string& name) {
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return;
    RemoveLeftoversIn(sub, ".");
    ::close(sub);
  });
  ::close(fd);
}

}  // namespace platform
