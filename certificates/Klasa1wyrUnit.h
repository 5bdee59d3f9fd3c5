/*
 * Declares the certificate form for document type "FKlasa1wyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa1wyr : public TCertificateForm {
 public:
  explicit TFKlasa1wyr(platform::TComponent* owner);
};

extern TFKlasa1wyr* FKlasa1wyr;
