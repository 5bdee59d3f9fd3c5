// A school's data file for the benchmarks: pupils with realistic values in every section.
#pragma once

#include <sstream>
#include <string>

#include "certificates/ClassCertificateTable.h"
#include "documents/DocumentType.h"

inline std::string Name(int i) { return "Uczeń" + std::to_string(i) + " Łucja"; }

// One pupil's record with realistic values in every section: the school's texts the same for every
// pupil, the grades differing from one pupil to the next.
inline std::string Record(int i) {
  static const layout_table::Table table = ClassCertificateTable();
  static const char* const grades[] = {"celujący", "bardzo dobry", "dobry", "dostateczny", "dopuszczający"};
  const auto grade = [i](int c) { return grades[(c + i) % 5]; };
  std::ostringstream r;
  r << "<DANE SWIADECTW DLA: " << Name(i) << ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n"
    << "\t\t<Imie_DATA_EDIT>Łucja\r\n\t\t<UrodzonyDnia_DATA_EDIT>12 marca\r\n\t\t<Plec_DATA_COMBOBOX>kobieta\r\n"
    << "\t\t<UrodzonyRok_DATA_COMBOBOX>2008 r.\r\n\t\t<UrodzonyMiasto_DATA_COMBOBOX>Bielsko-Biała\r\n"
    << "\t\t<UrodzonyWoj_DATA_COMBOBOX>śląskie\r\n\t\t<NrDziennika_DATA_EDIT>" << i << "\r\n"
    << "\t\t<Nazwisko_DATA_EDIT>Uczeń" << i << "\r\n\t\t<NrPesel_DATA_EDIT>08231212345\r\n"
    << "\t</DANE UCZNIA WENDOLIA>\r\n";
  for (const documents::DocumentType* type : documents::SectionOrder()) {
    r << "\t<" << type->sectionTag << ">\r\n";
    if (type->pages == 2) {
      for (int c = 0; c < 76; ++c)
        r << "\t\t<" << table.objects[c].name << ">" << (c % 3 ? grade(c) : "Państwowa Szkoła Muzyczna I st.")
          << "\r\n";
    } else {
      const bool header = &type->family == &documents::kRecordSheetHeader;
      for (int c = 0; c < (header ? 37 : 115); ++c)
        r << "\t\t<ZMIENNA_ObowiazkoweOcn" << c << "1_DATA_COMBOBOX>" << grade(c) << "\r\n";
    }
    r << "\t</" << type->sectionTag << ">\r\n";
  }
  r << "</KONIEC DANYCH SWIADECTW>\r\n";
  return r.str();
}
