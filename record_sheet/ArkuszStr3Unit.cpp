/*
 * Defines the global pointer to record-sheet page 3's window, initially null.
 */
#include "record_sheet/ArkuszStr3Unit.h"

TFArkuszStr3* FArkuszStr3 = nullptr;
