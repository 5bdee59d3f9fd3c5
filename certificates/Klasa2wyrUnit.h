/*
 * Declares the certificate form for document type "FKlasa2wyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKlasa2wyr : public TCertificateForm {
 public:
  explicit TFKlasa2wyr(platform::TComponent* owner);
};

extern TFKlasa2wyr* FKlasa2wyr;
