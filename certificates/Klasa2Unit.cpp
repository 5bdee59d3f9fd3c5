#include "certificates/Klasa2Unit.h"

#include "certificates/ClassCertificateTable.h"
#include "certificates/ClassCertificates.h"

TFKlasa2* FKlasa2 = nullptr;

TFKlasa2::TFKlasa2(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa2", ClassCertificateTable(), ClassCertificateMembers(2)) {}
