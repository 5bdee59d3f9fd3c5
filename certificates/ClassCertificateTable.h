// Layout of the end-of-year certificates of classes I to V, plain and with distinction: controls, labels, calibration
// entries and the blank-page drawing of both pages.
#pragma once

#include "documents/FamilyTables.h"
