/*
 * Tests the FDrukuj print dialog: its layout, its printer list, the device mode it sets, and what
 * it prints to the PDF printer and to a CUPS queue. Show runs a showing with a page count and an
 * action, and returns whether the dialog closed. Queued ui.printFileDialogs answer the file
 * requests in order. Pages are drawn first, by DrawPages or by a certificate form, and the
 * resulting PDFs are read back as positioned words or as rendered images. MmX, MmY and TextTop
 * turn a field's page units into the millimetres where its word should stand under a margin set.
 */
#include <cups/ipp.h>

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <cmath>
#include <filesystem>

#include "CupsTestServer.h"
#include "PrintFixture.h"
#include "certificates/Klasa2Unit.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// The turn-over message shown between the two jobs of a print without duplex.
const char* const kPrompt = "Gdy zakończy się drukowanie pierwszej strony, proszę odwrócić \n świadectwo i nacisnąć OK";

// Millimetres of a page unit inside a print rectangle (the page is 885 x 1314 units).
double MmX(int unit, double left, double right) { return left + unit * (right - left) / 885; }
// MmX(100, 10, 200) = 10 + 100 * 190 / 885 ≈ 31.47. MmY works the same way over the 1314 units of
// the height, so MmY(657, 8, 290) = 8 + 141 = 149.
double MmY(int unit, double top, double bottom) { return top + unit * (bottom - top) / 1314; }

// A field's text stands on its bottom edge: its top is the bottom less the cell and a quarter of the size.
int TextTop(int bottom, int points) { return bottom - ScreenMetrics("Times New Roman", points).height() - points / 4; }

// Returns the first word with this text, on the given page or, with page 0, on any page. It
// returns nullptr when there is none, so the tests check the result before using it.
const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text, int page = 0) {
  for (const PdfWord& w : words)
    if (w.text == text && (page == 0 || w.page == page)) return &w;
  return nullptr;
}
}  // namespace

// Millimetres, dots per inch, offset in pixels, and the expected pixel count.
struct MmCase {
  int mm, dpi, offset, pixels;
};

// 1 mm at 600 dpi is 23.62 pixels, truncated to 23. 10 mm gives 236, and taking off the offset 100
// gives 136, so the offset is subtracted after truncation. -1 mm truncates toward zero, to -23.
TEST(MillimetresToPixels, TruncatesThenSubtractsTheOffset) {
  const MmCase cases[] = {
      {254, 600, 0, 6000},
      {1, 600, 0, 23},
      {10, 600, 100, 136},
      {0, 600, 100, -100},
      {-1, 600, 0, -23},
      {210, 300, 50, 2430},
      {1, 254, 0, 10},
      {2, 254, 0, 20},
      // The reciprocal of 254 puts these a pixel under their exact value.
      {5, 254, 0, 49},
      {10, 254, 0, 99},
      {20, 254, 0, 199},
      {43, 254, 0, 429},
      {80, 254, 0, 799},
  };
  for (const MmCase& c : cases)
    EXPECT_EQ(iFunMilimetryNaPiksele(c.mm, c.dpi, c.offset), c.pixels) << c.mm << " mm at " << c.dpi << " dpi";
}

class PrintDialogTest : public PrintFixture {
 protected:
  // Page 1 carries "Kowalski" and page 2 "Konkurs", each at the left of a known field.
  void DrawPages() {
    // Loads the page 1 field's rectangle (left 100, bottom 572) into rectPole before drawing, so
    // each text lands in the field just read.
    g->vFunWczytajUstawieniaPola("<POLE_STR1_DATA_EDIT>100,545,785,572,Times New Roman,12,0,0,0,0,0");
    g->vFunRysujTekst(g->rectPole, "Kowalski", Page1());
    g->vFunWczytajUstawieniaPola("<POLE_STR2_DATA_EDIT>70,945,815,972,Times New Roman,12,0,0,0,0,0");
    g->vFunRysujTekst(g->rectPole, "Konkurs", Page2());
    Items();
  }
  // Reads the printer's device mode. Each call also checks A4 and portrait, so every duplex check
  // checks those as well.
  int Duplex() {
    std::string device, driver, port;
    TDeviceMode mode;
    printer->GetPrinter(device, driver, port, mode);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    return mode.dmDuplex;
  }
  // The action a showing runs: set the duplex box, then press Drukuj.
  static std::function<void()> PrintWithDuplex(bool duplex) {
    return [duplex] {
      FDrukuj->DuplexCheck->SetChecked(duplex);
      FDrukuj->DrukujButton->Click();
    };
  }
};

TEST_F(PrintDialogTest, WindowHasItsLayout) {
  EXPECT_EQ(FDrukuj->Caption(), "Drukowanie");
  EXPECT_EQ(FDrukuj->Width(), 608);
  EXPECT_EQ(FDrukuj->Height(), 282);
  const std::pair<const char*, const char*> captions[] = {
      {"Label1", "Nazwa drukarki:"},
      {"DuplexCheck", "Drukuj w trybie duplex"},
      {"Label3", "Ustawienia wydruku"},
      {"ZapiszButton", "Zapisz jako nowe ustawienia"},
      {"BitBtn1", "Zapisz edycje ustawień"},
      {"BitBtn2", "Usuń ustawienia"},
      {"ResetButton", "Przywróć oryginalne ustawienia"},
      {"Label2", "Szerokość"},
      {"Label4", "Wysokość"},
      {"Label5", "Szerokość"},
      {"Label6", "Wysokość"},
      {"PomocButton", "Pomoc"},
      {"DrukujButton", "Drukuj"},
      {"AnulujButton", "Anuluj"},
  };
  // Controls are looked up by name, so a renamed control fails with its name in the message.
  for (const auto& [name, caption] : captions) {
    auto* control = dynamic_cast<TControl*>(FDrukuj->FindComponent(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->Text(), caption) << name;
  }
  const std::pair<TGroupBox*, const char*> groups[] = {
      {FDrukuj->GroupBox1, " Pozycjonowanie wydruku str 1 "},
      {FDrukuj->GroupBox3, " Pozycjonowanie wydruku str 2 "},
      {FDrukuj->GroupBox2, " Szerokość / wysokość wydruku str 1"},
      {FDrukuj->GroupBox4, " Szerokość / wysokość wydruku str 2"},
  };
  // The group titles live on the underlying QGroupBox, reached through Widget().
  for (const auto& [group, title] : groups)
    EXPECT_EQ(static_cast<QGroupBox*>(group->Widget())->title().toStdString(), title);
  // The edits of a page sit in its position group, read-only and disabled, "0" until a set is loaded.
  for (TEdit* e :
       {FDrukuj->Strona1LewyEdit, FDrukuj->Strona1PrawyEdit, FDrukuj->Strona1GornyEdit, FDrukuj->Strona1DolnyEdit}) {
    EXPECT_EQ(e->Parent(), FDrukuj->GroupBox1);
    EXPECT_TRUE(e->ReadOnly());
    EXPECT_FALSE(e->Enabled());
    EXPECT_EQ(e->Text(), "0");
  }
  EXPECT_EQ(FDrukuj->Strona2DolnyEdit->Parent(), FDrukuj->GroupBox3);
  EXPECT_EQ(FDrukuj->SpeedButton16->Parent(), FDrukuj->GroupBox4);
  EXPECT_FALSE(FDrukuj->DuplexCheck->Checked());
  EXPECT_EQ(FDrukuj->iLiczbaStron, 0);
}

TEST_F(PrintDialogTest, ShowingListsThePrintersAndSelectsTheCurrentOne) {
  // The dialog lists the system printers first and Drukuj do pliku PDF last, and selects the
  // default.
  system = {{"Biuro"}, "Biuro"};
  Show(2);
  ASSERT_EQ(FDrukuj->DrukarkiComboBox->Items().Count(), 2);
  EXPECT_EQ(FDrukuj->DrukarkiComboBox->Items().Strings(0), "Biuro");
  EXPECT_EQ(FDrukuj->DrukarkiComboBox->Items().Strings(1), "Drukuj do pliku PDF");
  EXPECT_EQ(FDrukuj->DrukarkiComboBox->ItemIndex(), 0);

  // A printer installed while the program runs is listed at the next showing; the choice holds.
  Show(2, [] {
    FDrukuj->DrukarkiComboBox->SetItemIndex(1);
    FDrukuj->DrukarkiComboBoxChange(FDrukuj->DrukarkiComboBox);
  });
  system = {{"Archiwum", "Biuro"}, "Biuro"};
  Show(2);
  EXPECT_EQ(FDrukuj->DrukarkiComboBox->Items().Count(), 3);
  EXPECT_EQ(FDrukuj->DrukarkiComboBox->Text(), "Drukuj do pliku PDF");
}

TEST_F(PrintDialogTest, DeviceModeFollowsTheBoxOnlyAtAPrinterChangeOrAPrint) {
  system = {{"Biuro"}, "Biuro"};
  EXPECT_EQ(Duplex(), DMDUP_SIMPLEX);
  // Ticking the box and then cancelling leaves the device mode simplex.
  const bool closed = Show(2, [] {
    FDrukuj->DuplexCheck->SetChecked(true);
    FDrukuj->AnulujButton->Click();
  });
  EXPECT_TRUE(closed);
  EXPECT_EQ(Duplex(), DMDUP_SIMPLEX) << "ticking the box changes nothing by itself";

  Show(2, [] {
    FDrukuj->DrukarkiComboBox->SetItemIndex(1);
    FDrukuj->DrukarkiComboBoxChange(FDrukuj->DrukarkiComboBox);
  });
  // Index 1 is the PDF printer, which follows the single system printer.
  EXPECT_EQ(printer->PrinterIndex(), 1);
  EXPECT_EQ(Duplex(), DMDUP_VERTICAL) << "a printer change forces the mode with the box as it is";
  EXPECT_TRUE(FDrukuj->DuplexCheck->Checked()) << "the box keeps its state between showings";
}

TEST_F(PrintDialogTest, DuplexPrintsOneJobOfTwoA4PortraitPages) {
  DrawPages();
  const std::string pdf = File("duplex.pdf");
  ui.printFileDialogs.push_back(pdf);
  EXPECT_TRUE(Show(2, PrintWithDuplex(true)));
  // One job, so one file request serves both pages.
  EXPECT_EQ(ui.printFileRequests.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Duplex(), DMDUP_VERTICAL);
  EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
  EXPECT_EQ(PdfInfo(pdf, "Page size"), "595 x 842 pts (A4)");
  const auto words = PdfWords(pdf);
  EXPECT_NE(Find(words, "Kowalski", 1), nullptr);
  EXPECT_NE(Find(words, "Konkurs", 2), nullptr);
  // The job has ended by the time the showing returns.
  EXPECT_FALSE(printer->Printing());
}

TEST_F(PrintDialogTest, WithoutDuplexTwoJobsWithTheTurnOverPromptBetween) {
  DrawPages();
  // Two jobs, answered in order with one file each; the prompt comes between them.
  ui.printFileDialogs = {File("strona1.pdf"), File("strona2.pdf")};
  EXPECT_TRUE(Show(2, PrintWithDuplex(false)));
  EXPECT_EQ(Duplex(), DMDUP_SIMPLEX);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, kPrompt);
  EXPECT_EQ(ui.messages[0].caption, "Alert");
  EXPECT_EQ(ui.messages[0].flags, 48);
  EXPECT_EQ(PdfInfo(File("strona1.pdf"), "Pages"), "1");
  EXPECT_EQ(PdfInfo(File("strona2.pdf"), "Pages"), "1");
  EXPECT_NE(Find(PdfWords(File("strona1.pdf")), "Kowalski"), nullptr);
  EXPECT_NE(Find(PdfWords(File("strona2.pdf")), "Konkurs"), nullptr);
}

TEST_F(PrintDialogTest, PromptComesAfterTheFirstJobHasEnded) {
  DrawPages();
  // No file for the second job: the first is whole by the time the prompt shows.
  ui.printFileDialogs = {File("strona1.pdf"), std::nullopt};
  EXPECT_FALSE(Show(2, PrintWithDuplex(false))) << "nothing more printed: the dialog stays open";
  // Both jobs asked for a file; the second answer was a cancel.
  EXPECT_EQ(ui.printFileRequests.size(), 2u);
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{kPrompt}));
  EXPECT_EQ(PdfInfo(File("strona1.pdf"), "Pages"), "1");
}

TEST_F(PrintDialogTest, TwoJobsToPdfAreProposedFilesOfTheirOwn) {
  DrawPages();
  // The user takes the first proposal in a folder of the test, then the second proposal as it is.
  ui.printFileDialogs = {File("wydruk.pdf"), File("wydruk (2).pdf")};
  EXPECT_TRUE(Show(2, PrintWithDuplex(false)));
  ASSERT_EQ(ui.printFileRequests.size(), 2u);
  // The first proposal is a bare name. The second is a full path in the folder chosen for the
  // first, with " (2)" added.
  EXPECT_EQ(ui.printFileRequests[0].fileName, "wydruk.pdf");
  EXPECT_EQ(ui.printFileRequests[1].fileName, File("wydruk (2).pdf")) << "page 2 does not write over page 1";
  EXPECT_NE(Find(PdfWords(File("wydruk.pdf")), "Kowalski"), nullptr);
  EXPECT_NE(Find(PdfWords(File("wydruk (2).pdf")), "Konkurs"), nullptr);
}

TEST_F(PrintDialogTest, OnePagePrintLooksOnlyAtThePageOneEdges) {
  DrawPages();
  ui.printFileDialogs.push_back(File("jedna.pdf"));
  EXPECT_TRUE(Show(1, [] {
    // Page 2's edits hold a letter O and an empty value. A one-page print still reports nothing,
    // because those edits are not read.
    FDrukuj->Strona2DolnyEdit->SetText("29O");
    FDrukuj->Strona2LewyEdit->SetText("");
    FDrukuj->DrukujButton->Click();
  }));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(PdfInfo(File("jedna.pdf"), "Pages"), "1");
}

TEST_F(PrintDialogTest, OnePageIsOneJobWhateverTheBox) {
  DrawPages();
  ui.printFileDialogs.push_back(File("jedna.pdf"));
  // The box still sets duplex in the device mode, but only page 1 is printed.
  EXPECT_TRUE(Show(1, PrintWithDuplex(true)));
  EXPECT_EQ(Duplex(), DMDUP_VERTICAL);
  EXPECT_EQ(PdfInfo(File("jedna.pdf"), "Pages"), "1");
  const auto words = PdfWords(File("jedna.pdf"));
  EXPECT_NE(Find(words, "Kowalski"), nullptr);
  EXPECT_EQ(Find(words, "Konkurs"), nullptr);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintDialogTest, OtherPageCountsPrintNothingButSetTheDeviceMode) {
  // Page counts 0 and 3 close the dialog without asking for a file. With 3 the box is ticked,
  // which gives vertical duplex.
  for (int pages : {0, 3}) {
    EXPECT_TRUE(Show(pages, PrintWithDuplex(pages == 3))) << pages;
    EXPECT_EQ(Duplex(), pages == 3 ? DMDUP_VERTICAL : DMDUP_SIMPLEX);
  }
  EXPECT_TRUE(ui.printFileRequests.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintDialogTest, ValueOnThePaperLiesWhereTheFieldAndTheMarginSetPutIt) {
  DrawPages();
  ui.printFileDialogs.push_back(File("pozycja.pdf"));
  Show(2, [] {
    // Page 1 by the factory laser set (10, 200, 8, 290); page 2 moved and made smaller.
    FDrukuj->Strona2LewyEdit->SetText("20");
    FDrukuj->Strona2PrawyEdit->SetText("190");
    FDrukuj->Strona2GornyEdit->SetText("18");
    FDrukuj->Strona2DolnyEdit->SetText("280");
    FDrukuj->DuplexCheck->SetChecked(true);
    FDrukuj->DrukujButton->Click();
  });
  const auto words = PdfWords(File("pozycja.pdf"));
  const PdfWord* p1 = Find(words, "Kowalski", 1);
  const PdfWord* p2 = Find(words, "Konkurs", 2);
  ASSERT_TRUE(p1 && p2);
  // Page 1: MmX(100, 10, 200) ≈ 31.5 mm. The top is the field's bottom, 572, less the text's
  // height, mapped over 8 to 290.
  EXPECT_NEAR(p1->left, MmX(100, 10, 200), 1.0);
  EXPECT_NEAR(p1->top, MmY(TextTop(572, 12), 8, 290), 1.0);
  // Page 2 uses its own edges: 20 + 70 * 170 / 885 ≈ 33.4 mm.
  EXPECT_NEAR(p2->left, MmX(70, 20, 190), 1.0);
  EXPECT_NEAR(p2->top, MmY(TextTop(972, 12), 18, 280), 1.0);
}

TEST_F(PrintDialogTest, ValueThatIsNoWholeNumberStopsThePrintBeforeAJobBegins) {
  DrawPages();
  ui.printFileDialogs.push_back(File("nic.pdf"));
  const bool closed = Show(2, [] {
    // The letter O makes 29O no whole number. The check runs before any file request, so the
    // dialog stays open.
    FDrukuj->Strona2DolnyEdit->SetText("29O");
    FDrukuj->DrukujButton->Click();
  });
  EXPECT_FALSE(closed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "'29O' is not a valid integer value");
  EXPECT_EQ(ui.messages[0].caption, "Norwel - Wendolia");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_TRUE(ui.printFileRequests.empty()) << "no job was begun";
  EXPECT_FALSE(printer->Printing());
}

TEST_F(PrintDialogTest, JobThatCannotBeginIsShownAndTheDialogStaysOpen) {
  DrawPages();
  // No folder brak is made under File(), so the second job's PDF cannot be created after the first
  // one was.
  const std::string bad = File("brak/strona2.pdf");
  ui.printFileDialogs = {File("strona1.pdf"), bad};
  EXPECT_FALSE(Show(2, PrintWithDuplex(false)));
  EXPECT_EQ(ui.Texts(), (std::vector<std::string>{kPrompt, "Nie można utworzyć pliku PDF:\n" + bad}));
  EXPECT_EQ(ui.messages[1].flags, 16);
  EXPECT_EQ(PdfInfo(File("strona1.pdf"), "Pages"), "1");
  // The failed job does not leave the printer printing.
  EXPECT_FALSE(printer->Printing());

  // The program goes on: the next print works.
  ui.messages.clear();
  // A one-page print afterwards succeeds, so the failure left nothing behind.
  ui.printFileDialogs = {File("znowu.pdf")};
  EXPECT_TRUE(Show(1, PrintWithDuplex(false)));
  EXPECT_EQ(PdfInfo(File("znowu.pdf"), "Pages"), "1");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrintDialogTest, HelpOpensTheProgramsHelpFileMaximised) {
  Show(2, [] { FDrukuj->PomocButton->Click(); });
  ASSERT_EQ(ui.shellOpened.size(), 1u);
  EXPECT_EQ(ui.shellOpened[0], (std::pair<std::string, int>{Program("norwel.chm"), SW_SHOWMAXIMIZED}));
}

// A class certificate drawn by its form for printing, on the PDF printer: each value stands where
// its calibration entry and the margin set put it.
TEST_F(PrintDialogTest, DrawnClassCertificatePrintsWhereItsFieldsAre) {
  const std::pair<const char*, const char*> values[] = {
      {"ZMIENNA_ImieNazwisko_STR1_DATA_EDIT", "Anna Nowak"},
      {"ZMIENNA_Klasa_STR1_DATA_EDIT", "drugiej"},
      {"ZMIENNA_NazwaSzkoly1_STR1_DATA_EDIT", "Państwowa Szkoła Muzyczna I stopnia"},
      {"ZMIENNA_SzkolaMiasto_STR1_DATA_EDIT", "Łódź"},
      {"ZMIENNA_Szczegolne1_STR2_DATA_EDIT", "Wyróżnienie w konkursie pianistycznym"},
  };
  // The values go in through the form's own controls, by component name, before the form draws its
  // pages.
  for (const auto& [name, value] : values) {
    auto* control = dynamic_cast<TControl*>(FKlasa2->FindComponent(name));
    ASSERT_NE(control, nullptr) << name;
    control->SetText(value);
  }
  FGlowna->bDrukowanie = true;
  FKlasa2->vFunRysujSwiadectwo(true);
  const std::string pdf = File("swiadectwo.pdf");
  ui.printFileDialogs.push_back(pdf);
  EXPECT_TRUE(Show(2, PrintWithDuplex(true)));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(PdfInfo(pdf, "Pages"), "2");

  const auto words = PdfWords(pdf);
  // Centred between 100 and 785 above 572; page 1 in the laser set (10, 200, 8, 290).
  const PdfWord *anna = Find(words, "Anna", 1), *nowak = Find(words, "Nowak", 1);
  ASSERT_TRUE(anna && nowak);
  // The middle of "Anna Nowak" is compared with MmX(442, 10, 200) ≈ 104.9 mm. 442 is the integer
  // middle of 100 and 785.
  EXPECT_NEAR((anna->left + nowak->right) / 2, MmX((100 + 785) / 2, 10, 200), 1.0);
  EXPECT_NEAR(anna->top, MmY(TextTop(572, 12), 8, 290), 1.0);
  const PdfWord* lodz = Find(words, "Łódź", 1);
  ASSERT_NE(lodz, nullptr);
  // Łódź is centred between 136 and 480, at unit 308, which is about 76.1 mm.
  EXPECT_NEAR((lodz->left + lodz->right) / 2, MmX((136 + 480) / 2, 10, 200), 1.0);
  EXPECT_NEAR(lodz->top, MmY(TextTop(360, 12), 8, 290), 1.0);
  // Left-aligned from 70 above 972 on page 2.
  const PdfWord* wyroznienie = Find(words, "Wyróżnienie", 2);
  ASSERT_NE(wyroznienie, nullptr);
  // Page 2 also keeps the factory laser values, so the same 10 to 200 range applies.
  EXPECT_NEAR(wyroznienie->left, MmX(70, 10, 200), 1.0);
  EXPECT_NEAR(wyroznienie->top, MmY(TextTop(972, 12), 8, 290), 1.0);

  // The printed sheets as pictures: each page carries the print.
  const QString png = QString::fromStdString(folders.Root() + "/wydruk");
  // pdftoppm renders each page at 50 dpi into a PNG named after the prefix and the page number.
  ASSERT_TRUE(RunTool("pdftoppm", {"-r", "50", "-png", QString::fromStdString(pdf), png}, nullptr));
  for (const char* page : {"-1.png", "-2.png"}) {
    const QImage image(png + page);
    ASSERT_FALSE(image.isNull()) << page;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 2000) << page;
  }
}

// Printed to PDF, a certificate whose dotted lines are rows shows the same sheets as one whose dots
// are single texts.
TEST_F(PrintDialogTest, DottedLinesPrintAsSingleDotsDid) {
  FGlowna->bDrukowanie = true;
  FKlasa2->vFunRysujSwiadectwo(true);
  // Prints the current pages to name.pdf and renders both pages at 150 dpi for comparison.
  const auto print = [this](const std::string& name) {
    const std::string pdf = File(name + ".pdf");
    ui.printFileDialogs.push_back(pdf);
    EXPECT_TRUE(Show(2, PrintWithDuplex(true)));
    const QString png = QString::fromStdString(File(name));
    ToolOutput("pdftoppm", {"-r", "150", "-png", QString::fromStdString(pdf), png});
    return std::pair{QImage(png + "-1.png"), QImage(png + "-2.png")};
  };
  // First the pages are printed as drawn. Then each page's metafile is replaced by the result of
  // CopyByCopy and printed again.
  const auto rows = print("wiersze");
  *g->MetafileStrona1 = CopyByCopy(*g->MetafileStrona1);
  *g->MetafileStrona2 = CopyByCopy(*g->MetafileStrona2);
  const auto dots = print("kropki");
  ASSERT_FALSE(rows.first.isNull());
  ASSERT_FALSE(rows.second.isNull());
  // The sheets must match pixel for pixel.
  EXPECT_TRUE(rows.first == dots.first);
  EXPECT_TRUE(rows.second == dots.second);
  EXPECT_TRUE(ui.messages.empty());
}

// ---- Printing through a real print system: a CUPS scheduler of the test's own.

namespace {
class CupsPrintDialogTest : public WithCupsTestServer<PrintDialogTest> {
 protected:
  void SetUp() override {
    // Without a scheduler the test is skipped rather than failed, and the reason is given.
    if (!cups->Started()) GTEST_SKIP() << "no CUPS scheduler on this machine: " << cups->WhyNot();
    PrintDialogTest::SetUp();
    printer->JobWatchMs = 30000;  // a slow machine must not pass a stopped job off as printing
  }
  // Selects a printer by index and runs its change handler, so the device mode follows; then it
  // prints.
  static std::function<void()> PrintOn(int printerIndex, bool duplex) {
    return [=] {
      FDrukuj->DrukarkiComboBox->SetItemIndex(printerIndex);
      FDrukuj->DrukarkiComboBoxChange(FDrukuj->DrukarkiComboBox);
      PrintWithDuplex(duplex)();
    };
  }
};
}  // namespace

TEST_F(CupsPrintDialogTest, AcceptedJobPrintsBothSidesOnA4WhereThePdfPrinterPutsThem) {
  // Index 0 is Sekretariat and index 1 the PDF printer after it.
  ASSERT_TRUE(cups->AddQueue("Sekretariat"));
  system = {{"Sekretariat"}, "Sekretariat"};
  DrawPages();
  const std::string pdf = File("wzor.pdf");
  ui.printFileDialogs.push_back(pdf);
  // The PDF printer gives the reference positions in wzor.pdf.
  ASSERT_TRUE(Show(2, PrintOn(1, true)));

  EXPECT_TRUE(Show(2, PrintOn(0, true)));
  EXPECT_TRUE(ui.messages.empty());
  const auto jobs = cups->Jobs("Sekretariat");
  ASSERT_EQ(jobs.size(), 1u) << "one job for both sides";
  EXPECT_EQ(cups->WaitUntilEnded(jobs[0].id), IPP_JSTATE_COMPLETED);
  // Duplex reaches CUPS as the long-edge sides attribute.
  EXPECT_EQ(cups->JobAttribute(jobs[0].id, "sides"), "two-sided-long-edge");
  const std::string printed = cups->OutputOf("Sekretariat");
  EXPECT_EQ(PdfInfo(printed, "Pages"), "2");
  EXPECT_EQ(PdfInfo(printed, "Page size"), "595 x 842 pts (A4)");

  // The printer cannot print the paper's border; its printable area's offset is taken off, so the
  // values stand where they stand on the borderless PDF printer's paper.
  const auto onPaper = PdfWords(printed), onPdf = PdfWords(pdf);
  // The tolerance is 0.1 here, against 1.0 for the computed positions, because both outputs come
  // from the same drawing.
  for (const auto& [word, page] : {std::pair{"Kowalski", 1}, std::pair{"Konkurs", 2}}) {
    const PdfWord *paper = Find(onPaper, word, page), *wanted = Find(onPdf, word, page);
    ASSERT_TRUE(paper && wanted) << word;
    EXPECT_NEAR(paper->left, wanted->left, 0.1) << word;
    EXPECT_NEAR(paper->top, wanted->top, 0.1) << word;
  }
}

TEST_F(CupsPrintDialogTest, RefusedJobIsShownAndTheDialogStaysOpen) {
  ASSERT_TRUE(cups->AddQueue("Odmowa"));
  // cupsreject makes the queue refuse new jobs.
  ASSERT_TRUE(cups->Run("cupsreject", {"Odmowa"}));
  system = {{"Odmowa"}, "Odmowa"};
  DrawPages();
  // Without duplex: the first job is refused, so the prompt to turn the sheet over never comes.
  EXPECT_FALSE(Show(2, PrintOn(0, false)));
  ASSERT_EQ(ui.messages.size(), 1u);
  // rfind from position 0 only checks that the text starts with this prefix.
  EXPECT_EQ(ui.messages[0].text.rfind("Drukarka \"Odmowa\" nie przyjęła wydruku:\n", 0), 0u) << ui.messages[0].text;
  EXPECT_EQ(ui.messages[0].caption, "Norwel - Wendolia");
  EXPECT_EQ(ui.messages[0].flags, 16);
  EXPECT_FALSE(printer->Printing());
  // Nothing reached the queue and no output was written.
  EXPECT_TRUE(cups->Jobs("Odmowa").empty());
  EXPECT_TRUE(ReadBytes(cups->OutputOf("Odmowa")).empty());

  // Once the queue takes jobs again, the same print goes through.
  ASSERT_TRUE(cups->Run("cupsaccept", {"Odmowa"}));
  ui.messages.clear();
  EXPECT_TRUE(Show(2, PrintOn(0, true)));
  EXPECT_TRUE(ui.messages.empty());
  ASSERT_EQ(cups->Jobs("Odmowa").size(), 1u);
  EXPECT_EQ(cups->WaitUntilEnded(cups->Jobs("Odmowa")[0].id), IPP_JSTATE_COMPLETED);
  EXPECT_EQ(PdfInfo(cups->OutputOf("Odmowa"), "Pages"), "2");
}
