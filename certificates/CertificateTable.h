// The design every certificate table shares: how a family's controls and fixed texts become
// layout objects, the dotted lines under the values, the emblem, the stamp place, the signature
// lines, the frames of both pages, the band of a certificate with distinction, and the grade page
// (page 2) with its three tables.
//
// Every certificate's pages share their blank pictures with other certificates (all twelve share
// page 2), so the places that show on a blank page (frames, emblem, stamp place, signature dots,
// the grade tables) are fixed here, once; each family places only its own texts and values.
#pragma once

#include <string>
#include <vector>

#include "documents/LayoutTable.h"

namespace certificate_table {

using layout_table::Kind;
using layout_table::Object;
using layout_table::writing::Box;

// A stored control of page 1, listed by its family in tab order (the order of reading).
struct Control {
  const char* name;
  Box box;
  int align;
  const char* text;  // design text
  int limit;         // typing limit
  unsigned flags;    // layout_table::Flags
  bool dotted;       // a dotted line runs under the value
  int order;         // sorts it among page 1's stored controls into the form's component order
};

// A fixed text, printed where the calibration file names it.
struct Label {
  const char* name;
  int page;
  Box box;
  int size;
  int align;
  bool bold;
  const char* caption;
};

struct Design {
  std::vector<Control> page1;  // in tab order
  std::vector<Label> labels;   // both pages, in component order
  int compulsoryRows;          // rows of the compulsory-subject table that hold controls, at most 17
  // The design text of compulsory rows 13 on is that of the row after (the with-distinction and
  // school-leaving forms), not that of the row itself (the plain class certificates).
  bool laterRowsShifted;
  bool distinction;  // page 1 carries the red and white band
  int scanWidth;     // the window's blank pages in pixels
};

// The objects of a certificate: first its stored controls in the form's component order (the
// order of the section lines: page 1 by Control::order, then page 2), then the labels, the signature
// lines shown in the window only, the dotted lines, the emblem, the stamp place, and the decorations.
std::vector<Object> Build(const Design& design);

layout_table::Table AsTable(const std::vector<Object>& objects, int scanWidth);

// Page 2's fixed texts that every certificate has: the three table headings and the grading scale.
std::vector<Label> GradePageLabels();
// Boxes of the grade page's title and of the lines at the right under the grade tables.
constexpr Box kGradePageTitle{100, 60, 785, 95};
constexpr int kGradePageTitleSize = 14;
Box TeacherLine(int line);

// A name made at run time that lives as long as the program, like the literals beside it.
const char* Keep(std::string text);

}  // namespace certificate_table
