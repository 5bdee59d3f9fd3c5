#include "app/TesselaryFile.h"

#include "documents/DocumentForm.h"
#include "platform/Codec.h"

using namespace platform;

std::vector<std::string> KluczeUczniowTsl(TextReader& plik) {
  std::vector<std::string> klucze;
  std::string linia;
  while (plik.ReadRawLine(linia)) {
    if (linia.find("<DANE SWIADECTW DLA:") == std::string::npos) continue;
    // In the file's bytes one character is one byte; a header too short gives an empty key.
    klucze.push_back(linia.size() >= 22 ? FromCp1250(linia.substr(21, linia.size() - 22)) : std::string());
  }
  return klucze;
}

bool bFunZnajdzUczniaTsl(TextReader& plik, const std::string& strKlucz) {
  const std::string naglowek = "<DANE SWIADECTW DLA: " + UpperAscii(strKlucz) + ">";
  std::string linia;
  while (plik.ReadLine(linia))
    if (UpperAscii(linia).find(naglowek) != std::string::npos) return true;
  return false;
}

void vFunCzytajSekcjeTesselary(TextReader& plik,
                               const std::function<void(const std::string& nazwa, const std::string& wartosc)>& pole) {
  // The first line holding the closing tag anywhere ends the section. The sibling's file is only
  // read: what a value holding the tag leaves out is simply not taken, and the user sees the form.
  const std::string koniec = "</DANE UCZNIA TESSELARY>";
  std::string linia, nazwa, wartosc;
  while (plik.ReadLine(linia)) {
    if (linia.find(koniec) != std::string::npos) break;
    // Values enter as typed ones do, without control characters (an undefined byte of the code
    // page decodes to one).
    if (bFunRozbierzLinie(linia, nazwa, wartosc)) pole(nazwa, TextWithoutControls(wartosc));
  }
}
