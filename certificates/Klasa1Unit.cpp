/*
 * Constructs the certificate form from document type "FKlasa1"; FKlasa1 starts null.
 */
#include "certificates/Klasa1Unit.h"

TFKlasa1* FKlasa1 = nullptr;

TFKlasa1::TFKlasa1(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKlasa1")) {}
