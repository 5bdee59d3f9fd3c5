/*
 * Constructs the certificate form from document type "FKlasa3wyr"; FKlasa3wyr starts null.
 */
#include "certificates/Klasa3wyrUnit.h"

TFKlasa3wyr* FKlasa3wyr = nullptr;

TFKlasa3wyr::TFKlasa3wyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKlasa3wyr")) {}
