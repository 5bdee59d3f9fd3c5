#include "certificates/KoniecwyrUnit.h"

TFKoniecwyr* FKoniecwyr = nullptr;

TFKoniecwyr::TFKoniecwyr(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FKoniecwyr")) {}
