#include "certificates/KoniecUnit.h"

TFKoniec* FKoniec = nullptr;

TFKoniec::TFKoniec(platform::TComponent* owner) : TDocumentForm(owner, *documents::FindDocumentType("FKoniec")) {}
