// The program version, shared by the window caption, the about box and the update check.
#pragma once

#include <cstdint>
#include <string>

namespace wendolia {
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRelease = 2;
}  // namespace wendolia

// A program version as the update server's version record holds it.
struct Wersja {
  int32_t major = 0, minor = 0, release = 0;
};

// This program's version.
Wersja WersjaProgramu();
// The version record: the first 12 bytes of the server's answer, three little-endian 32-bit
// integers; bytes that did not arrive leave their part 0.
Wersja WersjaZRekordu(const std::string& bytes);
// The three numbers in decimal joined by ".".
std::string strFunWersja(const Wersja& wersja);
// Whether the server's version is newer than the program's.
bool bFunNowszaWersja(const Wersja& serwer, const Wersja& program);
