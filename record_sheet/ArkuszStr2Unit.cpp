#include "record_sheet/ArkuszStr2Unit.h"

TFArkuszStr2* FArkuszStr2 = nullptr;

TFArkuszStr2::TFArkuszStr2(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FArkuszStr2")) {}
