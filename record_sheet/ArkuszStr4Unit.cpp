/*
 * Defines the global pointer to record-sheet page 4's window, initially null.
 */
#include "record_sheet/ArkuszStr4Unit.h"

TFArkuszStr4* FArkuszStr4 = nullptr;
