#include "record_sheet/ArkuszStr3Unit.h"

TFArkuszStr3* FArkuszStr3 = nullptr;

TFArkuszStr3::TFArkuszStr3(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FArkuszStr3")) {}
