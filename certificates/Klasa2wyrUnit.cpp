/*
 * Constructs the certificate form from document type "FKlasa2wyr"; FKlasa2wyr starts null.
 */
#include "certificates/Klasa2wyrUnit.h"

TFKlasa2wyr* FKlasa2wyr = nullptr;

TFKlasa2wyr::TFKlasa2wyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKlasa2wyr")) {}
