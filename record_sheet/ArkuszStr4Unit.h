#pragma once

#include "documents/DocumentForm.h"

class TFArkuszStr4 : public TDocumentForm {
 public:
  explicit TFArkuszStr4(platform::TComponent* owner);
};

extern TFArkuszStr4* FArkuszStr4;
