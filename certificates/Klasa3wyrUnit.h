/*
 * Declares the certificate form for document type "FKlasa3wyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa3wyr : public TCertificateForm {
 public:
  explicit TFKlasa3wyr(platform::TComponent* owner);
};

extern TFKlasa3wyr* FKlasa3wyr;
