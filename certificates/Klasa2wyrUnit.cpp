#include "certificates/Klasa2wyrUnit.h"

TFKlasa2wyr* FKlasa2wyr = nullptr;

TFKlasa2wyr::TFKlasa2wyr(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa2wyr", "KLASA II WYR. WENDOLIA") { SetCaption("Świadectwo ukończenia II klasy szkoły muzycznej z wyróżnieniem"); }
