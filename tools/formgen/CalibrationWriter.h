// The factory calibration file of a layout table: one entry per printed object, in table order.
#pragma once

#include <string>

#include "documents/LayoutTable.h"

namespace formgen {

// One calibration entry, UTF-8, without its line end:
// "<name>x1[group marker],y1,x2,y2,font,size,align,bold,italic,underline,strikeout".
std::string CalibrationLine(const layout_table::Object& object);

// The whole file as it goes to disk: Windows-1250, every line ended by CR LF.
std::string CalibrationFileBytes(const layout_table::Table& table);

}  // namespace formgen
