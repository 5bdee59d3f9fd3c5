/*
 * Drives the main window's toolbar and menu commands on FGlowna and checks what each one leaves
 * behind: the messages, the modal forms, the tree selection, the preview and the working copy.
 * SetUp starts the application and drops the start-up messages. OpenPupils writes and opens a
 * pupil file so the tree exists, Node finds pupil or document nodes by their texts, and Klasa2
 * reads the class-II form. Tests queue actions in ui.modalActions to work inside a dialog before
 * the command returns. They queue replies in ui.answers for questions.
 */
#include <filesystem>

#include "AppFixture.h"
#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "certificates/Klasa1Unit.h"
#include "certificates/Klasa2Unit.h"
#include "certificates/Klasa5Unit.h"
#include "dialogs/Drukowanie.h"
#include "dialogs/Kalibracja.h"
#include "platform/Codec.h"
#include "platform/Files.h"

using namespace platform;
namespace fs = std::filesystem;

class CommandsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
    // Clearing here means each test counts only the messages raised by its own commands.
    ui.messages.clear();
  }
  // A working copy holding pupils with a class-II certificate number each, and the tree built.
  void OpenPupils(std::initializer_list<std::pair<const char*, const char*>> pupils) {
    // Each pupil becomes one record: a header keyed by surname then name, a personal-data section,
    // two empty sections and a class-II section. Its value is "klasa " plus the surname, so a test
    // can tell whose certificate a form holds.
    std::string text;
    for (const auto& [surname, name] : pupils) {
      text += std::string("<DANE SWIADECTW DLA: ") + surname + " " + name + ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n" +
              "\t\t<Imie_DATA_EDIT>" + name + "\r\n\t\t<Nazwisko_DATA_EDIT>" + surname +
              "\r\n\t\t<Plec_DATA_COMBOBOX>kobieta\r\n\t</DANE UCZNIA WENDOLIA>\r\n\t<KLASA I WENDOLIA>\r\n"
              "\t</KLASA I WENDOLIA>\r\n\t<KLASA I WYR. WENDOLIA>\r\n\t</KLASA I WYR. WENDOLIA>\r\n"
              "\t<KLASA II WENDOLIA>\r\n\t\t<ZMIENNA_Klasa_STR1_DATA_EDIT>klasa " +
              surname + "\r\n\t</KLASA II WENDOLIA>\r\n</KONIEC DANYCH SWIADECTW>\r\n";
    }
    // The text is converted with ToCp1250 before it is written; opening the file builds the tree
    // from these records.
    WriteBytes(folders.Root() + "/plik.wdl", ToCp1250(text));
    ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(folders.Root() + "/plik.wdl"));
    FGlowna->StatusBar->SetSimpleText(folders.Root() + "/plik.wdl");
  }
  // With no document given it returns the root whose text is the pupil key; otherwise it returns
  // that pupil's child with the document text. It gives nullptr when nothing matches, which the
  // delete test relies on, and the first match in item order wins.
  TTreeNode* Node(const std::string& pupil, const std::string& document = "") {
    TTreeView* tree = FGlowna->TreeView;
    for (int i = 0; i < tree->Count(); ++i) {
      TTreeNode* n = tree->Item(i);
      if (!n->Parent() && n->Text() == pupil && document.empty()) return n;
      if (n->Parent() && n->Parent()->Text() == pupil && n->Text() == document) return n;
    }
    return nullptr;
  }
  // Reads the control on FKlasa2 itself, so the result is whatever was last loaded into or typed
  // into that form, not what the file holds.
  std::string Klasa2() {
    return dynamic_cast<TControl*>(FKlasa2->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->Text();
  }
};

// Each command runs with nothing selected in the tree. Each must show exactly one message with
// caption "Brak wyboru" and open no modal form. The three edit and delete commands set bZmiany,
// while printing leaves it false.
TEST_F(CommandsTest, CommandsWithoutASelectionSayWhatIsMissing) {
  struct Case {
    // A member handler pointer, called on FGlowna below with a null sender.
    void (TFGlowna::*command)(TObject*);
    const char* message;
    bool setsChanges;
  };
  const Case cases[] = {
      {&TFGlowna::EdytujDaneUczniaToolButtonClick, "Nie wybrano ucznia z listy", true},
      {&TFGlowna::UsunUczniaToolButtonClick, "Nie wybrano ucznia z listy", true},
      {&TFGlowna::EdytujSwiadectwoToolButtonClick, "Nie wybrano świadectwa z listy", true},
      {&TFGlowna::DrukujToolButtonClick, "Zaznacz świadectwo które chciesz wydrukować", false},
  };
  // With the template key set to TRUE, the document-edit command skips its template question and
  // reaches its selection check. That gives one message for every case.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  for (const auto& c : cases) {
    ui.messages.clear();
    // Reset before each command, so the check below sees only what that command did to the flag.
    FGlowna->bZmiany = false;
    (FGlowna->*c.command)(nullptr);
    ASSERT_EQ(ui.messages.size(), 1u) << c.message;
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].caption, "Brak wyboru");
    EXPECT_EQ(ui.messages[0].flags, 48);
    EXPECT_EQ(FGlowna->bZmiany, c.setsChanges) << c.message;
    EXPECT_TRUE(ui.modalForms.empty());
  }
}

// Loading a class-II certificate and typing into the class-V form first gives the forms content.
// The queued action can then show that adding a pupil empties them all and clears edit mode before
// FDaneUcznia is shown.
TEST_F(CommandsTest, AddPupilEmptiesEveryFormAndRebuildsTheTree) {
  OpenPupils({{"Nowak", "Ewa"}});
  FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "świad. ukończ. klasy II"));
  dynamic_cast<TControl*>(FKlasa5->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->SetText("V");
  ui.modalActions.push_back([this](TForm&) {
    EXPECT_EQ(FDaneUcznia->Nazwisko_DATA_EDIT->Text(), "");
    EXPECT_FALSE(FDaneUcznia->bTrybEdycji);
    EXPECT_EQ(Klasa2(), "");
    EXPECT_EQ(dynamic_cast<TControl*>(FKlasa5->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->Text(), "");
  });
  FGlowna->DodajUczniaToolButtonClick(nullptr);
  EXPECT_EQ(ui.modalForms, (std::vector<std::string>{"FDaneUcznia"}));
  EXPECT_TRUE(FGlowna->bZmiany);
  // After the add, the tree is rebuilt with nothing selected.
  EXPECT_EQ(FGlowna->TreeView->Selected(), nullptr);
}

TEST_F(CommandsTest, DeleteAsksAndNoKeepsThePupil) {
  OpenPupils({{"Nowak", "Ewa"}, {"Zych", "Ola"}});
  // Selecting through a document node is enough for delete to know the pupil; the question names
  // that pupil's key on its second line.
  FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "arkusz ocen strona 2"));
  FGlowna->UsunUczniaToolButtonClick(nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Czy na pewno chcesz skasować dane ucznia:\nNowak Ewa");
  EXPECT_EQ(ui.messages[0].caption, "Usuń");
  EXPECT_EQ(ui.messages[0].flags, 52);
  EXPECT_NE(Node("Nowak Ewa"), nullptr);
  // Even the refused delete leaves no selection, so the pupil's root is clicked again before the
  // second attempt.
  EXPECT_EQ(FGlowna->TreeView->Selected(), nullptr);
  FGlowna->TreeView->ClickNode(Node("Nowak Ewa"));
  // With IDYES queued, the second delete removes only the selected pupil, and the other pupil's
  // root stays.
  ui.answers = {IDYES};
  FGlowna->UsunUczniaToolButtonClick(nullptr);
  EXPECT_EQ(Node("Nowak Ewa"), nullptr);
  EXPECT_NE(Node("Zych Ola"), nullptr);
}

TEST_F(CommandsTest, EditDocumentAsksAboutTheTemplateOnlyWhenItIsMissing) {
  OpenPupils({{"Nowak", "Ewa"}});
  struct Case {
    const char* setting;  // nullptr: key missing
    bool asks;
  };
  // Only a missing key or FALSE counts as no template. TRUE and any other text, such as "tak",
  // mean the template exists and no question is asked.
  const Case cases[] = {{nullptr, true}, {"FALSE", true}, {"TRUE", false}, {"tak", false}};
  for (const auto& c : cases) {
    std::string settings = "<WYKRESKUJ_PUSTE>FALSE\r\n";
    if (c.setting) settings += std::string("<SZABLON DANYCH SZKOLY>") + c.setting + "\r\n";
    // The whole settings file is replaced each round, so a key from an earlier case cannot carry
    // over.
    WriteBytes(Data("ustawienia.set"), settings);
    ui.messages.clear();
    ui.modalForms.clear();
    FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "świad. ukończ. klasy II"));
    FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
    EXPECT_EQ(!ui.messages.empty(), c.asks) << (c.setting ? c.setting : "missing");
    if (c.asks) {
      EXPECT_EQ(ui.messages[0].text,
                "Szablon danych szkoły nie został jeszcze utworzony.\nCzy chcesz utworzyć szablon teraz ?");
      EXPECT_EQ(ui.messages[0].caption, "Szablon");
      EXPECT_EQ(ui.messages[0].flags, 36);
    }
    EXPECT_EQ(ui.modalForms, (std::vector<std::string>{"FKlasa2"}));  // No: the document follows
  }
}

// OK in the class-II form stores the typed value into data_temp.tmp. It then selects the same
// document node again, so strFunWybranyElementDrzewa gives the pupil at level 1 and the document
// at level 0.
TEST_F(CommandsTest, EditDocumentOkStoresAndSelectsTheNodeAgain) {
  OpenPupils({{"Nowak", "Ewa"}, {"Adamska", "Ola"}});
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "świad. ukończ. klasy II"));
  ui.modalActions.push_back([](TForm& f) {
    auto& form = dynamic_cast<TCertificateForm&>(f);
    dynamic_cast<TControl*>(form.FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->SetText("II b");
    form.OKButton->Click();
  });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  ASSERT_NE(FGlowna->TreeView->Selected(), nullptr);
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(1), "Nowak Ewa");
  EXPECT_EQ(FGlowna->strFunWybranyElementDrzewa(0), "świad. ukończ. klasy II");
  EXPECT_EQ(Klasa2(), "II b");
  EXPECT_NE(ReadBytes(Data("data_temp.tmp")).find("<ZMIENNA_Klasa_STR1_DATA_EDIT>II b"), std::string::npos);
}

// Both forms use the same control name here. Cancel in the class-II form brings back the value
// from the file, while the class-V form keeps the typed text after its cancel.
TEST_F(CommandsTest, EditDocumentCancelDropsTheEditsButClassFiveKeepsThem) {
  OpenPupils({{"Nowak", "Ewa"}});
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  for (const char* document : {"świad. ukończ. klasy II", "świad. ukończ. klasy V"}) {
    FGlowna->TreeView->ClickNode(Node("Nowak Ewa", document));
    ui.modalActions.push_back([](TForm& f) {
      auto& form = dynamic_cast<TCertificateForm&>(f);
      dynamic_cast<TControl*>(form.FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->SetText("wpisane");
      form.CancelButton->Click();
    });
    FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  }
  EXPECT_EQ(Klasa2(), "klasa Nowak");
  EXPECT_EQ(dynamic_cast<TControl*>(FKlasa5->FindComponent("ZMIENNA_Klasa_STR1_DATA_EDIT"))->Text(), "wpisane");
}

// The dialog is told two pages for the class-II certificate and one for the page-2 sheet.
// bDrukowanie is true only while the dialog is open, and the preview picture comes back unchanged.
TEST_F(CommandsTest, PrintTellsTheDialogThePagesAndLeavesThePreview) {
  OpenPupils({{"Nowak", "Ewa"}});
  struct Case {
    const char* document;
    int pages;
  };
  for (const Case& c : {Case{"świad. ukończ. klasy II", 2}, Case{"arkusz ocen strona 2", 1}}) {
    FGlowna->TreeView->ClickNode(Node("Nowak Ewa", c.document));
    // The picture is copied before printing, so the comparison afterwards catches any redraw the
    // print left behind.
    const QImage preview = FGlowna->Image1->Picture();
    int pages = -1;
    bool printing = false;
    ui.modalActions.push_back([&](TForm&) {
      pages = FDrukuj->iLiczbaStron;
      printing = FGlowna->bDrukowanie;
    });
    FGlowna->DrukujToolButtonClick(nullptr);
    EXPECT_EQ(pages, c.pages) << c.document;
    EXPECT_TRUE(printing);
    EXPECT_FALSE(FGlowna->bDrukowanie);
    EXPECT_EQ(FGlowna->Image1->Picture(), preview);
  }
}

// SetSelected moves the selection without loading, so the forms still hold the first pupil.
// Printing must load the second pupil: page 1's metafile texts must hold that pupil's class value
// and name and none of the first pupil's class value.
TEST_F(CommandsTest, PrintAfterAKeyboardSelectionPrintsThatPupil) {
  OpenPupils({{"Nowak", "Ewa"}, {"Adamska", "Ola"}});
  FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "świad. ukończ. klasy II"));
  FGlowna->TreeView->SetSelected(Node("Adamska Ola", "świad. ukończ. klasy II"));  // keyboard: nothing loaded
  std::vector<std::string> printed;
  ui.modalActions.push_back([&](TForm&) {
    for (const auto& item : FGlowna->GrafikaRysowanie->MetafileStrona1->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) printed.push_back(t->Text);
  });
  FGlowna->DrukujToolButtonClick(nullptr);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "klasa Adamska"), printed.end());
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "klasa Nowak"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "Ola Adamska"), printed.end());
}

// Each calibration entry opens FKalibracja with its own caption and bWszystkieObiekty value at
// left position 5. Each keeps GrafikaRysowanie->bKalibracja set only while the dialog is open.
TEST_F(CommandsTest, CalibrationCommandsSetTheHighlightWhileTheDialogIsOpen) {
  struct Case {
    void (TFGlowna::*command)(TObject*);
    const char* caption;
    bool all;
  };
  for (const Case& c : {Case{&TFGlowna::Ustawieniaczcionki1Click, "Formatowanie zaawansowane", true},
                        Case{&TFGlowna::Formatowaniewiadectwapodstawowe1Click, "Formatowanie podstawowe", false}}) {
    bool highlight = false;
    // The action reads the flag while the dialog is up, then closes the dialog so the command can
    // finish.
    ui.modalActions.push_back([&](TForm&) {
      highlight = FGlowna->GrafikaRysowanie->bKalibracja;
      FKalibracja->CloseButton->Click();
    });
    ui.messages.clear();
    (FGlowna->*c.command)(nullptr);
    EXPECT_TRUE(highlight);
    EXPECT_FALSE(FGlowna->GrafikaRysowanie->bKalibracja);
    EXPECT_EQ(FKalibracja->Caption(), c.caption);
    EXPECT_EQ(FKalibracja->bWszystkieObiekty, c.all);
    EXPECT_EQ(FKalibracja->Left(), 5);
    // No file open: the tree rebuilds of "Zamknij" and of the main window after the dialog each
    // report the missing working copy.
    ASSERT_EQ(ui.messages.size(), 2u);
    for (const ShownMessage& m : ui.messages) {
      // Both reports carry the same text with the working-copy path and code 2, and both use flags
      // 16.
      EXPECT_EQ(m.text, "Funkcja: bFunWczytajListeUczniow()\n\nBłąd otwarcia pliku do odczytu:\n" +
                            Data("data_temp.tmp") + "\nKod błędu: 2");
      EXPECT_EQ(m.flags, 16);
    }
  }
}

// Each shell request is recorded as a target and a number. Help opens the help file in the program
// folder with 3, and the contact and Brevalon1Click pages open with 1.
TEST_F(CommandsTest, HelpAndWebPagesGoThroughTheShell) {
  FGlowna->Instrukcjaobsugi1Click(nullptr);
  FGlowna->KontaktButtonClick(nullptr);
  FGlowna->Brevalon1Click(nullptr);
  ASSERT_EQ(ui.shellOpened.size(), 3u);
  EXPECT_EQ(ui.shellOpened[0], std::make_pair(folders.ProgramFolder() + "/Zuzevidara.chm", 3));
  EXPECT_EQ(ui.shellOpened[1],
            std::make_pair(std::string("http://norwel.example/index.php?strona=norwel/kontakt.php"), 1));
  EXPECT_EQ(ui.shellOpened[2], std::make_pair(std::string("http://norwel.example/brevalon"), 1));
  // An address that is not a web page is not handed to the desktop.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<ADRES DZIENNIKA>", "file:///etc/passwd");
  FGlowna->Brevalon1Click(nullptr);
  EXPECT_EQ(ui.shellOpened.size(), 3u);
}

// The four commands each show their own form modally, recorded in call order.
TEST_F(CommandsTest, FormsOfTheOtherCommandsAreShown) {
  FGlowna->Szablondanychszkoy1Click(nullptr);
  FGlowna->Oprogramie1Click(nullptr);
  FGlowna->Logiprogramu1Click(nullptr);
  FGlowna->ToolButton14Click(nullptr);
  EXPECT_EQ(ui.modalForms, (std::vector<std::string>{"FDaneSzkoly", "FOProgramie", "FLogi", "FImport"}));
}

// Calibration leaves sample texts in FKlasa1. Each way of reaching a certificate afterwards must
// load the pupil again instead of using the samples: editing or printing after a keyboard
// selection, or a tree click.
TEST_F(CommandsTest, AfterCalibrationTheNextCommandShowsThePupilsDataNotTheSamples) {
  OpenPupils({{"Nowak", "Ewa"}, {"Adamska", "Ola"}});
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SZABLON DANYCH SZKOLY>", "TRUE");
  const char* const kName = "ZMIENNA_ImieNazwisko_STR1_DATA_EDIT";
  const auto name = [&] { return dynamic_cast<TControl*>(FKlasa1->FindComponent(kName))->Text(); };
  const auto printed = [&] {
    std::vector<std::string> texts;
    for (const auto& item : FGlowna->GrafikaRysowanie->MetafileStrona1->Items())
      if (const auto* t = std::get_if<TTextItem>(&item)) texts.push_back(t->Text);
    return texts;
  };
  const auto has = [](const std::vector<std::string>& texts, const char* text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // calibrate loads the first pupil's class-I certificate and presses save in the dialog, which
  // draws the samples, then closes it. It then checks the state the next command starts from, with
  // no messages.
  const auto calibrate = [&] {
    FGlowna->TreeView->ClickNode(Node("Nowak Ewa", "świad. ukończ. klasy I"));
    ASSERT_EQ(name(), "Ewa Nowak");
    ui.modalActions.push_back([&](TForm&) {
      FKalibracja->SaveButton->Click();
      EXPECT_TRUE(has(printed(), "imię nazwisko"));
      FKalibracja->CloseButton->Click();
    });
    ui.messages.clear();
    FGlowna->Ustawieniaczcionki1Click(nullptr);
    EXPECT_TRUE(ui.messages.empty());
    // The tree is rebuilt without a selection, the preview blanked, the samples still in the form.
    EXPECT_EQ(FGlowna->TreeView->Selected(), nullptr);
    // 34 counts both pupils' roots together with all their document nodes, so the whole tree was
    // rebuilt.
    EXPECT_EQ(FGlowna->TreeView->Count(), 34);
    for (TImage* image : {FGlowna->Image1, FGlowna->Image2}) {
      const QImage& picture = image->Picture();
      // The alpha byte is forced opaque before comparing, so only colour counts: a black corner
      // and a white centre in both previews.
      EXPECT_EQ(picture.pixel(0, 0) | 0xFF000000u, 0xFF000000u);
      EXPECT_EQ(picture.pixel(picture.width() / 2, picture.height() / 2) | 0xFF000000u, 0xFFFFFFFFu);
    }
    EXPECT_EQ(name(), "imię nazwisko");
  };

  // Editing after a keyboard selection shows and stores the pupil's own data.
  calibrate();
  // After a keyboard selection, the edit must show the second pupil's name. Once OK stores the
  // form, the working copy, compared in its ToCp1250 bytes, must hold no sample text.
  FGlowna->TreeView->SetSelected(Node("Adamska Ola", "świad. ukończ. klasy I"));
  std::string edited;
  ui.modalActions.push_back([&](TForm&) {
    edited = name();
    FKlasa1->OKButtonClick(nullptr);
  });
  FGlowna->EdytujSwiadectwoToolButtonClick(nullptr);
  EXPECT_EQ(edited, "Ola Adamska");
  EXPECT_EQ(ReadBytes(Data("data_temp.tmp")).find(ToCp1250("imię nazwisko")), std::string::npos);

  // So does printing.
  calibrate();
  // Printing after the same kind of selection must draw the second pupil's name and no sample.
  FGlowna->TreeView->SetSelected(Node("Adamska Ola", "świad. ukończ. klasy I"));
  std::vector<std::string> texts;
  ui.modalActions.push_back([&](TForm&) { texts = printed(); });
  FGlowna->DrukujToolButtonClick(nullptr);
  EXPECT_TRUE(has(texts, "Ola Adamska"));
  EXPECT_FALSE(has(texts, "imię nazwisko"));

  // And a click in the tree.
  calibrate();
  // A click loads the document at once, so the preview and the form both show the second pupil.
  FGlowna->TreeView->ClickNode(Node("Adamska Ola", "świad. ukończ. klasy I"));
  EXPECT_TRUE(has(printed(), "Ola Adamska"));
  EXPECT_EQ(name(), "Ola Adamska");
}
