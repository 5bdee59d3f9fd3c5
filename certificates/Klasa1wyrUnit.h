#pragma once

#include "documents/DocumentForm.h"

class TFKlasa1wyr : public TDocumentForm {
 public:
  explicit TFKlasa1wyr(platform::TComponent* owner);
};

extern TFKlasa1wyr* FKlasa1wyr;
