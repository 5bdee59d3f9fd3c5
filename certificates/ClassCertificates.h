// The member rows of the five class certificate forms.
#pragma once

#include "certificates/CertificateForm.h"

// Class 1 to 5.
const CertificateMembers& ClassCertificateMembers(int klasa);
