/*
 * Declares the certificate form for document type "FKlasa5" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa5 : public TCertificateForm {
 public:
  explicit TFKlasa5(platform::TComponent* owner);
};

extern TFKlasa5* FKlasa5;
