#include "record_sheet/ArkuszStr3Unit.h"

TFArkuszStr3* FArkuszStr3 = nullptr;

TFArkuszStr3::TFArkuszStr3(platform::TComponent* owner) : TDocumentForm(owner, "FArkuszStr3", "ARKUSZ OCEN STR 3 WENDOLIA") { SetCaption("Arkusz ocen - strona 3"); }
