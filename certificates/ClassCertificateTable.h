// Layout of the end-of-year certificate of classes I to V: controls, labels, calibration entries
// and the blank-page drawing of both pages.
#pragma once

#include "documents/LayoutTable.h"

// The objects come in the form's component order: first the 76 stored controls in the order the
// certificate section writes them, then the labels, the dotted lines, the pictures and the
// decorations of the blank pages.
layout_table::Table ClassCertificateTable();
