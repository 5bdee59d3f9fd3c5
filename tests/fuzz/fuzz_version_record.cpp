// libFuzzer target: the update server's version record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Wersja serwer = WersjaZRekordu(bytes);
  // Only the first 12 bytes count.
  const Wersja poczatek = WersjaZRekordu(bytes.substr(0, 12));
  if (serwer.major != poczatek.major || serwer.minor != poczatek.minor || serwer.release != poczatek.release)
    __builtin_trap();
  (void)bFunNowszaWersja(serwer, WersjaProgramu());
  (void)strFunWersja(serwer);
  return 0;
}
