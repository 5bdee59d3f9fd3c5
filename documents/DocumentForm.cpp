#include "documents/DocumentForm.h"

#include "platform/StdCtrls.h"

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

bool bFunKoniecSekcji(const std::string& line, const std::string& tag) {
  const auto start = line.find_first_not_of('\t');
  if (start == std::string::npos) return false;
  const std::string closing = "</" + tag + ">";
  return line.compare(start, closing.size(), closing) == 0;
}

void vFunZapiszSekcje(const platform::TComponent& form, platform::TextWriter& out, const std::string& tag,
                      std::initializer_list<const char*> kinds) {
  out.WriteLine("\t<" + tag + ">");
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<platform::TControl*>(form.Components(i));
    if (!control) continue;
    const std::string& name = control->Name();
    for (const char* kind : kinds) {
      if (name.find(kind) == std::string::npos) continue;
      if (auto* memo = dynamic_cast<platform::TMemo*>(control)) {
        for (int l = 0; l < memo->Lines().Count(); ++l) out.WriteLine("\t\t<" + name + ">" + memo->Lines().Strings(l));
      } else {
        out.WriteLine("\t\t<" + name + ">" + control->Text());
      }
    }
  }
  out.WriteLine("\t</" + tag + ">");
}

bool bFunRozbierzLinie(const std::string& line, std::string& name, std::string& value) {
  const auto gt = line.find('>');
  if (gt == std::string::npos) return false;
  value = line.substr(gt + 1);
  const auto lt = line.find('<');
  std::string rest = lt == std::string::npos ? line : line.substr(lt + 1);
  const auto end = rest.find('>');
  name = end == std::string::npos ? rest : rest.substr(0, end);
  return true;
}

void vFunCzytajSekcje(platform::TextReader& in, const std::string& tag,
                      const std::function<void(const std::string& name, const std::string& value)>& onValue) {
  std::string line, name, value;
  while (in.ReadLine(line)) {
    if (bFunKoniecSekcji(line, tag)) break;
    if (bFunRozbierzLinie(line, name, value)) onValue(name, value);
  }
}
