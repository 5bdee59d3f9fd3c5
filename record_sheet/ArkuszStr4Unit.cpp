#include "record_sheet/ArkuszStr4Unit.h"

TFArkuszStr4* FArkuszStr4 = nullptr;

TFArkuszStr4::TFArkuszStr4(platform::TComponent* owner) : TDocumentForm(owner, "FArkuszStr4", "ARKUSZ OCEN STR 4 WENDOLIA") { SetCaption("Arkusz ocen - strona 4"); }
