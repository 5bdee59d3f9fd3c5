#include "certificates/SchoolLeavingTable.h"

#include <algorithm>
#include <cstring>

#include "certificates/CertificateTable.h"

namespace {

using certificate_table::Control;
using certificate_table::Label;
using namespace layout_table::writing;

constexpr unsigned kDisabled = layout_table::kDisabled;
constexpr unsigned kReadOnly = layout_table::kReadOnly;

// Page 1 in tab order (the order of reading); `order` is the place in the form's component order.
const Control kPage1[] = {
    {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Line(100, 785, 350), kCentre, "Imie i Nazwisko", 43, kDisabled | kReadOnly,
     true, 0},
    {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Line(100, 320, 420), kCentre, "data urodzenia", 28, kDisabled | kReadOnly,
     true, 1},
    {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Line(340, 560, 420), kCentre, "miejsce urodzenia", 28,
     kDisabled | kReadOnly, true, 15},
    {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Line(580, 785, 420), kCentre, "pesel", 28, kDisabled | kReadOnly, true, 16},
    {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", Line(218, 268, 490), kCentre, "2002", 4, 0, true, 2},
    {"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", Line(278, 328, 490), kCentre, "2003", 4, 0, true, 3},
    // "ukończył" stands right-aligned against its ending.
    {"ZMIENNA_UkonczylA_STR1_DATA_EDIT", Line(396, 408, 490), kLeft, "a", 1, kDisabled, false, 12},
    {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", Line(100, 620, 555), kCentre, "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 72, 0,
     true, 4},
    {"ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT", Line(128, 785, 615), kCentre, "imie szkoly", 69, 0, true, 5},
    {"ZMIENNA_SzkolaWE_STR1_DATA_EDIT", Line(114, 126, 675), kLeft, "a", 1, 0, false, 14},
    {"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", Line(132, 480, 675), kCentre, "miasto szkoly", 32, 0, true, 6},
    {"ZMIENNA_SzkolaWoj_STR1_DATA_EDIT", Line(524, 785, 675), kCentre, "woj szkoly", 32, 0, true, 7},
    {"ZMIENNA_OLetnim_STR1_DATA_EDIT", Line(114, 350, 735), kCentre, "letnim cyklu", 32, 0, true, 13},
    {"ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT", Line(222, 785, 795), kCentre, "a", 40, 0, true, 17},
    {"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", Line(430, 600, 865), kCentre, "uchwala dnia", 23, 0, true, 18},
    {"ZMIENNA_UchwalaRok_STR1_DATA_EDIT", Line(606, 656, 865), kCentre, "1980", 4, 0, true, 19},
    {"ZMIENNA_Miejscowosc_STR1_DATA_EDIT", Line(100, 340, 960), kCentre, "miejscowosc", 33, 0, true, 8},
    {"ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT", Line(386, 560, 960), kCentre, "dnia", 23, 0, true, 9},
    {"ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", Line(566, 616, 960), kCentre, "1980", 4, 0, true, 10},
    {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Line(130, 300, 1117), kCentre, "12345", 11, kReadOnly, true, 11},
};

const Label kLabels[] = {
    {"STALY_SwiadectwoSzkolne1_STR1_DATA_LABEL", 1, {150, 170, 735, 212}, 22, kCentre, true, "ŚWIADECTWO UKOŃCZENIA"},
    {"STALY_ImieNazwisko_STR1_DATA_LABEL", 1, Caption(372, 512, 369), kCaptionSize, kCentre, false,
     "imię (imiona) i nazwisko"},
    {"STALY_Ukonczyl_STR1_DATA_LABEL", 1, Line(334, 396, 490), kValueSize, kRight, false, "ukończył"},
    {"STALY_WRokuSzkolnym_STR1_DATA_LABEL", 1, Line(100, 214, 490), kValueSize, kLeft, false, "w roku szkolnym"},
    {"STALY_Slash_STR1_DATA_LABEL", 1, Line(268, 278, 490), kValueSize, kCentre, false, "/"},
    {"STALY_Im_STR1_DATA_LABEL", 1, Line(100, 126, 615), kValueSize, kLeft, false, "im."},
    {"STALY_SzkolaW_STR1_DATA_LABEL", 1, Line(98, 114, 675), kValueSize, kRight, false, "w"},
    {"STALY_SzkolaWoj_STR1_DATA_LABEL", 1, Line(488, 520, 675), kValueSize, kLeft, false, "woj."},
    {"STALY_MiejscowoscDnia_STR1_DATA_LABEL", 1, Line(342, 384, 960), kValueSize, kLeft, false, ", dnia"},
    {"STALY_MiejscowoscRok_STR1_DATA_LABEL", 1, Line(620, 636, 960), kValueSize, kLeft, false, "r."},
    {"STALY_NrNaSwiadectwie_STR1_DATA_LABEL", 1, Line(98, 126, 1117), kValueSize, kRight, false, "Nr"},
    {"STALY_WZakresieGryNa_STR1_DATA_LABEL", 1, Line(100, 218, 795), kValueSize, kLeft, false, "w zakresie gry na"},
    {"STALY_MENiS_STR1_DATA_LABEL", 1, {50, 1245, 250, 1270}, 10, kLeft, false, ""},  // the form code, each form its
                                                                                      // own
    {"STALY_Miejscowosc_STR1_DATA_LABEL", 1, Caption(170, 270, 979), kCaptionSize, kCentre, false, "( miejscowość )"},
    {"STALY_PieczecIPodpis_STR1_DATA_LABEL", 1, Caption(602, 742, 1196), kCaptionSize, kCentre, false,
     "( pieczęć, podpis )"},
    {"STALY_UchwalaRadyPedagogicznej_STR1_DATA_LABEL", 1, Line(100, 426, 865), kValueSize, kLeft, false,
     "na podstawie uchwały Rady Pedagogicznej z dnia"},
    {"STALY_DataUrodzenia_STR1_DATA_LABEL", 1, Caption(150, 270, 439), kCaptionSize, kCentre, false, "data urodzenia"},
    {"STALY_MiejsceUrodzenia_STR1_DATA_LABEL", 1, Caption(390, 510, 439), kCaptionSize, kCentre, false,
     "miejsce urodzenia"},
    {"STALY_NumerPESEL_STR1_DATA_LABEL", 1, Caption(622, 742, 439), kCaptionSize, kCentre, false, "numer PESEL"},
    {"STALY_OLetnim_STR1_DATA_LABEL", 1, Line(100, 112, 735), kValueSize, kLeft, false, "o"},
    {"STALY_OLetnimCyklu_STR1_DATA_LABEL", 1, Line(354, 520, 735), kValueSize, kLeft, false,
     "letnim cyklu kształcenia."},
    {"STALY_UchwalaR_STR1_DATA_LABEL", 1, Line(660, 676, 865), kValueSize, kLeft, false, "r."},
    {"STALY_Dyrektor_STR1_DATA_LABEL", 1, Line(560, 785, 1117), kValueSize, kCentre, false, "DYREKTOR"},
    {"STALY_SwiadectwoSzkolne2_STR1_DATA_LABEL",
     1,
     {150, 214, 735, 256},
     22,
     kCentre,
     true,
     "SZKOŁY MUZYCZNEJ I STOPNIA"},
    {"STALY_SzkoleWendoliaIStopnia_STR1_DATA_LABEL", 1, Line(624, 800, 555), kValueSize, kLeft, false,
     "Szkołę Muzyczną I stopnia"},
};
// Follows "ukończył" and its ending on the form with distinction.
const Label kDistinctionLabel = {
    "STALY_ZWyroznieniem_STR1_DATA_LABEL", 1, Line(414, 524, 490), kValueSize, kLeft, false, "z wyróżnieniem"};

certificate_table::Design LeavingDesign(bool distinction) {
  certificate_table::Design design;
  design.page1.assign(std::begin(kPage1), std::end(kPage1));
  for (Label label : kLabels) {
    if (std::strcmp(label.name, "STALY_MENiS_STR1_DATA_LABEL") == 0)
      label.caption = distinction ? "ART-II/221-w/3" : "ART-II/221/3";
    design.labels.push_back(label);
    if (distinction && std::strcmp(label.name, "STALY_SzkoleWendoliaIStopnia_STR1_DATA_LABEL") == 0)
      design.labels.push_back(kDistinctionLabel);
  }
  design.labels.push_back({"STALY_WynikiKlasyfikacjiKoncowej_STR2_DATA_LABEL", 2, certificate_table::kGradePageTitle,
                           certificate_table::kGradePageTitleSize, kCentre, true, "WYNIKI KLASYFIKACJI KOŃCOWEJ"});
  for (const Label& label : certificate_table::GradePageLabels()) design.labels.push_back(label);
  design.labels.push_back({"STALY_Nauczyciel_STR2_DATA_LABEL", 2, certificate_table::TeacherLine(0), kValueSize,
                           kCentre, false, "NAUCZYCIEL"});
  design.labels.push_back({"STALY_PrzedmiotuGlownego_STR2_DATA_LABEL", 2, certificate_table::TeacherLine(1), kValueSize,
                           kCentre, false, "PRZEDMIOTU GŁÓWNEGO"});
  design.compulsoryRows = 15;
  design.laterRowsShifted = true;
  design.distinction = distinction;
  design.scanWidth = 717;
  return design;
}

layout_table::Table TableOf(bool distinction) {
  static const std::vector<layout_table::Object> plain = certificate_table::Build(LeavingDesign(false));
  static const std::vector<layout_table::Object> withDistinction = certificate_table::Build(LeavingDesign(true));
  return certificate_table::AsTable(distinction ? withDistinction : plain, LeavingDesign(distinction).scanWidth);
}

// The class certificates' pairs, less what these certificates have no place for (the class, the
// second lines of the school's name and patron, the class of promotion); the speciality fills the
// instrument line.
std::vector<documents::TemplatePair> LeavingPairs() {
  const char* const unused[] = {"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Szkola2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_DATA_EDIT",
                                "ZMIENNA_PromocjaDoKlasy_DATA_EDIT"};
  std::vector<documents::TemplatePair> pairs;
  for (documents::TemplatePair pair : family_tables::kClassCertificateTemplate) {
    if (std::any_of(std::begin(unused), std::end(unused),
                    [&](const char* field) { return std::strcmp(pair.templateField, field) == 0; }))
      continue;
    if (std::strcmp(pair.templateField, "ZMIENNA_KierunekWydzial_DATA_EDIT") == 0)
      pair.control = "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT";
    pairs.push_back(pair);
  }
  return pairs;
}
const std::vector<documents::TemplatePair> kLeavingPairs = LeavingPairs();

using documents::Personal;
// One gender ending, after "ukończył".
const documents::PersonalField kPersonalFields[] = {
    {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", Personal::Name},
    {"ZMIENNA_DataUrodzenia_STR1_DATA_EDIT", Personal::BirthDate},
    {"ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", Personal::BirthPlace},
    {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", Personal::Pesel},
    {"ZMIENNA_UkonczylA_STR1_DATA_EDIT", Personal::EndingA},
    {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Personal::RegisterNumber},
};

}  // namespace

layout_table::Table SchoolLeavingTable() { return TableOf(false); }
layout_table::Table SchoolLeavingDistinctionTable() { return TableOf(true); }

namespace family_tables {
const std::span<const documents::TemplatePair> kSchoolLeavingTemplate = kLeavingPairs;
const std::span<const documents::PersonalField> kSchoolLeavingPersonalFields = kPersonalFields;
}  // namespace family_tables
