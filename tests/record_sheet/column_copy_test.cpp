// Filling a year column of pages 2 to 4 from any of the certificates: what each family copies,
// where, what it leaves, and that "Anuluj" afterwards loses nothing.
#include <map>

#include "SheetFixture.h"
#include "certificates/Klasa1wyrUnit.h"
#include "certificates/Klasa2Unit.h"
#include "certificates/Klasa5Unit.h"
#include "certificates/KoniecUnit.h"
#include "certificates/KoniecwyrUnit.h"

using namespace platform;

namespace {

// Joins stem, number and end: N("ZMIENNA_Rok", 2, "_DATA_EDIT") gives "ZMIENNA_Rok2_DATA_EDIT".
std::string N(const char* stem, int number, const char* end) { return stem + std::to_string(number) + end; }

}  // namespace

class ColumnCopyTest : public SheetFixture {
 protected:
  // Every stored control of the certificate gets a text of its own; the year boxes get years and
  // the special achievements: none, blanks, a text, and two that are never copied.
  static void Fill(TDocumentForm& certificate, const std::string& tag) {
    // i counts only stored controls, so each one gets a distinct text such as "tag 3 ż", including
    // a non-ASCII letter.
    int i = 0;
    for (int c = 0; c < certificate.ComponentCount(); ++c)
      if (auto* control = dynamic_cast<TControl*>(certificate.Components(c));
          control && certificate.bFunZapisywany(control->Name()))
        control->SetText(tag + " " + std::to_string(++i) + " ż");
    // These overwrite the numbered texts. On the page the two years appear joined as "2012 /
    // 2013".
    Control(certificate, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT").SetText("2012");
    Control(certificate, "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT").SetText("2013");
    Control(certificate, "ZMIENNA_ObowiazkowyEduOcn2_STR2_DATA_COMBOBOX").SetText("zwolniona");
    Control(certificate, "ZMIENNA_Szczegolne1_STR2_DATA_EDIT").SetText("");
    Control(certificate, "ZMIENNA_Szczegolne2_STR2_DATA_EDIT").SetText("  ");
    Control(certificate, "ZMIENNA_Szczegolne3_STR2_DATA_EDIT").SetText("laureatka konkursu " + tag);
  }

  // Every stored control of pages 1 to 4 holds "przed" (memos: one such line).
  static void Mark() {
    for (TDocumentForm* page :
         std::initializer_list<TDocumentForm*>{FArkuszStr1, FArkuszStr2, FArkuszStr3, FArkuszStr4})
      for (int c = 0; c < page->ComponentCount(); ++c)
        if (auto* control = dynamic_cast<TControl*>(page->Components(c));
            control && page->bFunZapisywany(control->Name())) {
          // Memos get the single line "przed", which Snapshot shows as "przed|".
          if (auto* memo = dynamic_cast<TMemo*>(control))
            SetLines(*memo, {"przed"});
          else
            control->SetText("przed");
        }
  }

  // What a copy must leave on page `page`: every control "przed" but those the certificate's rows
  // reach (its compulsory rows, its class when it has one), which take the certificate's texts.
  static std::map<std::string, std::string> Expected(const TDocumentForm& from, int page, int column, bool names,
                                                     int compulsory, bool hasClass) {
    std::map<std::string, std::string> out;
    // Starts from the page as it is now, after Mark, and overwrites only the entries the copy must
    // reach. Every other control is expected to keep "przed".
    for (const auto& [name, text] : Snapshot(Page(page))) out[name] = text;
    const auto src = [&](const std::string& n) { return Control(from, n).Text(); };
    // Page 3's control names count columns from 0, so column 3 there is suffix 2. Pages 2 and 4
    // use the column number itself.
    const int s = page == 3 ? column - 1 : column;
    // Row names are copied only when asked for, and never onto page 3.
    if (names && page != 3) {
      for (int r = 1; r <= compulsory; ++r)
        out[N("ZMIENNA_ObowiazkowyOpis", r, "_DATA_EDIT")] = src(N("ZMIENNA_ObowiazkowyEduOpis", r, "_STR2_DATA_EDIT"));
      for (int r = 1; r <= 5; ++r)
        out[N("ZMIENNA_NadobowiazkoweZajOpis", r, "_DATA_EDIT")] =
            src(N("ZMIENNA_NadobowiazkoweOpis", r, "_STR2_DATA_EDIT"));
    }
    out[N("ZMIENNA_Rok", s, "_DATA_EDIT")] = "2012 / 2013";
    if (hasClass) out[N("ZMIENNA_Klasa", s, "_DATA_EDIT")] = src("ZMIENNA_Klasa_STR1_DATA_EDIT");
    out[N("ZMIENNA_NrDziennika", s, "_DATA_EDIT")] = src("ZMIENNA_NrNaSwiadectwie_STR1_DATA_EDIT");
    // Grade names put the row number straight before the column suffix: row 12 with suffix 1 is
    // ZMIENNA_ObowiazkoweOcn121_DATA_COMBOBOX.
    for (int r = 1; r <= compulsory; ++r)
      out["ZMIENNA_ObowiazkoweOcn" + std::to_string(r) + std::to_string(s) + "_DATA_COMBOBOX"] =
          src(N("ZMIENNA_ObowiazkowyEduOcn", r, "_STR2_DATA_COMBOBOX"));
    for (int r = 1; r <= 5; ++r)
      out["ZMIENNA_NadobowiazkoweZajOcn" + std::to_string(r) + std::to_string(s) + "_DATA_COMBOBOX"] =
          src(N("ZMIENNA_NadopowiazkoweOcn", r, "_STR2_DATA_COMBOBOX"));
    // The non-empty ones of the first three achievements; a text of blanks is not empty.
    out[N("ZMIENNA_SzczegolneOsiagniecia", s, "_DATA_MEMO")] = "  |" + src("ZMIENNA_Szczegolne3_STR2_DATA_EDIT") + "|";
    return out;
  }

  // Copies through the page's own controls, as the user does.
  static void CopyOnThePage(int page, int certificate, int column, bool names) {
    TYearColumnsForm& p = Page(page);
    // Both lists are zero-based, hence column - 1. The names box is set only on pages that have
    // one.
    p.SwiadectwoComboBox->SetItemIndex(certificate);
    p.KolumnaComboBox->SetItemIndex(column - 1);
    if (p.NazwyCheckBox) p.NazwyCheckBox->SetChecked(names);
    p.WczytajDaneZZuzevidaraButton->Click();
  }
};

TEST_F(ColumnCopyTest, EachFamilyFillsItsRowsOfTheChosenColumnAndNothingElse) {
  struct Case {
    const char* what;
    TDocumentForm* from;
    int choice;  // in the page's list of certificates
    int page, column;
    bool names;
    int compulsory;
    bool hasClass;
  };
  const Case cases[] = {
      {"class II into page 2, column 1, with names", FKlasa2, 2, 2, 1, true, 17, true},
      {"class II into page 2, column 2, without names", FKlasa2, 2, 2, 2, false, 17, true},
      {"class II into page 3, column 3", FKlasa2, 2, 3, 3, false, 17, true},
      {"class I with distinction into page 3, column 1", FKlasa1wyr, 1, 3, 1, false, 17, true},
      {"class I with distinction into page 4, column 2, with names", FKlasa1wyr, 1, 4, 2, true, 17, true},
      {"school-leaving into page 2, column 2, with names", FKoniec, 10, 2, 2, true, 15, false},
      {"school-leaving into page 4, column 1, without names", FKoniec, 10, 4, 1, false, 15, false},
      {"school-leaving with distinction into page 3, column 2", FKoniecwyr, 11, 3, 2, false, 15, false},
  };
  for (const Case& c : cases) {
    Fill(*c.from, c.what);
    Mark();
    // Page 1 and one other year page (page 3 for a copy into page 2, page 2 otherwise) are
    // snapshotted to show the copy touches no other page.
    const auto others = std::make_tuple(Snapshot(*FArkuszStr1), Snapshot(Page(c.page == 2 ? 3 : 2)));
    // Taken before the copy, from the marked page and the filled certificate.
    const auto expected = Expected(*c.from, c.page, c.column, c.names, c.compulsory, c.hasClass);
    CopyOnThePage(c.page, c.choice, c.column, c.names);
    std::map<std::string, std::string> got;
    for (const auto& [name, text] : Snapshot(Page(c.page))) got[name] = text;
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(std::make_tuple(Snapshot(*FArkuszStr1), Snapshot(Page(c.page == 2 ? 3 : 2))), others) << c.what;
    // The same copy again changes nothing more.
    CopyOnThePage(c.page, c.choice, c.column, c.names);
    got.clear();
    for (const auto& [name, text] : Snapshot(Page(c.page))) got[name] = text;
    // A second copy must overwrite rather than add, so the memo still holds each line once.
    EXPECT_EQ(got, expected) << c.what << ", twice";
  }
}

TEST_F(ColumnCopyTest, ColumnsAPageDoesNotHaveChangeNothing) {
  Fill(*FKlasa2, "kl2");
  Mark();
  std::vector<std::vector<std::pair<std::string, std::string>>> before;
  for (TDocumentForm* page : std::initializer_list<TDocumentForm*>{FArkuszStr1, FArkuszStr2, FArkuszStr3, FArkuszStr4})
    before.push_back(Snapshot(*page));
  // Each pair is page then column, while vFunKopiujDoArkusza takes column then page. Column 3 on
  // pages 2 and 4, and columns 0 and 4 on page 3, are beyond the page's columns. Pages 0, 1 and 5
  // are not among pages 2 to 4, and column -1 is negative. All four pages must stay as they were.
  const std::pair<int, int> pageColumn[] = {{2, 3}, {4, 3}, {2, 0}, {3, 0}, {3, 4}, {1, 1}, {5, 1}, {0, 1}, {2, -1}};
  for (const auto& [page, column] : pageColumn) FKlasa2->vFunKopiujDoArkusza(column, page, true);
  std::vector<std::vector<std::pair<std::string, std::string>>> after;
  for (TDocumentForm* page : std::initializer_list<TDocumentForm*>{FArkuszStr1, FArkuszStr2, FArkuszStr3, FArkuszStr4})
    after.push_back(Snapshot(*page));
  EXPECT_EQ(after, before);
}

TEST_F(ColumnCopyTest, YearsAndAchievementsAreTakenAsTheyStand) {
  struct Case {
    const char* first;
    const char* second;
    std::vector<const char*> achievements;  // boxes 1 to 5
    const char* year;
    std::vector<std::string> lines;
  };
  // Years are joined with " / " as they stand, blanks and empty parts included. Only the first
  // three achievement boxes are read and empty ones are skipped. The memo's old lines are
  // replaced, so the first case empties it.
  const Case cases[] = {
      {"", "", {"", "", "", "czwarte", "piąte"}, " / ", {}},
      {"2012", "", {"pierwsze", "", "trzecie", "", ""}, "2012 / ", {"pierwsze", "trzecie"}},
      {" 2012", "2013 ", {"a", "b", "c", "d", "e"}, " 2012 / 2013 ", {"a", "b", "c"}},
  };
  TMemo& memo = Memo(*FArkuszStr2, "ZMIENNA_SzczegolneOsiagniecia2_DATA_MEMO");
  for (const Case& c : cases) {
    Control(*FKlasa5, "ZMIENNA_RokSzkolny1_STR1_DATA_EDIT").SetText(c.first);
    Control(*FKlasa5, "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT").SetText(c.second);
    for (int i = 0; i < 5; ++i)
      Control(*FKlasa5, N("ZMIENNA_Szczegolne", i + 1, "_STR2_DATA_EDIT")).SetText(c.achievements[i]);
    SetLines(memo, {"było", "tu", "coś"});
    CopyOnThePage(2, 8, 2, false);  // "kl 5": the form holds what was last put into it
    EXPECT_EQ(Control(*FArkuszStr2, "ZMIENNA_Rok2_DATA_EDIT").Text(), c.year);
    EXPECT_EQ(Lines(memo), c.lines) << c.year;
  }
}

TEST_F(ColumnCopyTest, CertificateListHasTheTwelveCertificatesInTheTreesOrder) {
  // Each entry's text pairs with the form named at the same index of SheetChoices, and that form
  // must exist in the program.
  const std::pair<const char*, const char*> items[] = {
      {"kl 1.", "FKlasa1"}, {"kl 1 z wyr.", "FKlasa1wyr"}, {"kl 2.", "FKlasa2"},  {"kl 2 z wyr.", "FKlasa2wyr"},
      {"kl 3", "FKlasa3"},  {"kl 3 z wyr.", "FKlasa3wyr"}, {"kl 4", "FKlasa4"},   {"kl 4 z wyr", "FKlasa4wyr"},
      {"kl 5", "FKlasa5"},  {"kl 5 zwyr", "FKlasa5wyr"},   {"koniec", "FKoniec"}, {"koniec z wyr.", "FKoniecwyr"},
  };
  for (int page : {2, 3, 4}) {
    TComboBox& list = *Page(page).SwiadectwoComboBox;
    ASSERT_EQ(list.Items().Count(), 12);
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(list.Items().Strings(i), items[i].first);
      EXPECT_EQ(std::string(documents::SheetChoices()[i]->formName), items[i].second);
      EXPECT_NE(app->FindComponent(items[i].second), nullptr) << items[i].second;
    }
    // Page 3 offers three columns and no names box. Pages 2 and 4 offer two columns and have the
    // box.
    EXPECT_EQ(Page(page).KolumnaComboBox->Items().Count(), page == 3 ? 3 : 2);
    EXPECT_EQ(Page(page).NazwyCheckBox != nullptr, page != 3);
  }
}

// The copy fills only the page's controls: "Anuluj" and the reload of the edited node that follows
// bring back the stored record, and the working copy is not touched.
TEST_F(ColumnCopyTest, CancelAfterACopyLeavesTheWorkingCopyAsItWas) {
  // The stored record holds class II years 2013 and 2014 and a grade in row 3. Page 2 already
  // holds a column 1 with its own year and one achievement line.
  OpenPupil(
      {{FKlasa2,
        {"ZMIENNA_RokSzkolny1_STR1_DATA_EDIT>2013", "ZMIENNA_RokSzkolny2_STR1_DATA_EDIT>2014",
         "ZMIENNA_ObowiazkowyEduOcn3_STR2_DATA_COMBOBOX>celujący"}},
       {FArkuszStr2, {"ZMIENNA_Rok1_DATA_EDIT>2012 / 2013", "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO>konkurs"}}});
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 2"));
  // The working copy's bytes before editing. The cancel must leave them identical.
  const std::string before = ReadBytes(Data("data_temp.tmp"));
  std::string copied;
  // Queued for the modal form that the edit button below opens. It copies class II into column 1
  // with names, records the year shown, then cancels.
  ui.modalActions.push_back([&](TForm&) {
    CopyOnThePage(2, 2, 1, true);
    copied = Control(*FArkuszStr2, "ZMIENNA_Rok1_DATA_EDIT").Text();
    FArkuszStr2->AnulujButton->Click();
  });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  // The copy did reach the page, yet after the cancel the page shows the stored column 1 again.
  EXPECT_EQ(copied, "2013 / 2014");
  EXPECT_EQ(ReadBytes(Data("data_temp.tmp")), before);
  EXPECT_EQ(Control(*FArkuszStr2, "ZMIENNA_Rok1_DATA_EDIT").Text(), "2012 / 2013");
  EXPECT_EQ(Lines(Memo(*FArkuszStr2, "ZMIENNA_SzczegolneOsiagniecia1_DATA_MEMO")), std::vector<std::string>{"konkurs"});
}

// OK after a copy stores the copied column with the pupil.
TEST_F(ColumnCopyTest, OkAfterACopyStoresTheColumn) {
  // Row 3's grade from class II, copied into page 3's column 2, lands under suffix 1. The stored
  // line is therefore ZMIENNA_ObowiazkoweOcn31, encoded in the code page.
  OpenPupil({{FKlasa2, {"ZMIENNA_ObowiazkowyEduOcn3_STR2_DATA_COMBOBOX>celujący"}}});
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 3"));
  ui.modalActions.push_back([&](TForm&) {
    CopyOnThePage(3, 2, 2, false);
    FArkuszStr3->OKButton->Click();
  });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  EXPECT_NE(ReadBytes(Data("data_temp.tmp")).find(ToCp1250("\t\t<ZMIENNA_ObowiazkoweOcn31_DATA_COMBOBOX>celujący\r\n")),
            std::string::npos);
}
