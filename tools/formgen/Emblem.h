// The crowned eagle printed at the top of a certificate: our own drawing, kept as polygons so
// that the enhanced metafile and the faint copy on the blank pages come from the same points.
#pragma once

#include <string>
#include <vector>

namespace formgen {

// Emblem units are tenths of a millimetre; the emblem's frame is 60 x 70 mm.
constexpr int kEmblemWidth = 600, kEmblemHeight = 700;

struct EmblemPoint {
  int x, y;
};

struct EmblemShape {
  std::vector<EmblemPoint> points;
  bool filled;  // true: a filled polygon in ink; false: a line in the paper colour over the ink
  int width;    // line width in emblem units (lines only)
};

// Shapes in drawing order.
const std::vector<EmblemShape>& EmblemShapes();

// Writes the emblem as an enhanced metafile; false with a message on failure.
bool WriteEmblemEmf(const std::string& path, std::string* error);

}  // namespace formgen
