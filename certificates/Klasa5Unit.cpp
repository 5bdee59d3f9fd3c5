#include "Klasa5Unit.h"

TFKlasa5* FKlasa5 = nullptr;

TFKlasa5::TFKlasa5(platform::TComponent* owner) : TDocumentForm(owner, "FKlasa5", "") { SetCaption("Świadectwo ukończenia V klasy szkoły muzycznej"); }
