#include "record_sheet/ArkuszStr1Unit.h"

TFArkuszStr1* FArkuszStr1 = nullptr;

TFArkuszStr1::TFArkuszStr1(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FArkuszStr1")) {}
