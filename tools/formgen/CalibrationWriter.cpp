#include "CalibrationWriter.h"

#include "platform/Codec.h"

namespace formgen {

std::string CalibrationLine(const layout_table::Object& o) {
  // The group marker follows x1's digits: the parser reads the number up to the first non-digit,
  // and the group operation keeps everything up to the fourth comma.
  std::string line = "<";
  line += o.name;
  line += ">";
  line += std::to_string(o.x1);
  line += o.group;
  for (int value : {o.y1, o.x2, o.y2}) line += "," + std::to_string(value);
  line += ",";
  line += o.font;
  for (int value : {o.size, o.align, int{o.bold}, int{o.italic}, int{o.underline}, int{o.strikeout}}) {
    line += "," + std::to_string(value);
  }
  return line;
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
