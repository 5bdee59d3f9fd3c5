#include "app/Funkcjeunit.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "app/GlownaUnit.h"
#include "app/Version.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/FileTypes.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Forms.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

using namespace platform;

namespace {
const char* const kFolderName = "/Norwel-Wendolia";

// The lists name subfolders with "\" as the Windows program did; here the separator is "/".
std::string Slashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Makes sure a folder is there: one already there is as good as one made now, whoever made it
// (two starts at the same moment both find no data folder, and one of them makes it).
bool EnsureFolder(const std::string& path) {
  if (CreateDirectory(path)) return true;
  const int code = LastError();
  if (code == EEXIST && DirectoryExists(path)) return true;
  SetLastError(code);
  return false;
}

// The data folder without any report: "" when it cannot be named or created.
std::string QuietDataFolder() {
  const std::string base = LocalAppDataFolder();
  if (base.empty()) return "";
  const std::string folder = base + kFolderName;
  return EnsureFolder(folder) ? folder : "";
}
}  // namespace

void classFunkcje::vFunZglosBlad(const std::string& strTekst, const std::string& strTytul, int iFlagi) {
  vFunZapiszLog(strTekst);
  Ui().MessageBox(strTekst, strTytul, iFlagi);
}

std::string classFunkcje::strFunSciezkaGlownegoKatalogu() {
  const std::string base = LocalAppDataFolder();
  if (base.empty()) {
    // The log lives in the folder that cannot be named, so this report is only shown.
    const std::string report =
        "strFunSciezkaGlownegoKatalogu()\n\nBłąd uzyskania ścieżki głównego katalagu.\nKod błędu: " + KodBledu();
    vFunZapiszLog(report);
    Ui().MessageBox(report, "Błąd", MB_ICONSTOP);
    return "";
  }
  const std::string folder = base + kFolderName;
  if (!DirectoryExists(folder) && !bFunUtworzKatalog(folder)) {
    if (FGlowna) {
      FGlowna->bZamknijProgram = true;
      FGlowna->Close();
    }
  }
  return folder;
}

std::string classFunkcje::strFunSciezkaKataloguProgramu() { return ParentFolder(ExecutablePath()); }

std::string classFunkcje::strFunSciezkaPlikuTymczasowego() {
  return strFunSciezkaGlownegoKatalogu() + "/data_temp.tmp";
}

bool classFunkcje::bFunUtworzKatalog(const std::string& strSciezka) {
  if (EnsureFolder(strSciezka)) return true;
  vFunZglosBlad("Funkcja: bFunUtworzKatalog\n\nBłąd podczas tworzenia katalogu:\n" + strSciezka +
                "\nKod błędu: " + KodBledu());
  return false;
}

bool classFunkcje::bFunUsunAtrybutyPliku(const std::string& strSciezka) {
  if (!GetFileAttributes(strSciezka)) return false;
  return SetFileNormal(strSciezka);
}

bool classFunkcje::bFunSkasujPlikTymczasowy() {
  const std::string path = strFunSciezkaPlikuTymczasowego();
  if (!PathExists(path)) return true;
  if (DeleteFile(path)) return true;
  vFunZglosBlad("Funkcja: WinMain()\n\nBłąd podczas próby kasowania pliku\n" + path + "\nKod błędu: " + KodBledu());
  return false;
}

std::string classFunkcje::strFunWczytajDanaZPlikuUstawien(const std::string& strKlucz) {
  TextReader in;
  if (!in.Open(strFunSciezkaGlownegoKatalogu() + "/ustawienia.set")) return "";
  std::string line;
  while (in.ReadLine(line)) {
    if (line.find(strKlucz) == std::string::npos) continue;
    const auto gt = line.find('>');
    return gt == std::string::npos ? line : line.substr(gt + 1);
  }
  return "";
}

bool classFunkcje::bFunZapiszDanaDoPlikuUstawien(const std::string& strKlucz, const std::string& strWartosc) {
  const std::string folder = strFunSciezkaGlownegoKatalogu();
  const std::string settings = folder + "/ustawienia.set";
  const std::string temp = folder + "/ustawienia.tmp";
  const std::string header = "Funkcja: bFunZapiszDanaDoPlikuUstawien()\n\n";
  // ustawienia.tmp holds the new text and stays behind, as it always did; the settings themselves
  // are written anew beside it and take the old file's place only when complete.
  TextWriter out;
  if (!out.Open(temp, TextWriter::Mode::Draft)) {
    vFunZglosBlad(header + "Błąd otwarcia pliku do zapisu:\n" + temp + "\nKod błędu: " + KodBledu());
    return false;
  }
  TextReader in;
  if (!in.Open(settings)) {
    vFunZglosBlad(header + "Błąd otwarcia pliku do odczytu:\n" + settings + "\nKod błędu: " + KodBledu());
    out.Close();
    return false;
  }
  // Every start writes the cross-out option back; a file that holds it already stays as it is,
  // and the start waits for no disk.
  TextWriter nowe;
  TextWriter::Options keep;
  keep.keepWhenUnchanged = true;
  if (!nowe.Open(settings, TextWriter::Mode::Rewrite, keep)) {
    vFunZglosBlad(header + "Błąd otwarcia pliku do zapisu:\n" + settings + "\nKod błędu: " + KodBledu());
    return false;
  }
  // A value is one line: a name typed with a line break could not split the entry.
  const std::string entry = strKlucz + OneLineText(strWartosc);
  bool found = false;
  std::string line;
  while (in.ReadLine(line)) {
    const bool ours = line.find(strKlucz) != std::string::npos;
    found = found || ours;
    out.WriteLine(ours ? entry : line);
    nowe.WriteLine(ours ? entry : line);
  }
  if (!found) {
    out.WriteLine(entry);
    nowe.WriteLine(entry);
  }
  in.Close();
  if (!out.Close()) {
    vFunZglosBlad(header + "Błąd zapisu pliku:\n" + temp + "\nKod błędu: " + KodBledu());
    return false;
  }
  if (!nowe.Close()) {
    vFunZglosBlad(header +
                  (nowe.FailedStep() == RewriteStep::Replace
                       ? "Błąd kopiowania pliku\nz:\n" + temp + "\ndo:\n" + settings
                       : std::string(nowe.FailedStep() == RewriteStep::Write ? "Błąd zapisu pliku:\n"
                                                                             : "Błąd otwarcia pliku do zapisu:\n") +
                             settings) +
                  "\nKod błędu: " + KodBledu());
    return false;
  }
  return true;
}

void classFunkcje::vFunZapiszLog(const std::string& strTekst) {
  const int savedError = LastError();
  const std::string folder = QuietDataFolder();
  if (!folder.empty()) {
    TextWriter out;
    if (out.Open(folder + "/logi.txt", TextWriter::Mode::Append)) {
      const SystemTime t = UtcNow();
      out.WriteLine("Data: " + std::to_string(t.year) + "." + TwoDigits(t.month) + "." + TwoDigits(t.day) +
                    ", Czas: " + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second));
      // Each line of the message is a line of the file.
      std::string text = strTekst;
      size_t start = 0;
      for (;;) {
        const auto nl = text.find('\n', start);
        out.WriteLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
      }
      out.WriteLine("-----");
      out.Close();
    }
  }
  // The report shown after the log entry carries the code of the failure, not of the logging.
  SetLastError(savedError);
}

bool classFunkcje::bFunSprawdzPlikiKatalogi() {
  const std::string listPath = strFunSciezkaKataloguProgramu() + "/pliki_katalogi.set";
  TextReader list;
  if (!list.Open(listPath)) {
    vFunZglosBlad("Funkcja: bFunSprawdzPlikiKatalogi()\n\nBłąd otwacia pliku do odczytu:\n" + listPath +
                  "\nKod błędu: " + KodBledu());
    return false;
  }
  const std::string data = strFunSciezkaGlownegoKatalogu();
  // The data file's working copy holds PESEL numbers: a data folder left open to others by an
  // earlier version becomes the user's alone.
  MakeFolderPrivate(data);
  const std::string program = strFunSciezkaKataloguProgramu();
  const auto bladKopiowania = [this](const std::string& source, const std::string& target) {
    vFunZglosBlad("Funkcje: bFunSprawdzPlikiKatalogi\n\nBłąd kopiowania pliku\nz: " + source + "\ndo: " + target +
                  "\nKod błędu: " + KodBledu());
  };
  // A first start copies every factory file: the copies go to the disk together, with one flush,
  // and each takes its name only then. Whatever stops the check puts the copies made before it in
  // place first, as copying one by one would have left them.
  CopyBatch kopie;
  std::vector<std::pair<std::string, std::string>> kopiowane;
  const auto zapiszKopie = [&]() {
    size_t failed = 0;
    const bool ok = kopie.Commit(&failed);
    if (!ok) bladKopiowania(kopiowane[failed].first, kopiowane[failed].second);
    kopiowane.clear();
    return ok;
  };
  std::string line;
  while (list.ReadLine(line)) {
    if (line.find("<FOLDER>") != std::string::npos) {
      line = line.size() > 8 ? line.substr(8) : std::string();
      const std::string folder = data + "/" + Slashes(line);
      if (!DirectoryExists(folder) && !CreateDirectory(folder)) {
        // The copies listed before the folder come first; then the folder is tried again, and
        // reported when it still cannot be made.
        if (!zapiszKopie() || !bFunUtworzKatalog(folder)) return false;
      }
    }
    if (line.find("<PLIK>") != std::string::npos) {
      line = line.size() > 6 ? line.substr(6) : std::string();
      const std::string target = data + "/" + Slashes(line);
      const std::string source = program + "/" + Slashes(line);
      // A file named twice is there after its first line.
      const auto juz = [&](const auto& k) { return k.second == target; };
      if (PathExists(target) || std::any_of(kopiowane.begin(), kopiowane.end(), juz)) continue;
      if (!kopie.Add(source, target)) {
        const int code = LastError();
        list.Close();
        if (!zapiszKopie()) return false;
        SetLastError(code);
        bladKopiowania(source, target);
        return false;
      }
      kopiowane.emplace_back(source, target);
    }
  }
  list.Close();
  return zapiszKopie();
}

namespace {
// The entries of the post-update list: each line is tested for "<FOLDER>" and then, already
// shortened, for "<PLIK>"; the path is what follows the first ">".
struct WpisAktualizacji {
  bool folder;
  std::string path;
};

std::vector<WpisAktualizacji> WpisyAktualizacji(const std::vector<std::string>& lines) {
  std::vector<WpisAktualizacji> entries;
  for (std::string line : lines) {
    if (line.find("<FOLDER>") != std::string::npos) {
      line = line.substr(line.find('>') + 1);
      entries.push_back({true, Slashes(line)});
    }
    if (line.find("<PLIK>") != std::string::npos) {
      line = line.substr(line.find('>') + 1);
      entries.push_back({false, Slashes(line)});
    }
  }
  return entries;
}

// What an update put in the program folder: the program's version, its list and the size and time
// of every factory file the list names. The next update's list usually reads the same, its files
// and version do not.
std::string OdciskAktualizacji(const std::string& program, const std::string& listBytes,
                               const std::vector<WpisAktualizacji>& entries) {
  std::string stamp = "Wersja " + std::to_string(wendolia::kVersionMajor) + "." +
                      std::to_string(wendolia::kVersionMinor) + "." + std::to_string(wendolia::kVersionRelease) + "\n" +
                      listBytes + "\n";
  for (const WpisAktualizacji& entry : entries) {
    if (entry.folder) continue;
    struct stat st {};
    const std::string path = program + "/" + entry.path;
    stamp +=
        entry.path +
        (::stat(path.c_str(), &st) == 0 ? " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) +
                                              "." + std::to_string(st.st_mtim.tv_nsec)
                                        : " -") +
        "\n";
  }
  return stamp;
}
}  // namespace

void classFunkcje::vFunSprawdzZmanePlikowKatalogow() {
  const std::string program = strFunSciezkaKataloguProgramu();
  const std::string listPath = program + "/inicjalizuj.set";
  if (!FileExists(listPath)) return;
  std::string listBytes;
  std::vector<std::string> lines;
  if (!ReadFileBytes(listPath, listBytes) || !ReadAllLines(listPath, lines)) return;
  const std::string data = strFunSciezkaGlownegoKatalogu();
  // An installed program folder may not be writable, so the list cannot be retired there; the
  // data folder remembers the update it applied, so that each update is applied once.
  const std::string appliedPath = data + "/inicjalizuj.zastosowany";
  const auto entries = WpisyAktualizacji(lines);
  const std::string stamp = OdciskAktualizacji(program, listBytes, entries);
  std::string applied;
  if (ReadFileBytes(appliedPath, applied) && applied == stamp) return;

  for (const WpisAktualizacji& entry : entries) {
    const std::string target = data + "/" + entry.path;
    if (entry.folder) {
      if (!DirectoryExists(target) && !bFunUtworzKatalog(target)) return;
      continue;
    }
    const std::string source = program + "/" + entry.path;
    // The user's copy is replaced only by a complete new copy.
    if (!CopyFile(source, target, false)) {
      vFunZglosBlad("Funkcja: vFunSprawdzZmanePlikowKatalogow()\n\nBłąd kopiowania pliku\nz:\n" + source + "\ndo:\n" +
                    target + "\nKod błędu: " + KodBledu());
      return;
    }
  }
  MoveFile(listPath, program + "/inicjalizuj.old");
  if (PathExists(listPath)) DeleteFile(listPath);
  if (PathExists(listPath))
    WriteFileBytes(appliedPath, stamp);
  else
    DeleteFile(appliedPath);
}

bool classFunkcje::bFunCzyAdministrator() { return CanRegisterFileTypes(); }

void classFunkcje::vFunUstawSkojarzeniePlikow() {
  const std::string klucz = "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>";
  if (strFunWczytajDanaZPlikuUstawien(klucz) == "FALSE") return;
  const auto odmowa = [this] {
    const std::string tekst =
        "Program został uruchomiony bez uprawnień administratora.\nBrak możliwości ustawiena skojarzenia plików z "
        "programem.";
    Ui().MessageBox(tekst, "", MB_ICONSTOP);
    vFunZapiszLog(tekst);
  };
  if (!bFunCzyAdministrator()) return odmowa();
  FileTypeRegistration typ;
  typ.mimeType = "application/x-wendolia";
  typ.extension = "wdl";
  typ.typeComment = "Plik danych świadectw Wendolia";
  typ.applicationId = "norwel-wendolia";
  typ.applicationName = "Wendolia";
  typ.applicationComment = "Drukowanie świadectw szkoły muzycznej";
  typ.executable = ExecutablePath();
  typ.iconFile = strFunSciezkaKataloguProgramu() + "/ikony/wendolia.png";
  std::string nieZapisany;
  if (!RegisterFileType(typ, nieZapisany)) return odmowa();
  bFunZapiszDanaDoPlikuUstawien(klucz, "FALSE");
}

bool classFunkcje::bFunZablokujKatalogDanych(FolderLock& blokada, const std::string& strPlik) {
  // A folder that cannot be named or made is reported by the start-up, which then ends.
  const std::string folder = QuietDataFolder();
  if (folder.empty()) return true;
  const std::string plik = folder + "/wendolia.lock";
  std::string tekst;
  switch (blokada.Lock(plik)) {
    case FolderLock::Result::Locked:
      return true;
    case FolderLock::Result::Held:
      tekst =
          "Program Wendolia jest już uruchomiony.\nDrugi program nie zostanie otwarty, aby nie zmienić danych, na "
          "których pracuje pierwszy.";
      if (!strPlik.empty())
        tekst += "\n\nAby otworzyć plik\n" + strPlik + "\nwybierz w otwartym programie \"Plik → Otwórz plik\".";
      break;
    case FolderLock::Result::Failed:
      // Without the lock nothing would keep a second program off this one's working copy.
      tekst = "Błąd podczas próby zablokowania pliku\n" + plik + "\nKod błędu: " + KodBledu() +
              "\n\nProgram nie zostanie otwarty, aby drugi uruchomiony program nie mógł zmienić tych samych "
              "danych.";
      break;
  }
  // Shown, not logged: the log lies in the folder another program may be working in.
  Ui().MessageBox(tekst, "Błąd", MB_ICONSTOP);
  return false;
}
