#pragma once

#include "DocumentForm.h"

class TFKlasa4 : public TDocumentForm {
 public:
  explicit TFKlasa4(platform::TComponent* owner);
};

extern TFKlasa4* FKlasa4;
