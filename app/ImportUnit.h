#pragma once

#include "platform/Forms.h"

class TFImport : public platform::TForm {
 public:
  explicit TFImport(platform::TComponent* owner);
};

extern TFImport* FImport;
