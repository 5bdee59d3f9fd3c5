#pragma once

#include "platform/Forms.h"

class TFLogi : public platform::TForm {
 public:
  explicit TFLogi(platform::TComponent* owner);
};

extern TFLogi* FLogi;
