// The application's side of the services the document forms and the dialogs use.
#pragma once

#include "documents/Services.h"

// Installs the program's services (done once, when the main window is made).
void vFunUstawUslugiProgramu();
