/*
 * Builds the school-leaving certificates' layouts, plain and with distinction, the way the class
 * certificates are built. LeavingDesign joins the shared certificate_table lines with this form's
 * controls and labels, and TableOf keeps each variant's objects in a static built on first use.
 * The distinction form differs only in the "z wyróżnieniem" label and the form code label. The
 * template pairs are derived from the class certificate's pairs rather than listed here, so a pair
 * added there also reaches this form unless LeavingPairs drops it.
 */
#include "certificates/SchoolLeavingTable.h"

#include <algorithm>
#include <cstring>

#include "certificates/CertificateTable.h"

namespace {

using namespace certificate_table;

// Page 1's own lines; `order` is the place in the form's component order.
const Control kSchoolYear[] = {
    {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", Line(218, 268, 490), kCentre, "2002", 4, 0, true, 2},
    {"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", Line(278, 328, 490), kCentre, "2003", 4, 0, true, 3},
    // "ukończył" stands right-aligned against its ending.
    {"ZMIENNA_UkonczylA_STR1_DATA_EDIT", Line(396, 408, 490), kLeft, "a", 1, kDisabled, false, 12},
    {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", Line(100, 620, 555), kCentre, "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 72, 0,
     true, 4},
};
const Control kInstrumentAndResolution[] = {
    {"ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT", Line(222, 785, 795), kCentre, "a", 40, 0, true, 17},
    {"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", Line(430, 600, 865), kCentre, "uchwala dnia", 23, 0, true, 18},
    {"ZMIENNA_UchwalaRok_STR1_DATA_EDIT", Line(606, 656, 865), kCentre, "1980", 4, 0, true, 19},
};

const Label kLabels[] = {
    {"STALY_SwiadectwoSzkolne1_STR1_DATA_LABEL", 1, {150, 170, 735, 212}, 22, kCentre, true, "ŚWIADECTWO UKOŃCZENIA"},
    {"STALY_SwiadectwoSzkolne2_STR1_DATA_LABEL",
     1,
     {150, 214, 735, 256},
     22,
     kCentre,
     true,
     "SZKOŁY MUZYCZNEJ I STOPNIA"},
    {"STALY_WRokuSzkolnym_STR1_DATA_LABEL", 1, Line(100, 214, 490), kValueSize, kLeft, false, "w roku szkolnym"},
    {"STALY_Slash_STR1_DATA_LABEL", 1, Line(268, 278, 490), kValueSize, kCentre, false, "/"},
    {"STALY_Ukonczyl_STR1_DATA_LABEL", 1, Line(334, 396, 490), kValueSize, kRight, false, "ukończył"},
    {"STALY_SzkoleWendoliaIStopnia_STR1_DATA_LABEL", 1, Line(624, 800, 555), kValueSize, kLeft, false,
     "Szkołę Muzyczną I stopnia"},
    {"STALY_WZakresieGryNa_STR1_DATA_LABEL", 1, Line(100, 218, 795), kValueSize, kLeft, false, "w zakresie gry na"},
    {"STALY_UchwalaRadyPedagogicznej_STR1_DATA_LABEL", 1, Line(100, 426, 865), kValueSize, kLeft, false,
     "na podstawie uchwały Rady Pedagogicznej z dnia"},
    {"STALY_UchwalaR_STR1_DATA_LABEL", 1, Line(660, 676, 865), kValueSize, kLeft, false, "r."},
    {"STALY_NrNaSwiadectwie_STR1_DATA_LABEL", 1, Line(98, 126, 1117), kValueSize, kRight, false, "Nr"},
};
// Follows "ukończył" and its ending on the form with distinction.
const Label kDistinctionLabel = {
    "STALY_ZWyroznieniem_STR1_DATA_LABEL", 1, Line(414, 524, 490), kValueSize, kLeft, false, "z wyróżnieniem"};

Design LeavingDesign(bool distinction) {
  Design design;
  design.Add(PupilLines(350, 420, 0, 1, 15, 16));
  design.Add(std::span<const Control>(kSchoolYear));
  design.labels.insert(design.labels.end(), std::begin(kLabels), std::end(kLabels));
  if (distinction) design.labels.push_back(kDistinctionLabel);
  design.labels.push_back({"STALY_MENiS_STR1_DATA_LABEL",
                           1,
                           {50, 1245, 250, 1270},
                           10,
                           kLeft,
                           false,
                           distinction ? "ART-II/221-w/3" : "ART-II/221/3"});
  // The patron, town and cycle lines go on 615, 675 and 735. The cycle letter is "o" for both
  // variants, unlike the class form's "w" with distinction.
  design.Add(PatronLine(615, 5));
  design.Add(TownLine(675, 14, 6, 7));
  design.Add(CycleLine(735, "o", 13));
  design.Add(std::span<const Control>(kInstrumentAndResolution));
  design.Add(PlaceLine(960, 8, 9, 10));
  design.page1.push_back(
      {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Line(130, 300, 1117), kCentre, "12345", 11, kReadOnly, true, 11});
  design.labels.push_back({"STALY_WynikiKlasyfikacjiKoncowej_STR2_DATA_LABEL", 2, kGradePageTitle, kGradePageTitleSize,
                           kCentre, true, "WYNIKI KLASYFIKACJI KOŃCOWEJ"});
  for (const Label& label : GradePageLabels()) design.labels.push_back(label);
  // The teacher heading takes two lines, TeacherLine(0) and TeacherLine(1), where the class form
  // uses one line and a footnote.
  design.labels.push_back(
      {"STALY_Nauczyciel_STR2_DATA_LABEL", 2, TeacherLine(0), kValueSize, kCentre, false, "NAUCZYCIEL"});
  design.labels.push_back({"STALY_PrzedmiotuGlownego_STR2_DATA_LABEL", 2, TeacherLine(1), kValueSize, kCentre, false,
                           "PRZEDMIOTU GŁÓWNEGO"});
  // Fifteen compulsory rows, matching Names(15) and Grades(15) in ColumnCopyTable's
  // kSchoolLeaving.
  design.compulsoryRows = 15;
  design.laterRowsShifted = true;
  design.distinction = distinction;
  // Both variants use 717, the width the class forms use only with distinction.
  design.scanWidth = 717;
  return design;
}

layout_table::Table TableOf(bool distinction) {
  static const std::vector<layout_table::Object> plain = Build(LeavingDesign(false));
  static const std::vector<layout_table::Object> withDistinction = Build(LeavingDesign(true));
  return AsTable(distinction ? withDistinction : plain, LeavingDesign(distinction).scanWidth);
}

// The class certificates' pairs, less what these certificates have no place for (the class, the
// second lines of the school's name and patron, the class of promotion); the speciality fills the
// instrument line.
std::vector<documents::TemplatePair> LeavingPairs() {
  const char* const unused[] = {"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Szkola2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_DATA_EDIT",
                                "ZMIENNA_PromocjaDoKlasy_DATA_EDIT"};
  std::vector<documents::TemplatePair> pairs;
  // Each pair is taken by value, so its control can be replaced without touching the class table.
  // Of the 27 class pairs, the four unused ones go, leaving 23. The KierunekWydzial pair keeps its
  // template field but now fills ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT.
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
// Built once at static initialisation, before the span kSchoolLeavingTemplate below takes its
// data.
const std::vector<documents::TemplatePair> kLeavingPairs = LeavingPairs();

// One gender ending, after "ukończył".
const std::vector<documents::PersonalField> kPersonalFields = PersonalFields({"ZMIENNA_UkonczylA_STR1_DATA_EDIT"});

}  // namespace

// The two public layouts: false gives the plain form, true the distinction form.
layout_table::Table SchoolLeavingTable() { return TableOf(false); }
layout_table::Table SchoolLeavingDistinctionTable() { return TableOf(true); }

namespace family_tables {
const std::span<const documents::TemplatePair> kSchoolLeavingTemplate = kLeavingPairs;
const std::span<const documents::PersonalField> kSchoolLeavingPersonalFields = kPersonalFields;
}  // namespace family_tables
