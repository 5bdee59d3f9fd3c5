/*
 * Constructs the certificate form from document type "FKlasa5"; FKlasa5 starts null.
 */
#include "certificates/Klasa5Unit.h"

TFKlasa5* FKlasa5 = nullptr;

TFKlasa5::TFKlasa5(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKlasa5")) {}
