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

  // Locks the file at `path` (created for the user alone when missing). Whatever else stands at
  // that name (a link, a pipe, a folder, another user's file, a file the user cannot open) could
  // hold the lock against us or keep it from being taken: the folder is the user's, so it is
  // removed and the lock file made anew. Starts that look at the name at the same moment take
  // turns (a short lock on the folder itself), so one never removes the file another has just
  // locked.
  Result Lock(const std::string& path);
  void Unlock();
  bool Locked() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform
