/*
 * Declares the certificate form for document type "FKlasa2" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa2 : public TCertificateForm {
 public:
  explicit TFKlasa2(platform::TComponent* owner);
};

extern TFKlasa2* FKlasa2;
