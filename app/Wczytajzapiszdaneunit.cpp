#include "app/Wczytajzapiszdaneunit.h"

#include <unistd.h>

#include <vector>

#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/Funkcjeunit.h"
#include "app/IndeksRekordow.h"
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

// A header test on a line as read from the file: only lines with the marker are decoded.
bool SurowyNaglowekKlucza(std::string_view raw, const std::string& key) {
  return raw.find(kZnacznik) != std::string_view::npos && NaglowekKlucza(FromCp1250(raw), key);
}

// The delete's reports are shown without being logged.
void PokazBlad(const std::string& text) { Ui().MessageBox(text, "Błąd", MB_ICONSTOP); }

}  // namespace

classWczytajZapiszDane::classWczytajZapiszDane(classFunkcje& funkcje)
    : funkcje_(funkcje), indeks_(std::make_unique<classIndeksRekordow>()) {}

classWczytajZapiszDane::~classWczytajZapiszDane() = default;

bool classWczytajZapiszDane::bFunZapewnijIndeks(const std::string& path, const FileStamp& stamp) {
  if (!indeks_->bFunAktualny(path, stamp)) indeks_->bFunZbuduj(path);
  return indeks_->bFunAktualny(path, stamp);
}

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
  const auto header = [&](std::string_view line) {
    return SurowyNaglowekKlucza(line, strKlucz) || bFunZawieraWielkimi(line, target);
  };
  FileStamp stamp;
  if (in.Stamp(stamp) && bFunZapewnijIndeks(path, stamp)) {
    for (const auto& candidate : indeks_->Naglowki())
      if (header(candidate.bytes)) return true;
    return false;
  }
  std::string line;
  while (in.ReadRawLine(line))
    if (header(line)) return true;
  return false;
}

bool classWczytajZapiszDane::bFunWczytajPlik(const std::string& strPlik) {
  auto indeks = std::make_unique<classIndeksRekordow>();
  if (!indeks->bFunKopiuj(strPlik, Funkcje().strFunSciezkaPlikuTymczasowego())) return false;
  // Where the copy could not be read back, the index is made when it is first needed.
  if (indeks->Wazny())
    indeks_ = std::move(indeks);
  else
    indeks_->vFunWyczysc();
  return true;
}

bool classWczytajZapiszDane::bFunPobierzListeUczniow(std::vector<std::string>& names) {
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  TextReader in;
  if (!in.Open(path)) return false;
  FileStamp stamp;
  // The last pass over the file left its names: the file is read again only when it has changed.
  if (!in.Stamp(stamp) || !indeks_->bFunAktualny(path, stamp)) {
    in.Close();
    if (!indeks_->bFunZbuduj(path)) return false;
  }
  names = indeks_->Nazwy();
  return true;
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

// temp.tsl keeps the file without the key's records, as a delete always left it there: the new
// working copy up to the appended record. It is kept only for show, so it is written once the
// working copy is in place, and a failure to write it fails nothing: it is logged.
void vFunZapiszBezUcznia(classFunkcje& funkcje, const std::string& path, const std::string& temp, uint64_t length) {
  FileRewrite kopia;
  const int fd = OpenRegularFile(path);
  const bool ok = fd >= 0 && kopia.Begin(temp, false) && kopia.CopyFrom(fd, 0, length) && kopia.Commit();
  if (fd >= 0) ::close(fd);
  if (ok) return;
  if (fd >= 0) SetLastError(kopia.Error());
  funkcje.vFunZapiszLog((fd < 0 || kopia.FailedStep() == RewriteStep::Open ? "Błąd podczas otwarcia pliku do zapisu\n"
                                                                           : "Błąd zapisu pliku\n") +
                        temp + "\nKod błędu: " + KodBledu());
}

// What went wrong with a rewrite of the working copy, step by step. The user is told of the working
// copy: the new file it was being written into is gone with the failure, and only the move names it.
std::string BladPrzepisania(const TextWriter& out, const std::string& path) {
  switch (out.FailedStep()) {
    case RewriteStep::Write:
      return "Błąd zapisu pliku\n" + path + "\nKod błędu: " + KodBledu();
    case RewriteStep::Replace:
      return "Błąd podczas próby przeniesienia pliku\nCel: " + path + "\nŹródło: " + out.TemporaryPath() +
             "\nKod błędu: " + KodBledu();
    default:
      return "Błąd podczas otwarcia pliku do zapisu\n" + path + "\nKod błędu: " + KodBledu();
  }
}
}  // namespace

bool classWczytajZapiszDane::bFunDopiszUcznia(std::string strKlucz) {
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  // The file is written anew with the record at its end, so that a failure part-way leaves no torn
  // record behind. Where the index knows the file as it is, its text is copied unread.
  KnownText text;
  FileStamp stamp;
  if (GetFileStamp(path, stamp) && indeks_->bFunAktualny(path, stamp)) text = indeks_->Tekst();
  TextWriter out;
  if (out.Open(path, TextWriter::Mode::Extend, {.known = &text, .scratch = true})) {
    const uint64_t record = out.Position();
    ZapiszRekord(out, strKlucz);
    if (out.Close()) {
      // The old text kept its place: the index needs only the new record's lines.
      if (indeks_->bFunAktualny(path, text.stamp))
        indeks_->bFunDokoncz(path, record);
      else
        indeks_->vFunWyczysc();
      return true;
    }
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
  bool found = false;
  FileStamp stamp;
  if (in.Stamp(stamp) && bFunZapewnijIndeks(path, stamp)) {
    // The first line that holds the header is known: the reading starts there.
    const classIndeksRekordow::Naglowek* header = nullptr;
    for (const auto& candidate : indeks_->Naglowki())
      if (bFunZawieraWielkimi(candidate.bytes, target)) {
        header = &candidate;
        break;
      }
    if (!header) return false;
    // Should the file have changed unseen, the line there is no longer that header: scan it.
    found = in.Seek(header->offset) && in.ReadRawLine(line) && line == header->bytes;
    if (!found) {
      indeks_->vFunWyczysc();
      in.Rewind();
    }
  }
  while (!found && in.ReadRawLine(line)) found = bFunZawieraWielkimi(line, target);
  if (!found) return false;
  FDaneUcznia->vFunWczytajZPliku(in);
  for (TDocumentForm* form : FormySekcji()) form->vFunWczytajZPliku(in);
  // The class-V certificates have no section, but they must show this pupil's personal data.
  for (const auto& type : documents::DocumentTypes())
    if (!*type.sectionTag) FormaDokumentu(type)->vFunWypelnijDaneOsobowe();
  return true;
}

bool classWczytajZapiszDane::bFunUsunUcznia(std::string strKlucz) { return bFunPrzepisz(strKlucz, nullptr); }

void classWczytajZapiszDane::vFunZastapUcznia(std::string strStaryKlucz) {
  bFunPrzepisz(strStaryKlucz, &FDaneUcznia->strKluczUcznia);
}

bool classWczytajZapiszDane::bFunPrzepisz(std::string strKlucz, const std::string* strNowyKlucz) {
  strKlucz = UpperAscii(strKlucz);
  const std::string path = Funkcje().strFunSciezkaPlikuTymczasowego();
  const std::string temp = Funkcje().strFunSciezkaGlownegoKatalogu() + "/temp.tsl";
  TextBlockReader in;
  if (!in.Open(path)) {
    PokazBlad("Błąd podczas otwarcia pliku do odczytu\n" + path + "\nKod błędu: " + KodBledu());
    return false;
  }
  // The working copy itself is written anew and takes the old one's place only when complete.
  TextWriter out;
  if (!out.Open(path, TextWriter::Mode::Rewrite, {.scratch = true})) {
    PokazBlad(BladPrzepisania(out, path));
    return false;
  }
  // One read of the file, in large blocks: kept lines go to the new file in long runs as they
  // stand, and its index is made on the way.
  auto indeks = std::make_unique<classIndeksRekordow>();
  indeks->vFunZacznij(path);
  bool inRecord = false;
  std::string_view block;
  uint64_t offset = 0;
  while (in.Next(block, offset)) {
    size_t run = 0;  // kept lines from here up to the current line are not written yet
    const auto flush = [&](size_t upTo) {
      if (upTo <= run) return;
      out.WriteRaw(block.substr(run, upTo - run));
    };
    classLinieBloku lines(block);
    TextLine line;
    bool colon = false;
    while (lines.Next(line, colon)) {
      // Every header holds the marker, and the marker holds a ':'.
      const bool marker = colon && line.text.find(kZnacznik) != std::string_view::npos;
      bool keep = true;
      if (inRecord) {
        // A record without its closing line ends at the next record's header, which is kept.
        if (line.text.find(kKoniecRekordu) != std::string_view::npos) {
          inRecord = false;
          keep = false;
        } else if (!marker) {
          keep = false;
        } else {
          inRecord = false;
        }
      }
      if (keep && marker && NaglowekKlucza(FromCp1250(line.text), strKlucz)) {
        inRecord = true;
        keep = false;
      }
      if (!keep) {
        flush(line.begin);
        run = line.end;
        continue;
      }
      if (colon) indeks->vFunLinia(line.text, out.Position() + (line.begin - run));
      // A line that does not end in CR LF is written with it.
      if (!line.crlf) {
        flush(line.begin);
        out.WriteRawLine(line.text);
        run = line.end;
      }
    }
    flush(block.size());
  }
  if (in.Failed()) {
    // Never a file cut short: the rewrite is abandoned on the way out.
    PokazBlad("Błąd podczas odczytu pliku\n" + path + "\nKod błędu: " + KodBledu());
    return false;
  }
  in.Close();
  // A replace appends the pupil of the forms in the same rewrite: delete and append succeed or fail
  // together.
  const uint64_t record = out.Position();
  if (strNowyKlucz) ZapiszRekord(out, *strNowyKlucz);
  if (!out.Close()) {
    PokazBlad(BladPrzepisania(out, path));
    return false;
  }
  // The appended record's lines are read back (the rest of the file was seen on its way out).
  indeks->bFunDokoncz(path, record);
  indeks_ = std::move(indeks);
  vFunZapiszBezUcznia(Funkcje(), path, temp, record);
  return true;
}
