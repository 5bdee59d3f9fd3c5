/*
 * Declares the certificate form for document type "FKoniecwyr" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKoniecwyr : public TCertificateForm {
 public:
  explicit TFKoniecwyr(platform::TComponent* owner);
};

extern TFKoniecwyr* FKoniecwyr;
