/*
 * Declares the certificate form for document type "FKlasa3" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa3 : public TCertificateForm {
 public:
  explicit TFKlasa3(platform::TComponent* owner);
};

extern TFKlasa3* FKlasa3;
