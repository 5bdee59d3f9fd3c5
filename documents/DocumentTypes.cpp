#include <algorithm>

#include "documents/DocumentType.h"
#include "documents/FamilyTables.h"
#include "platform/Codec.h"

namespace documents {

namespace {

const NameRule kCertificateChain[] = {
    {"_STR1_DATA_LABEL", 1, Draw::Text},
    {"_STR2_DATA_LABEL", 2, Draw::Text},
    // The one-letter box after "w" of the school's town prints nothing, not even a cross-out, while empty.
    {"_STR1_DATA_EDIT", 1, Draw::Text, "ZMIENNA_SzkolaWE"},
    {"_STR2_DATA_EDIT", 2, Draw::Text},
    {"_STR1_DATA_COMBOBOX", 1, Draw::Text},
    {"_STR2_DATA_COMBOBOX", 2, Draw::Text},
    {"_STR1_LINIA_Z_KROPEK", 1, Draw::DottedLine},
    {"_STR2_LINIA_Z_KROPEK", 2, Draw::DottedLine},
};
const NameRule kHeaderChain[] = {
    {"_DATA_LABEL", 1, Draw::Text},
    {"_DATA_EDIT", 1, Draw::Text},
    {"_DATA_COMBOBOX", 1, Draw::Text},
    {"_LINIA_Z_KROPEK", 1, Draw::DottedLine},
};
const NameRule kColumnsChain[] = {
    {"_DATA_LABEL", 1, Draw::Text},           {"_DATA_EDIT", 1, Draw::Text},
    {"_DATA_COMBOBOX", 1, Draw::Text},        {"_DATA_MEMO", 1, Draw::MemoLine},
    {"_LINIA_Z_KROPEK", 1, Draw::DottedLine},
};
const DrawRules kCertificateDrawing{kCertificateChain, true, false, true};
const DrawRules kHeaderDrawing{kHeaderChain, false, true, false};
const DrawRules kColumnsDrawing{kColumnsChain, false, true, false};

const char* const kCertificateKinds[] = {"_STR1_DATA_EDIT", "_STR2_DATA_EDIT", "_STR1_DATA_COMBOBOX",
                                         "_STR2_DATA_COMBOBOX"};
const char* const kHeaderKinds[] = {"_DATA_EDIT", "_DATA_COMBOBOX"};
const char* const kColumnsKinds[] = {"_DATA_EDIT", "_DATA_COMBOBOX", "_DATA_MEMO"};

// The class-I certificate and both school-leaving certificates share one tag; only the place of
// the section in the record tells them apart.
const char* const kKlasaI = "KLASA I WENDOLIA";

const char* const kCalibration = "kalibracja_wendolia_klasaI-V.set";
const char* const kCalibrationWyr = "kalibracja_wendolia_klasaI-V_wyr.set";
const char* const kPreview1 = "sw_str1_prw.bmp";
const char* const kPreview1Wyr = "sw_str1_prw_wyr.bmp";
const char* const kPreview2 = "sw_str2_prw.bmp";
const char* const kSheetPreview = "arkusz_prw.bmp";
const char* const kScan1 = "formularze/swiadectwo_str1.jpg";
const char* const kScan1Wyr = "formularze/swiadectwo_wyr_str1.jpg";
const char* const kScan2 = "formularze/swiadectwo_str2.jpg";
// Pages 2 and 4 of the record sheet are one design and share their blank page.
const char* const kSheetScan1 = "formularze/arkusz_str1.jpg";
const char* const kSheetScan24 = "formularze/arkusz_str2.jpg";
const char* const kSheetScan3 = "formularze/arkusz_str3.jpg";

using namespace family_tables;

// What the certificates of one design share.
struct Design {
  const char* calibrationFile;
  const char* preview1;
  const char* scan1;
  layout_table::Table (*layout)();
  std::span<const TemplatePair> templatePairs;
  std::span<const PersonalField> personalFields;
  const ColumnCopy& copy;  // into a year column of the record sheet
};

DocumentType Certificate(const char* tree, const char* form, const char* caption, const char* tag, const Design& d,
                         bool clearedByNew, int calibrationType = -1, GradeList grades = GradeList::Standard,
                         bool pageControlFirst = false) {
  return {tree,       form,      caption,         tag,          2,        kCertificate,    d.calibrationFile,
          d.preview1, kPreview2, d.scan1,         kScan2,       d.layout, d.templatePairs, d.personalFields,
          {},         &d.copy,   calibrationType, clearedByNew, grades,   pageControlFirst};
}

DocumentType Sheet(const char* tree, const char* form, const char* caption, const char* tag, const Family& family,
                   const char* calibration, const char* scan, layout_table::Table (*layout)(), int calibrationType,
                   std::span<const TemplatePair> templatePairs = {},
                   std::span<const PersonalField> personalFields = {}) {
  return {tree,
          form,
          caption,
          tag,
          1,
          family,
          calibration,
          kSheetPreview,
          "",
          scan,
          "",
          layout,
          templatePairs,
          personalFields,
          {},
          nullptr,
          calibrationType,
          true,
          GradeList::None,
          false};
}

// The row with the sample texts its form shows in the calibration preview.
DocumentType WithSamples(DocumentType row, std::span<const SampleValue> samples) {
  row.samples = samples;
  return row;
}

}  // namespace

const Family kCertificate{kCertificateDrawing, kCertificateKinds, false};
const Family kRecordSheetHeader{kHeaderDrawing, kHeaderKinds, true};
const Family kRecordSheetColumns{kColumnsDrawing, kColumnsKinds, true};

const std::vector<DocumentType>& DocumentTypes() {
  const Design plain{kCalibration,
                     kPreview1,
                     kScan1,
                     ClassCertificateTable,
                     kClassCertificateTemplate,
                     kCertificatePersonalFields,
                     kClassCertificateCopy};
  const Design distinction{kCalibrationWyr,
                           kPreview1Wyr,
                           kScan1Wyr,
                           DistinctionCertificateTable,
                           kDistinctionCertificateTemplate,
                           kCertificatePersonalFields,
                           kClassCertificateCopy};
  // The school-leaving certificates are shown over the first page of the class certificates of
  // their kind.
  const Design leaving{
      "kalibracja_wendolia_koniec.set", kPreview1,         kScan1, SchoolLeavingTable, kSchoolLeavingTemplate,
      kSchoolLeavingPersonalFields,     kSchoolLeavingCopy};
  const Design leavingDistinction{"kalibracja_wendolia_koniec_wyr.set",
                                  kPreview1Wyr,
                                  kScan1Wyr,
                                  SchoolLeavingDistinctionTable,
                                  kSchoolLeavingTemplate,
                                  kSchoolLeavingPersonalFields,
                                  kSchoolLeavingCopy};
  static const std::vector<DocumentType> types = {
      WithSamples(Certificate("świad. ukończ. klasy I", "FKlasa1", "Świadectwo ukończenia I klasy szkoły muzycznej",
                              kKlasaI, plain, true, 0, GradeList::FirstClass, true),
                  ClassCertificateSamples()),
      WithSamples(Certificate("świad. ukończ. klasy I z wyr.", "FKlasa1wyr",
                              "Świadectwo ukończenia I klasy szkoły muzycznej z wyróżnieniem", "KLASA I WYR. WENDOLIA",
                              distinction, true, 1),
                  DistinctionCertificateSamples()),
      Certificate("świad. ukończ. klasy II", "FKlasa2", "Świadectwo ukończenia II klasy szkoły muzycznej",
                  "KLASA II WENDOLIA", plain, true),
      Certificate("świad. ukończ. klasy II z wyr.", "FKlasa2wyr",
                  "Świadectwo ukończenia II klasy szkoły muzycznej z wyróżnieniem", "KLASA II WYR. WENDOLIA",
                  distinction, true),
      Certificate("świad. ukończ. klasy III", "FKlasa3", "Świadectwo ukończenia III klasy szkoły muzycznej",
                  "KLASA III WENDOLIA", plain, false),
      Certificate("świad. ukończ. klasy III z wyr.", "FKlasa3wyr",
                  "Świadectwo ukończenia III klasy szkoły muzycznej z wyróżnieniem", "KLASA III WYR. WENDOLIA",
                  distinction, false),
      Certificate("świad. ukończ. klasy IV", "FKlasa4", "Świadectwo ukończenia IV klasy szkoły muzycznej",
                  "KLASA IV WENDOLIA", plain, false),
      Certificate("świad. ukończ. klasy IV z wyr.", "FKlasa4wyr",
                  "Świadectwo ukończenia IV klasy szkoły muzycznej z wyróżnieniem", "KLASA IV WYR. WENDOLIA",
                  distinction, false),
      Certificate("świad. ukończ. klasy V", "FKlasa5", "Świadectwo ukończenia V klasy szkoły muzycznej", "", plain,
                  false),
      Certificate("świad. ukończ. klasy V z wyr.", "FKlasa5wyr",
                  "Świadectwo ukończenia V klasy szkoły muzycznej z wyróżnieniem", "", distinction, false),
      WithSamples(Certificate("świad. ukończenia szkoły", "FKoniec", "Świadectwo ukończenia szkoły muzycznej", kKlasaI,
                              leaving, true, 2),
                  SchoolLeavingSamples()),
      WithSamples(
          Certificate("świad. ukończenia szkoły z wyr.", "FKoniecwyr",
                      "Świadectwo ukończenia szkoły muzycznej z wyróżnieniem", kKlasaI, leavingDistinction, true, 3),
          SchoolLeavingSamples()),
      WithSamples(Sheet("arkusz ocen strona 1", "FArkuszStr1", "Arkusz ocen", "ARKUSZ OCEN STR 1 WENDOLIA",
                        kRecordSheetHeader, "kalibracja_wendolia_arkusz_str1.set", kSheetScan1, RecordSheetPage1Table,
                        4, kRecordSheetTemplate, kRecordSheetPersonalFields),
                  RecordSheetHeaderSamples()),
      WithSamples(
          Sheet("arkusz ocen strona 2", "FArkuszStr2", "Arkusz - wkładka str 2", "ARKUSZ OCEN STR 2 WENDOLIA",
                kRecordSheetColumns, "kalibracja_wendolia_arkusz_str2.set", kSheetScan24, RecordSheetPage2Table, 5),
          RecordSheetTwoColumnSamples()),
      WithSamples(
          Sheet("arkusz ocen strona 3", "FArkuszStr3", "Arkusz - wkładka str 3", "ARKUSZ OCEN STR 3 WENDOLIA",
                kRecordSheetColumns, "kalibracja_wendolia_arkusz_str3.set", kSheetScan3, RecordSheetPage3Table, 6),
          RecordSheetThreeColumnSamples()),
      WithSamples(
          Sheet("arkusz ocen strona 4", "FArkuszStr4", "Arkusz - wkładka str 4", "ARKUSZ OCEN STR 4 WENDOLIA",
                kRecordSheetColumns, "kalibracja_wendolia_arkusz_str4.set", kSheetScan24, RecordSheetPage4Table, 7),
          RecordSheetTwoColumnSamples()),
  };
  return types;
}

const DocumentType* FindDocumentType(const std::string& formName) {
  const std::string wanted = platform::UpperAscii(formName);
  for (const DocumentType& type : DocumentTypes())
    if (platform::UpperAscii(type.formName) == wanted) return &type;
  return nullptr;
}

std::vector<const DocumentType*> SectionOrder() {
  std::vector<const DocumentType*> order;
  for (const DocumentType& type : DocumentTypes())
    if (*type.sectionTag) order.push_back(&type);
  return order;
}

}  // namespace documents
