#include "Klasa4Unit.h"

#include "ClassCertificateTable.h"
#include "ClassCertificates.h"

TFKlasa4* FKlasa4 = nullptr;

TFKlasa4::TFKlasa4(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa4", ClassCertificateTable(), ClassCertificateMembers(4)) {}
