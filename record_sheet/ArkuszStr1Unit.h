#pragma once

#include "documents/DocumentForm.h"

class TFArkuszStr1 : public TDocumentForm {
 public:
  explicit TFArkuszStr1(platform::TComponent* owner);
};

extern TFArkuszStr1* FArkuszStr1;
