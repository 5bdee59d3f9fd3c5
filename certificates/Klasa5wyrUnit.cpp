/*
 * Constructs the certificate form from document type "FKlasa5wyr"; FKlasa5wyr starts null.
 */
#include "certificates/Klasa5wyrUnit.h"

TFKlasa5wyr* FKlasa5wyr = nullptr;

TFKlasa5wyr::TFKlasa5wyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKlasa5wyr")) {}
