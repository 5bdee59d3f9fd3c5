// What the certificates copy into a year column of record-sheet pages 2 to 4.
#pragma once

#include "documents/FamilyTables.h"
