#include "Klasa5Unit.h"

#include "ClassCertificateTable.h"
#include "ClassCertificates.h"

TFKlasa5* FKlasa5 = nullptr;

TFKlasa5::TFKlasa5(platform::TComponent* owner)
    : TCertificateForm(owner, "FKlasa5", ClassCertificateTable(), ClassCertificateMembers(5)) {}
