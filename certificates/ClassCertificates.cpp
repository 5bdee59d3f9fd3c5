#include "certificates/ClassCertificates.h"

namespace {
const CertificateMembers kMembers[] = {
    {"Świadectwo ukończenia I klasy szkoły muzycznej", "KLASA I WENDOLIA", true, true,
     "kalibracja_wendolia_klasaI-V.set", "sw_str1_prw.bmp", "sw_str2_prw.bmp", "formularze/swiadectwo_str1.jpg",
     "formularze/swiadectwo_str2.jpg"},
    {"Świadectwo ukończenia II klasy szkoły muzycznej", "KLASA II WENDOLIA", false, false,
     "kalibracja_wendolia_klasaI-V.set", "sw_str1_prw.bmp", "sw_str2_prw.bmp", "formularze/swiadectwo_str1.jpg",
     "formularze/swiadectwo_str2.jpg"},
    {"Świadectwo ukończenia III klasy szkoły muzycznej", "KLASA III WENDOLIA", false, false,
     "kalibracja_wendolia_klasaI-V.set", "sw_str1_prw.bmp", "sw_str2_prw.bmp", "formularze/swiadectwo_str1.jpg",
     "formularze/swiadectwo_str2.jpg"},
    {"Świadectwo ukończenia IV klasy szkoły muzycznej", "KLASA IV WENDOLIA", false, false,
     "kalibracja_wendolia_klasaI-V.set", "sw_str1_prw.bmp", "sw_str2_prw.bmp", "formularze/swiadectwo_str1.jpg",
     "formularze/swiadectwo_str2.jpg"},
    {"Świadectwo ukończenia V klasy szkoły muzycznej", "", false, false, "kalibracja_wendolia_klasaI-V.set",
     "sw_str1_prw.bmp", "sw_str2_prw.bmp", "formularze/swiadectwo_str1.jpg", "formularze/swiadectwo_str2.jpg"},
};
}  // namespace

// klasa runs from 1 to 5 and picks row klasa - 1, so 3 gives class III; any other value indexes
// outside kMembers.
const CertificateMembers& ClassCertificateMembers(int klasa) { return kMembers[klasa - 1]; }
