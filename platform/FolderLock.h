// One program per data folder: an advisory lock on a file of its own in the folder. The kernel
// drops it when the process ends, however it ends, so a crash never keeps the next start out.
#pragma once

#include <functional>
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

  // Locks the file at `path`. A lock some program holds on whatever stands at that name is never
  // taken away, whichever account owns it: the start is then told Held. What no program holds and
  // this start cannot lock as its own (a link, a pipe, a folder, another account's file, a file the
  // user cannot open for writing) is removed and the lock file made anew, for the folder's owner.
  // Starts that look at the name at the same moment take turns (a lock on a file beside it,
  // TurnPath), so that one never removes the file another has just locked. Every lock is taken on
  // a file opened for writing: an NFS client grants an exclusive lock on no other.
  Result Lock(const std::string& path);
  void Unlock();
  bool Locked() const { return fd_ >= 0; }

  // The file whose lock is a start's turn at the lock file `path`.
  static std::string TurnPath(const std::string& path);

 private:
  int fd_ = -1;
};

// Tests: the steps of a start's locking, each with the descriptor it concerns (-1 for none).
enum class LockStep {
  TurnBusy,   // another start has its turn: this one waits (told once per start)
  TurnTaken,  // the turn is this start's (its descriptor, locked)
  Clearing,   // what stands at the lock's name, held by no program, is about to be removed
  LockTaken,  // the lock is this start's (the lock file's descriptor)
};
void SetLockStepForTesting(std::function<void(LockStep step, int fd)> step);

}  // namespace platform
