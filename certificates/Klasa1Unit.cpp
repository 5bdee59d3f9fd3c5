#include "certificates/Klasa1Unit.h"

#include "certificates/ClassCertificateTable.h"
#include "certificates/ClassCertificates.h"

TFKlasa1* FKlasa1 = nullptr;

TFKlasa1::TFKlasa1(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa1", ClassCertificateTable(), ClassCertificateMembers(1)) {}
