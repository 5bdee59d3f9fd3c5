#include "certificates/Klasa4wyrUnit.h"

TFKlasa4wyr* FKlasa4wyr = nullptr;

TFKlasa4wyr::TFKlasa4wyr(platform::TComponent* owner)
    : TDocumentForm(owner, *documents::FindDocumentType("FKlasa4wyr")) {}
