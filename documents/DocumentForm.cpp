#include "documents/DocumentForm.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "documents/DrawDocument.h"
#include "documents/Services.h"
#include "platform/Codec.h"
#include "platform/StdCtrls.h"

using namespace platform;
using documents::Personal;
using documents::Program;

TDocumentForm::TDocumentForm(TComponent* owner, const documents::DocumentType& type)
    : TForm(owner, type.formName), type_(type) {
  SetCaption(type.caption);
}

bool TDocumentForm::Built() const { return type_.layout != nullptr; }

bool TDocumentForm::bFunZapisywany(const std::string& name) const {
  return std::any_of(type_.family.stored.begin(), type_.family.stored.end(),
                     [&](const char* kind) { return name.find(kind) != std::string::npos; });
}

const std::vector<TDocumentForm::Stored>& TDocumentForm::StoredControls() const {
  // A form's components are all made when it is built; the lists follow when their number changes.
  // Names never change, so the section's entries serve every store until then.
  if (storedFor_ != ComponentCount()) {
    section_ = SectionEntries(*this, type_.family.stored);
    stored_.clear();
    storedIndex_.clear();
    for (const SectionEntry& entry : section_) {
      // A name that holds two kinds has two entries, side by side.
      if (!stored_.empty() && stored_.back().control == entry.control) continue;
      storedIndex_.emplace(entry.control, stored_.size());
      stored_.push_back({entry.control, entry.memo});
    }
    storedFor_ = ComponentCount();
    // Every load fills the personal fields: their controls are looked up here, not at each load.
    personal_.clear();
    for (const documents::PersonalField& field : type_.personalFields)
      personal_.push_back(StoredControl(field.control));
  }
  return stored_;
}

int TDocumentForm::StoredIndex(const std::string& name) const {
  StoredControls();
  const auto found = storedIndex_.find(FindComponent(name));
  return found != storedIndex_.end() ? static_cast<int>(found->second) : -1;
}

TControl* TDocumentForm::StoredControl(const std::string& name) const {
  const int index = StoredIndex(name);
  return index >= 0 ? stored_[static_cast<size_t>(index)].control : nullptr;
}

bool TDocumentForm::vFunRysujSwiadectwo(bool bDrukuj) {
  if (!Built()) return false;  // a form not built yet has nothing to draw
  documents::Services& program = Program();
  documents::DrawOptions options = program.DrawingOptions();
  options.print = bDrukuj;
  if (!documents::DrawDocument(type_, documents::FormFields(*this), program.Engine(), options)) return false;
  program.DocumentDrawn(type_, !bDrukuj);
  return true;
}

namespace {
// What a section gives the form's stored controls, by their place in the form's list: a memo's
// lines, or an edit's or combo's one value; none for a control the section does not name.
using StoredValues = std::vector<std::optional<std::vector<std::string>>>;

bool SameLines(TMemo& memo, const std::vector<std::string>& lines) {
  if (memo.Lines().Count() != static_cast<int>(lines.size())) return false;
  for (size_t l = 0; l < lines.size(); ++l)
    if (memo.Lines().Strings(static_cast<int>(l)) != lines[l]) return false;
  return true;
}

// Sets a control to a text unless it holds that text already: loading another pupil changes only
// what differs, and a box left as it is costs nothing.
void SetIfChanged(TControl& control, const std::string& text) {
  if (control.Text() != text) control.SetText(text);
}

// Sets every stored control of the form to its value or, without one, empty. A memo that already
// holds those lines is left alone; any other is emptied and given its lines one by one, so that its
// change handler sees each.
void SetStored(const TDocumentForm& form, const StoredValues& values) {
  static const std::vector<std::string> kNone;
  static const std::string kEmpty;
  const auto& stored = form.StoredControls();
  for (size_t i = 0; i < stored.size(); ++i) {
    const bool given = i < values.size() && values[i];
    if (TMemo* memo = stored[i].memo) {
      const std::vector<std::string>& lines = given ? *values[i] : kNone;
      if (SameLines(*memo, lines)) continue;
      memo->Lines().Clear();
      for (const std::string& line : lines) memo->Lines().Add(line);
    } else {
      SetIfChanged(*stored[i].control, given ? values[i]->back() : kEmpty);
    }
  }
}
}  // namespace

void TDocumentForm::vFunWyczyscFormularz() {
  kept_.clear();
  SetStored(*this, {});
}

void TDocumentForm::vFunZapiszDoPliku(TextWriter& out) {
  if (!bMaSekcje()) return;
  if (Built()) {
    StoredControls();
    vFunZapiszSekcje(section_, out, type_.sectionTag);
    return;
  }
  out.WriteLine(std::string("\t<") + type_.sectionTag + ">");
  for (const std::string& line : kept_) out.WriteLine(line);
  out.WriteLine(std::string("\t</") + type_.sectionTag + ">");
}

void TDocumentForm::vFunWczytajZPliku(TextReader& in) {
  if (!bMaSekcje()) return;
  if (!Built()) {
    vFunWyczyscFormularz();
    // The opening line is read as an ordinary line; it is written anew.
    const std::string opening = std::string("\t<") + type_.sectionTag + ">";
    std::string line;
    bool first = true, inRecord = true;
    while (in.ReadLine(line)) {
      if (bFunKoniecSekcji(line, type_.sectionTag)) break;
      // A section that lost its closing line reads on into the records after it; those are not
      // its own and must not be stored a second time under this pupil.
      if (line.find("</KONIEC DANYCH SWIADECTW>") != std::string::npos ||
          line.find("<DANE SWIADECTW DLA: ") != std::string::npos)
        inRecord = false;
      if (inRecord && !(first && line == opening)) kept_.push_back(line);
      first = false;
    }
    return;
  }
  // The section is read first and every stored control then set once to what it ends up holding,
  // rather than emptied and filled: a pupil's load touches each of some thousand controls once.
  StoredValues values(StoredControls().size());
  vFunCzytajSekcje(in, type_.sectionTag, [&](const std::string& name, const std::string& value) {
    const int index = StoredIndex(name);
    if (index < 0) return;
    auto& lines = values[static_cast<size_t>(index)];
    if (!lines) lines.emplace();
    // A memo gathers its lines; any other control shows the last value.
    if (!stored_[static_cast<size_t>(index)].memo) lines->clear();
    lines->push_back(value);
  });
  // The personal fields take the pupil form's data at once, so that each is set only once.
  const auto place = [this](TControl& control) { return storedIndex_.at(&control); };
  vFunDaneOsobowe(
      [&](TControl& control) {
        const auto& lines = values[place(control)];
        return lines ? OneLineText(lines->back()) : std::string();
      },
      [&](TControl& control, const std::string& text) { values[place(control)] = std::vector<std::string>{text}; });
  SetStored(*this, values);
}

void TDocumentForm::vFunWypelnijDaneOsobowe() {
  vFunDaneOsobowe([](TControl& control) { return control.Text(); },
                  [](TControl& control, const std::string& text) { SetIfChanged(control, text); });
}

void TDocumentForm::vFunDaneOsobowe(const std::function<std::string(TControl&)>& current,
                                    const std::function<void(TControl&, const std::string&)>& set) {
  if (type_.personalFields.empty()) return;
  const documents::PupilData p = Program().Pupil();
  const bool male = p.sex == "mężczyzna";
  StoredControls();
  for (size_t f = 0; f < type_.personalFields.size(); ++f) {
    const documents::PersonalField& field = type_.personalFields[f];
    TControl* control = personal_[f];
    if (!control || (field.onlyWhenEmpty && !current(*control).empty())) continue;
    std::string text;
    switch (field.source) {
      case Personal::Name:
        text = p.firstName + " " + p.surname;
        break;
      case Personal::BirthDate:
        text = p.birthDay + " " + p.birthYear;
        break;
      case Personal::BirthPlace:
        text = p.birthPlace;
        break;
      case Personal::Voivodeship:
        text = p.voivodeship;
        break;
      case Personal::Pesel:
        text = p.pesel;
        break;
      case Personal::RegisterNumber:
        text = p.registerNumber;
        break;
      case Personal::EndingA:
        text = male ? "" : "a";
        break;
      case Personal::EndingYA:
        text = male ? "y" : "a";
        break;
    }
    set(*control, text);
  }
}

void TDocumentForm::vFunWczytajSzablonDanychSzkoly() {
  const auto field = Program().SchoolTemplate();
  // Every pair is copied: an empty template field empties its control.
  for (const documents::TemplatePair& pair : type_.templatePairs)
    if (TControl* control = StoredControl(pair.control)) control->SetText(field(pair.templateField));
}

void TDocumentForm::vFunWypelnijDanymiTestowymi() {
  // A form not built yet holds its pupil's section, which must survive.
  if (!Built()) return;
  if (type_.family.samplesOnEmptyForm) vFunWyczyscFormularz();
  for (const documents::SampleValue& sample : type_.samples) {
    auto* control = dynamic_cast<TControl*>(FindComponent(sample.control));
    if (auto* memo = dynamic_cast<TMemo*>(control))
      memo->Lines().Add(sample.text);
    else if (control)
      control->SetText(sample.text);
  }
}

void TDocumentForm::vFunKopiujDoArkusza(int iKolumna, int iStrona, bool bNazwy) {
  using documents::Copy;
  const documents::YearColumnPage* page = documents::FindYearColumnPage(iStrona);
  if (!type_.copy || !Built() || !page || iKolumna < 1 || iKolumna > page->columns || !Application) return;
  const TComponent* sheet = Application->FindComponent(page->formName);
  if (!sheet) return;
  const std::string suffix = std::to_string(page->firstSuffix + iKolumna - 1);
  // A control missing on either side is passed over.
  const auto source = [this](const std::string& name, std::string& text) {
    auto* control = dynamic_cast<TControl*>(FindComponent(name));
    if (control) text = control->Text();
    return control != nullptr;
  };
  const auto target = [sheet](const std::string& name) { return dynamic_cast<TControl*>(sheet->FindComponent(name)); };
  const auto put = [&](const std::string& from, const std::string& to) {
    std::string text;
    TControl* control = target(to);
    if (control && source(from, text)) control->SetText(text);
  };
  for (const documents::CopyStep& step : type_.copy->steps) {
    const std::string end = step.targetKind;
    switch (step.what) {
      case Copy::Names:
        if (!bNazwy || !page->names) break;
        for (int r = 1; r <= step.rows; ++r)
          put(step.source + std::to_string(r) + step.sourceEnd, step.target + std::to_string(r) + end);
        break;
      case Copy::Text:
        put(step.source, step.target + suffix + end);
        break;
      case Copy::Joined: {
        std::string first, second;
        TControl* control = target(step.target + suffix + end);
        if (control && source(step.source, first) && source(step.sourceEnd, second))
          control->SetText(first + " / " + second);
        break;
      }
      case Copy::Grades:
        for (int r = 1; r <= step.rows; ++r)
          put(step.source + std::to_string(r) + step.sourceEnd, step.target + std::to_string(r) + suffix + end);
        break;
      case Copy::Lines: {
        auto* memo = dynamic_cast<TMemo*>(target(step.target + suffix + end));
        if (!memo) break;
        memo->Lines().Clear();
        std::string text;
        for (int r = 1; r <= step.rows; ++r)
          if (source(step.source + std::to_string(r) + step.sourceEnd, text) && !text.empty()) memo->Lines().Add(text);
        break;
      }
    }
  }
}

void TDocumentForm::OKButtonClick(TObject*) {
  Program().SavePupil();
  SetModalResult(mrOk);
  Close();
}

void TDocumentForm::CancelButtonClick(TObject*) { Close(); }

namespace {
// Whether a line's text after its leading tabs begins with the closing tag.
bool Zamyka(const std::string& line, const std::string& closing) {
  const auto start = line.find_first_not_of('\t');
  return start != std::string::npos && line.compare(start, closing.size(), closing) == 0;
}
}  // namespace

bool bFunKoniecSekcji(const std::string& line, const std::string& tag) { return Zamyka(line, "</" + tag + ">"); }

std::vector<SectionEntry> SectionEntries(const TComponent& form, documents::Kinds kinds) {
  std::vector<SectionEntry> entries;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(form.Components(i));
    if (!control) continue;
    const std::string& name = control->Name();
    for (const char* kind : kinds)
      if (name.find(kind) != std::string::npos)
        entries.push_back({control, dynamic_cast<TMemo*>(control), ToCp1250("\t\t<" + name + ">")});
  }
  return entries;
}

void vFunZapiszSekcje(const std::vector<SectionEntry>& entries, TextWriter& out, const std::string& tag) {
  out.WriteLine("\t<" + tag + ">");
  // The lines are gathered and written at once. Each is its head, then its value: the head ends in
  // '>', so encoding the two apart gives the bytes of the whole line encoded.
  std::string lines;
  const auto put = [&](const SectionEntry& entry, const std::string& value) {
    lines += entry.head;
    // A value never holds a control character, so it cannot split its line or the record.
    lines += ToCp1250(OneLineText(value));
    lines += "\r\n";
  };
  for (const SectionEntry& entry : entries) {
    if (TMemo* memo = entry.memo) {
      for (int l = 0; l < memo->Lines().Count(); ++l) put(entry, memo->Lines().Strings(l));
    } else {
      put(entry, entry.control->Text());
    }
  }
  out.WriteRaw(lines);
  out.WriteLine("\t</" + tag + ">");
}

void vFunZapiszSekcje(const TComponent& form, TextWriter& out, const std::string& tag, documents::Kinds kinds) {
  vFunZapiszSekcje(SectionEntries(form, kinds), out, tag);
}

void vFunZapiszSekcje(const TComponent& form, TextWriter& out, const std::string& tag,
                      std::initializer_list<const char*> kinds) {
  vFunZapiszSekcje(form, out, tag, documents::Kinds(kinds.begin(), kinds.size()));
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

void vFunCzytajSekcje(TextReader& in, const std::string& tag,
                      const std::function<void(const std::string& name, const std::string& value)>& onValue) {
  const std::string closing = "</" + tag + ">";
  std::string line, name, value;
  while (in.ReadLine(line)) {
    if (Zamyka(line, closing)) break;
    if (bFunRozbierzLinie(line, name, value)) onValue(name, value);
  }
}
