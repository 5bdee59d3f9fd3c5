#pragma once

#include "documents/DocumentForm.h"

class TFArkuszStr3 : public TDocumentForm {
 public:
  explicit TFArkuszStr3(platform::TComponent* owner);
};

extern TFArkuszStr3* FArkuszStr3;
