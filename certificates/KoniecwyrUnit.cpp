#include "certificates/KoniecwyrUnit.h"

TFKoniecwyr* FKoniecwyr = nullptr;

TFKoniecwyr::TFKoniecwyr(platform::TComponent* owner) : TDocumentForm(owner, "FKoniecwyr", "KLASA I WENDOLIA") { SetCaption("Świadectwo ukończenia szkoły muzycznej z wyróżnieniem"); }
