/*
 * Draws one document from its calibration file onto the engine's two pages. FormFields supplies
 * the texts by looking up a form's controls by name. DrawDocument copies the options into the
 * engine and prepares the pages, then loads each entry line into the engine's field record. It
 * draws the emblem, stamp and frame by name and hands the entry to the first rule of the family's
 * chain whose part the name holds. That rule picks the page and the action. A file that cannot be
 * opened releases both canvases, is reported and gives false.
 */
#include "documents/DrawDocument.h"

#include "layout/Grafikarysowanieunit.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"
#include "platform/TextFile.h"

using namespace platform;

namespace documents {

bool FormFields::Text(const std::string& name, std::string& text) const {
  // A component that is missing or is no TControl gives false and leaves `text` as it was.
  auto* control = dynamic_cast<TControl*>(form_.FindComponent(name));
  if (!control) return false;
  text = control->Text();
  return true;
}

bool FormFields::Lines(const std::string& name, std::vector<std::string>& lines) const {
  auto* memo = dynamic_cast<TMemo*>(form_.FindComponent(name));
  // `lines` is cleared only once the memo is found; on false it keeps what it held.
  if (!memo) return false;
  lines.clear();
  for (int i = 0; i < memo->Lines().Count(); ++i) lines.push_back(memo->Lines().Strings(i));
  return true;
}

namespace {

bool Holds(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The name without its last character (UTF-8).
std::string WithoutLastCharacter(const std::string& name) {
  size_t end = name.size();
  if (end == 0) return name;
  --end;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

}  // namespace

bool DrawDocument(const DocumentType& type, const FieldSource& fields, classGrafikaRysowanie& g,
                  const DrawOptions& options) {
  // Pages are prepared before the file is opened, so the failure path below resets fresh canvases
  // and leaves the pages empty.
  g.vFunPrzygotujStrony();
  g.bDrukowanie = options.printMode;
  g.bWykreskujPuste = options.crossOutEmpty;
  g.bKalibracja = options.calibrating;
  g.strPodswietlanyObiekt = options.highlight;
  const std::string path =
      (g.KatalogDanych ? g.KatalogDanych() : std::string()) + "/kalibracja/" + type.calibrationFile;
  TextReader in;
  if (!in.Open(path)) {
    const std::string report = "Funkcja: vFunRysujSwiadectwo()\n\nBłąd podczas próby otwarcia pliku do odczytu\n" +
                               path + "\nKod błędu :" + KodBledu();
    g.CanvasStrona1.reset();
    g.CanvasStrona2.reset();
    if (g.ZglosBlad) g.ZglosBlad(report, "Błąd", MB_ICONSTOP);
    return false;
  }
  const DrawRules& rules = type.family.drawing;
  // Indexed by rule.page - 1, so a rule's page must be 1 or 2.
  TCanvas* const canvases[] = {g.CanvasStrona1.get(), g.CanvasStrona2.get()};
  // Memo lines go to a memo's entries in file order: the memo last drawn and its line.
  std::string memo;
  size_t memoLine = 0;
  std::string line, text;
  std::vector<std::string> lines;
  while (in.ReadLine(line)) {
    // A line that is no entry (a blank line) draws nothing, rather than the entry before it again.
    if (line.find('>') == std::string::npos) continue;
    // Loading the entry updates g.strNazwaObiektu, which `name` below refers to, along with
    // g.rectPole and the font fields the draw calls use.
    g.vFunWczytajUstawieniaPola(line);
    if (rules.emblemAndStamp) {
      // Emblem and stamp are matched on the whole line rather than the parsed name, and always go
      // to page 1.
      if (Holds(line, "GRAFIKA: ORZELEK")) g.vFunRysujOrzelka(g.rectPole, canvases[0]);
      if (Holds(line, "GRAFIKA: PIECZATKA")) g.vFunRysujPieczatke(g.rectPole, canvases[0]);
    }
    const std::string& name = g.strNazwaObiektu;
    if (rules.frames && Holds(name, "GRAFIKA: RAMKA")) g.vFunRysujRamke(g.rectPole, canvases[0]);
    for (const NameRule& rule : rules.chain) {
      if (!Holds(name, rule.part)) continue;
      TCanvas* canvas = canvases[rule.page - 1];
      switch (rule.action) {
        case Draw::Text:
          // An entry naming no control of the form is skipped.
          if (fields.Text(name, text) && !(text.empty() && *rule.skipWhenEmpty && Holds(name, rule.skipWhenEmpty)))
            g.vFunRysujTekst(g.rectPole, text, canvas);
          break;
        case Draw::DottedLine:
          g.vFunRysujLinieZKropek(g.rectPole, canvas);
          break;
        case Draw::MemoLine: {
          const std::string memoName = WithoutLastCharacter(name);
          if (memoName == memo) {
            ++memoLine;
          } else {
            memo = memoName;
            memoLine = 0;
          }
          if (fields.Lines(memoName, lines))
            g.vFunRysujTekst(g.rectPole, memoLine < lines.size() ? lines[memoLine] : std::string(), canvas);
          break;
        }
      }
      // Only the first matching rule acts on an entry.
      break;
    }
  }
  in.Close();
  // For printing, both canvases are released here; for the preview, vFunPokazPodglad releases them
  // before it plays the pages.
  if (options.print) {
    g.CanvasStrona1.reset();
    g.CanvasStrona2.reset();
  }
  return true;
}

}  // namespace documents
