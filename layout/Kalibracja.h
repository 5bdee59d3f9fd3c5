#pragma once

#include "Forms.h"

class TFKalibracja : public platform::TForm {
 public:
  explicit TFKalibracja(platform::TComponent* owner);
};

extern TFKalibracja* FKalibracja;
