#pragma once

#include "documents/DocumentForm.h"

class TFKoniec : public TDocumentForm {
 public:
  explicit TFKoniec(platform::TComponent* owner);
};

extern TFKoniec* FKoniec;
