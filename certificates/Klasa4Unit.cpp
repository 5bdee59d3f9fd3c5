#include "certificates/Klasa4Unit.h"

#include "certificates/ClassCertificateTable.h"
#include "certificates/ClassCertificates.h"

TFKlasa4* FKlasa4 = nullptr;

TFKlasa4::TFKlasa4(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa4", ClassCertificateTable(), ClassCertificateMembers(4)) {}
