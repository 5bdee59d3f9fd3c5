#include "record_sheet/ArkuszStr4Unit.h"

TFArkuszStr4* FArkuszStr4 = nullptr;

TFArkuszStr4::TFArkuszStr4(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FArkuszStr4")) {}
