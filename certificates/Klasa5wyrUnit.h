/*
 * Declares the certificate form for document type "FKlasa5wyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa5wyr : public TCertificateForm {
 public:
  explicit TFKlasa5wyr(platform::TComponent* owner);
};

extern TFKlasa5wyr* FKlasa5wyr;
