#include "app/OProgramieUnit.h"

TFOProgramie* FOProgramie = nullptr;

TFOProgramie::TFOProgramie(platform::TComponent* owner) : TForm(owner, "FOProgramie") { SetCaption("O programie"); }
