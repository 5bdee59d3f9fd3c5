#include "Klasa4Unit.h"

TFKlasa4* FKlasa4 = nullptr;

TFKlasa4::TFKlasa4(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa4", "KLASA IV WENDOLIA") { SetCaption("Świadectwo ukończenia IV klasy szkoły muzycznej"); }
