#pragma once

#include "DocumentForm.h"

class TFKlasa3 : public TDocumentForm {
 public:
  explicit TFKlasa3(platform::TComponent* owner);
};

extern TFKlasa3* FKlasa3;
