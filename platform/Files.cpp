/*
 * Implements the platform's file helpers on POSIX calls; each helper reports failure through a
 * per-thread last-error code that Fail() copies from errno. Whole-file writes and copies go
 * through FileRewrite, so a target is replaced only once the new content is complete. CopyBatch
 * stages several copies without flushing them, starting each one's write-out as it is added. Its
 * Commit then waits for all of them, puts each under its name without replacing anything, and
 * flushes each folder once. Tree removal works through folder descriptors and never follows links,
 * and lock detection first tries to take the lock itself, then falls back to the kernel's lock
 * list.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/FileRewrite.h"

namespace platform {

// Returns LastError() as decimal text, for example "2" when it holds 2.
std::string KodBledu() { return std::to_string(LastError()); }

namespace {
// Each thread sees only the codes set by its own calls.
thread_local int g_lastError = 0;
// The folder that tests declared unwritable; while empty, no path is refused.
std::string g_unwritable;

// True (with EACCES) when the path lies in the folder that tests declared unwritable.
bool Unwritable(const std::string& path) {
  // The "/" in the prefix keeps "/a/bc" from matching "/a/b"; the folder path itself is not
  // refused, only paths inside it.
  if (g_unwritable.empty() || path.rfind(g_unwritable + "/", 0) != 0) return false;
  errno = EACCES;
  g_lastError = EACCES;
  return true;
}

// Must run right after the failing call, before anything else can change errno.
bool Fail() {
  g_lastError = errno;
  return false;
}

}  // namespace

int LastError() { return g_lastError; }
void SetLastError(int code) { g_lastError = code; }

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool GetFileAttributes(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail();
  return true;
}

namespace {
// Writes the bytes of `from` into a started rewrite. False on failure, with errno in LastError()
// and the failing step in failedStep.
bool CopyInto(FileRewrite& out, const std::string& from, bool failIfExists, const std::string& to, bool durable,
              RewriteStep* failedStep) {
  // Failures are reported as Open until reading starts; a failed Begin leaves ok false, so the
  // loop is skipped and the rewrite's own step and code are reported.
  if (failedStep) *failedStep = RewriteStep::Open;
  const int in = OpenRegularFile(from);
  if (in < 0) return false;
  // Fails early with EEXIST; the commit repeats the check with noReplace, since a file can appear
  // in between.
  if (failIfExists && PathExists(to)) {
    ::close(in);
    errno = EEXIST;
    return Fail();
  }
  bool ok = out.Begin(to, durable);
  char buf[64 * 1024];
  while (ok) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    // A read interrupted by a signal is retried rather than treated as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail();
      if (failedStep) *failedStep = RewriteStep::Write;
      ::close(in);
      out.Abandon();
      return false;
    }
    if (n == 0) break;
    // After a failed Write, ok is false, which ends the loop; the rewrite's own step and error are
    // reported below.
    ok = out.Write(std::string_view(buf, static_cast<size_t>(n)));
  }
  ::close(in);
  if (!ok) {
    out.Abandon();
    if (failedStep) *failedStep = out.FailedStep();
    g_lastError = out.Error();
    return false;
  }
  return true;
}

bool Committed(FileRewrite& out, bool noReplace, RewriteStep* failedStep) {
  if (!out.Commit(noReplace)) {
    // Abandoning removes the new file, so a failed commit leaves only the old target.
    out.Abandon();
    if (failedStep) *failedStep = out.FailedStep();
    g_lastError = out.Error();
    return false;
  }
  if (failedStep) *failedStep = RewriteStep::None;
  return true;
}
}  // namespace

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists, RewriteStep* failedStep) {
  FileRewrite out;
  // Durable, and failIfExists doubles as noReplace, so an existing target is never replaced when
  // the caller asked for that.
  return CopyInto(out, from, failIfExists, to, true, failedStep) && Committed(out, failIfExists, failedStep);
}

struct CopyBatch::Copy {
  FileRewrite rewrite;
  std::string target;
};

CopyBatch::CopyBatch() = default;
CopyBatch::~CopyBatch() = default;

bool CopyBatch::Add(const std::string& from, const std::string& to, RewriteStep* failedStep) {
  auto copy = std::make_unique<Copy>();
  copy->target = to;
  // Written out now, flushed with the others at the commit.
  if (!CopyInto(copy->rewrite, from, true, to, false, failedStep)) return false;
  if (!copy->rewrite.Finish()) {
    if (failedStep) *failedStep = copy->rewrite.FailedStep();
    g_lastError = copy->rewrite.Error();
    copy->rewrite.Abandon();
    return false;
  }
  copies_.push_back(std::move(copy));
  return true;
}

bool CopyBatch::Commit(size_t* failedIndex, RewriteStep* failedStep) {
  // Moving the list out leaves the batch empty, whatever the result.
  auto copies = std::move(copies_);
  copies_.clear();
  const auto failAt = [&](size_t i, RewriteStep step, int code) {
    if (failedIndex) *failedIndex = i;
    if (failedStep) *failedStep = step;
    g_lastError = code;
    return false;
  };
  // Every copy's content is on the disk before any of them takes its name; a copy whose name is
  // lost in a crash after that is simply missing, and made again.
  size_t ready = 0;
  int code = 0;
  // Stops at the first copy whose write-out failed; only the copies before it, counted by ready,
  // get their names.
  for (; ready < copies.size(); ++ready) {
    if (!copies[ready]->rewrite.WaitWrittenOut()) {
      code = copies[ready]->rewrite.Error();
      break;
    }
  }
  std::vector<std::string> folders;
  for (size_t i = 0; i < ready; ++i) {
    // Commits with noReplace, so a target that appeared since Add fails with EEXIST instead of
    // being overwritten.
    if (!Committed(copies[i]->rewrite, true, failedStep)) {
      if (failedIndex) *failedIndex = i;
      return false;  // the later copies are dropped with the batch
    }
    const std::string folder = ParentFolder(copies[i]->rewrite.Target());
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  // One flush for all of them: each folder once, never each file.
  for (const std::string& folder : folders) {
    // A folder flush failure is reported at the first copy in that folder, after every ready copy
    // has already taken its name.
    if (!FlushFolder(folder)) {
      const int flushError = LastError();
      for (size_t i = 0; i < ready; ++i)
        if (ParentFolder(copies[i]->rewrite.Target()) == folder) return failAt(i, RewriteStep::Write, flushError);
    }
  }
  // For example, with three copies whose second write-out fails, ready is 1: copy 0 is committed
  // and flushed, and the call reports index 1 as Write; copies 1 and 2 are abandoned when the
  // local list is destroyed.
  if (ready < copies.size()) return failAt(ready, RewriteStep::Write, code);
  if (failedStep) *failedStep = RewriteStep::None;
  return true;
}

void SetUnwritableFolderForTesting(const std::string& folder) { g_unwritable = folder; }
bool InUnwritableFolderForTesting(const std::string& path) { return Unwritable(path); }

namespace {
// Tests' hook, called just before a folder found by fstatat is opened, so that a test can change
// what stands at the name.
std::function<void(int, const std::string&)> g_removeTreeStep;

// A tree deeper than this is not emptied (each level holds a descriptor).
constexpr int kMaxTreeDepth = 128;

bool RemoveTreeAt(int folder, const std::string& name, int depth);

// Removes everything in the open folder `fd`. False (errno set) when something stays.
bool EmptyFolder(int fd, int depth) {
  // Returns ELOOP past 128 levels, since each level keeps its folder descriptor open.
  if (depth > kMaxTreeDepth) {
    errno = ELOOP;
    return false;
  }
  int code = 0;
  const bool listed = ForEachName(fd, [&](const std::string& name) {
    // Keeps the first error and goes on, so one entry that cannot be removed does not stop the
    // others.
    if (!RemoveTreeAt(fd, name, depth) && !code) code = LastError();
  });
  errno = listed ? code : LastError();
  return listed && !code;
}

bool RemoveTreeAt(int folder, const std::string& name, int depth) {
  struct stat st {};
  // A name that is already gone counts as removed, so removals running at the same time do not
  // fail each other.
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT || Fail();
  // A link is unlinked itself, never followed.
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT || Fail();
  if (g_removeTreeStep) g_removeTreeStep(folder, name);
  // Whatever stands at the name now is entered only if it is a folder, never through a link.
  const int sub = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (sub < 0) {
    if (errno == ENOENT) return true;
    if (errno == ELOOP || errno == ENOTDIR)  // no longer a folder: removed as what it is now
      return ::unlinkat(folder, name.c_str(), 0) == 0 || errno == ENOENT || Fail();
    return Fail();
  }
  // Again when something came into it while it was emptied.
  bool removed = false;
  // Up to three rounds of emptying and rmdir; ENOTEMPTY or EEXIST means entries were added
  // meanwhile, and any other error ends the rounds.
  for (int pass = 0; pass < 3 && !removed; ++pass) {
    if (!EmptyFolder(sub, depth + 1)) break;
    removed = ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    if (!removed && errno != ENOTEMPTY && errno != EEXIST) break;
  }
  // Keeps errno from the last attempt across close(), which may change it.
  const int code = errno;
  ::close(sub);
  errno = code;
  return removed || Fail();
}
}  // namespace

bool ForEachName(int folder, const std::function<void(const std::string&)>& each) {
  // Lists through a duplicate because closedir closes its descriptor; the caller's folder stays
  // open.
  const int listed = ::dup(folder);
  DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
  if (!dir) {
    Fail();
    if (listed >= 0) ::close(listed);
    return false;
  }
  ::rewinddir(dir);  // the copy shares its place in the listing with the original
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // The callback may remove entries while the listing goes on.
    if (name != "." && name != "..") each(name);
  }
  ::closedir(dir);
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Does not wait for the lock; retries only on EINTR, and a lock held elsewhere returns false with
// errno EWOULDBLOCK.
bool TryLockExclusive(int fd) {
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

bool RemoveTreeAt(int folder, const std::string& name) { return RemoveTreeAt(folder, name, 0); }

bool RemoveTree(const std::string& path) {
  if (Unwritable(path)) return false;
  const int folder = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Fail();
  // A path without a slash yields the whole path as the name, with "." as its folder.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  const bool removed = RemoveTreeAt(folder, name);
  ::close(folder);
  return removed;
}

void SetRemoveTreeStepForTesting(std::function<void(int, const std::string&)> step) {
  g_removeTreeStep = std::move(step);
}

LockHolder LockInKernelList(dev_t device, ino_t inode) {
  // Unknown when the list cannot be read, with ENOENT when open left errno at 0.
  std::ifstream locks("/proc/locks");
  if (!locks) {
    g_lastError = errno ? errno : ENOENT;
    return LockHolder::Unknown;
  }
  // "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF"; a waiter's line has "->" after the number.
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, holder, file;
    // A waiter's "->" falls into the kind field, so the check below skips that line.
    fields >> number >> kind >> mode >> access >> holder >> file;
    if (kind != "FLOCK" && kind != "POSIX" && kind != "OFDLCK") continue;
    const auto first = file.find(':'), second = file.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    // Device numbers are hexadecimal and the inode is decimal: "fd:01:5678" gives major 253, minor
    // 1, inode 5678. Any lock on the file counts, including one the program holds.
    const unsigned long major = std::strtoul(file.substr(0, first).c_str(), nullptr, 16);
    const unsigned long minor = std::strtoul(file.substr(first + 1, second - first - 1).c_str(), nullptr, 16);
    const unsigned long long held = std::strtoull(file.substr(second + 1).c_str(), nullptr, 10);
    if (major == ::major(device) && minor == ::minor(device) && held == inode) return LockHolder::Some;
  }
  return LockHolder::None;
}

LockHolder FindLockHolder(int folder, const std::string& name, const struct stat& st, int* taken) {
  if (taken) *taken = -1;
  if (S_ISREG(st.st_mode)) {
    // Opening without blocking keeps a file with mandatory locks or an unusual type from stalling
    // the check.
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && SameFile(opened, st)) {
      if (TryLockExclusive(fd)) {
        // With taken, the locked descriptor goes to the caller, and the lock lasts while the
        // caller keeps that descriptor open.
        if (taken)
          *taken = fd;
        else
          ::close(fd);
        return LockHolder::None;
      }
      const int code = errno;
      ::close(fd);
      // Only EWOULDBLOCK proves another holder; other errors are reported as Unknown with their
      // code.
      if (code == EWOULDBLOCK) return LockHolder::Some;
      g_lastError = code;
      return LockHolder::Unknown;
    }
    if (fd >= 0) ::close(fd);  // another file took the name meanwhile: the list tells about the one seen
  }
  return LockInKernelList(st.st_dev, st.st_ino);
}

bool DeleteFile(const std::string& path) {
  if (Unwritable(path)) return false;
  // A folder is refused with EISDIR; unlink removes a link itself, not what it points at.
  if (DirectoryExists(path)) {
    errno = EISDIR;
    return Fail();
  }
  if (::unlink(path.c_str()) != 0) return Fail();
  return true;
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (Unwritable(from) || Unwritable(to)) return false;
  // Refuses an existing destination with EEXIST instead of letting rename replace it.
  if (PathExists(to)) {
    errno = EEXIST;
    return Fail();
  }
  // stat has left errno set (ENOENT for a missing source), and Fail reports it.
  if (!PathExists(from)) return Fail();
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail();
  return true;
}

bool CreateDirectory(const std::string& path) {
  // Created readable by its owner alone; an existing path fails with EEXIST.
  if (::mkdir(path.c_str(), 0700) != 0) return Fail();
  return true;
}

namespace {
// Guards g_private, which MakeFolderPrivate sets and InPrivateFolder reads from any thread.
std::mutex g_privateMutex;
std::string g_private;

// Removes the links another user owns in a folder and its subfolders (links to folders are not
// entered).
void RemoveForeignLinks(const std::string& folder, int depth) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Links the effective user owns are kept; link entries are checked with fstatat without
    // following, so a link to a folder is never entered. Errors skip the entry.
    if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid())
      ::unlinkat(::dirfd(dir), name.c_str(), 0);
    else if (S_ISDIR(st.st_mode) && depth > 0)
      RemoveForeignLinks(folder + "/" + name, depth - 1);
  }
  ::closedir(dir);
}
}  // namespace

bool MakeFolderPrivate(const std::string& path) {
  {
    const std::lock_guard<std::mutex> lock(g_privateMutex);
    // Recorded before stat, so the path counts as private even when the calls below fail.
    g_private = path;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail();
  // Changed only when owned and open to group or others: the mask keeps the owner and special
  // bits, so 0755 becomes 0700.
  if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 && ::chmod(path.c_str(), st.st_mode & 07700) != 0)
    return Fail();
  // Eight levels of subfolders are searched below the folder itself.
  RemoveForeignLinks(path, 8);
  return true;
}

bool InPrivateFolder(const std::string& path) {
  const std::lock_guard<std::mutex> lock(g_privateMutex);
  // The folder itself and every path below it match; "/p2" does not match a private folder "/p".
  return !g_private.empty() && (path == g_private || path.rfind(g_private + "/", 0) == 0);
}

bool SetFileNormal(const std::string& path) {
  std::string real;
  if (!FollowTrustedLinks(path, real)) return Fail();
  struct stat st {};
  // stat follows all links, so the mode comes from the final file, while chmod applies to the last
  // trusted one.
  if (::stat(path.c_str(), &st) != 0) return Fail();
  // A link no rewrite follows is replaced by the next write, not written through: what it points
  // at is not ours to change.
  struct stat link {};
  // An untrusted link counts as success with nothing changed.
  if (::lstat(real.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return true;
  // Owner read and write are added to the existing bits, so 0444 becomes 0644.
  if (::chmod(real.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR) != 0) return Fail();
  return true;
}

namespace {
void Stamp(const struct stat& st, FileStamp& stamp) {
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = static_cast<uint64_t>(st.st_size);
  // Modification time in nanoseconds: 2 s and 5 ns give 2000000005.
  stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}
}  // namespace

bool GetFileStamp(int fd, FileStamp& stamp) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Fail();
  Stamp(st, stamp);
  return true;
}

bool GetFileStamp(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail();
  Stamp(st, stamp);
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // Cleared first, so a failed read may leave part of the file in bytes.
  bytes.clear();
  // Folders, pipes and devices are refused without blocking on them.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail();
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) { return RewriteFile(path, bytes); }

std::string ParentFolder(const std::string& path) {
  // "a" gives ".", "/a" gives "/", and "/a/b" gives "/a"; a trailing slash is treated as the last
  // separator, so "/a/" gives "/a".
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform
