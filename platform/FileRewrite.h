// Every rewrite of a file goes through here, so that no failure, kill or power cut can leave a file
// half-written: the new content goes into a new file of a random name beside the target (created
// exclusively, never through a link), is flushed to the disk and renamed over the target, and the
// folder is flushed. On any failure the old file stays whole and the new file is removed.
//
// The target is the real file behind a symbolic link where the link can be trusted: the user's own
// link, or one in a folder that is the user's alone; never one in the private data folder
// (platform/Files.h). Any other link is not written through: its name is replaced by the new file,
// or, where the folder does not let us replace it, the rewrite fails. The target keeps its
// permission bits exactly (with its group where the user may set it; under another group that
// group gets no more than everyone had); a file that did not exist is created readable by the
// user alone.
// Where the target's folder cannot take a new file but the file itself can be written, the content
// is copied over the file in place instead (the old bytes are put back when that fails).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which step of a rewrite failed, so that a report can say what went wrong.
enum class RewriteStep {
  None,
  Open,     // the new file could not be made (or the target is no regular file)
  Write,    // writing or flushing the new content failed
  Replace,  // the new file could not take the target's place
};

class FileRewrite {
 public:
  FileRewrite() = default;
  ~FileRewrite();  // an unfinished rewrite is abandoned
  FileRewrite(const FileRewrite&) = delete;
  FileRewrite& operator=(const FileRewrite&) = delete;

  // Starts rewriting `target`. `durable`: flush to the disk before the rename; files the program
  // keeps only for show and the working copy, which no start of the program reads again, need
  // not be. `staging`: the new file's own name where a
  // file of the program's private data folder has one (a regular file or a link left there by an
  // earlier rewrite is removed first; anything else there makes the rewrite fail); "" for a random
  // name beside the target. False on failure (FailedStep() Open).
  bool Begin(const std::string& target, bool durable = true, const std::string& staging = {});
  // After Begin: when the new content comes out byte for byte as the file's own, Commit leaves
  // the file as it is and writes nothing to the disk (a setting written back unchanged).
  void KeepWhenUnchanged();
  // Adds bytes to the new content. After a failure further writes are ignored and Commit fails.
  bool Write(std::string_view bytes);
  // Adds `length` bytes of an open file, from `offset`, to the new content: copied by the kernel
  // where it can, without passing through the program (a file system that shares blocks between
  // files makes the copy at once). A file shorter than that fails (EIO), unless `copied` is given:
  // then what the file holds up to its end is added, and `copied` says how much.
  bool CopyFrom(int fd, uint64_t offset, uint64_t length, uint64_t* copied = nullptr);
  // For a group of new files that go to the disk together (begun not durable): Finish starts
  // writing the new content out to the disk without waiting; WaitWrittenOut waits until it is
  // written (not yet flushed from the disk's cache), so that a Commit then names only content that
  // is on the disk; one flush of the folders (FlushFolder) after the commits makes all of them
  // durable at once. False on failure (and Commit fails).
  bool Finish();
  bool WaitWrittenOut();
  // Puts the new content in the target's place. With noReplace an existing target is an error
  // (EEXIST) and stays as it is. False on failure; the old file is then whole.
  bool Commit(bool noReplace = false);
  // Drops the new content; the target stays as it was.
  void Abandon();

  bool Active() const { return active_; }
  RewriteStep FailedStep() const { return step_; }
  int Error() const { return error_; }
  // The real file being rewritten, and the new file beside it (the name last tried, when none
  // could be made).
  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temp_; }
  // Whether the content was copied over the file in place (its folder took no new file).
  bool CopiedOver() const { return copiedOver_; }

 private:
  bool Fail(RewriteStep step, int code);
  bool FlushBuffer();
  bool CopyOverInPlace(const std::string& bytes);
  void RemoveTemporary();

  std::string target_, temp_, buffer_;
  std::string old_;  // the file's bytes, while the new content may still equal them
  uint64_t written_ = 0;
  bool same_ = false;
  int fd_ = -1;
  bool active_ = false, durable_ = true, inPlace_ = false, copiedOver_ = false, failed_ = false, created_ = false;
  RewriteStep step_ = RewriteStep::None;
  int error_ = 0;
};

// Flushes a folder to the disk: the names given in it, and (on journalling file systems) the
// content written out before them. False on failure (LastError() holds errno).
bool FlushFolder(const std::string& folder);

// A whole new content for a file, through one rewrite. LastError() holds errno on failure.
bool RewriteFile(const std::string& target, std::string_view bytes, RewriteStep* failedStep = nullptr);

// The name of a new file for `name`, beside it, as a rewrite names the file it writes:
// "." + name + "." + random letters and digits + ".tmp". A file of such a name that no writer holds
// was left by a program that was killed.
std::string NewFileName(const std::string& name);
// Removes such leftovers of killed rewrites (of any file) from a folder and the folders in it: the
// regular files of this user's or of the folder's owner that no writer holds.
void RemoveRewriteLeftovers(const std::string& folder);

// The file a write to `path` reaches: links are followed while they can be trusted (see above);
// `real` is the first link that cannot, or the file at the end (the path itself when it names no
// link). False (ELOOP) for a loop of links.
bool FollowTrustedLinks(const std::string& path, std::string& real);

// Opens a file for reading, refusing anything that is not a regular file (a folder EISDIR, a pipe
// or a device EINVAL) without blocking on it. -1 on failure, errno in LastError().
int OpenRegularFile(const std::string& path);

// Tests: makes a rewrite fail at `step` with `code`: the first to reach that step after `skip` others
// have passed it (RewriteStep::None ends it).
void SetRewriteFailureForTesting(RewriteStep step, int code, int skip = 0);
// Tests: the next names tried for new files, in order, before random ones (each is the part
// between the target's name and ".tmp").
void SetTemporaryNamesForTesting(std::vector<std::string> names);
// Tests: makes the kernel refuse to copy between files with `code` (as between file systems it
// does), so that copies go the plain way; 0 ends it.
void SetKernelCopyRefusedForTesting(int code);
// Tests and fuzzing: whether rewrites flush to the disk (on unless switched off).
void SetDiskFlushForTesting(bool flush);

}  // namespace platform
