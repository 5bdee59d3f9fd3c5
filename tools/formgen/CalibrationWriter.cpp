/*
 * Turns a layout table into calibration file bytes. Each printable object becomes one line: its
 * name head, box, font and style fields, then its group. The line is converted to Windows-1250 and
 * ended by CR LF, and objects of other kinds are skipped.
 */
#include "CalibrationWriter.h"

#include "layout/CalibrationEntry.h"
#include "platform/Codec.h"

namespace formgen {

// The four style flags are widened to int so that they sit in the same number list as the box and
// font values.
std::string CalibrationLine(const layout_table::Object& o) {
  return calibration_entry::Line(
      calibration_entry::Head(o.name),
      {o.x1, o.y1, o.x2, o.y2, o.font, o.size, o.align, int{o.bold}, int{o.italic}, int{o.underline}, int{o.strikeout}},
      o.group);
}

std::string CalibrationFileBytes(const layout_table::Table& table) {
  std::string bytes;
  for (int i = 0; i < table.count; ++i) {
    const layout_table::Object& o = table.objects[i];
    if (!layout_table::IsPrintable(o.kind)) continue;
    bytes += platform::ToCp1250(CalibrationLine(o));
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace formgen
