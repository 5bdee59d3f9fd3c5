#pragma once

#include "DocumentForm.h"

class TFKlasa2 : public TDocumentForm {
 public:
  explicit TFKlasa2(platform::TComponent* owner);
};

extern TFKlasa2* FKlasa2;
