#include "certificates/KoniecUnit.h"

TFKoniec* FKoniec = nullptr;

TFKoniec::TFKoniec(platform::TComponent* owner) : TDocumentForm(owner, "FKoniec", "KLASA I WENDOLIA") { SetCaption("Świadectwo ukończenia szkoły muzycznej"); }
