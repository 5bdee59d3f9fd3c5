// One printed page layout as data: the form's controls and labels, the calibration entries and the
// lines and pictures of the blank page all come from one table, so that they line up.
#pragma once

#include "layout/PrintRules.h"

namespace layout_table {

using print_rules::kPageHeight;
using print_rules::kPageWidth;
using print_rules::TextHeight;
constexpr int kScanWidth = 716, kScanHeight = 1053;  // the blank-page picture shown in a document window

enum class Kind {
  Edit,         // stored single-line box: printed, shown as a box in the window
  Combo,        // stored drop-down box: printed, shown as a box in the window
  Memo,         // stored multi-line box: shown in the window, printed line by line by its MemoLine entries
  MemoLine,     // calibration entry only: one line of a memo, named after the memo and one more character
  Label,        // fixed text: printed, shown as a transparent label in the window
  ScreenLabel,  // label shown in the window only; not printed, not in the calibration file
  DottedLine,   // calibration entry only: dotted line under a value
  Emblem,       // "GRAFIKA: ORZELEK"
  Stamp,        // "GRAFIKA: PIECZATKA"
  Frame,        // "GRAFIKA: RAMKA"
  // Drawn only into the blank-page pictures. With a text: that wording in the object's font.
  // Without: a line when x1 == x2 or y1 == y2, otherwise a rectangle outline; size is then the
  // pen width in page units (0 counts as 1).
  Decoration,
  // Drawn only into the blank-page pictures: the red and white band of a certificate with
  // distinction, size units wide, along the diagonal of its field from the top-left to the
  // bottom-right corner (white on the upper side), cut to the field.
  Band,
};

enum Flags : unsigned { kNone = 0, kDisabled = 1, kReadOnly = 2 };

// A stretch across the page, in page units.
struct Span {
  int x1, x2;
};

struct Object {
  const char* name;  // component name or calibration object name ("GRAFIKA: ORZELEK"), UTF-8
  Kind kind;
  int page;            // 1 or 2
  int x1, y1, x2, y2;  // page units
  const char* font;    // face as written in the calibration file, e.g. "Times New Roman"
  int size;            // points
  int align;           // 0 left, 1 centre, 2 right, 3 justified
  bool bold, italic, underline, strikeout;
  const char* text;   // edits: design text; labels: caption; decorations: the printed wording
  int limit;          // typing limit of an edit/combo box, 0 for none
  unsigned flags;     // Flags
  int tabOrder;       // order of the control within its page's tab order (0-based), -1 when none
  const char* group;  // group marker written into the calibration line ("STR1 ZMIENNA:",
                      // "STRONA2 ZMIENNA:", "STRONA1 STALY:", "STRONA2 STALY:") or "" for none
  // Where the window shows the control across the page when that is not x1 to x2 (empty: x1 to x2):
  // a window designed in pixels keeps its boxes where a printed field was fitted to its values.
  Span window = {};
};

// Where the window shows an object across the page.
constexpr Span WindowSpan(const Object& o) { return o.window.x1 < o.window.x2 ? o.window : Span{o.x1, o.x2}; }

struct Table {
  const Object* objects;
  int count;
  int scanWidth = kScanWidth;  // the blank-page pictures the table's window shows
  int scanHeight = kScanHeight;
};

// Objects that the draw routine prints, and so have a line in the calibration file.
constexpr bool IsPrintable(Kind kind) {
  switch (kind) {
    case Kind::Edit:
    case Kind::Combo:
    case Kind::Label:
    case Kind::MemoLine:
    case Kind::DottedLine:
    case Kind::Emblem:
    case Kind::Stamp:
    case Kind::Frame:
      return true;
    case Kind::Memo:
    case Kind::ScreenLabel:
    case Kind::Decoration:
    case Kind::Band:
      return false;
  }
  return false;
}

// What the tables share: the printed face and sizes, and the boxes of a value line and of the small
// caption under it, whose texts stand on y2.
namespace writing {
constexpr const char* kFont = "Times New Roman";
constexpr int kValueSize = 12;
constexpr int kCaptionSize = 8;
constexpr int kLineHeight = 27;  // a 12-point text with room to spare
constexpr int kCaptionHeight = 16;
constexpr int kLeft = 0, kCentre = 1, kRight = 2;

struct Box {
  int x1, y1, x2, y2;
};
constexpr Box Line(int x1, int x2, int y2) { return {x1, y2 - kLineHeight, x2, y2}; }
constexpr Box Caption(int x1, int x2, int y2) { return {x1, y2 - kCaptionHeight, x2, y2}; }
}  // namespace writing

}  // namespace layout_table
