/*
 * Finds the user's data folder from XDG_DATA_HOME or HOME, creating it when missing, and the
 * running executable's path from /proc/self/exe unless a test has set an override held in a
 * function-local static.
 */
#include "platform/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace platform {

namespace {
std::string& ExeOverride() {
  static std::string path;
  return path;
}
}  // namespace

std::string LocalAppDataFolder() {
  std::string folder;
  // A relative XDG_DATA_HOME is ignored; only a value starting with '/' counts.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    folder = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::string(home) + "/.local/share";
  } else {
    SetLastError(ENOENT);
    return "";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (!DirectoryExists(folder)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !DirectoryExists(folder)) {
      SetLastError(ec ? ec.value() : ENOTDIR);
      return "";
    }
  }
  return folder;
}

std::string ExecutablePath() {
  if (!ExeOverride().empty()) return ExeOverride();
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

void SetExecutablePathForTesting(const std::string& path) { ExeOverride() = path; }

}  // namespace platform
