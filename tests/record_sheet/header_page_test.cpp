// Record-sheet page 1: its window, the pupil's data it takes at every load, the school lines of the
// template.
#include <algorithm>

#include "SheetFixture.h"
#include "app/DaneUczniaUnit.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Codec.h"

using namespace platform;

class HeaderPageTest : public SheetFixture {
 protected:
  // Looks up a page-1 control by its name and returns its current text, so the checks can address
  // any field without a typed pointer to it.
  std::string Text(const std::string& name) { return Control(*FArkuszStr1, name).Text(); }
};

TEST_F(HeaderPageTest, WindowHasItsButtonsAndDisabledPersonalFields) {
  EXPECT_EQ(FArkuszStr1->Caption(), "Arkusz ocen");
  EXPECT_EQ(FArkuszStr1->WczytajSzablonButton->Caption(), "Wczytaj szablon arkusza");
  EXPECT_EQ(FArkuszStr1->OKButton->Caption(), "OK");
  EXPECT_EQ(FArkuszStr1->BitBtn1->Caption(), "Anuluj");
  // Counts every TEdit among the window's components, and how many of them are disabled, by
  // walking the component list by index.
  int edits = 0, disabled = 0;
  for (int i = 0; i < FArkuszStr1->ComponentCount(); ++i)
    if (auto* edit = dynamic_cast<TEdit*>(FArkuszStr1->Components(i))) {
      ++edits;
      disabled += !edit->Enabled();
    }
  // The window holds 37 edits, and 7 of them are disabled.
  EXPECT_EQ(edits, 37);
  EXPECT_EQ(disabled, 7);
  // PESEL is one of the disabled fields, while the pupils' book box stays enabled, so a number can
  // be typed there as a later test does.
  EXPECT_FALSE(Control(*FArkuszStr1, "ZMIENNA_Pesel_DATA_EDIT").Enabled());
  EXPECT_TRUE(Control(*FArkuszStr1, "ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT").Enabled());
}

// The personal fields follow the pupil form at every load, the number in the pupils' book too;
// only a birthplace that the page itself holds stays.
TEST_F(HeaderPageTest, LoadingFillsThePupilsDataFromThePupilForm) {
  // Each case gives the sex handed to OpenPupil, the page-1 lines stored before the load as
  // "name>value", the expected ending of the two admission words, and the expected birthplace.
  struct Case {
    const char* what;
    const char* sex;
    std::vector<std::string> stored;
    const char* ending;
    const char* birthplace;
  };
  // A boy gives "y" and a girl gives "a"; an empty sex falls to "a", as for a girl. In the last
  // case the stored Sopot survives, while the stored 145/2012 and the all-zero PESEL are replaced
  // by 21 and by the form's PESEL.
  const Case cases[] = {
      {"a boy", "mężczyzna", {}, "y", "Gdańsk"},
      {"a girl", "kobieta", {}, "a", "Gdańsk"},
      {"no sex given", "", {}, "a", "Gdańsk"},
      {"a birthplace stored with the page stays, a book number does not",
       "kobieta",
       {"ZMIENNA_MiejsceUrodzenia_DATA_EDIT>Sopot", "ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT>145/2012",
        "ZMIENNA_Pesel_DATA_EDIT>00000000000"},
       "a",
       "Sopot"},
  };
  for (const Case& c : cases) {
    OpenPupil({{FArkuszStr1, c.stored}}, c.sex);
    // Clicking the tree node is what loads page 1, and with it the pupil form's data.
    FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 1"));
    EXPECT_EQ(Text("ZMIENNA_ImieNazwisko_DATA_EDIT"), "Ewa Nowak") << c.what;
    EXPECT_EQ(Text("ZMIENNA_PrzyjetyA_DATA_EDIT"), c.ending) << c.what;
    EXPECT_EQ(Text("ZMIENNA_WpisanyA_DATA_EDIT"), c.ending) << c.what;
    EXPECT_EQ(Text("ZMIENNA_DataUrodzenia_DATA_EDIT"), "3 maja 2006 r.") << c.what;
    EXPECT_EQ(Text("ZMIENNA_Wojewodztwo_DATA_EDIT"), "pomorskie") << c.what;
    EXPECT_EQ(Text("ZMIENNA_Pesel_DATA_EDIT"), "06250312345") << c.what;
    EXPECT_EQ(Text("ZMIENNA_MiejsceUrodzenia_DATA_EDIT"), c.birthplace) << c.what;
    // Whatever was stored, the book box always ends up with the pupil form's number, 21.
    EXPECT_EQ(Text("ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT"), "21") << c.what;
  }
}

// A number typed into the pupils' book box is stored by OK, but the reload that follows OK, as
// every load, puts the pupil's register number back.
TEST_F(HeaderPageTest, TypedBookNumberIsStoredButEveryLoadTakesTheRegisterNumber) {
  OpenPupil();
  // Stores TRUE under this settings key before page 1 is opened, so the test runs with that
  // setting on.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 1"));
  // The queued action runs when the page is shown modally. It types a new book number and presses
  // OK, which stores the page and then reloads it.
  ui.modalActions.push_back([](TForm&) {
    Control(*FArkuszStr1, "ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT").SetText("77/2013");
    FArkuszStr1->OKButton->Click();
  });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  // The temp data file holds the typed number as its own CRLF-ended tag line, so OK did store it.
  EXPECT_NE(ReadBytes(Data("data_temp.tmp")).find("<ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT>77/2013\r\n"),
            std::string::npos);
  // The reload after OK has put the register number back in the box, even though the file holds
  // 77/2013.
  EXPECT_EQ(Text("ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT"), "21");
}

// A register number corrected after page 1 was stored reaches page 1: its preview and its print
// show the new number, as every certificate does.
TEST_F(HeaderPageTest, ACorrectedRegisterNumberIsPreviewedAndPrintedOnPageOne) {
  // Page 1 starts with 21 already stored in its book box.
  OpenPupil({{FArkuszStr1, {"ZMIENNA_DoKsiegiUczniowPodNr_DATA_EDIT>21"}}});
  // Collects the text items of the page-1 metafile, which is what the preview and the print draw.
  const auto texts = [] {
    std::vector<std::string> out;
    for (const auto& item : FGlowna->GrafikaRysowanie->MetafileStrona1->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) out.push_back(t->Text);
    return out;
  };
  // Matches whole items only, so "127" does not count as a hit for "21".
  const auto holds = [](const std::vector<std::string>& all, const char* text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 1"));
  // Asserting 21 first gives meaning to its absence after the correction.
  ASSERT_TRUE(holds(texts(), "21"));

  // Corrects the register number in the pupil form and confirms it with OK.
  ui.modalActions.push_back([](TForm&) {
    FDaneUcznia->NrDziennika_DATA_EDIT->SetText("127");
    FDaneUcznia->OKButton->Click();
  });
  FGlowna->EdytujDaneUczniaToolButtonClick(nullptr);
  ASSERT_NE(ReadBytes(Data("data_temp.tmp")).find("<NrDziennika_DATA_EDIT>127\r\n"), std::string::npos);

  // Opening page 1 again must take the new number, not the 21 stored with the page.
  FGlowna->TreeView->ClickNode(Node("arkusz ocen strona 1"));
  EXPECT_TRUE(holds(texts(), "127"));
  EXPECT_FALSE(holds(texts(), "21"));
  std::vector<std::string> printed;
  // The texts are captured while the print dialog is open, so they are the ones sent to the
  // printer.
  ui.modalActions.push_back([&](TForm&) { printed = texts(); });
  FGlowna->DrukujToolButtonClick(nullptr);
  EXPECT_TRUE(holds(printed, "127"));
  EXPECT_FALSE(holds(printed, "21"));
  // No message box came up anywhere in the sequence.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HeaderPageTest, TemplateButtonCopiesTheTenSchoolLinesAsTheFileHoldsThem) {
  // The ten school lines that the template button fills.
  const char* const fields[] = {"ZMIENNA_NazwaSzkoly_DATA_EDIT",
                                "ZMIENNA_NazwaSzkoly1_DATA_EDIT",
                                "ZMIENNA_NazwaSzkoly2_DATA_EDIT",
                                "ZMIENNA_NazwaSzkoly3_DATA_EDIT",
                                "ZMIENNA_SzkolaNiepublicznaProwadzonaPrzez_DATA_EDIT",
                                "ZMIENNA_SzkolaNiepPodNr_DATA_EDIT",
                                "ZMIENNA_UprawnieniaNadanePrzez1_DATA_EDIT",
                                "ZMIENNA_UprawnieniaNadanePrzez2_DATA_EDIT",
                                "ZMIENNA_DecyzjaNr_DATA_EDIT",
                                "ZMIENNA_DecyzjaZDnia_DATA_EDIT"};
  // The file also names the school year, so the test can show that the button leaves the year
  // alone.
  std::string file = "<ZMIENNA_RokSzkolny1_DATA_EDIT>2030\r\n";
  // Each value is "szablon <field name> ą". The Polish letter checks that the Windows-1250 file is
  // decoded.
  for (const char* field : fields) file += std::string("<") + field + ">szablon " + field + " ą\r\n";
  WriteBytes(Data("dane_szkoly.set"), ToCp1250(file));
  // The page is cleared first, so every expected value must come from the file.
  FArkuszStr1->vFunWyczyscFormularz();
  Control(*FArkuszStr1, "ZMIENNA_RokSzkolny1_DATA_EDIT").SetText("2011");
  FArkuszStr1->WczytajSzablonButton->Click();
  for (const char* field : fields) EXPECT_EQ(Text(field), std::string("szablon ") + field + " ą");
  // The 2011 typed before the click survives the file's 2030.
  EXPECT_EQ(Text("ZMIENNA_RokSzkolny1_DATA_EDIT"), "2011") << "the school year is not the template's";

  // An empty template empties the ten lines.
  WriteBytes(Data("dane_szkoly.set"), "");
  // An empty file yields no values, and every one of the ten lines becomes empty rather than
  // keeping the previous template.
  FArkuszStr1->WczytajSzablonButton->Click();
  for (const char* field : fields) EXPECT_EQ(Text(field), "") << field;
  EXPECT_TRUE(ui.messages.empty());
}
