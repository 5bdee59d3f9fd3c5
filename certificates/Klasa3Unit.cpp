#include "certificates/Klasa3Unit.h"

#include "certificates/ClassCertificateTable.h"
#include "certificates/ClassCertificates.h"

TFKlasa3* FKlasa3 = nullptr;

TFKlasa3::TFKlasa3(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa3", ClassCertificateTable(), ClassCertificateMembers(3)) {}
