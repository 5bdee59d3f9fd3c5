/*
 * Checks the button that copies a school-data template, read from dane_szkoly.set in CP1250, into
 * the paired controls of each certificate form. kPary lists the template fields and the controls
 * they go to. FamilyPairs turns that list into the control-to-field map each certificate family
 * expects. Mark gives every stored control a distinct "przed <name>" text, so after the click each
 * control shows either a copied value or its mark. The first test runs seven forms against their
 * maps. The second covers a template that lacks fields and a template file that is gone.
 */
#include <filesystem>
#include <map>
#include <set>

#include "AppFixture.h"
#include "app/DaneSzkoly.h"
#include "certificates/Klasa1Unit.h"
#include "certificates/Klasa1wyrUnit.h"
#include "certificates/Klasa4Unit.h"
#include "certificates/Klasa4wyrUnit.h"
#include "certificates/Klasa5wyrUnit.h"
#include "certificates/KoniecUnit.h"
#include "certificates/KoniecwyrUnit.h"
#include "platform/Codec.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// Template field -> certificate control, as the button copies them.
const std::pair<const char*, const char*> kPary[] = {
    {"ZMIENNA_RokSzkolny1_DATA_EDIT", "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"},
    {"ZMIENNA_RokSzkolny2_DATA_EDIT", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT"},
    {"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Klasa_STR1_DATA_EDIT"},
    {"ZMIENNA_Szkola1_DATA_EDIT", "ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT"},
    {"ZMIENNA_Szkola2_DATA_EDIT", "ZMIENNA_NazwaSzkoly2_STR1_DATA_EDIT"},
    {"ZMIENNA_ImieSzkoly1_DATA_EDIT", "ZMIENNA_ImieSzkoly1_STR1_DATA_EDIT"},
    {"ZMIENNA_ImieSzkoly2_DATA_EDIT", "ZMIENNA_ImieSzkoly2_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaWE_DATA_EDIT", "ZMIENNA_SzkolaWE_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaMiasto_DATA_EDIT", "ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT"},
    {"ZMIENNA_SzkolaWoj_DATA_EDIT", "ZMIENNA_SzkolaWoj_STR1_DATA_EDIT"},
    {"ZMIENNA_KierunekWydzial_DATA_EDIT", "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT"},
    {"ZMIENNA_OLetnim_DATA_EDIT", "ZMIENNA_OLetnim_STR1_DATA_EDIT"},
    {"ZMIENNA_PromocjaDoKlasy_DATA_EDIT", "ZMIENNA_PromDoKlasy_STR1_DATA_EDIT"},
    {"ZMIENNA_Miejscowosc_DATA_EDIT", "ZMIENNA_Miejscowosc_STR1_DATA_EDIT"},
    {"ZMIENNA_MiejscowoscDnia_DATA_EDIT", "ZMIENNA_MiejscowoscDnia_STR1_DATA_EDIT"},
    {"ZMIENNA_MiejscowoscRok_DATA_EDIT", "ZMIENNA_MiejscowoscRok_STR1_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu1_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis1_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu2_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis2_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu3_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis3_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu4_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis4_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu5_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis5_STR2_DATA_EDIT"},
    {"ZMIENNA_ObowiazkoweEdu6_DATA_EDIT", "ZMIENNA_ObowiazkowyEduOpis6_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe1_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis1_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe2_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis2_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe3_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis3_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe4_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis4_STR2_DATA_EDIT"},
    {"ZMIENNA_Nadobowiazkowe5_DATA_EDIT", "ZMIENNA_NadobowiazkoweOpis5_STR2_DATA_EDIT"},
};
}  // namespace

class CertificateTemplateTest : public AppFixture {
 protected:
  // StartUp has to run before any test step, because the tests reach the certificate forms
  // (FKlasa1 and the rest) through it.
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    // Cleared so that later checks on ui.messages count only what the test's own clicks produce.
    ui.messages.clear();
  }
  // Expects name to be a TControl on the form, because the result of dynamic_cast is used without
  // a null check.
  std::string Text(TCertificateForm* form, const std::string& name) {
    return dynamic_cast<TControl*>(form->FindComponent(name))->Text();
  }
  // Every stored control gets a text of its own before the button is pressed.
  void Mark(TCertificateForm* form) {
    // Only the controls the form reports as stored are marked. Each mark contains the control's
    // own name, so a value copied into the wrong control shows up as a mismatch.
    for (int i = 0; i < form->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(form->Components(i)); c && form->StoredControl(c->Name()))
        c->SetText("przed " + c->Name());
  }
};

// Control -> template field of a family: the class certificates' pairs less the template fields it
// has no place for, with the speciality going where the family puts it.
std::map<std::string, std::string> FamilyPairs(
    const std::set<std::string>& unused = {},
    const std::string& speciality = "ZMIENNA_KierunekWydzial_STR1_DATA_EDIT") {
  // Keyed by control name. Two fields sent to one control would leave only the later field, but
  // the table has no such pair.
  std::map<std::string, std::string> pairs;
  for (const auto& [field, control] : kPary) {
    if (unused.count(field)) continue;
    // Only the speciality field is redirected. For example, with speciality
    // "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT", the field ZMIENNA_KierunekWydzial_DATA_EDIT maps to
    // that control instead of ZMIENNA_KierunekWydzial_STR1_DATA_EDIT.
    pairs[std::string(field) == "ZMIENNA_KierunekWydzial_DATA_EDIT" ? speciality : control] = field;
  }
  return pairs;
}

TEST_F(CertificateTemplateTest, CopiesExactlyItsPairsAndLeavesTheRest) {
  // Every template box with a value of its own; the "w" letter longer than the box's limit.
  const auto value = [](const std::string& field) {
    // The expectation below compares the whole string, so the copy has to keep this value intact
    // even though it is longer than the box allows.
    return field == "ZMIENNA_SzkolaWE_DATA_EDIT" ? std::string("trzydzieści znaków szablonu") : "szablon " + field;
  };
  std::string file;
  // One "<field>value" entry per line with CRLF endings, which is the layout the button parses.
  for (const auto& [from, to] : kPary) file += std::string("<") + from + ">" + value(from) + "\r\n";
  // A template entry with no pair on these forms. A control that took it would differ from its
  // mark and fail.
  file += "<ZMIENNA_NazwaSzkoly_DATA_EDIT>tylko arkusz\r\n";
  WriteBytes(Data("dane_szkoly.set"), ToCp1250(file));
  // The class is the user's on the certificates with distinction; the school-leaving ones have no
  // class, no second line of the school's name or patron and no class of promotion, and print the
  // speciality as the instrument.
  const auto plain = FamilyPairs();
  const auto withDistinction = FamilyPairs({"ZMIENNA_Klasa_DATA_EDIT"});
  const auto leaving = FamilyPairs({"ZMIENNA_Klasa_DATA_EDIT", "ZMIENNA_Szkola2_DATA_EDIT",
                                    "ZMIENNA_ImieSzkoly2_DATA_EDIT", "ZMIENNA_PromocjaDoKlasy_DATA_EDIT"},
                                   "ZMIENNA_WZakresieGryNa_STR1_DATA_EDIT");
  // The sizes guard the tables: 27 fields in all, 26 without the class, and 23 without the class,
  // the second school-name line, the second patron line and the promotion class.
  ASSERT_EQ(plain.size(), 27u);
  ASSERT_EQ(withDistinction.size(), 26u);
  ASSERT_EQ(leaving.size(), 23u);
  const std::pair<TCertificateForm*, const std::map<std::string, std::string>*> cases[] = {
      {FKlasa1, &plain},
      {FKlasa4, &plain},
      {FKlasa1wyr, &withDistinction},
      {FKlasa4wyr, &withDistinction},
      {FKlasa5wyr, &withDistinction},
      {FKoniec, &leaving},
      {FKoniecwyr, &leaving},
  };
  // Each form is marked just before its own click, so values left over from the previous form
  // cannot pass as copies.
  for (const auto& [form, pairs] : cases) {
    Mark(form);
    form->LoadSchoolDataButton->Click();
    int copied = 0;
    for (int i = 0; i < form->ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(form->Components(i));
      if (!c || !form->StoredControl(c->Name())) continue;
      const auto pair = pairs->find(c->Name());
      if (pair == pairs->end()) {
        EXPECT_EQ(c->Text(), "przed " + c->Name()) << form->Name();
      } else {
        ++copied;
        EXPECT_EQ(c->Text(), value(pair->second)) << form->Name() << " " << c->Name();
      }
    }
    // The count proves that every pair's control exists on this form and is stored, and not just
    // that the controls found were correct.
    EXPECT_EQ(copied, int(pairs->size())) << form->Name();
  }
  // A complete template produces no message.
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(ui.modalForms.empty());  // the template window is not shown
}

TEST_F(CertificateTemplateTest, EmptyOrMissingTemplateEmptiesThePairs) {
  // A template holding the class field alone.
  WriteBytes(Data("dane_szkoly.set"), "<ZMIENNA_Klasa_DATA_EDIT>II\r\n");
  Mark(FKlasa1);
  FKlasa1->LoadSchoolDataButton->Click();
  EXPECT_EQ(Text(FKlasa1, "ZMIENNA_Klasa_STR1_DATA_EDIT"), "II");
  // A paired field missing from the template empties its control instead of leaving the old text.
  EXPECT_EQ(Text(FKlasa1, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT"), "");
  // This control has no pair, so it keeps its mark.
  EXPECT_EQ(Text(FKlasa1, "ZMIENNA_ObowiazkowyEduOpis7_STR2_DATA_EDIT"),
            "przed ZMIENNA_ObowiazkowyEduOpis7_STR2_DATA_EDIT");

  // Without the file the click reports the read error with the path and code 2, and nothing more.
  fs::remove(Data("dane_szkoly.set"));
  FKlasa1->LoadSchoolDataButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Funkcja: vFunWczytajSzablonDanychSzkoly()\n\nBłąd otwarcia pliku do odczytu\n" +
                                     Data("dane_szkoly.set") + "\nKod błędu: 2");
  // The failed read still empties the paired controls: the class copied a moment ago is gone.
  EXPECT_EQ(Text(FKlasa1, "ZMIENNA_Klasa_STR1_DATA_EDIT"), "");
  // Unpaired controls are untouched by the failure as well.
  EXPECT_EQ(Text(FKlasa1, "ZMIENNA_UchwalaDnia_STR1_DATA_EDIT"), "przed ZMIENNA_UchwalaDnia_STR1_DATA_EDIT");
}
