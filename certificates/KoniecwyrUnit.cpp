/*
 * Constructs the certificate form from document type "FKoniecwyr"; FKoniecwyr starts null.
 */
#include "certificates/KoniecwyrUnit.h"

TFKoniecwyr* FKoniecwyr = nullptr;

TFKoniecwyr::TFKoniecwyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKoniecwyr")) {}
