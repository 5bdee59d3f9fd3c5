#include "app/Wczytajzapiszdaneunit.h"

#include <vector>

#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/Funkcjeunit.h"
#include "platform/Application.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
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

// The key a header line holds: the line without its first 21 characters and its last one. A line
// too short for that gives an empty key.
std::string KluczNaglowka(const std::string& line) {
  size_t start = 0;
  for (size_t n = 0; n < kDlugoscZnacznika && start < line.size(); ++n) start = NextChar(line, start);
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
// The record of the pupil the forms hold. The key comes from the pupil form's boxes; cleaned once
// more, it can never split the header line.
void ZapiszRekord(TextWriter& out, const std::string& key) {
  out.WriteLine(kZnacznik + OneLineText(key) + ">");
  FDaneUcznia->vFunZapiszDoPliku(out);
  for (TDocumentForm* form : FormySekcji()) form->vFunZapiszDoPliku(out);
  out.WriteLine(kKoniecRekordu);
}

// What went wrong with a rewrite of the working copy, step by step.
std::string BladPrzepisania(const TextWriter& out, const std::string& path) {
  switch (out.FailedStep()) {
    case RewriteStep::Write:
      return "Błąd zapisu pliku\n" + out.TemporaryPath() + "\nKod błędu: " + KodBledu();
    case RewriteStep::Replace:
      return "Błąd podczas próby przeniesienia pliku\nCel: " + path + "\nŹródło: " + out.TemporaryPath() +
             "\nKod błędu: " + KodBledu();
    default:
      return "Błąd podczas otwarcia pliku do zapisu\n" + (out.TemporaryPath().empty() ? path : out.TemporaryPath()) +
             "\nKod błędu: " + KodBledu();
  }
}
}  // namespace

bool classWczytajZapiszDane::bFunDopiszUcznia(std::string strKlucz) {
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  // The file is written anew with the record at its end, so that a failure part-way leaves no torn
  // record behind.
  TextWriter out;
  if (out.Open(path, TextWriter::Mode::Extend)) {
    ZapiszRekord(out, strKlucz);
    if (out.Close()) return true;
  }
  if (out.FailedStep() == RewriteStep::Open)
    Funkcje().vFunZglosBlad("Błąd podczas próby otwarcia pliku do zapisu\n" + path + "\nKod błędu: " + KodBledu());
  else
    Funkcje().vFunZglosBlad(out.FailedStep() == RewriteStep::Write
                                ? "Błąd zapisu pliku\n" + path + "\nKod błędu: " + KodBledu()
                                : "Błąd podczas próby zastąpienia pliku\n" + path + "\nKod błędu: " + KodBledu());
  return false;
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

bool classWczytajZapiszDane::bFunUsunUcznia(std::string strKlucz) { return bFunPrzepisz(strKlucz, nullptr); }

void classWczytajZapiszDane::vFunZastapUcznia(std::string strStaryKlucz) {
  bFunPrzepisz(strStaryKlucz, &FDaneUcznia->strKluczUcznia);
}

bool classWczytajZapiszDane::bFunPrzepisz(std::string strKlucz, const std::string* strNowyKlucz) {
  strKlucz = UpperAscii(strKlucz);
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  const std::string temp = Funkcje().strFunSciezkaGlownegoKatalogu() + "/temp.tsl";
  TextReader in;
  if (!in.Open(path)) {
    PokazBlad("Błąd podczas otwarcia pliku do odczytu\n" + path + "\nKod błędu: " + KodBledu());
    return false;
  }
  // temp.tsl keeps the file without the key's records, as a delete always left it there.
  TextWriter bez;
  if (!bez.Open(temp, TextWriter::Mode::Draft)) {
    PokazBlad("Błąd podczas otwarcia pliku do zapisu\n" + temp + "\nKod błędu: " + KodBledu());
    return false;
  }
  // The working copy itself is written anew and takes the old one's place only when complete.
  TextWriter out;
  if (!out.Open(path, TextWriter::Mode::Rewrite)) {
    PokazBlad(BladPrzepisania(out, path));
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
    bez.WriteRawLine(line);
    out.WriteRawLine(line);
  }
  in.Close();
  if (!bez.Close()) {
    PokazBlad("Błąd zapisu pliku\n" + temp + "\nKod błędu: " + KodBledu());
    return false;  // the working copy's rewrite is abandoned on the way out
  }
  // A replace appends the pupil of the forms in the same rewrite: delete and append succeed or fail
  // together.
  if (strNowyKlucz) ZapiszRekord(out, *strNowyKlucz);
  if (!out.Close()) {
    PokazBlad(BladPrzepisania(out, path));
    return false;
  }
  return true;
}
