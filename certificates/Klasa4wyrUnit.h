#pragma once

#include "documents/DocumentForm.h"

class TFKlasa4wyr : public TDocumentForm {
 public:
  explicit TFKlasa4wyr(platform::TComponent* owner);
};

extern TFKlasa4wyr* FKlasa4wyr;
