#pragma once

#include "platform/Forms.h"

class TFWait : public platform::TForm {
 public:
  explicit TFWait(platform::TComponent* owner);
};

extern TFWait* FWait;
