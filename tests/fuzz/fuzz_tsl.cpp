// libFuzzer target: the sibling program's data file (*.tsl) as the import reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScratchFile.h"
#include "app/TesselaryFile.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::WriteScratchFile(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  platform::TextReader plik;
  if (!plik.Open(fuzz::ScratchFile())) return 0;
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
