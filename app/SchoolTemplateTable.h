// Layout of the school data template's two tabs: page 1 carries the certificate's school-wide
// values, page 2 the header of the record sheet's first page. The template is only shown, never
// printed, so the table feeds the dialog and its blank-page pictures alone.
#pragma once

#include "documents/LayoutTable.h"

// The blank pages shown in the dialog's tabs, sized to the width of a tab's scroll box.
constexpr int kSchoolTemplateScanWidth = 708;
constexpr int kSchoolTemplateScanHeight = 1051;  // 708 x 1314 / 885

// The objects come in the dialog's component order: first the 27 boxes of page 1 and the 10 of
// page 2 in the order the template file stores them, then the labels, the dotted lines and the
// decorations of the blank pages.
layout_table::Table SchoolTemplateTable();
