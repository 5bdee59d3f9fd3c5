#include "Klasa2Unit.h"

TFKlasa2* FKlasa2 = nullptr;

TFKlasa2::TFKlasa2(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa2", "KLASA II WENDOLIA") { SetCaption("Świadectwo ukończenia II klasy szkoły muzycznej"); }
