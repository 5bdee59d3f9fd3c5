/*
 * Reads and writes calibration lines. Parse splits a line at ">" and then at commas into Values.
 * Line and StyleText write the values back in the same order. Restyle keeps a line's coordinates
 * and replaces its style part. Atol gives the lenient atol-like reading of each number.
 */
#include "layout/CalibrationEntry.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "platform/Codec.h"

namespace calibration_entry {

namespace {

int Atol(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // Capping at INT_MAX + 1 keeps the value from overflowing and lets a minus sign reach INT_MIN
    // exactly. "-2147483648" gives INT_MIN, while "99999999999" clamps to INT_MAX.
    if (v > int64_t{INT_MAX} + 1) v = int64_t{INT_MAX} + 1;
  }
  return static_cast<int>(std::clamp<int64_t>(minus ? -v : v, INT_MIN, INT_MAX));
}

// Font, size, alignment and flags: what follows y2's comma.
std::string StyleText(const Values& v) {
  std::string text = v.font;
  for (int n : {v.size, v.align, v.bold, v.italic, v.underline, v.strikeout}) text += "," + std::to_string(n);
  return text;
}

}  // namespace

bool Parse(std::string_view line, std::string& name, Values& v) {
  const size_t gt = line.find('>');
  if (gt == std::string_view::npos) return false;
  // The first character goes whatever it is, a whole character.
  name = platform::WithoutFirstChar(line.substr(0, gt));
  std::string_view rest = line.substr(gt + 1);
  const auto next = [&rest](std::string_view& field) {
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return false;
    field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return true;
  };
  std::string_view field;
  for (int* n : {&v.x1, &v.y1, &v.x2, &v.y2})
    if (next(field)) *n = Atol(field);
  if (next(field)) v.font = field;
  for (int* n : {&v.size, &v.align, &v.bold, &v.italic, &v.underline})
    if (next(field)) *n = Atol(field);
  // Atol stops at the first non-digit, so anything after the strike-out digits is ignored.
  v.strikeout = Atol(rest);
  return true;
}

std::string Head(std::string_view name) {
  std::string head = "<";
  head += name;
  head += '>';
  return head;
}

std::string Line(std::string_view head, const Values& v, std::string_view marker) {
  std::string line(head);
  line += std::to_string(v.x1);
  line += marker;
  for (int n : {v.y1, v.x2, v.y2}) line += "," + std::to_string(n);
  line += "," + StyleText(v);
  return platform::OneLineText(line);
}

bool InGroup(std::string_view line, int group) {
  // Group numbers outside 0 to 3 belong to no group rather than indexing past the markers.
  return group >= 0 && group < 4 && line.find(kGroupMarkers[group]) != std::string_view::npos;
}

bool Restyle(std::string& line, const Values& style) {
  size_t comma = std::string::npos;
  for (int found = 0; found < 4; ++found)
    if ((comma = line.find(',', comma == std::string::npos ? 0 : comma + 1)) == std::string::npos) return false;
  line = line.substr(0, comma + 1) + platform::OneLineText(StyleText(style));
  return true;
}

}  // namespace calibration_entry
