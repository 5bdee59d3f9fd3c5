#pragma once

#include "Forms.h"

class TFDaneUcznia : public platform::TForm {
 public:
  explicit TFDaneUcznia(platform::TComponent* owner);
};

extern TFDaneUcznia* FDaneUcznia;
