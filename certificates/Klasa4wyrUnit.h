/*
 * Declares the certificate form for document type "FKlasa4wyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa4wyr : public TCertificateForm {
 public:
  explicit TFKlasa4wyr(platform::TComponent* owner);
};

extern TFKlasa4wyr* FKlasa4wyr;
