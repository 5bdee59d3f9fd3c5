/*
 * Constructs the certificate form from document type "FKlasa4wyr"; FKlasa4wyr starts null.
 */
#include "certificates/Klasa4wyrUnit.h"

TFKlasa4wyr* FKlasa4wyr = nullptr;

TFKlasa4wyr::TFKlasa4wyr(platform::TComponent* owner)
    : TCertificateForm(owner, *documents::FindDocumentType("FKlasa4wyr")) {}
