/*
 * Builds the layout tables of the class certificates, plain and with distinction, from one Design
 * that ClassDesign assembles. The shared lines come from certificate_table helpers (PupilLines,
 * PatronLine, TownLine, CycleLine, PlaceLine, GradePageLabels), joined with this form's own
 * controls and labels, and the distinction flag chooses the promotion block. TableOf builds each
 * variant's objects on first use into a function-local static and pairs them with that variant's
 * scan width. The file also publishes three tables: the template pairs that copy school fields
 * into certificate controls, the same pairs without the class for the distinction forms, and the
 * ending boxes passed to PersonalFields.
 */
#include "certificates/ClassCertificateTable.h"

#include <algorithm>
#include <cstring>

#include "certificates/CertificateTable.h"

namespace {

using namespace certificate_table;

// Page 1 of the class certificates, plain and with distinction, in tab order, is these lines with
// the line of the promotion, which the two tell apart, between the resolution and the place of
// issue. `order` is the place in the form's component order.

Lines AboveTheTitle() {
  Lines lines;
  // Both school-name lines span the full 100–785 width, stacked at 205 and 237, and each takes up
  // to 72 letters.
  lines.controls = {
      {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", Line(100, 785, 205), kCentre, "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 72,
       0, true, 5},
      {"ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT", Line(100, 785, 237), kCentre, "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT", 72,
       0, true, 6},
  };
  lines.labels = {
      {"STALY_NazwaSzkoly_STR1_DATA_LABEL", 1, Caption(372, 512, 256), kCaptionSize, kCentre, false,
       "( nazwa szkoły )"},
      {"STALY_SwiadectwoSzkolne_STR1_DATA_LABEL", 1, {150, 405, 735, 455}, 22, kCentre, true, "ŚWIADECTWO SZKOLNE"},
      {"STALY_NrNaSwiadectwie_STR1_DATA_LABEL", 1, Line(360, 386, 502), kValueSize, kRight, false, "Nr"},
  };
  return lines;
}

// Row 710 interleaves these edits with kSchoolYearLabels. The label "uczęszczał" ends at 170,
// where the ending box begins, and the two year edits (310–360, 370–420) leave 360–370 for the "/"
// label. The ending box holds one letter, is disabled and has order 15, after the row's other
// edits (2 to 4).
const Control kSchoolYear[] = {
    // "uczęszczał" stands right-aligned against its ending.
    {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", Line(170, 184, 710), kLeft, "a", 1, kDisabled, false, 15},
    {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", Line(310, 360, 710), kCentre, "2002", 4, 0, true, 2},
    {"ZMIENNA_RokSzkolny2_STR1_DATA_EDIT", Line(370, 420, 710), kCentre, "2003", 4, 0, true, 3},
    {"ZMIENNA_Klasa_STR1_DATA_EDIT", Line(492, 785, 710), kCentre, "klasa", 15, 0, true, 4},
};
// Besides row 710, these give the fixed words of the speciality row (765) and the resolution row
// (885). Their edits come from ClassDesign and fit the gaps: the speciality starts at 314 after
// the label ending at 310, the day and month run 342–576 after 340, the year 582–632, then "r." at
// 636.
const Label kSchoolYearLabels[] = {
    {"STALY_Uczeszczal_STR1_DATA_LABEL", 1, Line(98, 170, 710), kValueSize, kRight, false, "uczęszczał"},
    {"STALY_WRokuSzkolnym_STR1_DATA_LABEL", 1, Line(190, 306, 710), kValueSize, kLeft, false, "w roku szkolnym"},
    {"STALY_Slash_STR1_DATA_LABEL", 1, Line(360, 370, 710), kValueSize, kCentre, false, "/"},
    {"STALY_DoKlasy_STR1_DATA_LABEL", 1, Line(428, 488, 710), kValueSize, kLeft, false, "do klasy"},
    {"STALY_KierunekWydzial_STR1_DATA_LABEL", 1, Line(100, 310, 765), kValueSize, kLeft, false,
     "kierunek / wydział / specjalność"},
    {"STALY_UchwalaRadyPedagogicznej_STR1_DATA_LABEL", 1, Line(100, 340, 885), kValueSize, kLeft, false,
     "Uchwałą Rady Pedagogicznej z dnia"},
    {"STALY_UchwalaR_STR1_DATA_LABEL", 1, Line(636, 652, 885), kValueSize, kLeft, false, "r."},
};

// "[nie] otrzymał[a] promocj[ę] do klasy ...": each word that takes an ending stands right-aligned
// against the ending's box, so that the ending follows the word without a gap.
const Control kPlainPromotion[] = {
    {"ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", Line(98, 126, 940), kRight, "imie szkoly", 3, 0, false, 20},
    {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", Line(188, 200, 940), kLeft, "imie szkoly", 1, kDisabled, false, 21},
    {"ZMIENNA_PromocjiE_STR1_DATA_EDIT", Line(258, 270, 940), kLeft, "imie szkoly", 1, 0, false, 22},
    {"ZMIENNA_PromDoKlasy_STR1_DATA_EDIT", Line(340, 785, 940), kCentre, "promocja klasa", 32, 0, true, 23},
};
// Each box starts where the word before it ends. "otrzymał", right-aligned in 128–188, meets the
// ending box at 188; "promocj" in 202–258 meets the box at 258; the "nie" box (98–126) ends just
// before "otrzymał". The corner label prints the plain form's code.
const Label kPlainPromotionLabels[] = {
    {"STALY_Otrzymal_STR1_DATA_LABEL", 1, Line(128, 188, 940), kValueSize, kRight, false, "otrzymał"},
    {"STALY_Promocji_STR1_DATA_LABEL", 1, Line(202, 258, 940), kValueSize, kRight, false, "promocj"},
    {"STALY_PromDoKlasy_STR1_DATA_LABEL", 1, Line(274, 334, 940), kValueSize, kLeft, false, "do klasy"},
    {"STALY_MENiS_STR1_DATA_LABEL", 1, {50, 45, 200, 70}, 10, kLeft, false, "ART-II/205/3"},
};
// "otrzymał[a] promocję z wyróżnieniem do klasy ..."; the ending comes last in the form's order.
const Control kDistinctionPromotion[] = {
    {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", Line(158, 170, 940), kLeft, "imie szkoly", 1, kDisabled, false, 27},
    {"ZMIENNA_PromDoKlasy_STR1_DATA_EDIT", Line(414, 785, 940), kCentre, "promocja klasa", 32, 0, true, 23},
};
// With no "nie" box the line starts at 98, so "otrzymał" ends at 158 and its ending box is
// 158–170. The longer label runs to 408, which pushes the class edit to 414–785, and that edit
// keeps order 23 as on the plain form.
const Label kDistinctionPromotionLabels[] = {
    {"STALY_Otrzymal_STR1_DATA_LABEL", 1, Line(98, 158, 940), kValueSize, kRight, false, "otrzymał"},
    {"STALY_PromocjiDoKlasy_STR1_DATA_LABEL", 1, Line(174, 408, 940), kValueSize, kLeft, false,
     "promocję z wyróżnieniem do klasy"},
    {"STALY_MENiS_STR1_DATA_LABEL", 1, {50, 45, 200, 70}, 10, kLeft, false, "ART-II/205-w/3"},
};

// Puts page 1's controls into design.page1 and every label of both pages into design.labels. The
// flag changes five things: the promotion block, the cycle letter ("w" or "o"), the day-and-month
// length (32 or 23), laterRowsShifted and the scan width; all else is the same for both forms.
Design ClassDesign(bool distinction) {
  Design design;
  design.Add(PupilLines(572, 640, 0, 1, 18, 19));
  design.Add(std::span<const Control>(kSchoolYear));
  design.labels.insert(design.labels.end(), std::begin(kSchoolYearLabels), std::end(kSchoolYearLabels));
  design.Add(AboveTheTitle());
  design.Add(PatronLine(289, 7));
  design.page1.push_back(
      {"ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT", Line(100, 785, 321), kCentre, "imie szkoly cd", 72, 0, true, 8});
  design.Add(TownLine(360, 17, 9, 10));
  design.page1.push_back(
      {"ZMIENNA_KierunekWydzial_STR1_DATA_EDIT", Line(314, 785, 765), kCentre, "a", 40, 0, true, 24});
  design.Add(CycleLine(820, distinction ? "w" : "o", 16));
  // The with-distinction form lets 32 letters be typed into the resolution's day and month.
  design.page1.push_back({"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", Line(342, 576, 885), kCentre, "uchwala dnia",
                          distinction ? 32 : 23, 0, true, 25});
  design.page1.push_back({"ZMIENNA_UchwalaRok_STR1_DATA_EDIT", Line(582, 632, 885), kCentre, "1980", 4, 0, true, 26});
  if (distinction) {
    design.Add(std::span<const Control>(kDistinctionPromotion));
    design.labels.insert(design.labels.end(), std::begin(kDistinctionPromotionLabels),
                         std::end(kDistinctionPromotionLabels));
  } else {
    design.Add(std::span<const Control>(kPlainPromotion));
    design.labels.insert(design.labels.end(), std::begin(kPlainPromotionLabels), std::end(kPlainPromotionLabels));
  }
  design.Add(PlaceLine(1010, 11, 12, 13));
  design.page1.push_back(
      {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", Line(390, 525, 502), kCentre, "12345", 11, kReadOnly, true, 14});

  // The teacher heading ends in an asterisk that the footnote at 1272 explains; the school-leaving
  // form has no footnote and writes its heading on two lines instead.
  const Label page2[] = {
      {"STALY_WynikiKlasyfikacjiKoncowoRocznej_STR2_DATA_LABEL", 2, kGradePageTitle, kGradePageTitleSize, kCentre, true,
       "WYNIKI KLASYFIKACJI KOŃCOWOROCZNEJ"},
      {"STALY_Nauczyciel_STR2_DATA_LABEL", 2, TeacherLine(0), kValueSize, kCentre, false, "NAUCZYCIEL*"},
      {"STALY_SkalaOcen3_STR2_DATA_LABEL", 2, Caption(60, 420, 1272), kCaptionSize, kLeft, false,
       "* W szkołach muzycznych - podpis nauczyciela przedmiotu głównego."},
  };
  design.labels.insert(design.labels.end(), std::begin(page2), std::end(page2));
  for (const Label& label : GradePageLabels()) design.labels.push_back(label);
  // Seventeen compulsory rows, as Names(17) and Grades(17) copy in ColumnCopyTable's
  // kClassCertificate; the counts must change together.
  design.compulsoryRows = 17;
  // Set here only for the distinction form, whereas LeavingDesign always sets it.
  design.laterRowsShifted = distinction;
  design.distinction = distinction;
  // The scans of the with-distinction forms are a pixel wider.
  design.scanWidth = distinction ? 717 : layout_table::kScanWidth;
  return design;
}

// Each variant's object list is built on its first request and kept in a static. ClassDesign runs
// again on every call only to read scanWidth, which is 717 with distinction and
// layout_table::kScanWidth otherwise.
layout_table::Table TableOf(bool distinction) {
  static const std::vector<layout_table::Object> plain = Build(ClassDesign(false));
  static const std::vector<layout_table::Object> withDistinction = Build(ClassDesign(true));
  return AsTable(distinction ? withDistinction : plain, ClassDesign(distinction).scanWidth);
}

}  // namespace

// The two public layouts: false gives the plain form, true the distinction form.
layout_table::Table ClassCertificateTable() { return TableOf(false); }
layout_table::Table DistinctionCertificateTable() { return TableOf(true); }

namespace {
// Template field -> certificate control.
const documents::TemplatePair kTemplatePairs[] = {
    {"ZMIENNA_RokSzkolny1_DATA_EDIT", "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"},
    {"ZMIENNA_RokSzkolny2_DATA_EDIT", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"},
    {"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Klasa_STR1_DATA_EDIT"},
    {"ZMIENNA_Szkola1_DATA_EDIT", "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT"},
    {"ZMIENNA_Szkola2_DATA_EDIT", "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT"},
    {"ZMIENNA_ImieSzkoly1_DATA_EDIT", "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT"},
    {"ZMIENNA_ImieSzkoly2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaWE_DATA_EDIT", "ZMIENNA_SzkolaWE_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaMiasto_DATA_EDIT", "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaWoj_DATA_EDIT", "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT"},
    {"ZMIENNA_KierunekWydzial_DATA_EDIT", "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT"},
    {"ZMIENNA_OLetnim_DATA_EDIT", "ZMIENNA_OLetnim_STR1_DATA_EDIT"},
    {"ZMIENNA_PromocjaDoKlasy_DATA_EDIT", "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"},
    {"ZMIENNA_Miejscowosc_DATA_EDIT", "ZMIENNA_Miejscowosc_STR1_DATA_EDIT"},
    {"ZMIENNA_MiejscowoscDnia_DATA_EDIT", "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT"},
    {"ZMIENNA_MiejscowoscRok_DATA_EDIT", "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu1_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu2_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis2_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu3_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis3_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu4_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis4_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu5_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis5_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu6_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis6_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe1_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe2_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis2_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe3_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe4_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis4_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe5_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT"},
};

// The certificates with distinction copy the same pairs but the class, which the user fills in.
std::vector<documents::TemplatePair> WithoutClass() {
  // Copies every pair except the one whose template field is "ZMIENNA_Klasa_DATA_EDIT", compared
  // with strcmp because the fields are C strings; of the 27 pairs, 26 remain.
  std::vector<documents::TemplatePair> pairs;
  for (const documents::TemplatePair& pair : kTemplatePairs)
    if (std::strcmp(pair.templateField, "ZMIENNA_Klasa_DATA_EDIT") != 0) pairs.push_back(pair);
  return pairs;
}
// Filled during this file's static initialisation, before the span kDistinctionCertificateTemplate
// below is made from it.
const std::vector<documents::TemplatePair> kDistinctionPairs = WithoutClass();

// The two one-letter ending boxes, after "uczęszczał" and "otrzymał", both disabled in the layout.
const std::vector<documents::PersonalField> kPersonalFields =
    PersonalFields({"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"});
}  // namespace

namespace family_tables {
const std::span<const documents::TemplatePair> kClassCertificateTemplate = kTemplatePairs;
// The span takes its data and size when it is initialised. That happens after kDistinctionPairs
// above has been filled, since objects in one file initialise in order; moving the vector below
// this line would take them from an unbuilt vector.
const std::span<const documents::TemplatePair> kDistinctionCertificateTemplate = kDistinctionPairs;
const std::span<const documents::PersonalField> kCertificatePersonalFields = kPersonalFields;
}  // namespace family_tables
