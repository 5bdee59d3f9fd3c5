/*
 * Default section handling for document forms: writing emits only the opening and closing tags,
 * and reading consumes lines until bFunKoniecSekcji finds the closing one or the input ends.
 */
#include "DocumentForm.h"

TDocumentForm::TDocumentForm(platform::TComponent* owner, std::string name, std::string sectionTag)
    : TForm(owner, std::move(name)), strSekcja(std::move(sectionTag)) {}

void TDocumentForm::vFunZapiszDoPliku(platform::TextWriter& out) {
  out.WriteLine("\t<" + strSekcja + ">");
  out.WriteLine("\t</" + strSekcja + ">");
}

void TDocumentForm::vFunWczytajZPliku(platform::TextReader& in) {
  std::string line;
  while (in.ReadLine(line))
    if (bFunKoniecSekcji(line, strSekcja)) break;
}

// An empty or all-tab line has no text after its tabs, so it never closes a section.
bool bFunKoniecSekcji(const std::string& line, const std::string& tag) {
  const auto start = line.find_first_not_of('\t');
  if (start == std::string::npos) return false;
  const std::string closing = "</" + tag + ">";
  return line.compare(start, closing.size(), closing) == 0;
}
