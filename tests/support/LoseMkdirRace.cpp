// Loaded into the real program by a test (LD_PRELOAD): every start loses the race to make the
// folder named in WENDOLIA_LOSE_MKDIR. Just before the program's own mkdir of that folder, the
// folder is made, as by another start a moment earlier, so that the program's call finds it there.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

extern "C" int mkdir(const char* path, mode_t mode) {
  using Mkdir = int (*)(const char*, mode_t);
  static const Mkdir real = reinterpret_cast<Mkdir>(::dlsym(RTLD_NEXT, "mkdir"));
  const char* lose = std::getenv("WENDOLIA_LOSE_MKDIR");
  if (lose && std::strcmp(path, lose) == 0) real(path, mode);
  return real(path, mode);
}
