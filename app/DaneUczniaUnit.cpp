#include "DaneUczniaUnit.h"

TFDaneUcznia* FDaneUcznia = nullptr;

TFDaneUcznia::TFDaneUcznia(platform::TComponent* owner) : TForm(owner, "FDaneUcznia") { SetCaption("Dane ucznia"); }
