#include "app/Wczytajzapiszdaneunit.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/Funkcjeunit.h"
#include "platform/Application.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;

namespace {

const char* const kZnacznik = "<DANE SWIADECTW DLA: ";
constexpr size_t kDlugoscZnacznika = 21;
const char* const kKoniecRekordu = "</KONIEC DANYCH SWIADECTW>";

// The record's sections in their fixed order: the pupil data, then the documents' sections in
// the order of the tree. Readers never look for their opening tag (three sections share "KLASA I
// WENDOLIA"), so the order alone tells each reader its section; the pupil data come first because
// the other readers take the pupil's personal data from that form.
std::vector<TDocumentForm*> FormySekcji() {
  std::vector<TDocumentForm*> forms;
  for (const documents::DocumentType* type : documents::SectionOrder()) forms.push_back(FormaDokumentu(*type));
  return forms;
}

// Byte offset of the next character (texts are UTF-8 inside, characters of the file are bytes).
size_t NastepnyZnak(const std::string& text, size_t pos) {
  ++pos;
  while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

// The key a header line holds: the line without its first 21 characters and its last one. A line
// too short for that gives an empty key.
std::string KluczNaglowka(const std::string& line) {
  size_t start = 0;
  for (size_t n = 0; n < kDlugoscZnacznika && start < line.size(); ++n) start = NastepnyZnak(line, start);
  if (start >= line.size()) return "";
  size_t last = line.size() - 1;
  while (last > start && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
  return line.substr(start, last - start);
}

// Whether a line is a header of the (upper-cased) key, as the existence test and the delete see it.
bool NaglowekKlucza(const std::string& line, const std::string& key) {
  return line.find(kZnacznik) != std::string::npos && UpperAscii(KluczNaglowka(line)) == key;
}

// The line the load takes as the record's header, as Windows-1250 bytes.
std::string NaglowekDoWczytania(const std::string& key) { return ToCp1250(kZnacznik + key + ">"); }

// Whether the line's bytes, with a-z upper-cased, contain `target` (already upper-cased) — without
// copying the line, since every line of the file is tested.
bool ZawieraWielkimi(const std::string& raw, const std::string& target) {
  if (target.empty() || raw.size() < target.size()) return target.empty();
  const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (size_t pos = raw.find(target[0]); pos != std::string::npos && pos + target.size() <= raw.size();
       pos = raw.find(target[0], pos + 1)) {
    size_t k = 1;
    while (k < target.size() && up(raw[pos + k]) == target[k]) ++k;
    if (k == target.size()) return true;
  }
  return false;
}

// A header test on a line as read from the file: only lines with the marker are decoded.
bool SurowyNaglowekKlucza(const std::string& raw, const std::string& key) {
  return raw.find(kZnacznik) != std::string::npos && NaglowekKlucza(FromCp1250(raw), key);
}

// The delete's reports are shown without being logged.
void PokazBlad(const std::string& text) { Ui().MessageBox(text, "Błąd", MB_ICONSTOP); }

}  // namespace

bool classWczytajZapiszDane::bFunSprawdzCzyInstnieje(std::string strKlucz) {
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  if (!PathExists(path)) return false;
  strKlucz = UpperAscii(strKlucz);
  TextReader in;
  if (!in.Open(path)) {
    PokazBlad("Funkcja: bFunSprawdzCzyInstnieje()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" + path +
              "\nKod błędu: " + KodBledu());
    return false;
  }
  // A pupil missed here would be appended a second time, so every record the load or the delete
  // would take counts, whatever the length of its lines.
  const std::string target = NaglowekDoWczytania(strKlucz);
  std::string line;
  while (in.ReadRawLine(line))
    if (SurowyNaglowekKlucza(line, strKlucz) || ZawieraWielkimi(line, target)) return true;
  return false;
}

namespace {
// A working copy whose text ends early (a Ctrl-Z) or whose last line has no line end would hide or
// spoil a record appended to it; such a file is first rewritten to end cleanly.
bool WyrownajKoniecPliku(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return true;
  // One pass over the bytes: is there a Ctrl-Z, and does the last line end?
  bool ctrlZ = false;
  char last = '\n';
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;
    std::vector<char> chunk(1 << 20);
    size_t n;
    while (!ctrlZ && (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) {
      ctrlZ = std::memchr(chunk.data(), 0x1A, n) != nullptr;
      last = chunk[n - 1];
    }
    std::fclose(f);
  }
  if (!ctrlZ && last == '\n') return true;
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  const auto cut = bytes.find('\x1A');
  if (cut != std::string::npos) bytes.resize(cut);
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  const std::string staging = path + ".new";
  if (WriteFileBytes(staging, bytes) && ReplaceFile(staging, path)) return true;
  const int code = LastError();
  DeleteFile(staging);
  SetLastError(code);
  return false;
}
}  // namespace

bool classWczytajZapiszDane::bFunDopiszUcznia(std::string strKlucz) {
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  const auto report = [&] {
    Funkcje().vFunZglosBlad("Błąd podczas próby otwarcia pliku do zapisu\n" + path + "\nKod błędu: " + KodBledu());
  };
  if (!WyrownajKoniecPliku(path)) {
    report();
    return false;
  }
  TextWriter out;
  if (!out.Open(path, TextWriter::Mode::Append)) {
    report();
    return false;
  }
  out.WriteLine(kZnacznik + strKlucz + ">");
  FDaneUcznia->vFunZapiszDoPliku(out);
  for (TDocumentForm* form : FormySekcji()) form->vFunZapiszDoPliku(out);
  out.WriteLine(kKoniecRekordu);
  if (!out.Close()) {
    report();
    return false;
  }
  return true;
}

bool classWczytajZapiszDane::bFunWczytajUcznia(std::string strKlucz) {
  strKlucz = UpperAscii(strKlucz);
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  TextReader in;
  if (!in.Open(path)) {
    Funkcje().vFunZglosBlad("Błąd otwarcia pliku do odczytu:\n" + path + "\nKod błędu: " + KodBledu());
    return false;
  }
  const std::string target = NaglowekDoWczytania(strKlucz);
  std::string line;
  while (in.ReadRawLine(line)) {
    if (!ZawieraWielkimi(line, target)) continue;
    FDaneUcznia->vFunWczytajZPliku(in);
    for (TDocumentForm* form : FormySekcji()) form->vFunWczytajZPliku(in);
    // The class-V certificates have no section, but they must show this pupil's personal data.
    for (const auto& type : documents::DocumentTypes())
      if (!*type.sectionTag) FormaDokumentu(type)->vFunWypelnijDaneOsobowe();
    return true;
  }
  return false;
}

bool classWczytajZapiszDane::bFunUsunUcznia(std::string strKlucz) {
  strKlucz = UpperAscii(strKlucz);
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  const std::string temp = Funkcje().strFunSciezkaGlownegoKatalogu() + "/temp.tsl";
  TextReader in;
  if (!in.Open(path)) {
    PokazBlad("Błąd podczas otwarcia pliku do odczytu\n" + path + "\nKod błędu: " + KodBledu());
    return false;
  }
  TextWriter out;
  if (!out.Open(temp, TextWriter::Mode::Rewrite)) {
    PokazBlad("Błąd podczas otwarcia pliku do zapisu\n" + temp + "\nKod błędu: " + KodBledu());
    return false;
  }
  bool inRecord = false;
  std::string line;
  while (in.ReadRawLine(line)) {
    if (inRecord) {
      if (line.find(kKoniecRekordu) != std::string::npos) {
        inRecord = false;
        continue;
      }
      // A record without its closing line ends at the next record's header, which is kept.
      if (line.find(kZnacznik) == std::string::npos) continue;
      inRecord = false;
    }
    if (SurowyNaglowekKlucza(line, strKlucz)) {
      inRecord = true;
      continue;
    }
    out.WriteRawLine(line);
  }
  in.Close();
  if (!out.Close()) {
    PokazBlad("Błąd podczas otwarcia pliku do zapisu\n" + temp + "\nKod błędu: " + KodBledu());
    return false;
  }
  // The working copy is replaced only by a complete new file renamed over it, so a failure at any
  // step leaves it whole.
  const std::string staging = path + ".new";
  if (!CopyFile(temp, staging, false)) {
    const std::string code = KodBledu();
    DeleteFile(staging);
    PokazBlad("Błąd podczas próby przeniesienia pliku\nCel: " + path + "\nŹródło: " + temp + "\nKod błędu: " + code);
    return false;
  }
  if (!ReplaceFile(staging, path)) {
    const std::string code = KodBledu();
    DeleteFile(staging);
    PokazBlad("Błąd podczas próby kasowania pliku\n" + path + "\nKod błędu: " + code);
    return false;
  }
  return true;
}

void classWczytajZapiszDane::vFunZastapUcznia(std::string strStaryKlucz) {
  // Appending after a failed delete would leave the pupil twice in the file.
  if (!bFunUsunUcznia(strStaryKlucz)) return;
  bFunDopiszUcznia(FDaneUcznia->strKluczUcznia);
}
