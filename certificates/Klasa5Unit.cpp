#include "certificates/Klasa5Unit.h"

#include "certificates/ClassCertificateTable.h"
#include "certificates/ClassCertificates.h"

TFKlasa5* FKlasa5 = nullptr;

TFKlasa5::TFKlasa5(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa5", ClassCertificateTable(), ClassCertificateMembers(5)) {}
