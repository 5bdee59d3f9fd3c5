#include "certificates/Klasa4wyrUnit.h"

TFKlasa4wyr* FKlasa4wyr = nullptr;

TFKlasa4wyr::TFKlasa4wyr(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa4wyr", "KLASA IV WYR. WENDOLIA") { SetCaption("Świadectwo ukończenia IV klasy szkoły muzycznej z wyróżnieniem"); }
