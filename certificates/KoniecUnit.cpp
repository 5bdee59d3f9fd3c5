/*
 * Constructs the certificate form from document type "FKoniec"; FKoniec starts null.
 */
#include "certificates/KoniecUnit.h"

TFKoniec* FKoniec = nullptr;

TFKoniec::TFKoniec(platform::TComponent* owner) : TCertificateForm(owner, *documents::FindDocumentType("FKoniec")) {}
