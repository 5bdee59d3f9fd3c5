#include "certificates/Klasa1wyrUnit.h"

TFKlasa1wyr* FKlasa1wyr = nullptr;

TFKlasa1wyr::TFKlasa1wyr(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa1wyr", "KLASA I WYR. WENDOLIA") { SetCaption("Świadectwo ukończenia I klasy szkoły muzycznej z wyróżnieniem"); }
