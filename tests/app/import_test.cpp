// The import of a pupil's personal data from the sibling program's data file (*.tsl).
#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "app/DocumentForms.h"
#include "app/ImportUnit.h"
#include "certificates/Klasa2Unit.h"
#include "platform/Codec.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

using namespace platform;

class ImportTest : public AppFixture {
 protected:
  // Path of the import file written in SetUp; some tests overwrite it to change its content.
  std::string tsl;

  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    ui.messages.clear();
    // Three pupils of the sibling program, written as it writes them: Windows-1250, CR LF.
    tsl = folders.Root() + "/uczniowie.tsl";
    TextWriter out(tsl, TextWriter::Mode::Rewrite);
    // The first record has a later section that repeats the surname tag, and the second indents
    // with spaces and has the closing tag inside a value before its PESEL and number. The third
    // spells the sex with a capital letter.
    for (const char* line : {
             "<DANE SWIADECTW DLA: Nowak Jan>",
             "\t<DANE UCZNIA TESSELARY>",
             "\t\t<Nazwisko_DATA_EDIT>Nowak",
             "\t\t<Imie_DATA_EDIT>Jan",
             "\t\t<Plec_DATA_COMBOBOX>mężczyzna",
             "\t\t<UrodzonyDnia_DATA_EDIT>3 maja",
             "\t\t<UrodzonyRok_DATA_COMBOBOX>2008 r.",
             "\t\t<UrodzonyMiasto_DATA_COMBOBOX>Kraków",
             "\t\t<UrodzonyWoj_DATA_COMBOBOX>małopolskie",
             "\t\t<NrDziennika_DATA_EDIT>12",
             "\t\t<NumerPesel_DATA_EDIT>08250312345",
             "\t\t<Instrument_DATA_EDIT>skrzypce",
             "\t</DANE UCZNIA TESSELARY>",
             "\t<OCENY TESSELARY>",
             "\t\t<Nazwisko_DATA_EDIT>z innej sekcji",
             "\t</OCENY TESSELARY>",
             "</KONIEC DANYCH SWIADECTW>",
             "<DANE SWIADECTW DLA: Żak Anna>",
             "  <DANE UCZNIA TESSELARY>",
             "    <Nazwisko_DATA_EDIT>Żak",
             "    <Imie_DATA_EDIT>Anna",
             "    <Plec_DATA_COMBOBOX>kobieta",
             "    <Uwagi_DATA_EDIT>tekst z </DANE UCZNIA TESSELARY> w środku",
             "    <NumerPesel_DATA_EDIT>09311254321",
             "    <NrDziennika_DATA_EDIT>7",
             "  </DANE UCZNIA TESSELARY>",
             "</KONIEC DANYCH SWIADECTW>",
             "<DANE SWIADECTW DLA: kowalska ewa>",
             "\t<DANE UCZNIA TESSELARY>",
             "\t\t<Nazwisko_DATA_EDIT>kowalska",
             "\t\t<Imie_DATA_EDIT>ewa",
             "\t\t<Plec_DATA_COMBOBOX>Mężczyzna",
             "\t</DANE UCZNIA TESSELARY>",
             "</KONIEC DANYCH SWIADECTW>",
         })
      out.WriteLine(line);
    ASSERT_TRUE(out.Close());
  }

  // Items of the import list box, in display order.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (int i = 0; i < FImport->ListaUczniowListBox->Items().Count(); ++i)
      out.push_back(FImport->ListaUczniowListBox->Items().Strings(i));
    return out;
  }
  void LoadFile(const std::optional<std::string>& file) {
    // The dialog reply is queued before the click that asks for it; std::nullopt stands for a
    // cancelled dialog.
    ui.openDialogs.push_back(file);
    FImport->WczytajPlikButton->Click();
  }
  void Import(int index) {
    // Selects a listed pupil by position, then presses add.
    FImport->ListaUczniowListBox->SetItemIndex(index);
    FImport->AddButton->Click();
  }
  // Whether every value control of every document form is empty.
  static std::vector<std::string> FilledDocumentFields() {
    // Returns the document tree text and control name of each non-empty control named as a data
    // edit, combo box or memo, so an empty result means every document form is blank.
    std::vector<std::string> filled;
    for (const auto& document : ListaDokumentow()) {
      const TForm* form = FormaDokumentu(document);
      for (int i = 0; i < form->ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(form->Components(i));
        if (!control || control->Text().empty()) continue;
        const std::string& name = control->Name();
        if (name.find("_DATA_EDIT") != std::string::npos || name.find("_DATA_COMBOBOX") != std::string::npos ||
            name.find("_DATA_MEMO") != std::string::npos)
          filled.push_back(document.treeText + std::string(": ") + control->Name());
      }
    }
    return filled;
  }
  std::string Klasa2() {
    return dynamic_cast<TControl*>(FKlasa2->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->Text();
  }
};

TEST_F(ImportTest, ChosenFileListsItsPupilsInFileOrder) {
  EXPECT_EQ(FImport->Caption(), "Importuj dane uczniów");
  // Listing takes each record header's key in file order and records the dialog's filter and
  // default extension. Each later load replaces the list instead of adding to it.
  LoadFile(tsl);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Nowak Jan", "Żak Anna", "kowalska ewa"}));
  ASSERT_EQ(ui.openRequests.size(), 1u);
  EXPECT_EQ(ui.openRequests[0].filter, "Tesselary|*.tsl");
  EXPECT_EQ(ui.openRequests[0].defaultExt, "*.tsl");
  EXPECT_EQ(FImport->strPlikImportu, tsl);

  LoadFile(std::nullopt);
  EXPECT_TRUE(Listed().empty()) << "a cancelled choice empties the list";
  LoadFile(folders.Root() + "/brak.tsl");
  EXPECT_TRUE(Listed().empty());
  WriteBytes(folders.Root() + "/pusty.tsl", "<INNE>\r\n<DANE SWIADECTW DLA:\r\n");
  LoadFile(folders.Root() + "/pusty.tsl");
  EXPECT_EQ(Listed(), std::vector<std::string>{""}) << "a header too short for a key lists an empty one";
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportTest, ImportWithoutASelectionSaysSo) {
  LoadFile(tsl);
  // Add with no list selection shows one message with flags 0 and leaves the pupil form hidden.
  FImport->AddButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Zaznacz ucznia którego dane mają zostać importowane");
  EXPECT_EQ(ui.messages[0].caption, "Brak wyboru");
  EXPECT_EQ(ui.messages[0].flags, 0);
  EXPECT_FALSE(FDaneUcznia->Visible());
}

// The test first loads another pupil's class-II certificate into the forms. Importing must then
// fill only FDaneUcznia from the chosen record and show it without modality, with every document
// form blank. OK then stores a new pupil with empty documents beside the existing one, and the
// import file keeps its bytes.
TEST_F(ImportTest, PupilFormGetsThePersonalDataAndOkStoresANewPupilWithEmptyDocuments) {
  const std::string before = ReadBytes(tsl);
  // A file with a pupil whose class-II certificate is loaded into the forms.
  WriteBytes(folders.Root() + "/szkola.wdl",
             ToCp1250("<DANE SWIADECTW DLA: Adamska Ola>\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t\t<Imie_DATA_EDIT>Ola\r\n"
                      "\t\t<Nazwisko_DATA_EDIT>Adamska\r\n\t</DANE UCZNIA WENDOLIA>\r\n\t<KLASA I WENDOLIA>\r\n"
                      "\t</KLASA I WENDOLIA>\r\n\t<KLASA I WYR. WENDOLIA>\r\n\t</KLASA I WYR. WENDOLIA>\r\n"
                      "\t<KLASA II WENDOLIA>\r\n\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>II b\r\n\t</KLASA II WENDOLIA>\r\n"
                      "</KONIEC DANYCH SWIADECTW>\r\n"));
  ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(folders.Root() + "/szkola.wdl"));
  FGlowna->StatusBar->SetSimpleText(folders.Root() + "/szkola.wdl");
  FGlowna->TreeView->ClickNode(FGlowna->TreeView->Item(0));
  ASSERT_EQ(Klasa2(), "II b");
  FGlowna->bZmiany = false;

  LoadFile(tsl);
  Import(0);
  EXPECT_TRUE(ui.messages.empty());
  const TFDaneUcznia& f = *FDaneUcznia;
  EXPECT_EQ(f.Nazwisko_DATA_EDIT->Text(), "Nowak");
  EXPECT_EQ(f.Imie_DATA_EDIT->Text(), "Jan");
  EXPECT_EQ(f.Plec_DATA_COMBOBOX->ItemIndex(), 1);
  EXPECT_EQ(f.UrodzonyDnia_DATA_EDIT->Text(), "3 maja");
  EXPECT_EQ(f.UrodzonyRok_DATA_COMBOBOX->Text(), "2008 r.");
  EXPECT_EQ(f.UrodzonyMiasto_DATA_COMBOBOX->Text(), "Kraków");
  EXPECT_EQ(f.UrodzonyWoj_DATA_COMBOBOX->Text(), "małopolskie");
  EXPECT_EQ(f.NrDziennika_DATA_EDIT->Text(), "12");
  // The import's NumerPesel_DATA_EDIT value arrives in the form's NrPesel_DATA_EDIT.
  EXPECT_EQ(f.NrPesel_DATA_EDIT->Text(), "08250312345");
  EXPECT_EQ(f.strKluczUcznia, "Nowak Jan");
  EXPECT_FALSE(f.bTrybEdycji);
  EXPECT_TRUE(f.Visible()) << "shown";
  EXPECT_TRUE(ui.modalForms.empty()) << "not modally: the import stays open for the next pupil";
  EXPECT_EQ(FilledDocumentFields(), std::vector<std::string>{});
  EXPECT_TRUE(FGlowna->bZmiany) << "the pupil the form stores must not be lost at closing";

  FDaneUcznia->OKButton->Click();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(FDaneUcznia->Visible());
  std::vector<std::string> roots;
  for (int i = 0; i < FGlowna->TreeView->RootCount(); ++i) roots.push_back(FGlowna->TreeView->Root(i)->Text());
  EXPECT_EQ(roots, (std::vector<std::string>{"Adamska Ola", "Nowak Jan"}));
  const std::string copy = FromCp1250(ReadBytes(Data("data_temp.tmp")));
  // Searching only from the new pupil's header on keeps the other pupil's record from matching.
  const std::string record = copy.substr(copy.find("<DANE SWIADECTW DLA: Nowak Jan>"));
  EXPECT_NE(record.find("\t\t<NrPesel_DATA_EDIT>08250312345\r\n"), std::string::npos);
  EXPECT_NE(record.find("\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>\r\n"), std::string::npos)
      << "the new record's documents are empty";
  EXPECT_EQ(record.find("II b"), std::string::npos) << record;
  EXPECT_EQ(ReadBytes(tsl), before) << "the sibling's file is only read";

  // The forms were emptied: editing the other pupil's certificate loads that pupil again.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  TTreeNode* klasa2 = nullptr;
  for (int i = 0; i < FGlowna->TreeView->Count(); ++i)
    if (FGlowna->TreeView->Item(i)->Parent() && FGlowna->TreeView->Item(i)->Parent()->Text() == "Adamska Ola" &&
        FGlowna->TreeView->Item(i)->Text() == "świad. ukończ. klasy II")
      klasa2 = FGlowna->TreeView->Item(i);
  ASSERT_TRUE(klasa2);
  FGlowna->TreeView->SetSelected(klasa2);
  std::string shown;
  ui.modalActions.push_back([&](TForm&) { shown = Klasa2(); });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  EXPECT_EQ(shown, "II b");
}

TEST_F(ImportTest, EachPupilReadsOnlyItsOwnSection) {
  LoadFile(tsl);
  struct Case {
    int index;
    std::string surname, name, pesel, number;
    int sex;
  };
  // The cases run the second and third records before the first, so each import must overwrite
  // what the previous one filled.
  const Case cases[] = {
      // A line holding the closing tag anywhere ends the section, a value's too: what follows it
      // is not taken. A sex other than exactly "mężczyzna" reads as "kobieta".
      {1, "Żak", "Anna", "", "", 0},
      {2, "kowalska", "ewa", "", "", 0},
      {0, "Nowak", "Jan", "08250312345", "12", 1},
  };
  for (const Case& c : cases) {
    // Hiding first means the visibility check below proves this import showed the form again.
    FDaneUcznia->Hide();
    Import(c.index);
    EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), c.surname);
    EXPECT_EQ(FDaneUcznia->Imie_DATA_EDIT->Text(), c.name);
    EXPECT_EQ(FDaneUcznia->NrPesel_DATA_EDIT->Text(), c.pesel) << c.surname;
    EXPECT_EQ(FDaneUcznia->NrDziennika_DATA_EDIT->Text(), c.number) << c.surname;
    EXPECT_EQ(FDaneUcznia->Plec_DATA_COMBOBOX->ItemIndex(), c.sex) << c.surname;
    EXPECT_TRUE(FDaneUcznia->Visible());
  }
  // The first record, imported last, sets the town, which the cleared form below still holds.
  EXPECT_EQ(FDaneUcznia->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Kraków");

  // A file gone since it was listed: the pupil form is shown cleared (birth year, town and
  // voivodeship kept, as clearing keeps them).
  WriteBytes(tsl, "");
  // With the file emptied, the listed position finds no record, and the form is cleared and shown
  // without any message.
  Import(0);
  EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), "");
  EXPECT_EQ(FDaneUcznia->UrodzonyMiasto_DATA_COMBOBOX->Text(), "Kraków");
  EXPECT_TRUE(FDaneUcznia->Visible());
  EXPECT_TRUE(ui.messages.empty());
}

// A key already in the working copy is only questioned at OK, and IDNO keeps the form shown.
TEST_F(ImportTest, ImportingAPupilThatExistsAsksToReplaceItAtOk) {
  WriteBytes(folders.Root() + "/szkola.wdl",
             ToCp1250("<DANE SWIADECTW DLA: Nowak Jan>\r\n\t<DANE UCZNIA WENDOLIA>\r\n\t</DANE UCZNIA WENDOLIA>\r\n"
                      "</KONIEC DANYCH SWIADECTW>\r\n"));
  ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(folders.Root() + "/szkola.wdl"));
  LoadFile(tsl);
  Import(0);
  ui.answers = {IDNO};
  FDaneUcznia->OKButton->Click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "Uczeń \"Nowak Jan\" już istnieje.\nCzy chcesz zastąpić istniejącego ucznia ?\n\nUwaga wszystkie dane "
            "zostaną nadpisane.");
  EXPECT_TRUE(FDaneUcznia->Visible()) << "No keeps the form open";
}

// Control bytes, 0x7F and the listed undefined bytes are dropped from values, and the tab becomes
// a space, as in "Jan Maria". The key is built from the cleaned surname and name. The town's \xF3
// still decodes as a letter.
TEST_F(ImportTest, ValuesEnterWithoutControlCharactersAsTypedOnesDo) {
  // The five bytes Windows-1250 leaves undefined, other control bytes and a tab inside the values.
  WriteBytes(tsl, std::string("<DANE SWIADECTW DLA: Nowak Jan>\r\n\t<DANE UCZNIA TESSELARY>\r\n") +
                      "\t\t<Nazwisko_DATA_EDIT>\x81No\x83wak\x88\r\n" + "\t\t<Imie_DATA_EDIT>Jan\x90\tMaria\x98\r\n" +
                      "\t\t<Plec_DATA_COMBOBOX>kobieta\r\n" +
                      "\t\t<UrodzonyMiasto_DATA_COMBOBOX>Krak\xF3w\x01\x7F\x1B\r\n" +
                      "\t\t<NumerPesel_DATA_EDIT>0825\x81"
                      "0312345\r\n" +
                      "\t</DANE UCZNIA TESSELARY>\r\n" + "</KONIEC DANYCH SWIADECTW>\r\n");
  LoadFile(tsl);
  Import(0);
  const TFDaneUcznia& f = *FDaneUcznia;
  EXPECT_EQ(f.Nazwisko_DATA_EDIT->Text(), "Nowak");
  EXPECT_EQ(f.Imie_DATA_EDIT->Text(), "Jan Maria");
  EXPECT_EQ(f.UrodzonyMiasto_DATA_COMBOBOX->Text(), "Kraków");
  EXPECT_EQ(f.NrPesel_DATA_EDIT->Text(), "08250312345");
  EXPECT_EQ(f.strKluczUcznia, "Nowak Jan Maria");
  FDaneUcznia->OKButton->Click();
  // The stored record holds none of those bytes: only its indents and line ends are control bytes.
  const std::string copy = ReadBytes(Data("data_temp.tmp"));
  ASSERT_NE(copy.find("<DANE SWIADECTW DLA: Nowak Jan Maria>\r\n"), std::string::npos);
  // Leading tabs are cut off each CR LF line before the check, so indentation does not count; the
  // bytes tested are exactly those planted in the file above.
  for (const std::string& line : CrLfLines(copy)) {
    const std::string value =
        line.substr(line.find_first_not_of('\t') == std::string::npos ? line.size() : line.find_first_not_of('\t'));
    for (const char c : value) {
      const auto b = static_cast<unsigned char>(c);
      EXPECT_FALSE(b < 0x20 || b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) << line;
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}
