#pragma once

#include "documents/DocumentForm.h"

class TFKoniecwyr : public TDocumentForm {
 public:
  explicit TFKoniecwyr(platform::TComponent* owner);
};

extern TFKoniecwyr* FKoniecwyr;
