// A temporary data home and program folder for one test; removed afterwards.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

class TestFolders {
 public:
  TestFolders();
  ~TestFolders();
  const std::string& Root() const { return root_; }
  // $XDG_DATA_HOME for the test.
  const std::string& DataHome() const { return dataHome_; }
  // $XDG_CONFIG_HOME for the test (the desktop's default applications).
  std::string ConfigHome() const { return root_ + "/config"; }
  // The program's data folder inside it.
  std::string DataFolder() const { return dataHome_ + "/Norwel-Wendolia"; }
  // A program folder (the executable's folder) for the test.
  const std::string& ProgramFolder() const { return programFolder_; }

 private:
  std::string root_, dataHome_, programFolder_, oldXdg_, oldConfig_;
  bool hadXdg_ = false, hadConfig_ = false;
};

// File helpers for tests.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The lines of a file's bytes, each without its CR LF (a last line without one included).
std::vector<std::string> CrLfLines(const std::string& bytes);
// Copies the build's program folder (factory files) into `to`, without the build's executables.
void CopyFactoryFiles(const std::string& to);
// A factory file where the build lays it out (relative to the program folder), for a test that only
// reads it and so needs no copy.
std::string FactoryFile(const std::string& name);

// Writes beyond `bytes` fail with EFBIG while it lives, as on a full disk or over a quota (the
// process ignores SIGXFSZ meanwhile). Tests run as root, where permissions stop no write.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

// Another user of the machine: `what` runs in a child process of the user nobody and its result is
// the child's exit code; -1 when that cannot be (the tests run as root, a developer may not). The
// child makes system calls only; it reaches folders through descriptors opened before, or through
// folders nobody may pass.
constexpr uid_t kNobody = 65534;
int AsAnotherUser(const std::function<int()>& what);
// In a child process of root's: becomes the user nobody, without groups. False when it cannot.
bool BecomeNobody();
// A symbolic link `name` in `folder` pointing at `target`, made by nobody (true when made).
bool PlantLinkAsAnotherUser(const std::string& target, const std::string& folder, const std::string& name);
