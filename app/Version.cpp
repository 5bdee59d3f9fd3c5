/*
 * Builds, decodes, prints and compares program versions. The server's record is decoded with
 * WersjaZRekordu and judged against WersjaProgramu by bFunNowszaWersja.
 */
#include "app/Version.h"

Wersja WersjaProgramu() { return {wendolia::kVersionMajor, wendolia::kVersionMinor, wendolia::kVersionRelease}; }

Wersja WersjaZRekordu(const std::string& bytes) {
  int32_t pola[3] = {0, 0, 0};
  for (size_t i = 0; i < 12 && i < bytes.size(); ++i) {
    const auto bajt = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
    auto& pole = pola[i / 4];
    // Byte i fills bits 8*(i%4) of part i/4, so bytes 01 00 00 00 02 give major 1, minor 2.
    pole = static_cast<int32_t>(static_cast<uint32_t>(pole) | (bajt << (8 * (i % 4))));
  }
  return {pola[0], pola[1], pola[2]};
}

std::string strFunWersja(const Wersja& w) {
  return std::to_string(w.major) + "." + std::to_string(w.minor) + "." + std::to_string(w.release);
}

bool bFunNowszaWersja(const Wersja& s, const Wersja& p) {
  // Major decides first, then minor, then release; equal versions are not newer.
  if (s.major != p.major) return s.major > p.major;
  if (s.minor != p.minor) return s.minor > p.minor;
  return s.release > p.release;
}
