#pragma once

#include "documents/DocumentForm.h"

class TFKlasa5wyr : public TDocumentForm {
 public:
  explicit TFKlasa5wyr(platform::TComponent* owner);
};

extern TFKlasa5wyr* FKlasa5wyr;
