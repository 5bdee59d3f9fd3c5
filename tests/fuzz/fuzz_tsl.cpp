// libFuzzer target: the sibling program's data file (*.tsl) as the import reads it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/TesselaryFile.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

namespace {
// One file per process in $TMPDIR (a memory file system in the fuzz runs), removed at the end.
const std::string& ScratchFile() {
  // Never destroyed: the exit handler that removes the file runs after the statics are gone.
  static const std::string* path = [] {
    const char* tmp = std::getenv("TMPDIR");
    auto* name = new std::string(std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/wendolia-fuzz-tsl-XXXXXX");
    ::close(::mkstemp(name->data()));
    std::atexit([] { std::remove(ScratchFile().c_str()); });
    return name;
  }();
  return *path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  platform::TextReader plik;
  if (!plik.Open(ScratchFile())) return 0;
  const std::vector<std::string> klucze = KluczeUczniowTsl(plik);
  // Each listed pupil is found again and its section read, as "Importuj dane" does.
  for (const std::string& klucz : klucze) {
    plik.Rewind();
    if (!bFunZnajdzUczniaTsl(plik, klucz)) continue;
    vFunCzytajSekcjeTesselary(plik, [](const std::string&, const std::string& wartosc) {
      // A value enters the pupil form without control characters, C1 ones included.
      if (platform::TextWithoutControls(wartosc) != wartosc) {
        std::fprintf(stderr, "broken: a control character in a value\n");
        std::abort();
      }
    });
  }
  return 0;
}
