#pragma once

#include "Forms.h"

class TFWait : public platform::TForm {
 public:
  explicit TFWait(platform::TComponent* owner);
};

extern TFWait* FWait;
