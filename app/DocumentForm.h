// What every document form offers the main window and the pupil-record store: drawing, clearing
// and its section of the pupil record.
#pragma once

#include <string>

#include "Forms.h"
#include "TextFile.h"

class TDocumentForm : public platform::TForm {
 public:
  // sectionTag: the tag of the form's section in the pupil record; "" for a form without one.
  TDocumentForm(platform::TComponent* owner, std::string name, std::string sectionTag);

  // Draws the document for the preview (false) or the printer (true); column 0 is the whole page.
  virtual void vFunRysujDokument(bool bDrukuj) { (void)bDrukuj; }
  virtual void vFunWyczyscFormularz() {}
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
