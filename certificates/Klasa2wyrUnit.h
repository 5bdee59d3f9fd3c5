#pragma once

#include "documents/DocumentForm.h"

class TFKlasa2wyr : public TDocumentForm {
 public:
  explicit TFKlasa2wyr(platform::TComponent* owner);
};

extern TFKlasa2wyr* FKlasa2wyr;
