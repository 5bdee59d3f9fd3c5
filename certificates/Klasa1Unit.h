/*
 * Declares the certificate form for document type "FKlasa1" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa1 : public TCertificateForm {
 public:
  explicit TFKlasa1(platform::TComponent* owner);
};

extern TFKlasa1* FKlasa1;
