// What every document form offers the main window and the pupil-record store: drawing, clearing
// and its section of the pupil record.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Forms.h"
#include "platform/TextFile.h"

class TDocumentForm : public platform::TForm {
 public:
  // sectionTag: the tag of the form's section in the pupil record; "" for a form without one.
  TDocumentForm(platform::TComponent* owner, std::string name, std::string sectionTag);

  // Draws the document for the preview (false) or the printer (true); column 0 is the whole page.
  virtual void vFunRysujDokument(bool bDrukuj) { (void)bDrukuj; }
  virtual void vFunWyczyscFormularz() {}
  // Fills the document's personal fields from the pupil form (documents that show them).
  virtual void vFunWypelnijDaneOsobowe() {}
  bool bMaSekcje() const { return !strSekcja.empty(); }
  const std::string& Sekcja() const { return strSekcja; }
  // Writes the form's section; a form whose controls are not built yet writes it empty.
  virtual void vFunZapiszDoPliku(platform::TextWriter& out);
  // Reads the form's section up to its closing tag; a form whose controls are not built yet skips it.
  virtual void vFunWczytajZPliku(platform::TextReader& in);

 protected:
  const std::string strSekcja;
};

// Whether a line closes the section with this tag: its text after the leading tabs begins with the
// closing tag, so a value that merely contains the tag cannot end the section early.
bool bFunKoniecSekcji(const std::string& line, const std::string& tag);

// Writes a section of the pupil record: the opening tag line, one "\t\t<name>value" line per
// component (in the form's component order) whose name contains one of `kinds` (a memo gives one
// line per text line, an empty memo none), and the closing tag line.
void vFunZapiszSekcje(const platform::TComponent& form, platform::TextWriter& out, const std::string& tag,
                      std::initializer_list<const char*> kinds);

// Reads a section's lines up to and including its closing tag (or to the end of the text); for
// every line with a ">" passes the name (between the first "<" and the next ">") and the value
// (everything after the first ">").
void vFunCzytajSekcje(platform::TextReader& in, const std::string& tag,
                      const std::function<void(const std::string& name, const std::string& value)>& onValue);

// The name and value of a "<name>value" line; false for a line without ">".
bool bFunRozbierzLinie(const std::string& line, std::string& name, std::string& value);
