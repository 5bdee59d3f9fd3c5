/*
 * Defines the global pointer to record-sheet page 2's window, initially null.
 */
#include "record_sheet/ArkuszStr2Unit.h"

TFArkuszStr2* FArkuszStr2 = nullptr;
