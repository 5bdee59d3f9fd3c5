// The file a fuzz target hands its input to the program's readers through: one per process in
// $TMPDIR (a memory file system in the fuzz runs), removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::string& ScratchFile() {
  // Never destroyed: the exit handler that removes the file runs after the statics are gone.
  static const std::string* path = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* name = new std::string(std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/wendolia-fuzz-XXXXXX");
    ::close(::mkstemp(name->data()));
    std::atexit([] { std::remove(ScratchFile().c_str()); });
    return name;
  }();
  return *path;
}

// Puts the bytes into the scratch file; false when it cannot be written.
inline bool WriteScratchFile(std::string_view bytes) {
  std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  if (!f) return false;
  const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && whole;
}

}  // namespace fuzz
