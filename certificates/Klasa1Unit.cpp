#include "Klasa1Unit.h"

TFKlasa1* FKlasa1 = nullptr;

TFKlasa1::TFKlasa1(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa1", "KLASA I WENDOLIA") { SetCaption("Świadectwo ukończenia I klasy szkoły muzycznej"); }
