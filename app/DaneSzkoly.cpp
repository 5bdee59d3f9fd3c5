#include "DaneSzkoly.h"

TFDaneSzkoly* FDaneSzkoly = nullptr;

TFDaneSzkoly::TFDaneSzkoly(platform::TComponent* owner) : TForm(owner, "FDaneSzkoly") { SetCaption("Szablon danych"); }
