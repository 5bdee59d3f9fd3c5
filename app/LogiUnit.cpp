#include "app/LogiUnit.h"

TFLogi* FLogi = nullptr;

TFLogi::TFLogi(platform::TComponent* owner) : TForm(owner, "FLogi") { SetCaption("Logi programu"); }
