/*
 * Constructs the certificate form from document type "FKlasa4"; FKlasa4 starts null.
 */
#include "certificates/Klasa4Unit.h"

TFKlasa4* FKlasa4 = nullptr;

TFKlasa4::TFKlasa4(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKlasa4")) {}
