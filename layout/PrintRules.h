// Where the print puts things, shared by the drawing engine and by the generator of the blank-form
// pictures, so that a picture can never drift from the print.
#pragma once

namespace print_rules {

// A printed page in page units.
constexpr int kPageWidth = 885, kPageHeight = 1314;

// The page canvas measures fonts on a 96 dpi reference: a font of N points is N x 96 / 72 units.
constexpr int kReferenceDpi = 96;
constexpr int PointsToUnits(int points) { return points * kReferenceDpi / 72; }

// A text stands on its field's bottom edge y2: the box it is drawn in starts a font height and a
// quarter of the size (in points) above y2.
// Works in the caller's integer type: the engine hands in 64-bit values so that a calibration entry
// at the edge of the int range cannot overflow.
template <typename Int>
constexpr Int TextTop(Int y2, Int fontHeight, Int size) {
  return y2 - fontHeight - size / 4;
}

// The font height of a size before any font is at hand (the line is about 1.15 times the size),
// rounded up; a text field must be at least TextTop's distance tall.
constexpr int TextHeight(int size) {
  const int line = (size * kReferenceDpi * 115 + 72 * 100 - 1) / (72 * 100);
  return line + size / 4;
}

// A dotted line: a "." of this size every kDotSpacing units from x1 while below x2, its text box
// starting kDotRaise units above y2.
constexpr int kDotSize = 14;
constexpr int kDotSpacing = 6;
constexpr int kDotRaise = 14;

// An empty field is crossed out by a line this far above its bottom edge.
constexpr int kCrossOutRaise = 10;

}  // namespace print_rules
