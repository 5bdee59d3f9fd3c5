/*
 * Declares the certificate form for document type "FKlasa4" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa4 : public TCertificateForm {
 public:
  explicit TFKlasa4(platform::TComponent* owner);
};

extern TFKlasa4* FKlasa4;
