// One program per data folder: an advisory lock on a file of its own in the folder. The kernel
// drops it when the process ends, however it ends, so a crash never keeps the next start out.
#pragma once

#include <string>

namespace platform {

class FolderLock {
 public:
  enum class Result {
    Locked,  // this process holds the lock
    Held,    // another process holds it
    Failed,  // no lock could be taken (errno in LastError()); nothing tells whether another runs
  };
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks the file at `path` (created for the user alone when missing; a link or another user's
  // file in its place is removed first, since either could hold the lock against us).
  Result Lock(const std::string& path);
  void Unlock();
  bool Locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
