/*
 * Defines the FDrukuj pointer, null until set, and the form's captioned constructor.
 */
#include "Drukowanie.h"

TFDrukuj* FDrukuj = nullptr;

TFDrukuj::TFDrukuj(platform::TComponent* owner) : TForm(owner, "FDrukuj") { SetCaption("Drukowanie"); }
