/*
 * Constructs the certificate form from document type "FKlasa3"; FKlasa3 starts null.
 */
#include "certificates/Klasa3Unit.h"

TFKlasa3* FKlasa3 = nullptr;

TFKlasa3::TFKlasa3(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKlasa3")) {}
