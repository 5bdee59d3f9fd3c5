#include "app/ImportUnit.h"

TFImport* FImport = nullptr;

TFImport::TFImport(platform::TComponent* owner) : TForm(owner, "FImport") { SetCaption("Import danych ucznia"); }
