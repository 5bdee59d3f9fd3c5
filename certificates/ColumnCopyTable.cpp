#include "certificates/ColumnCopyTable.h"

namespace {

using documents::Copy;
using documents::CopyStep;

// Certificate row r goes to sheet row r: names, then the school year, class and number, then the
// grades, then the first three special achievements as memo lines. The certificate's grade boxes of
// the additional subjects are spelled "Nadopowiazkowe".
constexpr CopyStep Names(int compulsory) {
  return {Copy::Names, "ZMIENNA_ObowiazkowyEduOpis", "_STR2_DATA_EDIT", "ZMIENNA_ObowiazkowyOpis", "_DATA_EDIT",
          compulsory};
}
constexpr CopyStep kAdditionalNames{
    Copy::Names, "ZMIENNA_NadobowiazkoweOpis", "_STR2_DATA_EDIT", "ZMIENNA_NadobowiazkoweZajOpis", "_DATA_EDIT", 5};
constexpr CopyStep kSchoolYear{Copy::Joined, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT",
                               "ZMIENNA_Rok", "_DATA_EDIT"};
constexpr CopyStep kClass{Copy::Text, "ZMIENNA_Klasa_STR1_DATA_EDIT", "", "ZMIENNA_Klasa", "_DATA_EDIT"};
constexpr CopyStep kNumber{Copy::Text, "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "", "ZMIENNA_NrDziennika",
                           "_DATA_EDIT"};
constexpr CopyStep Grades(int compulsory) {
  return {Copy::Grades, "ZMIENNA_ObowiazkowyEduOcn", "_STR2_DATA_COMBOBOX", "ZMIENNA_ObowiazkoweOcn", "_DATA_COMBOBOX",
          compulsory};
}
constexpr CopyStep kAdditionalGrades{Copy::Grades,          "ZMIENNA_NadopowiazkoweOcn",
                                     "_STR2_DATA_COMBOBOX", "ZMIENNA_NadobowiazkoweZajOcn",
                                     "_DATA_COMBOBOX",      5};
constexpr CopyStep kAchievements{
    Copy::Lines, "ZMIENNA_Szczegolne", "_STR2_DATA_EDIT", "ZMIENNA_SzczegolneOsiagniecia", "_DATA_MEMO", 3};

// Classes I to V, plain and with distinction: seventeen compulsory rows and the class.
constexpr CopyStep kClassCertificate[] = {
    Names(17), kAdditionalNames, kSchoolYear, kClass, kNumber, Grades(17), kAdditionalGrades, kAchievements,
};
// The school-leaving certificates have no class and fifteen compulsory rows.
constexpr CopyStep kSchoolLeaving[] = {
    Names(15), kAdditionalNames, kSchoolYear, kNumber, Grades(15), kAdditionalGrades, kAchievements,
};

}  // namespace

namespace family_tables {
const documents::ColumnCopy kClassCertificateCopy{kClassCertificate};
const documents::ColumnCopy kSchoolLeavingCopy{kSchoolLeaving};
}  // namespace family_tables
