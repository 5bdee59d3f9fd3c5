// Layout of the four record-sheet pages: the header page 1, and pages 2 to 4 as one design of year
// columns driven by a page table. The tables give the window's controls and labels, the calibration
// entries (values, labels, memo lines, frames, dotted lines) and the blank-page pictures.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "documents/DocumentType.h"
#include "documents/FamilyTables.h"

namespace record_sheet {

// The blank pages shown in the windows, in pixels.
constexpr int kHeaderScanWidth = 773, kHeaderScanHeight = 1169;
constexpr int kColumnsScanWidth = 841, kColumnsScanHeight = 1269;

struct Box {
  int left, top, width, height;
};

// A memo field of every year column and the lines it keeps.
struct MemoField {
  const char* stem;  // the memo of year column with suffix s is stem + s + "_DATA_MEMO"
  int lines;
};

// What differs between pages 2, 3 and 4.
struct ColumnsPage {
  const documents::YearColumnPage& columns;  // year columns, their suffixes, the subject-name column
  int clientWidth, clientHeight, panelHeight;
  // The bottom panel: certificate choice, column choice, names check box (pages with a name column),
  // the copy, clear, OK and "Anuluj" buttons.
  Box certificate, column, names, load, clear, ok, cancel;
  const char* clearCaption;
  std::span<const MemoField> memos;
  const char* pageLabel;  // the page-number label and its caption
  const char* pageCaption;
  std::span<const char* const> order;  // the stored controls in the form's order
  layout_table::Table (*layout)();
};

// Pages 2, 3 and 4; nullptr for any other page.
const ColumnsPage* FindColumnsPage(int page);

// The grade lists of a year column: conduct (row 1), the six grades with "did not attend" (row 2),
// the six grades (every other row).
extern const std::span<const char* const> kConductGrades;
extern const std::span<const char* const> kAttendanceGrades;
extern const std::span<const char* const> kGrades;

// The column variants of the calibration files of pages 2 to 4: one year column each. They are
// shipped with the program but never read.
struct ColumnVariant {
  std::string file;  // in the "kalibracja" folder
  layout_table::Table table;
};
std::vector<ColumnVariant> ColumnVariants();

}  // namespace record_sheet
