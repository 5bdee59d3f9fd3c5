// One line of a calibration file, "<name>x1,y1,x2,y2,font,size,align,bold,italic,underline,strikeout",
// read and written here only: the drawing engine, the calibration dialog's group apply and the
// generator of the factory files must never disagree on it.
#pragma once

#include <string>
#include <string_view>

namespace calibration_entry {

// The eleven values of an entry, in file order. Coordinates are page units, the size points, the
// alignment 0 left, 1 centre, 2 right, 3 justified; a style flag is on for anything but 0.
struct Values {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string font;
  int size = 0, align = 0, bold = 0, italic = 0, underline = 0, strikeout = 0;
  bool operator==(const Values&) const = default;
};

// Reads a line into the object's name and its values, leniently, as hand-edited files need:
// - the name is the text before the first ">" without its first character (normally the "<");
// - x1 to underline each take the text before the next "," and only when there is one; once a
//   comma is missing, that value and every later one up to underline keep what they held;
// - strike-out takes whatever is left;
// - numbers read like atol (blanks, a sign, digits up to the first other character, 0 without
//   digits), held at the 32-bit limits; the font is taken as written, blanks and all.
// A line without ">" changes nothing and gives false.
bool Parse(std::string_view line, std::string& name, Values& values);

// The text that stands before x1 for an object: its name in angle brackets.
std::string Head(std::string_view name);

// The line of an entry: `head`, x1, then `marker` (a group's, where the factory files put it: the
// parser ignores what follows x1's digits), then the other ten values, all joined by "," in decimal
// without blanks. A control character is never written, so nothing can split the line.
std::string Line(std::string_view head, const Values& values, std::string_view marker = {});

// The markers of the four groups, by which a line belongs to a group wherever it holds one:
// variables of page 1, variables of page 2, fixed texts of page 1, fixed texts of page 2. Only the
// factory files write them; an entry stored on its own is written whole without one and so leaves
// its group.
inline constexpr const char* kGroupMarkers[4] = {
    "STR1 ZMIENNA:", "STRONA2 ZMIENNA:", "STRONA1 STALY:", "STRONA2 STALY:"};

bool InGroup(std::string_view line, int group);

// A group apply's change to one line: the text up to and including the line's fourth comma stays
// (the name, x1 with any marker, y1, x2, y2) and the font, size, alignment and flags of `style`
// follow it. A line with fewer commas is no entry: it stays as it is and the result is false.
bool Restyle(std::string& line, const Values& style);

// A font name that can stand in an entry: a comma would end its value early.
constexpr bool FontFits(std::string_view font) { return font.find(',') == std::string_view::npos; }

}  // namespace calibration_entry
