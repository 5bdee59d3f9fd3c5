#pragma once

#include "documents/DocumentForm.h"

class TFArkuszStr2 : public TDocumentForm {
 public:
  explicit TFArkuszStr2(platform::TComponent* owner);
};

extern TFArkuszStr2* FArkuszStr2;
