#pragma once

#include "platform/Forms.h"

class TFOProgramie : public platform::TForm {
 public:
  explicit TFOProgramie(platform::TComponent* owner);
};

extern TFOProgramie* FOProgramie;
