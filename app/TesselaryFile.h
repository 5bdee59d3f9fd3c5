// The sibling program Tesselary's data files (*.tsl), as far as the import reads them: pupil
// records framed as in our data file, each opening with the sibling's pupil section.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/TextFile.h"

// The keys of the file's pupil records, in file order: every header line without its 21-character
// marker and its closing character.
std::vector<std::string> KluczeUczniowTsl(platform::TextReader& plik);

// Moves the file to the line after the first record header of this key, compared upper-cased (a
// to z only); false when there is none.
bool bFunZnajdzUczniaTsl(platform::TextReader& plik, const std::string& strKlucz);

// Reads the pupil section that follows a header up to its closing tag (to the end of the file when
// there is none), handing over the name and value of every "<name>value" line; a value comes
// without control characters, as a typed one would.
void vFunCzytajSekcjeTesselary(platform::TextReader& plik,
                               const std::function<void(const std::string& nazwa, const std::string& wartosc)>& pole);
