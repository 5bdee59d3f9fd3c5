/*
 * Declares the certificate form for document type "FKoniec" and its global pointer.
 */
#pragma once

#include "certificates/CertificateForm.h"

class TFKoniec : public TCertificateForm {
 public:
  explicit TFKoniec(platform::TComponent* owner);
};

extern TFKoniec* FKoniec;
