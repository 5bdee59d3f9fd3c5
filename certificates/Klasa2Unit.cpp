/*
 * Constructs the certificate form from document type "FKlasa2"; FKlasa2 starts null.
 */
#include "certificates/Klasa2Unit.h"

TFKlasa2* FKlasa2 = nullptr;

TFKlasa2::TFKlasa2(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKlasa2")) {}
