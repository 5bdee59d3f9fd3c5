#pragma once

#include "Forms.h"

class TFDaneSzkoly : public platform::TForm {
 public:
  explicit TFDaneSzkoly(platform::TComponent* owner);
};

extern TFDaneSzkoly* FDaneSzkoly;
