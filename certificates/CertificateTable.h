// The design every certificate table shares: how a family's controls and fixed texts become
// layout objects, the dotted lines under the values, the emblem, the stamp place, the signature
// lines, the frames of both pages, the band of a certificate with distinction, and the grade page
// (page 2) with its three tables.
//
// Every certificate's pages share their blank pictures with other certificates (all twelve share
// page 2), so the places that show on a blank page (frames, emblem, stamp place, signature dots,
// the grade tables) are fixed here, once; each family places only its own texts and values.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "documents/DocumentType.h"
#include "documents/LayoutTable.h"

namespace certificate_table {

using layout_table::kDisabled;
using layout_table::Kind;
using layout_table::kReadOnly;
using layout_table::Object;
using namespace layout_table::writing;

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

// Lines of page 1 that every certificate has, each at the height its family gives: their controls
// in tab order and their fixed texts. The orders sort the controls into the family's component
// order.
struct Lines {
  std::vector<Control> controls;
  std::vector<Label> labels;
};
// The pupil's name over its caption, and below it the birth date, the birthplace and the PESEL
// number side by side over theirs.
Lines PupilLines(int nameLine, int birthLine, int nameOrder, int birthDateOrder, int birthPlaceOrder, int peselOrder);
// "im." and the school's patron.
Lines PatronLine(int line, int order);
// "w" with the letter that makes it "we", the school's town, "woj." and the voivodeship.
Lines TownLine(int line, int letterOrder, int townOrder, int voivodeshipOrder);
// The word before the length of the cycle ("o", or "w" on the class certificates with distinction),
// the length, "letnim cyklu kształcenia.".
Lines CycleLine(int line, const char* word, int order);
// The place of issue, ", dnia", the day and month, the year and "r." over "( miejscowość )".
Lines PlaceLine(int line, int placeOrder, int dayOrder, int yearOrder);

// The personal fields every certificate fills from the pupil form, with its own gender endings.
std::vector<documents::PersonalField> PersonalFields(std::initializer_list<const char*> endings);

struct Design {
  std::vector<Control> page1;  // in tab order
  std::vector<Label> labels;   // both pages, in component order
  int compulsoryRows;          // rows of the compulsory-subject table that hold controls, at most 17
  // The design text of compulsory rows 13 on is that of the row after (the with-distinction and
  // school-leaving forms), not that of the row itself (the plain class certificates).
  bool laterRowsShifted;
  bool distinction;  // page 1 carries the red and white band
  int scanWidth;     // the window's blank pages in pixels

  void Add(const Lines& lines);
  void Add(std::span<const Control> controls);
};

// The objects of a certificate: first its stored controls in the form's component order (the
// order of the section lines: page 1 by Control::order, then page 2), then the labels ("DYREKTOR"
// and its caption last), the signature lines shown in the window only, the dotted lines, the
// emblem, the stamp place, and the decorations.
std::vector<Object> Build(const Design& design);

layout_table::Table AsTable(const std::vector<Object>& objects, int scanWidth);

// What a grade box of page 2 offers, in the order of every certificate's list but the plain class-I
// one's, which has the last two the other way round.
extern const std::span<const char* const> kGrades;

// Page 2's fixed texts that every certificate has: the three table headings and the grading scale.
std::vector<Label> GradePageLabels();
// Boxes of the grade page's title and of the lines at the right under the grade tables.
constexpr Box kGradePageTitle{100, 60, 785, 95};
constexpr int kGradePageTitleSize = 14;
Box TeacherLine(int line);

// A name made at run time that lives as long as the program, like the literals beside it.
const char* Keep(std::string text);

}  // namespace certificate_table
