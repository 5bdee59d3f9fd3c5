#pragma once

#include "DocumentForm.h"

class TFKlasa5 : public TDocumentForm {
 public:
  explicit TFKlasa5(platform::TComponent* owner);
};

extern TFKlasa5* FKlasa5;
