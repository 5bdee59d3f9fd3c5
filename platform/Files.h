// The file calls the program uses, in the shape the Windows calls had: each returns success and
// leaves the system error code (errno) for the error reports' "Kod błędu".
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class RewriteStep;

int LastError();
void SetLastError(int code);
// The system error code as the error reports show it ("Kod błędu").
std::string KodBledu();

bool FileExists(const std::string& path);       // a file (not a folder) of that name exists
bool DirectoryExists(const std::string& path);  // a folder of that name exists
bool PathExists(const std::string& path);       // anything of that name exists

// Copies a file's bytes through a rewrite of the target (platform/FileRewrite.h), so a failed copy
// leaves the target as it was. With failIfExists an existing target is an error (EEXIST). The
// source must be a regular file. failedStep, when given, tells which step of the rewrite failed.
bool CopyFile(const std::string& from, const std::string& to, bool failIfExists, RewriteStep* failedStep = nullptr);
// Copies of many new files, made as CopyFile(from, to, true) makes one but with one flush to the
// disk for all of them: each copy is written beside its target, all are flushed at once, and only
// then does each take its name, so that no name stands for content not yet on the disk.
class CopyBatch {
 public:
  CopyBatch();
  ~CopyBatch();  // copies not put in place are dropped
  CopyBatch(const CopyBatch&) = delete;
  CopyBatch& operator=(const CopyBatch&) = delete;
  // Writes the copy of `from` beside `to`. False when that fails (or `to` exists, EEXIST):
  // LastError() and failedStep tell why, and the batch holds the copies added before.
  bool Add(const std::string& from, const std::string& to, RewriteStep* failedStep = nullptr);
  // Flushes the copies to the disk and gives each its name, in the order added. On a failure the
  // copies after it are dropped, and false is returned with the failing copy's index, step and
  // LastError(); those before it are in place. The batch is empty afterwards.
  bool Commit(size_t* failedIndex = nullptr, RewriteStep* failedStep = nullptr);

 private:
  struct Copy;
  std::vector<std::unique_ptr<Copy>> copies_;
};

bool DeleteFile(const std::string& path);
// Renames; refuses (EEXIST) when the target exists, like MoveFile.
bool MoveFile(const std::string& from, const std::string& to);
// Creates one folder level, for the user alone (0700); its parent must exist.
bool CreateDirectory(const std::string& path);
// Makes a folder of the user's readable by the user alone (0700); one of another owner stays as it is.
// Links in it or below it that another user made (while it was open to others) are removed, and
// from then on no file in it or below it is written through a link (platform/FileRewrite.h).
bool MakeFolderPrivate(const std::string& path);
// Whether a path lies in the folder last made private.
bool InPrivateFolder(const std::string& path);
// Clears a read-only mark (makes the file writable for its owner). False when the file is missing.
// The file behind a link is changed only where a rewrite would follow that link.
bool SetFileNormal(const std::string& path);
// Whether the file's attributes can be read at all.
bool GetFileAttributes(const std::string& path);

// Calls `each` with every name in the open folder `folder` but "." and "..". False (LastError())
// when it cannot be listed.
bool ForEachName(int folder, const std::function<void(const std::string& name)>& each);
// Removes what stands at `name` in the open folder `folder`: a file, a link (never what it points
// to) or a folder with all it holds. Folders are entered through descriptors, never by path, so a
// link swapped in for a folder while the removal works is removed, not followed. True when nothing
// is left at the name; false (LastError()) when something stays.
bool RemoveTreeAt(int folder, const std::string& name);
// The same for a path (its folder is opened first).
bool RemoveTree(const std::string& path);

// Whether two looks at files saw the same file (device and inode).
bool SameFile(const struct stat& a, const struct stat& b);
// Takes an exclusive lock (flock) on an open file without waiting, again when a signal cut the call
// short. False (errno) when it is not taken; EWOULDBLOCK: another holds it.
bool TryLockExclusive(int fd);

// Whether some process holds a lock on what stands at `name` in the open folder, seen there as `st`
// (links not followed). A regular file that can be opened for writing is asked by taking its lock
// (an NFS client grants an exclusive lock only on such a descriptor, and only the server knows the
// locks of other machines); when no one holds it, `taken` (when given) receives that descriptor,
// locked, so that no one can take the lock before the caller has done with the file. Anything else
// (a file of another account, a pipe, a folder) is looked up in the kernel's list of held locks,
// which knows this machine's locks. Unknown (LastError()) when neither can tell.
enum class LockHolder { None, Some, Unknown };
LockHolder FindLockHolder(int folder, const std::string& name, const struct stat& st, int* taken = nullptr);
// Whether the kernel lists a lock held (not only waited for) on the file of this device and inode.
LockHolder LockInKernelList(dev_t device, ino_t inode);

// What tells one state of a file from another without reading it: which file it is (device and
// inode), its size and the time of its last change in nanoseconds. A rewrite always makes another
// inode, and a write changes the time.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of an open file, or of the file at a path (links followed). False on failure.
bool GetFileStamp(int fd, FileStamp& stamp);
bool GetFileStamp(const std::string& path, FileStamp& stamp);

// Reads a whole regular file's bytes.
bool ReadFileBytes(const std::string& path, std::string& bytes);
// Writes a whole file anew, through a rewrite.
bool WriteFileBytes(const std::string& path, const std::string& bytes);

// Tests: makes every delete, move and rename inside `folder` fail with EACCES, as in a folder the
// user may not write (the tests run as root, where permissions do not stop anything). "" ends it.
void SetUnwritableFolderForTesting(const std::string& folder);
// True (errno EACCES) when the path lies in that folder.
bool InUnwritableFolderForTesting(const std::string& path);
// Tests: called by a tree removal with the folder descriptor and the name of each folder it has
// found inside, before it enters it (nullptr ends it).
void SetRemoveTreeStepForTesting(std::function<void(int folder, const std::string& name)> step);

// The folder part of a path, without the trailing "/".
std::string ParentFolder(const std::string& path);

}  // namespace platform
