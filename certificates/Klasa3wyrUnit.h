#pragma once

#include "documents/DocumentForm.h"

class TFKlasa3wyr : public TDocumentForm {
 public:
  explicit TFKlasa3wyr(platform::TComponent* owner);
};

extern TFKlasa3wyr* FKlasa3wyr;
