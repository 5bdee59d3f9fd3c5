// Layout of the end-of-year certificate of classes I to V: controls, labels, calibration entries
// and the blank-page drawing of both pages.
#pragma once

#include "documents/FamilyTables.h"
