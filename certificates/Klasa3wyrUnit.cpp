#include "certificates/Klasa3wyrUnit.h"

TFKlasa3wyr* FKlasa3wyr = nullptr;

TFKlasa3wyr::TFKlasa3wyr(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa3wyr", "KLASA III WYR. WENDOLIA") { SetCaption("Świadectwo ukończenia III klasy szkoły muzycznej z wyróżnieniem"); }
