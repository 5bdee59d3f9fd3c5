/*
 * Checks the certificate layout tables and the calibration file written from them. Each table is
 * an array of Object entries that the tests copy into a vector. The checks cover counts per kind,
 * the order of the stored controls (edits and combos first, in the form's section order), naming
 * rules, tab orders, group markers, page bounds, text heights, overlaps and dotted lines. A
 * parameterised suite applies the shared rules to all four tables, and a fixture checks details of
 * the plain class certificate. The last tests compare the writer's CR LF lines and byte encoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "certificates/ClassCertificateTable.h"
#include "certificates/SchoolLeavingTable.h"
#include "documents/LayoutTable.h"
#include "tools/formgen/CalibrationWriter.h"

namespace {

using layout_table::Kind;
using layout_table::Object;

// Copies the table's count entries so tests can index and range over them.
std::vector<Object> Objects(const layout_table::Table& table) {
  return std::vector<Object>(table.objects, table.objects + table.count);
}

// A linear search with exact name comparison that returns the first match. nullptr means the table
// lacks the name, which some tests require.
const Object* Find(const std::vector<Object>& objects, const std::string& name) {
  for (const Object& o : objects) {
    if (name == o.name) return &o;
  }
  return nullptr;
}

// Both this and Named are plain substring tests.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Compares the last end.size() characters. It is false when text is shorter than end.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The kinds that show text. Only these are checked for font and height, and they join the overlap
// test.
bool HasText(Kind kind) {
  return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::Label || kind == Kind::ScreenLabel;
}

// Only edits and combos hold values. They alone get tab positions; every other kind must carry -1.
bool IsStored(Kind kind) { return kind == Kind::Edit || kind == Kind::Combo; }

// The order in which the form creates its stored controls; the certificate section follows it.
const char* const kSectionOrder[] = {
    "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT",
    "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT",
    "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT",
    "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT",
    "ZMIENNA_Klasa_STR1_DATA_EDIT",
    "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT",
    "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT",
    "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT",
    "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT",
    "ZMIENNA_Miejscowosc_STR1_DATA_EDIT",
    "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT",
    "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT",
    "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT",
    "ZMIENNA_UczeszczalA_STR1_DATA_EDIT",
    "ZMIENNA_OLetnim_STR1_DATA_EDIT",
    "ZMIENNA_SzkolaWE_STR1_DATA_EDIT",
    "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT",
    "ZMIENNA_NumerPESEL_STR1_DATA_EDIT",
    "ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT",
    "ZMIENNA_OtrzymalA_STR1_DATA_EDIT",
    "ZMIENNA_PromocjiE_STR1_DATA_EDIT",
    "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT",
    "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT",
    "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT",
    "ZMIENNA_UchwalaRok_STR1_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis2_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis3_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis4_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn2_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn3_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn3_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn4_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX",
    "ZMIENNA_Szczegolne1_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne2_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne3_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis4_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis5_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis6_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn4_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn5_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn6_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOpis7_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis8_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis9_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis10_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis11_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis12_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn7_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn8_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn9_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn10_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn11_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn12_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis16_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis15_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis14_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOpis13_STR2_DATA_EDIT",
    "ZMIENNA_ObowiazkowyEduOcn13_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn14_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn15_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn16_STR2_DATA_COMBOBOX",
    "ZMIENNA_ObowiazkowyEduOcn17_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT",
    "ZMIENNA_NadobowiazkoweOpis2_STR2_DATA_EDIT",
    "ZMIENNA_NadopowiazkoweOcn1_STR2_DATA_COMBOBOX",
    "ZMIENNA_NadopowiazkoweOcn2_STR2_DATA_COMBOBOX",
    "ZMIENNA_Szczegolne4_STR2_DATA_EDIT",
    "ZMIENNA_Szczegolne5_STR2_DATA_EDIT",
};

class ClassCertificateTableTest : public ::testing::Test {
 protected:
  // Rebuilt for each test from the plain class table.
  std::vector<Object> objects = Objects(ClassCertificateTable());
};

bool Named(const std::string& name, const char* part) { return Contains(name, part); }

// The section order of the other certificates, as their forms hold their stored controls.
std::vector<std::string> DistinctionOrder() {
  // Removing NieOtrzymalProm, OtrzymalA and PromocjiE (section indices 20 to 22) leaves 73 names,
  // 24 of them on page 1. Inserting at index 24 puts OtrzymalA right after UchwalaRok and before
  // the first page-2 name, giving 74 = 52 + 22.
  std::vector<std::string> order;
  for (const char* name : kSectionOrder)
    if (!Named(name, "NieOtrzymalProm") && !Named(name, "OtrzymalA") && !Named(name, "PromocjiE"))
      order.push_back(name);
  // The ending after "otrzymał" comes last among page 1's controls.
  order.insert(order.begin() + 24, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT");
  return order;
}
std::vector<std::string> LeavingOrder() {
  std::vector<std::string> order = {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT",   "ZMIENNA_DataUrodzenia_STR1_DATA_EDIT",
                                    "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT",    "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT",
                                    "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT",   "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT",
                                    "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT",   "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT",
                                    "ZMIENNA_Miejscowosc_STR1_DATA_EDIT",    "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT",
                                    "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT", "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT",
                                    "ZMIENNA_UkonczylA_STR1_DATA_EDIT",      "ZMIENNA_OLetnim_STR1_DATA_EDIT",
                                    "ZMIENNA_SzkolaWE_STR1_DATA_EDIT",       "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT",
                                    "ZMIENNA_NumerPESEL_STR1_DATA_EDIT",     "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT",
                                    "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT",    "ZMIENNA_UchwalaRok_STR1_DATA_EDIT"};
  // Page 2 as on the class certificates, with 15 compulsory rows instead of 17.
  for (size_t i = 27; i < std::size(kSectionOrder); ++i) {
    // Index 27 is the first page-2 name. Dropping rows 16 and 17 leaves 49 − 4 = 45 names, which
    // with the 20 page-1 names gives the 65 = 45 + 20 stored controls of both school-leaving
    // tables.
    const std::string name = kSectionOrder[i];
    if (!Named(name, "Opis16_") && !Named(name, "Opis17_") && !Named(name, "Ocn16_") && !Named(name, "Ocn17_"))
      order.push_back(name);
  }
  return order;
}

// One table's expectations. edits + combos must equal the size of what order returns.
struct TableCase {
  const char* name;
  layout_table::Table (*table)();
  int edits, combos, labels, dottedLines;
  bool band;  // the red and white band of a certificate with distinction
  std::vector<std::string> (*order)();
  int scanWidth;
};

// All 76 section names unchanged: 27 on page 1 and 49 on page 2.
std::vector<std::string> ClassOrder() { return {std::begin(kSectionOrder), std::end(kSectionOrder)}; }

// The counts match the orders: 54 + 22 = 76 for ClassOrder, 52 + 22 = 74 for DistinctionOrder, and
// 45 + 20 = 65 for LeavingOrder, which both school-leaving tables share.
const TableCase kTables[] = {
    {"Klasa", ClassCertificateTable, 54, 22, 36, 71, false, ClassOrder, 716},
    {"KlasaWyr", DistinctionCertificateTable, 52, 22, 35, 71, true, DistinctionOrder, 717},
    {"Koniec", SchoolLeavingTable, 45, 20, 33, 63, false, LeavingOrder, 717},
    {"KoniecWyr", SchoolLeavingDistinctionTable, 45, 20, 34, 63, true, LeavingOrder, 717},
};

// What every certificate table must hold, whatever its family.
class CertificateTableTest : public ::testing::TestWithParam<TableCase> {
 protected:
  // gtest sets the parameter before it builds the fixture, so this initializer may call
  // GetParam().
  std::vector<Object> objects = Objects(GetParam().table());
};

// The lambda names each instance after TableCase::name, as in
// Certificates/CertificateTableTest.EveryObjectLiesWithinItsPage/KlasaWyr.
INSTANTIATE_TEST_SUITE_P(Certificates, CertificateTableTest, ::testing::ValuesIn(kTables),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST_P(CertificateTableTest, HoldsItsComponentsAndStoredControlsInTheFormsOrder) {
  const TableCase& c = GetParam();
  // operator[] starts a missing kind at zero, so a kind a table lacks, such as Band on Klasa,
  // compares as 0.
  std::map<Kind, int> count;
  for (const Object& o : objects) ++count[o.kind];
  EXPECT_EQ(count[Kind::Edit], c.edits);
  EXPECT_EQ(count[Kind::Combo], c.combos);
  EXPECT_EQ(count[Kind::Label], c.labels);
  EXPECT_EQ(count[Kind::DottedLine], c.dottedLines);
  // Every family has two screen labels, one emblem and one stamp.
  EXPECT_EQ(count[Kind::ScreenLabel], 2);
  EXPECT_EQ(count[Kind::Emblem], 1);
  EXPECT_EQ(count[Kind::Stamp], 1);
  EXPECT_EQ(count[Kind::Band], c.band ? 1 : 0);
  const std::vector<std::string> order = c.order();
  // ASSERT stops the test when the case's counts and its order disagree, before the loop below
  // indexes both vectors.
  ASSERT_EQ(order.size(), size_t(c.edits + c.combos));
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(objects[i].name, order[i]) << "position " << i;
  // The table is built again only to read its scanWidth field.
  EXPECT_EQ(GetParam().table().scanWidth, c.scanWidth);
}

// Right-aligned against its ending's box, a word and its ending print as one word whatever the
// font's metrics.
TEST_P(CertificateTableTest, WordEndingsStartWhereTheirWordsEnd) {
  // Each pair is a fixed word label and the edit holding its ending. A table must hold both halves
  // of a pair or neither, and which pairs exist differs by family.
  const std::pair<const char*, const char*> pairs[] = {
      {"STALY_Uczeszczal_STR1_DATA_LABEL", "ZMIENNA_UczeszczalA_STR1_DATA_EDIT"},
      {"STALY_Otrzymal_STR1_DATA_LABEL", "ZMIENNA_OtrzymalA_STR1_DATA_EDIT"},
      {"STALY_Promocji_STR1_DATA_LABEL", "ZMIENNA_PromocjiE_STR1_DATA_EDIT"},
      {"STALY_SzkolaW_STR1_DATA_LABEL", "ZMIENNA_SzkolaWE_STR1_DATA_EDIT"},
      {"STALY_Ukonczyl_STR1_DATA_LABEL", "ZMIENNA_UkonczylA_STR1_DATA_EDIT"},
  };
  int found = 0;
  for (const auto& [word, ending] : pairs) {
    const Object* w = Find(objects, word);
    const Object* e = Find(objects, ending);
    ASSERT_EQ(w == nullptr, e == nullptr) << word;
    if (!w) continue;
    ++found;
    EXPECT_EQ(w->align, 2) << word;
    EXPECT_EQ(e->align, 0) << ending;
    // The word's box ends exactly where the ending's box begins, and both share the bottom edge
    // y2, so they print on one line and touch.
    EXPECT_EQ(w->x2, e->x1) << word;
    EXPECT_EQ(w->y2, e->y2) << word;
  }
  // At least two pairs must be present, so a table that lost every pair still fails.
  EXPECT_GE(found, 2);
}

TEST_F(ClassCertificateTableTest, HoldsTheNamedComponentsOfEachKind) {
  std::map<Kind, int> count;
  for (const Object& o : objects) ++count[o.kind];
  EXPECT_EQ(count[Kind::Edit], 54);
  EXPECT_EQ(count[Kind::Combo], 22);
  EXPECT_EQ(count[Kind::Label], 36);
  EXPECT_EQ(count[Kind::ScreenLabel], 2);
  EXPECT_EQ(count[Kind::Emblem], 1);
  EXPECT_EQ(count[Kind::Stamp], 1);

  struct Expected {
    const char* name;
    Kind kind;
    int page;
  };
  // Label56 and Label58 are the two screen labels, one on each page. The calibration file test
  // later requires that neither name appears in the file.
  for (const Expected& e :
       {Expected{"Label56", Kind::ScreenLabel, 1}, Expected{"Label58", Kind::ScreenLabel, 2},
        Expected{"GRAFIKA: ORZELEK", Kind::Emblem, 1}, Expected{"GRAFIKA: PIECZATKA", Kind::Stamp, 1},
        Expected{"STALY_ImieNazwisko_STR1_LINIA_Z_KROPEK", Kind::DottedLine, 1}}) {
    const Object* o = Find(objects, e.name);
    ASSERT_NE(o, nullptr) << e.name;
    EXPECT_EQ(o->kind, e.kind) << e.name;
    EXPECT_EQ(o->page, e.page) << e.name;
  }
}

// The draw routine and the section find controls by these name parts, and the calibration
// write-back replaces every line holding "<name>", so names must be exact and unique.
TEST_P(CertificateTableTest, NamesFollowTheNamingConventionAndAreUnique) {
  std::set<std::string> seen;
  for (const Object& o : objects) {
    // Decoration and Band entries escape both the uniqueness check and the naming rules.
    if (o.kind == Kind::Decoration || o.kind == Kind::Band) continue;
    const std::string name = o.name;
    EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
    // For example, a page-2 combo must end in "_STR2_DATA_COMBOBOX", and a page-1 label in
    // "_STR1_DATA_LABEL".
    const std::string page = "_STR" + std::to_string(o.page) + "_";
    switch (o.kind) {
      case Kind::Edit:
        // rfind with start 0 only tries position 0, so it returns 0 exactly when the name begins
        // with the prefix.
        EXPECT_EQ(name.rfind("ZMIENNA_", 0), 0u) << name;
        EXPECT_TRUE(EndsWith(name, page + "DATA_EDIT")) << name;
        break;
      case Kind::Combo:
        EXPECT_EQ(name.rfind("ZMIENNA_", 0), 0u) << name;
        EXPECT_TRUE(EndsWith(name, page + "DATA_COMBOBOX")) << name;
        break;
      case Kind::Label:
        EXPECT_EQ(name.rfind("STALY_", 0), 0u) << name;
        EXPECT_TRUE(EndsWith(name, page + "DATA_LABEL")) << name;
        break;
      case Kind::DottedLine:
        EXPECT_TRUE(Contains(name, page + "LINIA_Z_KROPEK")) << name;
        EXPECT_FALSE(Contains(name, "_DATA_")) << name;
        break;
      // Every remaining kind, the pictures and screen labels among them, must keep "_DATA_" out of
      // its name.
      default:
        EXPECT_FALSE(Contains(name, "_DATA_")) << name;
        break;
    }
  }
}

TEST_F(ClassCertificateTableTest, StoredControlsComeFirstInSectionOrder) {
  // n is 76, the same count as edits plus combos in the class table.
  const size_t n = std::size(kSectionOrder);
  ASSERT_GE(objects.size(), n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_STREQ(objects[i].name, kSectionOrder[i]) << "position " << i;
  }
  // No edit or combo may appear after the 76 listed names.
  for (size_t i = n; i < objects.size(); ++i) {
    EXPECT_FALSE(IsStored(objects[i].kind)) << objects[i].name << " after the stored controls";
  }
}

TEST_F(ClassCertificateTableTest, ControlsHaveTheirLimitsFlagsAndDesignTexts) {
  struct Case {
    const char* name;
    int limit;
    unsigned flags;
    const char* text;
  };
  using layout_table::kDisabled;
  using layout_table::kReadOnly;
  // Flags combine as bits. For example, ImieNazwisko is both disabled and read-only, while
  // NrNaSwiadectwie is only read-only. A design text may be the control's own name, as for
  // NazwaSzkoly1, and the combos have an empty one.
  const Case cases[] = {
      {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", 43, kDisabled | kReadOnly, "Imie i Nazwisko"},
      {"ZMIENNA_NumerPESEL_STR1_DATA_EDIT", 28, kDisabled | kReadOnly, "pesel"},
      {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", 1, kDisabled, "a"},
      {"ZMIENNA_OtrzymalA_STR1_DATA_EDIT", 1, kDisabled, "imie szkoly"},
      {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", 11, kReadOnly, "12345"},
      {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 72, 0, "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT"},
      {"ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT", 69, 0, "imie szkoly"},
      {"ZMIENNA_SzkolaWE_STR1_DATA_EDIT", 1, 0, "a"},
      {"ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", 3, 0, "imie szkoly"},
      {"ZMIENNA_Miejscowosc_STR1_DATA_EDIT", 33, 0, "miejscowosc"},
      {"ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", 23, 0, "uchwala dnia"},
      {"ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT", 42, 0, "dod.1 przedmiot"},
      {"ZMIENNA_ObowiazkowyEduOpis12_STR2_DATA_EDIT", 42, 0, "dod.3 przedmiot"},
      {"ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT", 42, 0, "dod.2 przedmiot"},
      {"ZMIENNA_ObowiazkowyEduOcn17_STR2_DATA_COMBOBOX", 31, 0, ""},
      {"ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT", 42, 0, "dod zaj edukacyjne 1"},
      {"ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT", 42, 0, "dod zaj edukacyjne 3"},
      {"ZMIENNA_NadopowiazkoweOcn2_STR2_DATA_COMBOBOX", 31, 0, ""},
      {"ZMIENNA_Szczegolne4_STR2_DATA_EDIT", 100, 0, "Szczegolne2"},
  };
  for (const Case& c : cases) {
    const Object* o = Find(objects, c.name);
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_EQ(o->limit, c.limit) << c.name;
    EXPECT_EQ(o->flags, c.flags) << c.name;
    EXPECT_STREQ(o->text, c.text) << c.name;
  }
}

TEST_F(ClassCertificateTableTest, LabelsCarryTheirCaptions) {
  struct Case {
    const char* name;
    const char* caption;
    bool bold;
  };
  // Captions are compared byte for byte with EXPECT_STREQ, Polish letters included. bold says
  // which captions must be printed bold.
  const Case cases[] = {
      {"STALY_SwiadectwoSzkolne_STR1_DATA_LABEL", "ŚWIADECTWO SZKOLNE", true},
      {"STALY_MENiS_STR1_DATA_LABEL", "ART-II/205/3", false},
      {"STALY_KierunekWydzial_STR1_DATA_LABEL", "kierunek / wydział / specjalność", false},
      {"STALY_MiejscowoscDnia_STR1_DATA_LABEL", ", dnia", false},
      {"STALY_PieczecIPodpis_STR1_DATA_LABEL", "( pieczęć, podpis )", false},
      {"STALY_ObowiazkoweZajEduArt_STR2_DATA_LABEL", "Obowiązkowe zajęcia edukacyjne artystyczne", true},
      {"STALY_SzczegolneOsiagniecia_STR2_DATA_LABEL", "Szczególne osiągnięcia", true},
      {"STALY_SkalaOcen3_STR2_DATA_LABEL", "* W szkołach muzycznych - podpis nauczyciela przedmiotu głównego.", false},
  };
  for (const Case& c : cases) {
    const Object* o = Find(objects, c.name);
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_EQ(o->kind, Kind::Label) << c.name;
    EXPECT_STREQ(o->text, c.caption) << c.name;
    EXPECT_EQ(o->bold, c.bold) << c.name;
  }
}

// Page 1 follows the order of its table; page 2 runs row by row, name before grade, and ends with
// the five achievement lines.
TEST_P(CertificateTableTest, TabOrderRunsThroughEachPage) {
  // Tab positions are collected per page. Once sorted, each page's must read 0, 1, … n−1 with no
  // gap or duplicate. For example, the class certificate's 27 page-1 controls take 0 to 26.
  std::map<int, std::vector<int>> orders;
  for (const Object& o : objects) {
    if (IsStored(o.kind)) {
      orders[o.page].push_back(o.tabOrder);
    } else {
      // Labels, lines and pictures must all carry -1.
      EXPECT_EQ(o.tabOrder, -1) << o.name;
    }
  }
  for (auto& [page, order] : orders) {
    std::sort(order.begin(), order.end());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
      EXPECT_EQ(order[i], i) << "page " << page;
    }
  }
}

TEST_F(ClassCertificateTableTest, TabOrderFollowsTheOrderOfReading) {
  // NrNaSwiadectwie is 14th in the section but takes 26, the last page-1 position, so tab order
  // does not follow table order. On page 2 the 17 compulsory rows take 34 positions (0 to 33), the
  // five extra rows take 34 to 43, and Szczegolne1 to 5 take 44 to 48.
  const std::pair<const char*, int> cases[] = {
      {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", 0},
      {"ZMIENNA_UczeszczalA_STR1_DATA_EDIT", 4},
      {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", 8},
      {"ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", 26},
      {"ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT", 0},
      {"ZMIENNA_ObowiazkowyEduOcn1_STR2_DATA_COMBOBOX", 1},
      {"ZMIENNA_ObowiazkowyEduOcn17_STR2_DATA_COMBOBOX", 33},
      {"ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT", 34},
      {"ZMIENNA_NadopowiazkoweOcn5_STR2_DATA_COMBOBOX", 43},
      {"ZMIENNA_Szczegolne1_STR2_DATA_EDIT", 44},
      {"ZMIENNA_Szczegolne5_STR2_DATA_EDIT", 48},
  };
  for (const auto& [name, tab] : cases) {
    const Object* o = Find(objects, name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->tabOrder, tab) << name;
  }
}

TEST_P(CertificateTableTest, GroupMarkersFollowKindAndPage) {
  for (const Object& o : objects) {
    std::string expected;
    // Stored controls use "STR1 ZMIENNA:" on page 1 but "STRONA2 ZMIENNA:" on page 2. Labels use
    // "STRONA1 STALY:" and "STRONA2 STALY:". Every other kind must have an empty group.
    if (IsStored(o.kind)) expected = o.page == 1 ? "STR1 ZMIENNA:" : "STRONA2 ZMIENNA:";
    if (o.kind == Kind::Label) expected = o.page == 1 ? "STRONA1 STALY:" : "STRONA2 STALY:";
    EXPECT_EQ(o.group, expected) << o.name;
  }
}

TEST_P(CertificateTableTest, EveryObjectLiesWithinItsPage) {
  for (const Object& o : objects) {
    // Only pages 1 and 2 exist.
    EXPECT_TRUE(o.page == 1 || o.page == 2) << o.name;
    EXPECT_GE(o.x1, 0) << o.name;
    EXPECT_GE(o.y1, 0) << o.name;
    EXPECT_LE(o.x2, layout_table::kPageWidth) << o.name;
    EXPECT_LE(o.y2, layout_table::kPageHeight) << o.name;
    // A box may have zero width or height (x1 == x2) but may never be inverted.
    EXPECT_LE(o.x1, o.x2) << o.name;
    EXPECT_LE(o.y1, o.y2) << o.name;
  }
}

// The print puts a text's top at y2 - font height - size / 4 and clips it to the rectangle.
TEST_P(CertificateTableTest, TextRectanglesAreTallEnoughForTheirFont) {
  for (const Object& o : objects) {
    if (!HasText(o.kind)) continue;
    // Every text-bearing kind must use this one font.
    EXPECT_STREQ(o.font, "Times New Roman") << o.name;
    // TextHeight(size) is the height the table's own rule gives for a point size. A box any
    // shorter would have its text clipped.
    EXPECT_GE(o.y2 - o.y1, layout_table::TextHeight(o.size)) << o.name << " at " << o.size << " pt";
  }
}

bool Overlap(const Object& a, const Object& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap, like a word and
  // its ending, where x2 == x1.
  return a.page == b.page && a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Window controls must not cover each other, and the stamp place is an opaque picture printed
// after the texts, so nothing may lie under it or under the emblem.
TEST_P(CertificateTableTest, TextsAndPicturesDoNotOverlap) {
  // Each unordered pair is compared once because j starts after i. Dotted lines and any other
  // kinds that are neither text nor picture are left out, so they may lie under texts.
  for (size_t i = 0; i < objects.size(); ++i) {
    const Object& a = objects[i];
    const bool aPicture = a.kind == Kind::Emblem || a.kind == Kind::Stamp || a.kind == Kind::Band;
    if (!HasText(a.kind) && !aPicture) continue;
    for (size_t j = i + 1; j < objects.size(); ++j) {
      const Object& b = objects[j];
      const bool bPicture = b.kind == Kind::Emblem || b.kind == Kind::Stamp || b.kind == Kind::Band;
      if (!HasText(b.kind) && !bPicture) continue;
      EXPECT_FALSE(Overlap(a, b)) << a.name << " and " << b.name;
    }
  }
}

// A dotted line runs under each value line (not under the one-letter endings) and each grade.
TEST_P(CertificateTableTest, DottedLinesRunUnderTheirValues) {
  for (const Object& o : objects) {
    if (o.kind != Kind::DottedLine) continue;
    bool under = false;
    for (const Object& v : objects) {
      // The line must sit on the same page and share the left, right and bottom edges of a stored
      // value. Their heights may differ.
      under = under || (IsStored(v.kind) && v.page == o.page && v.x1 == o.x1 && v.x2 == o.x2 && v.y2 == o.y2);
    }
    EXPECT_TRUE(under) << o.name;
  }
}

TEST_F(ClassCertificateTableTest, DottedLinesRunUnderTheValueLinesAndGrades) {
  int lines = 0;
  // Each bool adds 0 or 1, which counts the dotted lines.
  for (const Object& o : objects) lines += o.kind == Kind::DottedLine;
  for (const char* name : {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "ZMIENNA_Klasa_STR1_DATA_EDIT",
                           "ZMIENNA_ObowiazkowyEduOcn9_STR2_DATA_COMBOBOX", "ZMIENNA_Szczegolne5_STR2_DATA_EDIT"}) {
    const Object* v = Find(objects, name);
    ASSERT_NE(v, nullptr);
    bool found = false;
    for (const Object& o : objects) {
      // Here only the left and bottom edges are compared, unlike the parameterised check.
      found = found || (o.kind == Kind::DottedLine && o.x1 == v->x1 && o.y2 == v->y2 && o.page == v->page);
    }
    EXPECT_TRUE(found) << name;
  }
  // The 71 lines are written as 22 + 49: the 22 combos plus 49 lines for edits.
  EXPECT_EQ(lines, 22 + 49);
}

// The points where the other certificates differ from the plain class certificate.
TEST(CertificateFamiliesTest, TextsLimitsAndFlagsOfEachFamily) {
  // A nullptr text means the name must be absent from that table. Otherwise its text, limit and
  // flags are compared.
  struct Case {
    layout_table::Table (*table)();
    const char* name;
    const char* text;  // caption or design text; nullptr: the table has no such object
    int limit;
    unsigned flags;
  };
  using layout_table::kDisabled;
  using layout_table::kReadOnly;
  // Short aliases for the table functions keep the rows readable.
  constexpr auto wyr = DistinctionCertificateTable;
  constexpr auto koniec = SchoolLeavingTable;
  constexpr auto koniecWyr = SchoolLeavingDistinctionTable;
  const Case cases[] = {
      {wyr, "STALY_MENiS_STR1_DATA_LABEL", "ART-II/205-w/3", 0, 0},
      {wyr, "STALY_OLetnim_STR1_DATA_LABEL", "w", 0, 0},
      {wyr, "STALY_PromocjiDoKlasy_STR1_DATA_LABEL", "promocję z wyróżnieniem do klasy", 0, 0},
      {wyr, "STALY_Promocji_STR1_DATA_LABEL", nullptr, 0, 0},
      {wyr, "ZMIENNA_NieOtrzymalProm_STR1_DATA_EDIT", nullptr, 0, 0},
      {wyr, "ZMIENNA_PromocjiE_STR1_DATA_EDIT", nullptr, 0, 0},
      {wyr, "ZMIENNA_OtrzymalA_STR1_DATA_EDIT", "imie szkoly", 1, kDisabled},
      {wyr, "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", "uchwala dnia", 32, 0},
      {wyr, "ZMIENNA_Klasa_STR1_DATA_EDIT", "klasa", 15, 0},
      {wyr, "ZMIENNA_ObowiazkowyEduOpis13_STR2_DATA_EDIT", "dod.2 przedmiot", 42, 0},
      {wyr, "ZMIENNA_ObowiazkowyEduOpis17_STR2_DATA_EDIT", "dod.3 przedmiot", 42, 0},
      {wyr, "STALY_SkalaOcen3_STR2_DATA_LABEL", "* W szkołach muzycznych - podpis nauczyciela przedmiotu głównego.", 0,
       0},
      {koniec, "STALY_MENiS_STR1_DATA_LABEL", "ART-II/221/3", 0, 0},
      {koniec, "STALY_ZWyroznieniem_STR1_DATA_LABEL", nullptr, 0, 0},
      {koniec, "STALY_SwiadectwoSzkolne1_STR1_DATA_LABEL", "ŚWIADECTWO UKOŃCZENIA", 0, 0},
      {koniec, "STALY_SwiadectwoSzkolne2_STR1_DATA_LABEL", "SZKOŁY MUZYCZNEJ I STOPNIA", 0, 0},
      {koniec, "STALY_UchwalaRadyPedagogicznej_STR1_DATA_LABEL", "na podstawie uchwały Rady Pedagogicznej z dnia", 0,
       0},
      {koniec, "STALY_OLetnim_STR1_DATA_LABEL", "o", 0, 0},
      {koniec, "ZMIENNA_Klasa_STR1_DATA_EDIT", nullptr, 0, 0},
      {koniec, "ZMIENNA_UkonczylA_STR1_DATA_EDIT", "a", 1, kDisabled},
      {koniec, "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT", "a", 40, 0},
      {koniec, "ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT", "12345", 11, kReadOnly},
      {koniec, "ZMIENNA_MiejsceUrodzenia_STR1_DATA_EDIT", "miejsce urodzenia", 28, kDisabled | kReadOnly},
      {koniec, "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT", "uchwala dnia", 23, 0},
      {koniec, "ZMIENNA_ObowiazkowyEduOpis13_STR2_DATA_EDIT", "dod.2 przedmiot", 42, 0},
      {koniec, "ZMIENNA_ObowiazkowyEduOpis15_STR2_DATA_EDIT", "dod.1 przedmiot", 42, 0},
      {koniec, "ZMIENNA_ObowiazkowyEduOpis16_STR2_DATA_EDIT", nullptr, 0, 0},
      {koniec, "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT", "dod zaj edukacyjne 1", 42, 0},
      {koniec, "STALY_WynikiKlasyfikacjiKoncowej_STR2_DATA_LABEL", "WYNIKI KLASYFIKACJI KOŃCOWEJ", 0, 0},
      {koniec, "STALY_Nauczyciel_STR2_DATA_LABEL", "NAUCZYCIEL", 0, 0},
      {koniec, "STALY_PrzedmiotuGlownego_STR2_DATA_LABEL", "PRZEDMIOTU GŁÓWNEGO", 0, 0},
      {koniec, "STALY_SkalaOcen3_STR2_DATA_LABEL", nullptr, 0, 0},
      {koniecWyr, "STALY_MENiS_STR1_DATA_LABEL", "ART-II/221-w/3", 0, 0},
      {koniecWyr, "STALY_ZWyroznieniem_STR1_DATA_LABEL", "z wyróżnieniem", 0, 0},
  };
  for (const Case& c : cases) {
    // The table is rebuilt for every row.
    const std::vector<Object> objects = Objects(c.table());
    const Object* o = Find(objects, c.name);
    if (!c.text) {
      // Rows for absent names check only that the name is absent.
      EXPECT_EQ(o, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_STREQ(o->text, c.text) << c.name;
    EXPECT_EQ(o->limit, c.limit) << c.name;
    EXPECT_EQ(o->flags, c.flags) << c.name;
  }
}

// --- the calibration file writer ---

Object Entry(const char* name, Kind kind, int x1, int y1, int x2, int y2, int size, int align, bool bold,
             const char* group) {
  // A page-1 object without italic, underline or strikeout, with an empty text, zero limit and
  // flags, and tabOrder -1. The braces are positional, so they must follow Object's field order.
  return Object{name,  kind,  1,  x1, y1, x2, y2,   "Times New Roman", size, align, bold, false,
                false, false, "", 0,  0,  -1, group};
}

TEST(CalibrationWriterTest, WritesOneEntryPerLineWithTheGroupAfterX1) {
  struct Case {
    Object object;
    const char* line;
  };
  // Format from the first row: the name in angle brackets, x1 with the group written straight
  // after it, then y1, x2, y2, font, size, align, and 0/1 flags for bold, italic, underline and
  // strikeout. The stamp row shows that an empty group leaves x1 bare.
  const Case cases[] = {
      {Entry("ZMIENNA_Klasa_STR1_DATA_EDIT", Kind::Edit, 520, 610, 640, 636, 12, 1, false, "STR1 ZMIENNA:"),
       "<ZMIENNA_Klasa_STR1_DATA_EDIT>520STR1 ZMIENNA:,610,640,636,Times New Roman,12,1,0,0,0,0"},
      {Entry("STALY_Nauczyciel_STR2_DATA_LABEL", Kind::Label, 5, 0, 885, 1314, 8, 3, true, "STRONA2 STALY:"),
       "<STALY_Nauczyciel_STR2_DATA_LABEL>5STRONA2 STALY:,0,885,1314,Times New Roman,8,3,1,0,0,0"},
      {Entry("GRAFIKA: PIECZATKA", Kind::Stamp, 150, 1075, 310, 1235, 12, 1, false, ""),
       "<GRAFIKA: PIECZATKA>150,1075,310,1235,Times New Roman,12,1,0,0,0,0"},
  };
  for (const Case& c : cases) EXPECT_EQ(formgen::CalibrationLine(c.object), c.line);

  Object styled = cases[0].object;
  // Chained assignment sets all three styles, which moves the last three flags from 0 to 1.
  styled.italic = styled.underline = styled.strikeout = true;
  EXPECT_TRUE(EndsWith(formgen::CalibrationLine(styled), ",12,1,0,1,1,1"));
}

// Splits at each CR LF. Bytes after the last CR LF fail the test and are left out of the result,
// so a well-formed file ends with CR LF.
std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
  return lines;
}

TEST(CalibrationWriterTest, ClassCertificateFileHasOneLinePerPrintedObjectInTableOrder) {
  const std::vector<Object> objects = Objects(ClassCertificateTable());
  const std::string bytes = formgen::CalibrationFileBytes(ClassCertificateTable());

  // One CR for each LF. A line ending in a lone LF makes the counts differ unless a stray CR
  // elsewhere balances it.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  const std::vector<std::string> lines = SplitCrLf(bytes);

  std::vector<const Object*> printed;
  for (const Object& o : objects) {
    // Only the kinds IsPrintable accepts get a line, and they keep table order.
    if (layout_table::IsPrintable(o.kind)) printed.push_back(&o);
  }
  ASSERT_EQ(lines.size(), printed.size());
  // 76 + 36 + 71 + 2 = 185 lines. The screen labels are checked absent below.
  EXPECT_EQ(lines.size(), 76u + 36u + 71u + 2u);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Object& o = *printed[i];
    EXPECT_EQ(lines[i].rfind(std::string("<") + o.name + ">", 0), 0u) << lines[i];
    // The parser reads x1 like atol after ">"; the group operation keeps the line up to its
    // fourth comma, so the marker must stand before it.
    const std::string rest = lines[i].substr(lines[i].find('>') + 1);
    // atol reads the digits and stops at the group text glued to them. For example, "520STR1
    // ZMIENNA:,610…" gives 520.
    EXPECT_EQ(std::atol(rest.c_str()), o.x1) << lines[i];
    size_t comma = 0;
    // Starting with comma at 0 finds the first, second, third and fourth commas in turn. In the
    // Klasa line the fourth comes after 636, so the group must occur before that point.
    for (int n = 0; n < 4; ++n) comma = lines[i].find(',', comma + 1);
    ASSERT_NE(comma, std::string::npos) << lines[i];
    EXPECT_TRUE(Contains(lines[i].substr(0, comma), o.group)) << lines[i];
  }
  // No screen label and nothing containing "ramka" may appear anywhere in the bytes.
  for (const char* absent : {"Label56", "Label58", "ramka"}) {
    EXPECT_FALSE(Contains(bytes, absent)) << absent;
  }
}

TEST(CalibrationWriterTest, PolishLettersAreWrittenInWindows1250) {
  // "Ś" is 0x8C in Windows-1250.
  const Object polish = Entry(
      "GRAFIKA: \xC5\x9A"
      "LAD",
      Kind::Frame, 1, 2, 3, 4, 12, 1, false, "");
  // A one-entry table built by hand from a pointer and a count.
  const layout_table::Table table{&polish, 1};
  // The whole file is that single line and its CR LF. The letter written as two bytes in the name
  // comes out as the single byte given above.
  EXPECT_EQ(formgen::CalibrationFileBytes(table),
            "<GRAFIKA: \x8C"
            "LAD>1,2,3,4,Times New Roman,12,1,0,0,0,0\r\n");
}

}  // namespace
