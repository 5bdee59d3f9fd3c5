#pragma once

#include "DocumentForm.h"

class TFKlasa1 : public TDocumentForm {
 public:
  explicit TFKlasa1(platform::TComponent* owner);
};

extern TFKlasa1* FKlasa1;
