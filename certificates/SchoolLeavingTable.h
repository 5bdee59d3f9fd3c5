// Layout of the school-leaving certificates, plain and with distinction: controls, labels,
// calibration entries and the blank-page drawing of both pages.
#pragma once

#include "documents/FamilyTables.h"
