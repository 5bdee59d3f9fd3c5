// The documents of a pupil as data: one row per document of the pupil tree says everything the
// program does differently for it. Adding a document is a layout table and one row.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "documents/LayoutTable.h"

namespace documents {

// ---- Drawing: how calibration entries turn into printed objects.

enum class Draw {
  Text,        // the text of the control the entry names
  DottedLine,  // a dotted line in the entry's field
  MemoLine,    // one line of a memo: the entry's name is the memo's name and one more character
};

// The first rule whose name part the entry's object name contains decides what the entry draws.
struct NameRule {
  const char* part;
  int page;  // 1 or 2
  Draw action;
  // A text control whose name also holds this prints nothing at all while it is empty ("" none).
  const char* skipWhenEmpty = "";
};

struct DrawRules {
  std::span<const NameRule> chain;
  bool emblemAndStamp;  // "GRAFIKA: ORZELEK" and "GRAFIKA: PIECZATKA" are drawn on page 1
  bool frames;          // a name holding "GRAFIKA: RAMKA" draws a frame on page 1, then goes on through the chain
  bool showsPage2;      // the preview's second page is shown (certificates) or hidden (record-sheet pages)
};

// ---- The section of the pupil record, and what the forms fill in.

// The name parts that make a control stored in the section, cleared and read back.
using Kinds = std::span<const char* const>;

struct Family {
  const DrawRules& drawing;
  Kinds stored;
  bool samplesOnEmptyForm;  // the sample texts replace everything: the form is emptied first
};

// A template field copied into a control by "Załaduj szablon danych szkoły".
struct TemplatePair {
  const char* templateField;
  const char* control;
};

// Where a personal field takes its text from the pupil form.
enum class Personal {
  Name,       // first name, one blank, surname
  BirthDate,  // day and month, one blank, year
  BirthPlace,
  Voivodeship,
  Pesel,
  RegisterNumber,
  EndingA,   // "" for "mężczyzna", "a" otherwise
  EndingYA,  // "y" for "mężczyzna", "a" otherwise
};

struct PersonalField {
  const char* control;
  Personal source;
  bool onlyWhenEmpty = false;  // kept when the section gave it a text
};

// A sample text shown by the calibration preview; a memo takes each of its samples as a line.
struct SampleValue {
  const char* control;
  const char* text;
};

// ---- Year columns of record-sheet pages 2 to 4, and the copy of a certificate into one.

// A record-sheet page with year columns. The controls of a year column end, before their kind, in
// the column's suffix; pages with a subject-name column share it between their year columns.
struct YearColumnPage {
  int page;
  const char* formName;
  int columns;      // year columns 1 to columns
  int firstSuffix;  // the suffix of column 1; column c has firstSuffix + c - 1
  bool names;       // a subject-name column
};

inline constexpr YearColumnPage kYearColumnPages[] = {
    {2, "FArkuszStr2", 2, 1, true},
    {3, "FArkuszStr3", 3, 0, false},
    {4, "FArkuszStr4", 2, 1, true},
};

// The page with year columns of that number, or nullptr.
constexpr const YearColumnPage* FindYearColumnPage(int page) {
  for (const YearColumnPage& p : kYearColumnPages)
    if (p.page == page) return &p;
  return nullptr;
}

enum class Copy {
  Names,   // rows of subject names into the page's subject-name column (names asked for, page has one)
  Text,    // one control into the column's control
  Joined,  // two controls joined by " / " into the column's control
  Grades,  // rows of grades into the column's grade boxes of the same rows
  Lines,   // the column's memo is emptied, then every non-empty one of the rows becomes a line
};

// One step of a copy. A certificate control is `source` (+ row number + `sourceEnd` for rows); a
// sheet control is `target` + row number (rows) + the column's suffix (not for names) + `targetKind`.
struct CopyStep {
  Copy what;
  const char* source;
  const char* sourceEnd;  // Joined: the second control
  const char* target;
  const char* targetKind;
  int rows = 0;
};

// How a certificate's values are copied into a year column of a record-sheet page: the steps in
// the order they are written.
struct ColumnCopy {
  std::span<const CopyStep> steps;
};

enum class GradeList {
  None,
  Standard,    // the sixteen grades
  FirstClass,  // the sixteen grades, the last two the other way round
};

// A row names its fields (designated initializers); a field a row leaves out has the value given here.
struct DocumentType {
  const char* treeText;         // under every pupil in the tree
  const char* formName;         // the form that holds it
  const char* caption;          // its window's caption
  const char* sectionTag = "";  // its section in the pupil record; "" for none
  int pages;                    // pages printed
  const Family& family;
  const char* calibrationFile;  // in the data folder's "kalibracja" folder
  const char* previewPage1;     // preview backgrounds in the data folder's "grafika" folder; "" none
  const char* previewPage2 = "";
  const char* scanPage1;  // blank pages shown in the form's window, in the program folder
  const char* scanPage2 = "";
  layout_table::Table (*layout)() = nullptr;  // nullptr while the form is not built
  std::span<const TemplatePair> templatePairs = {};
  std::span<const PersonalField> personalFields = {};
  std::span<const SampleValue> samples = {};  // what the calibration preview shows in it
  // Copying it into a year column of the record sheet, and its item in the pages' certificate list
  // (the list follows the rows); nullptr and "" when it cannot be copied.
  const ColumnCopy* copy = nullptr;
  const char* sheetChoice = "";
  // Its own type in the calibration dialog, one per calibration file: the type's number (-1 none),
  // its text in the dialog's list and its name in the factory-reset question.
  int calibrationType = -1;
  const char* calibrationText = "";
  const char* resetText = "";
  bool clearedByNew = false;  // "Nowy plik" empties it
  GradeList grades = GradeList::None;
  bool pageControlFirstInTabOrder = false;  // else the window's button panel comes first
};

// The sixteen documents in the order of the pupil tree. The record's sections follow the same
// order, leaving out the documents without a section.
const std::vector<DocumentType>& DocumentTypes();
// The row of the form of that name (letter case ignored), or nullptr.
const DocumentType* FindDocumentType(const std::string& formName);
// The documents that have a section, in the record's order.
std::vector<const DocumentType*> SectionOrder();
// The certificates a year column of the record sheet can be filled from, in the order of the pages'
// certificate list.
std::vector<const DocumentType*> SheetChoices();
// The document of a calibration type, or nullptr; the types are numbered from 0 without a gap.
const DocumentType* FindCalibrationType(int calibrationType);

// The certificate drawing, the record-sheet page drawing, and the record-sheet header page drawing
// (which knows no memo lines).
extern const Family kCertificate;
extern const Family kRecordSheetHeader;
extern const Family kRecordSheetColumns;

}  // namespace documents
