/*
 * Defines the sixteen document rows, the three families they point to (a drawing chain plus the
 * name parts of stored controls), and the lookups the rest of the program uses on the rows. Each
 * row is a DocumentType written with designated initializers, and any field it leaves out takes
 * the struct's default. The layout tables, template pairs, personal fields, sample lists and copy
 * tables come from family_tables; this file only ties them to rows. DocumentTypes builds the table
 * once, in pupil-tree order. Every lookup walks the table in that order, so SectionOrder and
 * SheetChoices return rows in tree order.
 */
#include <algorithm>

#include "documents/DocumentType.h"
#include "documents/FamilyTables.h"
#include "platform/Codec.h"

namespace documents {

namespace {

// Each rule part here carries "_STR1_" or "_STR2_", so the page a certificate control prints on
// comes from its own name. A label, edit, combobox or dotted line whose name lacks both markers
// matches no rule of this chain. Labels and dotted lines are drawn, but they are missing from
// kCertificateKinds and so are never written to the section.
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
// Record-sheet page 1 is a single page, so every rule targets page 1 and the parts drop the page
// marker. There is no "_DATA_MEMO" rule, so a memo on this page matches nothing in the chain.
const NameRule kHeaderChain[] = {
    {"_DATA_LABEL", 1, Draw::Text},
    {"_DATA_EDIT", 1, Draw::Text},
    {"_DATA_COMBOBOX", 1, Draw::Text},
    {"_LINIA_Z_KROPEK", 1, Draw::DottedLine},
};
// The header chain plus memos: an entry whose name is a memo's name and one more character draws
// one line of that memo. This is the only chain with a MemoLine rule.
const NameRule kColumnsChain[] = {
    {"_DATA_LABEL", 1, Draw::Text},           {"_DATA_EDIT", 1, Draw::Text},
    {"_DATA_COMBOBOX", 1, Draw::Text},        {"_DATA_MEMO", 1, Draw::MemoLine},
    {"_LINIA_Z_KROPEK", 1, Draw::DottedLine},
};
// The positional fields are chain, emblemAndStamp, frames and showsPage2. Certificates get the
// emblem and stamp and a visible second preview page, but no frames. Both record-sheet drawings
// get frames, no emblem or stamp, and a hidden page 2, which matches their single printed page.
const DrawRules kCertificateDrawing{kCertificateChain, true, false, true};
const DrawRules kHeaderDrawing{kHeaderChain, false, true, false};
const DrawRules kColumnsDrawing{kColumnsChain, false, true, false};

// Only edits and comboboxes of either page are stored, cleared and read back.
const char* const kCertificateKinds[] = {"_STR1_DATA_EDIT", "_STR2_DATA_EDIT", "_STR1_DATA_COMBOBOX",
                                         "_STR2_DATA_COMBOBOX"};
// The header page stores the same two kinds without a page marker, matching its single-page chain.
const char* const kHeaderKinds[] = {"_DATA_EDIT", "_DATA_COMBOBOX"};
// Only the column pages also store memos, which matches kColumnsChain being the only chain that
// draws memo lines.
const char* const kColumnsKinds[] = {"_DATA_EDIT", "_DATA_COMBOBOX", "_DATA_MEMO"};

// The class-I certificate and both school-leaving certificates share one tag; only the place of
// the section in the record tells them apart.
const char* const kKlasaI = "KLASA I WENDOLIA";

// Two calibration files serve all ten class certificates: plain rows use kCalibration and rows
// with distinction use kCalibrationWyr. Only the class-I rows give these files a calibration type
// (0 and 1). The other eight class rows keep calibrationType -1, so each file has exactly one
// type.
const char* const kCalibration = "kalibracja_wendolia_klasaI-V.set";
const char* const kCalibrationWyr = "kalibracja_wendolia_klasaI-V_wyr.set";
// Page-1 previews come in a plain and a distinction version, while kPreview2 is the second page of
// every certificate row.
const char* const kPreview1 = "sw_str1_prw.bmp";
const char* const kPreview1Wyr = "sw_str1_prw_wyr.bmp";
const char* const kPreview2 = "sw_str2_prw.bmp";
// All four record-sheet rows preview over this one background, and with pages = 1 they set no
// second preview or scan.
const char* const kSheetPreview = "arkusz_prw.bmp";
// Certificate scans follow the previews: a plain and a distinction page 1, and one shared page 2.
const char* const kScan1 = "formularze/swiadectwo_str1.jpg";
const char* const kScan1Wyr = "formularze/swiadectwo_wyr_str1.jpg";
const char* const kScan2 = "formularze/swiadectwo_str2.jpg";
// Pages 2 and 4 of the record sheet are one design and share their blank page.
const char* const kSheetScan1 = "formularze/arkusz_str1.jpg";
const char* const kSheetScan24 = "formularze/arkusz_str2.jpg";
const char* const kSheetScan3 = "formularze/arkusz_str3.jpg";

using namespace family_tables;

}  // namespace

// Certificates keep what the form already holds when samples are put in (samplesOnEmptyForm
// false). Both record-sheet families empty the form first, so a stored control without a sample
// ends up empty instead of keeping its old text.
const Family kCertificate{kCertificateDrawing, kCertificateKinds, false};
const Family kRecordSheetHeader{kHeaderDrawing, kHeaderKinds, true};
const Family kRecordSheetColumns{kColumnsDrawing, kColumnsKinds, true};

// The plain class certificates share one design, those with distinction another; the school-leaving
// certificates are shown over the first page of the class certificates of their kind.
const std::vector<DocumentType>& DocumentTypes() {
  // C++20 designated initializers must follow DocumentType's member order, so a new row lists its
  // fields in declaration order. FKlasa5 and FKlasa5wyr leave out sectionTag and so have no
  // section: bMaSekcje is false for them and SectionOrder skips them. Only FKlasa1 sets
  // GradeList::FirstClass and pageControlFirstInTabOrder. The record-sheet rows keep
  // GradeList::None, no copy table and no sheetChoice, and only page 1 of the sheet has template
  // pairs and personal fields.
  static const std::vector<DocumentType> types = {
      {.treeText = "świad. ukończ. klasy I",
       .formName = "FKlasa1",
       .caption = "Świadectwo ukończenia I klasy szkoły muzycznej",
       .sectionTag = kKlasaI,
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibration,
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = ClassCertificateTable,
       .templatePairs = kClassCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .samples = ClassCertificateSamples(),
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 1.",
       .calibrationType = 0,
       .calibrationText = "Świadectwo dla klasy I-V",
       .resetText = "Wendolia klasa I-V",
       .clearedByNew = true,
       .grades = GradeList::FirstClass,
       .pageControlFirstInTabOrder = true},
      {.treeText = "świad. ukończ. klasy I z wyr.",
       .formName = "FKlasa1wyr",
       .caption = "Świadectwo ukończenia I klasy szkoły muzycznej z wyróżnieniem",
       .sectionTag = "KLASA I WYR. WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibrationWyr,
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = DistinctionCertificateTable,
       .templatePairs = kDistinctionCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .samples = DistinctionCertificateSamples(),
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 1 z wyr.",
       .calibrationType = 1,
       .calibrationText = "Świadectwo dla klasy I-V z wyr.",
       .resetText = "Wendolia klasa I-V z wyróżnieniem",
       .clearedByNew = true,
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy II",
       .formName = "FKlasa2",
       .caption = "Świadectwo ukończenia II klasy szkoły muzycznej",
       .sectionTag = "KLASA II WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibration,
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = ClassCertificateTable,
       .templatePairs = kClassCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 2.",
       .clearedByNew = true,
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy II z wyr.",
       .formName = "FKlasa2wyr",
       .caption = "Świadectwo ukończenia II klasy szkoły muzycznej z wyróżnieniem",
       .sectionTag = "KLASA II WYR. WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibrationWyr,
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = DistinctionCertificateTable,
       .templatePairs = kDistinctionCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 2 z wyr.",
       .clearedByNew = true,
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy III",
       .formName = "FKlasa3",
       .caption = "Świadectwo ukończenia III klasy szkoły muzycznej",
       .sectionTag = "KLASA III WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibration,
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = ClassCertificateTable,
       .templatePairs = kClassCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 3",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy III z wyr.",
       .formName = "FKlasa3wyr",
       .caption = "Świadectwo ukończenia III klasy szkoły muzycznej z wyróżnieniem",
       .sectionTag = "KLASA III WYR. WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibrationWyr,
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = DistinctionCertificateTable,
       .templatePairs = kDistinctionCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 3 z wyr.",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy IV",
       .formName = "FKlasa4",
       .caption = "Świadectwo ukończenia IV klasy szkoły muzycznej",
       .sectionTag = "KLASA IV WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibration,
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = ClassCertificateTable,
       .templatePairs = kClassCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 4",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy IV z wyr.",
       .formName = "FKlasa4wyr",
       .caption = "Świadectwo ukończenia IV klasy szkoły muzycznej z wyróżnieniem",
       .sectionTag = "KLASA IV WYR. WENDOLIA",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibrationWyr,
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = DistinctionCertificateTable,
       .templatePairs = kDistinctionCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 4 z wyr",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy V",
       .formName = "FKlasa5",
       .caption = "Świadectwo ukończenia V klasy szkoły muzycznej",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibration,
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = ClassCertificateTable,
       .templatePairs = kClassCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 5",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończ. klasy V z wyr.",
       .formName = "FKlasa5wyr",
       .caption = "Świadectwo ukończenia V klasy szkoły muzycznej z wyróżnieniem",
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = kCalibrationWyr,
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = DistinctionCertificateTable,
       .templatePairs = kDistinctionCertificateTemplate,
       .personalFields = kCertificatePersonalFields,
       .copy = &kClassCertificateCopy,
       .sheetChoice = "kl 5 zwyr",
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończenia szkoły",
       .formName = "FKoniec",
       .caption = "Świadectwo ukończenia szkoły muzycznej",
       .sectionTag = kKlasaI,
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = "kalibracja_wendolia_koniec.set",
       .previewPage1 = kPreview1,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1,
       .scanPage2 = kScan2,
       .layout = SchoolLeavingTable,
       .templatePairs = kSchoolLeavingTemplate,
       .personalFields = kSchoolLeavingPersonalFields,
       .samples = SchoolLeavingSamples(),
       .copy = &kSchoolLeavingCopy,
       .sheetChoice = "koniec",
       .calibrationType = 2,
       .calibrationText = "Świadectwo ukończenia",
       .resetText = "Świadectwo ukończenia szkoły",
       .clearedByNew = true,
       .grades = GradeList::Standard},
      {.treeText = "świad. ukończenia szkoły z wyr.",
       .formName = "FKoniecwyr",
       .caption = "Świadectwo ukończenia szkoły muzycznej z wyróżnieniem",
       .sectionTag = kKlasaI,
       .pages = 2,
       .family = kCertificate,
       .calibrationFile = "kalibracja_wendolia_koniec_wyr.set",
       .previewPage1 = kPreview1Wyr,
       .previewPage2 = kPreview2,
       .scanPage1 = kScan1Wyr,
       .scanPage2 = kScan2,
       .layout = SchoolLeavingDistinctionTable,
       .templatePairs = kSchoolLeavingTemplate,
       .personalFields = kSchoolLeavingPersonalFields,
       .samples = SchoolLeavingSamples(),
       .copy = &kSchoolLeavingCopy,
       .sheetChoice = "koniec z wyr.",
       .calibrationType = 3,
       .calibrationText = "Świadectwo ukończenia z wyr.",
       .resetText = "Świadectwo ukończenia szkoły z wyróżnieniem",
       .clearedByNew = true,
       .grades = GradeList::Standard},
      {.treeText = "arkusz ocen strona 1",
       .formName = "FArkuszStr1",
       .caption = "Arkusz ocen",
       .sectionTag = "ARKUSZ OCEN STR 1 WENDOLIA",
       .pages = 1,
       .family = kRecordSheetHeader,
       .calibrationFile = "kalibracja_wendolia_arkusz_str1.set",
       .previewPage1 = kSheetPreview,
       .scanPage1 = kSheetScan1,
       .layout = RecordSheetPage1Table,
       .templatePairs = kRecordSheetTemplate,
       .personalFields = kRecordSheetPersonalFields,
       .samples = RecordSheetHeaderSamples(),
       .calibrationType = 4,
       .calibrationText = "Arkusz ocen str. 1",
       .resetText = "Arkusz ocen str 1",
       .clearedByNew = true},
      {.treeText = "arkusz ocen strona 2",
       .formName = "FArkuszStr2",
       .caption = "Arkusz - wkładka str 2",
       .sectionTag = "ARKUSZ OCEN STR 2 WENDOLIA",
       .pages = 1,
       .family = kRecordSheetColumns,
       .calibrationFile = "kalibracja_wendolia_arkusz_str2.set",
       .previewPage1 = kSheetPreview,
       .scanPage1 = kSheetScan24,
       .layout = RecordSheetPage2Table,
       .samples = RecordSheetTwoColumnSamples(),
       .calibrationType = 5,
       .calibrationText = "Arkusz ocen str. 2",
       .resetText = "Arkusz ocen str 2",
       .clearedByNew = true},
      {.treeText = "arkusz ocen strona 3",
       .formName = "FArkuszStr3",
       .caption = "Arkusz - wkładka str 3",
       .sectionTag = "ARKUSZ OCEN STR 3 WENDOLIA",
       .pages = 1,
       .family = kRecordSheetColumns,
       .calibrationFile = "kalibracja_wendolia_arkusz_str3.set",
       .previewPage1 = kSheetPreview,
       .scanPage1 = kSheetScan3,
       .layout = RecordSheetPage3Table,
       .samples = RecordSheetThreeColumnSamples(),
       .calibrationType = 6,
       .calibrationText = "Arkusz ocen str. 3",
       .resetText = "Arkusz ocen str 3",
       .clearedByNew = true},
      {.treeText = "arkusz ocen strona 4",
       .formName = "FArkuszStr4",
       .caption = "Arkusz - wkładka str 4",
       .sectionTag = "ARKUSZ OCEN STR 4 WENDOLIA",
       .pages = 1,
       .family = kRecordSheetColumns,
       .calibrationFile = "kalibracja_wendolia_arkusz_str4.set",
       .previewPage1 = kSheetPreview,
       .scanPage1 = kSheetScan24,
       .layout = RecordSheetPage4Table,
       .samples = RecordSheetTwoColumnSamples(),
       .calibrationType = 7,
       .calibrationText = "Arkusz ocen str. 4",
       .resetText = "Arkusz ocen str 4",
       .clearedByNew = true},
  };
  // The table is a function-local static, built on the first call and never changed afterwards.
  // The row pointers returned by the lookups below therefore stay valid for the whole run.
  return types;
}

const DocumentType* FindDocumentType(const std::string& formName) {
  // Both sides go through platform::UpperAscii, so "fklasa1wyr" finds the FKlasa1wyr row. Form
  // names are distinct in the table, so at most one row can match.
  const std::string wanted = platform::UpperAscii(formName);
  for (const DocumentType& type : DocumentTypes())
    if (platform::UpperAscii(type.formName) == wanted) return &type;
  return nullptr;
}

// Keeps tree order and drops only rows whose sectionTag is empty, which gives 14 of the 16 rows
// (FKlasa5 and FKlasa5wyr are left out). FKlasa1, FKoniec and FKoniecwyr all carry kKlasaI, so a
// section has to be matched to its row by its place in this list, not by its tag.
std::vector<const DocumentType*> SectionOrder() {
  std::vector<const DocumentType*> order;
  for (const DocumentType& type : DocumentTypes())
    if (*type.sectionTag) order.push_back(&type);
  return order;
}

// Takes the rows with a non-empty sheetChoice: the twelve certificates, from "kl 1." to "koniec z
// wyr.", in tree order. The record-sheet pages have none. The pages' certificate list follows this
// vector, so an index into that list is an index into this vector.
std::vector<const DocumentType*> SheetChoices() {
  std::vector<const DocumentType*> choices;
  for (const DocumentType& type : DocumentTypes())
    if (*type.sheetChoice) choices.push_back(&type);
  return choices;
}

const DocumentType* FindCalibrationType(int calibrationType) {
  for (const DocumentType& type : DocumentTypes())
    if (calibrationType >= 0 && type.calibrationType == calibrationType) return &type;
  return nullptr;
}

}  // namespace documents
