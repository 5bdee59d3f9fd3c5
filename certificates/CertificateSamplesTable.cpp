// The certificates' sample texts for the calibration preview. The wording is the one schools know
// from the preview, missing diacritics and all.
#include <string>
#include <utility>

#include "documents/FamilyTables.h"

namespace family_tables {

namespace {

struct Sample {
  const char* field;  // the page-1 box's name between "ZMIENNA_" and "_STR1_DATA_EDIT"
  const char* text;
};

// Page 1 of the certificates of classes I-V, in the order the texts are set; the other
// certificates leave some of these out or have boxes of their own.
const Sample kClassPage1[] = {
    {"ImieNazwisko", "imię nazwisko"},
    {"DataUrodzenia", "1 stycznia 1980"},
    {"MiejsceUrodzenia", "katowicach"},
    {"NumerPESEL", "1234567890"},
    {"UczeszczalA", "a"},
    {"RokSzkolny1", "2010"},
    {"RokSzkolny2", "2011"},
    {"Klasa", "pierwszej"},
    {"NazwaSzkoly1", "nazwa szkoly 1"},
    {"NazwaSzkoly2", "nazwa szkoly 2"},
    {"ImieSzkoly1", "szkola imienia 1"},
    {"ImieSzkoly2", "szkola imienia 2"},
    {"SzkolaWE", "e"},
    {"SzkolaMiasto", "katowicach"},
    {"SzkolaWoj", "śląskie"},
    {"KierunekWydzial", "kierunek / wydział / specjalność"},
    {"UchwalaDnia", "uchwala dnia"},
    {"UchwalaRok", "1234"},
    {"NieOtrzymalProm", "nie"},
    {"OtrzymalA", "a"},
    {"PromocjiE", "e"},
    {"PromDoKlasy", "drugiej"},
    {"Miejscowosc", "katowice"},
    {"MiejscowoscDnia", "1 czerwca"},
    {"MiejscowoscRok", "2011"},
    {"NrNaSwiadectwie", "14"},
};

// The boxes of the certificate with distinction: it has no "nie" before the promotion and no
// ending after it.
bool OnDistinctionCertificate(const Sample& s) {
  return std::string(s.field) != "NieOtrzymalProm" && std::string(s.field) != "PromocjiE";
}

const Sample kSchoolLeavingPage1[] = {
    {"ImieNazwisko", "imię nazwisko"},
    {"DataUrodzenia", "1 stycznia 1980"},
    {"MiejsceUrodzenia", "katowicach"},
    {"NumerPESEL", "1234567890"},
    {"UkonczylA", "a"},
    {"RokSzkolny1", "2010"},
    {"RokSzkolny2", "2011"},
    {"NazwaSzkoly1", "nazwa szkoly 1"},
    {"ImieSzkoly1", "szkola imienia 1"},
    {"SzkolaWE", "e"},
    {"SzkolaMiasto", "katowicach"},
    {"SzkolaWoj", "śląskie"},
    {"WZakresieGryNa", "zakres gry na"},
    {"UchwalaDnia", "uchwala dnia"},
    {"UchwalaRok", "1234"},
    {"Miejscowosc", "katowice"},
    {"MiejscowoscDnia", "1 czerwca"},
    {"MiejscowoscRok", "2011"},
    {"NrNaSwiadectwie", "14"},
};

template <typename Keep>
void AddPage1(SampleList& list, std::span<const Sample> page1, Keep keep) {
  for (const Sample& s : page1)
    if (keep(s)) list.Add(std::string("ZMIENNA_") + s.field + "_STR1_DATA_EDIT", s.text);
}

// Page 2, row by row: each description just before its grade, the compulsory rows, the five
// additional ones, then the five special achievements.
void AddPage2(SampleList& list, int compulsoryRows) {
  for (int n = 1; n <= compulsoryRows; ++n) {
    const std::string row = std::to_string(n);
    list.Add("ZMIENNA_ObowiazkowyEduOpis" + row + "_STR2_DATA_EDIT", "obowiązkowe zaj. edu. " + row);
    list.Add("ZMIENNA_ObowiazkowyEduOcn" + row + "_STR2_DATA_COMBOBOX", "celujacy");
  }
  for (int n = 1; n <= 5; ++n) {
    const std::string row = std::to_string(n);
    list.Add("ZMIENNA_NadobowiazkoweOpis" + row + "_STR2_DATA_EDIT", "nadobowiązkowe opis " + row);
    list.Add("ZMIENNA_NadopowiazkoweOcn" + row + "_STR2_DATA_COMBOBOX", "celujacy");
  }
  for (int n = 1; n <= 5; ++n)
    list.Add("ZMIENNA_Szczegolne" + std::to_string(n) + "_STR2_DATA_EDIT", "szczegolne " + std::to_string(n));
}

template <typename Keep>
void Certificate(SampleList& list, std::span<const Sample> page1, Keep keep, int compulsoryRows) {
  AddPage1(list, page1, keep);
  AddPage2(list, compulsoryRows);
}

bool All(const Sample&) { return true; }

}  // namespace

std::span<const documents::SampleValue> ClassCertificateSamples() {
  static const SampleList list([](SampleList& l) { Certificate(l, kClassPage1, All, 17); });
  return list.Values();
}

std::span<const documents::SampleValue> DistinctionCertificateSamples() {
  static const SampleList list([](SampleList& l) { Certificate(l, kClassPage1, OnDistinctionCertificate, 17); });
  return list.Values();
}

std::span<const documents::SampleValue> SchoolLeavingSamples() {
  static const SampleList list([](SampleList& l) { Certificate(l, kSchoolLeavingPage1, All, 15); });
  return list.Values();
}

}  // namespace family_tables
