/*
 * TestFolders makes a private folder tree and points XDG_DATA_HOME, XDG_CONFIG_HOME and the
 * executable path into it. Its destructor restores each one and deletes the tree. The free
 * functions read and write files, copy the factory files, split CRLF text, lower the file-size
 * limit for a scope, and run code in a forked child as another user.
 */
#include "TestFolders.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace fs = std::filesystem;

TestFolders::TestFolders() {
  // $TMPDIR when set (the fuzz runs put it on a memory file system), else /tmp.
  const char* tmp = std::getenv("TMPDIR");
  // Only an absolute TMPDIR is used; mkdtemp replaces the XXXXXX in place.
  std::string tmpl = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/wendolia-test-XXXXXX";
  root_ = mkdtemp(tmpl.data());
  dataHome_ = root_ + "/data-home";
  programFolder_ = root_ + "/program";
  fs::create_directories(programFolder_);
  // Remembering whether the variable was set lets the destructor unset it rather than leave it
  // empty.
  if (const char* old = std::getenv("XDG_DATA_HOME")) {
    hadXdg_ = true;
    oldXdg_ = old;
  }
  setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadConfig_ = true;
    oldConfig_ = old;
  }
  setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  platform::SetExecutablePathForTesting(programFolder_ + "/wendolia");
}

TestFolders::~TestFolders() {
  platform::SetExecutablePathForTesting("");
  if (hadXdg_)
    setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (hadConfig_)
    setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// A missing file gives "".
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Creates parent folders first and truncates any existing file.
void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void CopyFactoryFiles(const std::string& to) {
  // The executables the build puts there (the program, the generator of the factory files) are most
  // of the folder's bytes and no test uses them from a copy.
  fs::create_directories(to);
  // Every other entry is copied recursively, overwriting files already at the destination.
  for (const fs::directory_entry& entry : fs::directory_iterator(WENDOLIA_PROGRAM_DIR)) {
    const fs::path name = entry.path().filename();
    if (name == "wendolia" || name == "formgen") continue;
    fs::copy(entry.path(), fs::path(to) / name, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
}

std::string FactoryFile(const std::string& name) { return std::string(WENDOLIA_PROGRAM_DIR) + "/" + name; }

// For example, "a\r\nb\r\n" and "a\r\nb" both give {"a","b"}; a lone \n stays inside its line; ""
// gives none.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t crlf; (crlf = bytes.find("\r\n", start)) != std::string::npos; start = crlf + 2)
    lines.push_back(bytes.substr(start, crlf - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// Only the soft limit changes. SIGXFSZ is ignored so that a write past the limit fails with EFBIG
// instead of killing the test.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old_;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

// Groups and gid must be dropped before uid; after setuid they could no longer be changed.
bool BecomeNobody() { return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; }

// Root only. The child exits 125 if it cannot drop its rights. The result is the child's exit
// status, or -1 when not root, when fork fails or when the child did not exit normally.
int AsAnotherUser(const std::function<int()>& what) {
  if (::geteuid() != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!BecomeNobody()) ::_exit(125);
    ::_exit(what());
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The folder is opened before the fork, so the child, now nobody, makes the link relative to that
// descriptor. The result is true only when symlinkat succeeded.
bool PlantLinkAsAnotherUser(const std::string& target, const std::string& folder, const std::string& name) {
  const int dir = ::open(folder.c_str(), O_DIRECTORY | O_PATH | O_CLOEXEC);
  if (dir < 0) return false;
  const int made = AsAnotherUser([&] { return ::symlinkat(target.c_str(), dir, name.c_str()) == 0 ? 0 : 1; });
  ::close(dir);
  return made == 0;
}
