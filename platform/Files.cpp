#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {

std::string KodBledu() { return std::to_string(LastError()); }

namespace {
thread_local int g_lastError = 0;
std::string g_unwritable;

// True (with EACCES) when the path lies in the folder that tests declared unwritable.
bool Unwritable(const std::string& path) {
  if (g_unwritable.empty() || path.rfind(g_unwritable + "/", 0) != 0) return false;
  errno = EACCES;
  g_lastError = EACCES;
  return true;
}

bool Fail() {
  g_lastError = errno;
  return false;
}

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

bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail();
  struct stat st {};
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) errno = EISDIR;
    Fail();
    ::close(in);
    return false;
  }
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
  const int out = ::open(to.c_str(), flags, 0644);
  if (out < 0) {
    Fail();
    ::close(in);
    return false;
  }
  char buf[64 * 1024];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = Fail();
      break;
    }
    if (n == 0) break;
    if (!WriteAll(out, buf, static_cast<size_t>(n))) {
      ok = Fail();
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0 && ok) ok = Fail();
  return ok;
}

void SetUnwritableFolderForTesting(const std::string& folder) { g_unwritable = folder; }

bool DeleteFile(const std::string& path) {
  if (Unwritable(path)) return false;
  if (DirectoryExists(path)) {
    errno = EISDIR;
    return Fail();
  }
  if (::unlink(path.c_str()) != 0) return Fail();
  return true;
}

bool MoveFile(const std::string& from, const std::string& to) {
  if (Unwritable(from) || Unwritable(to)) return false;
  if (PathExists(to)) {
    errno = EEXIST;
    return Fail();
  }
  if (!PathExists(from)) return Fail();
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail();
  return true;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
  if (Unwritable(from) || Unwritable(to)) return false;
  if (DirectoryExists(to)) {
    errno = EISDIR;
    return Fail();
  }
  if (::rename(from.c_str(), to.c_str()) != 0) return Fail();
  return true;
}

bool CreateDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) != 0) return Fail();
  return true;
}

bool SetFileNormal(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail();
  if (::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR | S_IRUSR) != 0) return Fail();
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Fail();
  bytes.clear();
  char buf[64 * 1024];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool ok = !std::ferror(f);
  if (!ok) Fail();
  std::fclose(f);
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail();
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) Fail();
  if (::close(fd) != 0 && ok) ok = Fail();
  return ok;
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace platform
