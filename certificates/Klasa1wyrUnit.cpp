/*
 * Constructs the certificate form from document type "FKlasa1wyr"; FKlasa1wyr starts null.
 */
#include "certificates/Klasa1wyrUnit.h"

TFKlasa1wyr* FKlasa1wyr = nullptr;

TFKlasa1wyr::TFKlasa1wyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKlasa1wyr")) {}
