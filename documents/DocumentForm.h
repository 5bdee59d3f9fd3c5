// What every document form offers the main window and the pupil-record store: drawing, clearing,
// its section of the pupil record, its personal fields, the school template and sample values,
// all driven by the document's row.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "documents/DocumentType.h"
#include "platform/Forms.h"
#include "platform/TextFile.h"

namespace platform {
class TMemo;
}

// What a section holds between its tags, in the form's component order: every control whose name
// contains one of the kinds, once per kind it contains, with the start of its lines
// ("\t\t<name>") as the file's bytes.
struct SectionEntry {
  platform::TControl* control;
  platform::TMemo* memo;  // the control, when it is a memo
  std::string head;
};
std::vector<SectionEntry> SectionEntries(const platform::TComponent& form, documents::Kinds kinds);

class TDocumentForm : public platform::TForm {
 public:
  TDocumentForm(platform::TComponent* owner, const documents::DocumentType& type);

  const documents::DocumentType& Type() const { return type_; }
  bool bMaSekcje() const { return *type_.sectionTag != '\0'; }

  // Draws the document for the preview (false) or the printer (true); false when nothing could be
  // drawn (a form not built yet, or a calibration file that cannot be read, which is reported).
  virtual bool vFunRysujSwiadectwo(bool bDrukuj);
  // Empties every stored control.
  virtual void vFunWyczyscFormularz();
  // Writes the form's section; a form that is not built yet writes back what it read.
  virtual void vFunZapiszDoPliku(platform::TextWriter& out);
  // Reads the form's section up to its closing tag, then fills the personal fields.
  virtual void vFunWczytajZPliku(platform::TextReader& in);
  // Fills the document's personal fields from the pupil form.
  void vFunWypelnijDaneOsobowe();
  // Copies the school template's fields into the document.
  void vFunWczytajSzablonDanychSzkoly();
  // Puts the calibration preview's sample texts into the document.
  void vFunWypelnijDanymiTestowymi();
  // Copies the document into year column `iKolumna` (1-based) of record-sheet page `iStrona` by the
  // row's copy table, with the subject names when `bNazwy` is set and the page has a name column.
  // A column the page does not have, or a document without a copy table, changes nothing.
  void vFunKopiujDoArkusza(int iKolumna, int iStrona, bool bNazwy);

  // The stored controls, in the form's component order.
  struct Stored {
    platform::TControl* control;
    platform::TMemo* memo;  // the control, when it is a memo
  };
  const std::vector<Stored>& StoredControls() const;
  // The stored control of that name (letter case ignored), or nullptr.
  platform::TControl* StoredControl(const std::string& name) const;
  bool bFunZapisywany(const std::string& name) const;

  // OK: stores the whole pupil and closes; "Anuluj": closes.
  void OKButtonClick(platform::TObject* Sender);
  void CancelButtonClick(platform::TObject* Sender);

 private:
  bool Built() const;
  // Works out the personal fields: `current` gives a field's text as the section left it, `set`
  // takes its new text.
  void vFunDaneOsobowe(const std::function<std::string(platform::TControl&)>& current,
                       const std::function<void(platform::TControl&, const std::string&)>& set);
  // The place in StoredControls() of the stored control of that name, or -1.
  int StoredIndex(const std::string& name) const;
  const documents::DocumentType& type_;
  mutable std::vector<SectionEntry> section_;
  mutable std::vector<Stored> stored_;
  mutable std::unordered_map<const platform::TComponent*, size_t> storedIndex_;
  mutable std::vector<platform::TControl*> personal_;  // the personal fields' stored controls, or nullptr
  mutable int storedFor_ = -1;                         // the number of components the lists were made from
  // A form that is not built yet keeps its section's lines, so that storing the pupil loses nothing.
  std::vector<std::string> kept_;
};

// Whether a line closes the section with this tag: its text after the leading tabs begins with the
// closing tag, so a value that merely contains the tag cannot end the section early.
bool bFunKoniecSekcji(const std::string& line, const std::string& tag);

// Writes a section of the pupil record: the opening tag line, one "\t\t<name>value" line per
// component (in the form's component order) whose name contains one of `kinds` (a memo gives one
// line per text line, an empty memo none), and the closing tag line.
void vFunZapiszSekcje(const platform::TComponent& form, platform::TextWriter& out, const std::string& tag,
                      documents::Kinds kinds);
void vFunZapiszSekcje(const platform::TComponent& form, platform::TextWriter& out, const std::string& tag,
                      std::initializer_list<const char*> kinds);
// The same from the section's entries, made once for a form that stores often.
void vFunZapiszSekcje(const std::vector<SectionEntry>& entries, platform::TextWriter& out, const std::string& tag);

// Reads a section's lines up to and including its closing tag (or to the end of the text); for
// every line with a ">" passes the name (between the first "<" and the next ">") and the value
// (everything after the first ">").
void vFunCzytajSekcje(platform::TextReader& in, const std::string& tag,
                      const std::function<void(const std::string& name, const std::string& value)>& onValue);

// The name and value of a "<name>value" line; false for a line without ">".
bool bFunRozbierzLinie(const std::string& line, std::string& name, std::string& value);
