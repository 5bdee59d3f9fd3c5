#include "app/WaitUnit.h"

TFWait* FWait = nullptr;

TFWait::TFWait(platform::TComponent* owner) : TForm(owner, "FWait") { SetCaption("Proszę czekać"); }
