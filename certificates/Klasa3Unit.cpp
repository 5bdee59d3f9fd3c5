#include "Klasa3Unit.h"

TFKlasa3* FKlasa3 = nullptr;

TFKlasa3::TFKlasa3(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa3", "KLASA III WENDOLIA") { SetCaption("Świadectwo ukończenia III klasy szkoły muzycznej"); }
