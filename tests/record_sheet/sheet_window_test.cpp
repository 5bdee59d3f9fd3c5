// The windows of pages 2 to 4: their panel, what a showing resets, the clear button.
#include "SheetFixture.h"

using namespace platform;

// Uses the shared sheet fixture unchanged.
class SheetWindowTest : public SheetFixture {};

TEST_F(SheetWindowTest, PanelsAndGradeListsFollowThePage) {
  // Each case gives the page number, the window caption, the clear button's caption and how many
  // controls the page stores.
  struct Case {
    int page;
    const char* caption;
    const char* clear;
    int stored;
  };
  // Page 3 stores 126 controls, and pages 2 and 4 store 118 each.
  for (const Case& c : {Case{2, "Arkusz - wkładka str 2", "Wyczyść arkusz", 118},
                        Case{3, "Arkusz - wkładka str 3", "Wyczyść dane", 126},
                        Case{4, "Arkusz - wkładka str 4", "Wyczyść arkusz", 118}}) {
    TYearColumnsForm& page = Page(c.page);
    EXPECT_EQ(page.Caption(), c.caption);
    EXPECT_EQ(page.WyczyscDaneButton->Caption(), c.clear);
    EXPECT_EQ(page.WczytajDaneZZuzevidaraButton->Caption(), "Wczytaj dane z wybranego świadectwa");
    EXPECT_EQ(page.AnulujButton->Caption(), "Anuluj");
    EXPECT_EQ(Snapshot(page).size(), size_t(c.stored));
    // Control names on page 3 end in column 0, and those of the other pages in column 1.
    const std::string s = c.page == 3 ? "0" : "1";
    // Reads a combo box's item list entry by entry, in order.
    const auto items = [&](const std::string& name) {
      TComboBox& box = dynamic_cast<TComboBox&>(Control(page, name));
      std::vector<std::string> out;
      for (int i = 0; i < box.Items().Count(); ++i) out.push_back(box.Items().Strings(i));
      return out;
    };
    EXPECT_EQ(items("ZMIENNA_ObowiazkoweOcn1" + s + "_DATA_COMBOBOX"),
              (std::vector<std::string>{"wzorowe", "bardzo dobre", "dobre", "poprawne", "nieodpowiednie", "naganne"}));
    // Only the second subject's list adds the four attendance entries in both genders. The last
    // extra class's list has the six grades alone.
    EXPECT_EQ(
        items("ZMIENNA_ObowiazkoweOcn2" + s + "_DATA_COMBOBOX"),
        (std::vector<std::string>{"celujący", "bardzo dobry", "dobry", "dostateczny", "dopuszczający", "niedostateczny",
                                  "nie uczęszczała", "nie uczestniczyła", "nie uczęszczał", "nie uczestniczył"}));
    EXPECT_EQ(items("ZMIENNA_NadobowiazkoweZajOcn13" + s + "_DATA_COMBOBOX"),
              (std::vector<std::string>{"celujący", "bardzo dobry", "dobry", "dostateczny", "dopuszczający",
                                        "niedostateczny"}));
  }
}

TEST_F(SheetWindowTest, ShowingResetsTheChoicesAndClearEmptiesOnlyTheData) {
  TYearColumnsForm& page = *FArkuszStr4;
  // Changes the choices and the data before the window is shown, to see which of them the showing
  // resets.
  page.SwiadectwoComboBox->SetItemIndex(10);
  page.KolumnaComboBox->SetItemIndex(1);
  page.NazwyCheckBox->SetChecked(true);
  Control(page, "ZMIENNA_ObowiazkowyOpis21_DATA_EDIT").SetText("rytmika");
  Control(page, "ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX").SetText("tekst spoza listy");
  SetLines(Memo(page, "ZMIENNA_DataUchwaly2_DATA_MEMO"), {"20.06.2013"});
  // While the window is shown, the certificate and column choices are back at their first entries.
  // The checkbox and the out-of-list combo text are kept.
  ui.modalActions.push_back([&](TForm&) {
    EXPECT_EQ(page.SwiadectwoComboBox->Text(), "kl 1.");
    EXPECT_EQ(page.KolumnaComboBox->Text(), "kol. 1");
    EXPECT_TRUE(page.NazwyCheckBox->Checked());
    EXPECT_EQ(Control(page, "ZMIENNA_ObowiazkoweOcn212_DATA_COMBOBOX").Text(), "tekst spoza listy");
    page.SwiadectwoComboBox->SetItemIndex(3);
    // Clear is pressed before Cancel, so the test shows what Cancel leaves behind.
    page.WyczyscDaneButton->Click();
    page.AnulujButton->Click();
  });
  page.ShowModal();
  // After Cancel, every stored control is empty, so Cancel does not undo the clear.
  for (const auto& [name, text] : Snapshot(page)) EXPECT_EQ(text, "") << name;
  // The certificate choice made in the window, item 3, survives Cancel, and the checkbox is still
  // checked, since clear touches only the data.
  EXPECT_EQ(page.SwiadectwoComboBox->Text(), "kl 2 z wyr.");
  EXPECT_TRUE(page.NazwyCheckBox->Checked());
}
