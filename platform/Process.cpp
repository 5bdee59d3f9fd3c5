/*
 * Runs external programs through posix_spawn: FindProgram searches PATH for an executable,
 * RunProgram spawns one with its standard streams on /dev/null and an edited environment and waits
 * for it with a timeout, and StartCheckedProgram reads a file, lets the caller check its bytes and
 * then starts it detached from that same open descriptor. Failures return -1 or false with the
 * error recorded through SetLastError. Argv keeps alive the strings that the pointer array handed
 * to posix_spawn refers to, and Attributes gives each child default signal handling with nothing
 * blocked.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Files.h"

extern char** environ;

namespace platform {

namespace {

// pointers point into strings, so strings must not be resized after construction; the trailing
// nullptr ends the array as exec expects.
struct Argv {
  std::vector<std::string> strings;
  std::vector<char*> pointers;
  explicit Argv(std::vector<std::string> s) : strings(std::move(s)) {
    for (auto& a : strings) pointers.push_back(a.data());
    pointers.push_back(nullptr);
  }
};

// Copies the current environment, dropping each entry whose name is in changes, then appends
// changes: with PATH=/bin in environ and changes {PATH: /opt}, the result holds PATH=/opt once.
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos && changes.count(entry.substr(0, eq))) continue;
    out.push_back(entry);
  }
  for (const auto& [name, value] : changes) out.push_back(name + "=" + value);
  return out;
}

// Spawn attributes of a child that starts afresh: default signal handling, nothing blocked.
struct Attributes {
  posix_spawnattr_t attr;
  explicit Attributes(short extraFlags) {
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags);
  }
  ~Attributes() { posix_spawnattr_destroy(&attr); }
};

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // Using <= lets an empty last entry be visited, and empty entries are skipped, so a PATH of
  // "a::b" tries a, then b.
  while (start <= dirs.size()) {
    const size_t colon = dirs.find(':', start);
    const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0 && FileExists(candidate)) return candidate;
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return {};
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
               const std::map<std::string, std::string>& environment) {
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  Argv argv(std::move(args));
  Argv envp(Environment(environment));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 0 opens read-only and 1 and 2 write-only, all on /dev/null, so the child reads no
  // input and its output is discarded.
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd ? O_WRONLY : O_RDONLY, 0);
  Attributes attributes(0);
  pid_t pid = 0;
  const int rc =
      posix_spawn(&pid, program.c_str(), &actions, &attributes.attr, argv.pointers.data(), envp.pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastError(rc);
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      SetLastError(errno);
      return -1;
    }
    // At the deadline the child is killed and waited for, so it leaves no zombie; the caller sees
    // -1 with ETIMEDOUT.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      SetLastError(ETIMEDOUT);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A child ended by a signal gives -1 with ECHILD; otherwise its exit code is returned.
  if (!WIFEXITED(status)) {
    SetLastError(ECHILD);
    return -1;
  }
  return WEXITSTATUS(status);
}

bool StartCheckedProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const std::function<bool(const std::string& bytes)>& check, bool& checked) {
  checked = false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(errno);
    return false;
  }
  const auto fail = [fd](int code) {
    ::close(fd);
    SetLastError(code);
    return false;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(errno);
  if (!S_ISREG(st.st_mode)) return fail(EISDIR);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  // A refused check records error 0 and leaves checked false; checked is true once the check
  // passes, even if a later step fails.
  if (!check(bytes)) return fail(0);
  checked = true;
  // The file becomes readable, writable and executable by its owner only before it is started.
  if (::fchmod(fd, S_IRWXU) != 0) return fail(errno);

  // The child runs the program from the descriptor opened above, not from the path again.
  const int inherited = ::dup(fd);  // without close-on-exec
  if (inherited < 0) return fail(errno);
  const std::string fromFd = "/proc/self/fd/" + std::to_string(inherited);
  std::vector<std::string> args{path};
  args.insert(args.end(), arguments.begin(), arguments.end());
  Argv argv(std::move(args));
  Attributes attributes(POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, fromFd.c_str(), nullptr, &attributes.attr, argv.pointers.data(), environ);
  ::close(inherited);
  ::close(fd);
  if (rc != 0) {
    SetLastError(rc);
    return false;
  }
  // Not waited for; reaped when it ends so that it leaves no zombie behind.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace platform
