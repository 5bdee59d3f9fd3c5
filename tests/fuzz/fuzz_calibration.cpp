// A calibration file of any content: the certificate draws from it (for the printer; the preview
// only adds the rendering of the same pages), every line parses, and writing an entry back keeps
// every other line as it was.
#include <string>
#include <vector>

#include "FuzzProgram.h"
#include "app/GlownaUnit.h"
#include "certificates/Klasa1Unit.h"
#include "layout/CalibrationEntry.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Program();
  const std::string path = fuzz::DataPath("kalibracja/kalibracja_wendolia_klasaI-V.set");
  fuzz::PutFile(path, fuzz::Bytes(data, size));
  FKlasa1->vFunRysujSwiadectwo(true);

  classGrafikaRysowanie& engine = *FGlowna->GrafikaRysowanie;
  std::vector<std::string> lines;
  platform::ReadAllLines(path, lines);
  for (size_t i = 0; i < lines.size() && i < 64; ++i) {
    std::string name, again;
    calibration_entry::Values values, read;
    if (!calibration_entry::Parse(lines[i], name, values)) continue;
    // What the writer cleans (control characters) cannot come back as it was.
    if (platform::OneLineText(name) != name || platform::OneLineText(values.font) != values.font) continue;
    const std::string line = calibration_entry::Line(calibration_entry::Head(name), values, "STR1 ZMIENNA:");
    if (!calibration_entry::Parse(line, again, read) || again != name || !(read == values))
      fuzz::Broken("an entry written again reads differently");
    // The group apply counts commas from the start of the line, a name's among them.
    if (name.find(',') != std::string::npos) continue;
    std::string restyled = line;
    if (!calibration_entry::Restyle(restyled, values) || restyled != line)
      fuzz::Broken("a group apply of an entry's own style changed it");
  }
  for (size_t i = 0; i < lines.size() && i < 64; ++i) engine.vFunWczytajUstawieniaPola(lines[i]);
  if (lines.empty() || engine.strNazwaObiektu.empty()) return 0;

  // An entry is written without control characters; a name holding one no longer matches itself.
  if (platform::OneLineText(engine.strNazwaObiektu) != engine.strNazwaObiektu) return 0;
  const std::string name = "<" + engine.strNazwaObiektu + ">";
  engine.strNazwaObiektu = name;
  if (!engine.bFunZapiszUstawieniaPola(path)) return 0;
  std::vector<std::string> kept, after;
  for (const auto& l : lines)
    if (!l.empty() && l.find(name) == std::string::npos) kept.push_back(l);
  lines.clear();
  platform::ReadAllLines(path, lines);
  for (const auto& l : lines)
    if (l.find(name) == std::string::npos) after.push_back(l);
  if (after != kept) fuzz::Broken("write-back changed another line");
  return 0;
}
