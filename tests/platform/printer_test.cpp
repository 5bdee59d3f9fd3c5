#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <filesystem>

#include "platform/Application.h"
#include "platform/Metafile.h"
#include "platform/Printers.h"
#include "ScriptedUi.h"
#include "TestFolders.h"

using namespace platform;

namespace {

// Runs a poppler tool with an argument list and gives its standard output.
std::string RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return "";
  return process.readAllStandardOutput().toStdString();
}

// One field of pdfinfo's report ("Pages", "Page size"), without the padding.
std::string PdfInfo(const std::string& file, const std::string& field) {
  const std::string info = RunTool("pdfinfo", {QString::fromStdString(file)});
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return "";
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// A page image all black, drawn as the drawing engine draws its pages.
TMetafile BlackPage() {
  TMetafile page;
  page.SetWidth(885);
  page.SetHeight(1314);
  TMetafileCanvas canvas(page);
  canvas.Pen.Style = TPenStyle::psClear;
  canvas.Brush.Color = clBlack;
  canvas.Rectangle(0, 0, 885, 1314);
  canvas.Release();
  return page;
}

class PrinterTest : public ::testing::Test {
 protected:
  TestFolders folders;
  ScriptedUi ui;
  SystemPrinters system;
  TPrinter printer{[this] { return system; }};

  std::string File(const std::string& name) const { return folders.Root() + "/" + name; }
};

}  // namespace

struct ListCase {
  std::vector<std::string> names;
  std::string defaultName;
  std::vector<std::string> expected;
};

TEST_F(PrinterTest, ListHasTheDefaultPrinterFirstAndThePdfPrinterLast) {
  const std::string pdf = TPrinter::kPdfPrinterName;
  const ListCase cases[] = {
      {{}, "", {pdf}},
      {{"Biuro", "Sekretariat", "Pokój 12"}, "Sekretariat", {"Sekretariat", "Biuro", "Pokój 12", pdf}},
      {{"Biuro"}, "", {"Biuro", pdf}},
      {{"Biuro"}, "Usunięta", {"Biuro", pdf}},
  };
  for (const ListCase& c : cases) {
    system = {c.names, c.defaultName};
    TPrinter fresh([&] { return system; });
    EXPECT_EQ(fresh.Printers(), c.expected) << c.defaultName;
    EXPECT_EQ(fresh.PrinterIndex(), 0);
  }
  EXPECT_EQ(pdf, "Drukuj do pliku PDF");
}

TEST_F(PrinterTest, ChosenPrinterStaysCurrentWhileListedAndFallsBackToTheDefault) {
  system = {{"Biuro", "Sekretariat"}, "Biuro"};
  ASSERT_EQ(printer.Printers().size(), 3u);
  printer.SetPrinterIndex(1);
  system = {{"Archiwum", "Biuro", "Sekretariat"}, "Biuro"};  // installed while the program runs
  EXPECT_EQ(printer.Printers(), (std::vector<std::string>{"Biuro", "Archiwum", "Sekretariat", "Drukuj do pliku PDF"}));
  EXPECT_EQ(printer.PrinterIndex(), 2);
  system = {{"Biuro"}, "Biuro"};
  printer.Printers();
  EXPECT_EQ(printer.PrinterIndex(), 0);
  EXPECT_THROW(printer.SetPrinterIndex(2), EPrinter);
  EXPECT_THROW(printer.SetPrinterIndex(-2), EPrinter);
  EXPECT_EQ(printer.PrinterIndex(), 0);
}

TEST_F(PrinterTest, DeviceModeIsKeptForTheCurrentPrinterAndResetByAnotherChoice) {
  std::string device, driver, port;
  TDeviceMode mode;
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(device, "Drukuj do pliku PDF");
  EXPECT_EQ(mode, (TDeviceMode{DMPAPER_A4, DMORIENT_PORTRAIT, DMDUP_SIMPLEX}));

  mode.dmDuplex = DMDUP_VERTICAL;
  printer.SetPrinter(device, driver, "", mode);
  printer.Printers();
  printer.SetPrinterIndex(0);  // the same printer: nothing is reset
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(mode.dmDuplex, DMDUP_VERTICAL);

  system = {{"Biuro"}, "Biuro"};
  printer.Printers();
  EXPECT_EQ(printer.PrinterIndex(), 1) << "the PDF printer stays current";
  printer.SetPrinterIndex(0);
  printer.SetPrinterIndex(1);
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(mode.dmDuplex, DMDUP_SIMPLEX) << "a printer chosen anew starts from its own settings";
  EXPECT_THROW(printer.SetPrinter("Nieznana", "", "", mode), EPrinter);
}

TEST_F(PrinterTest, PdfPrinterHas600DpiAndNoUnprintableBorder) {
  EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 600);
  EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETX), 0);
  EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETY), 0);
}

TEST_F(PrinterTest, PdfJobAsksForItsFileAndWritesA4PortraitPages) {
  const std::string file = File("wydruk.pdf");
  ui.printFileDialogs.push_back(file);
  printer.BeginDoc();
  ASSERT_TRUE(printer.Printing());
  ASSERT_EQ(ui.printFileRequests.size(), 1u);
  EXPECT_EQ(ui.printFileRequests[0].filter, "PDF|*.pdf");
  EXPECT_EQ(printer.PageNumber(), 1);
  printer.NewPage();
  EXPECT_EQ(printer.PageNumber(), 2);
  EXPECT_THROW(printer.SetPrinterIndex(0), EPrinter) << "no printer change during a job";
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());

  EXPECT_EQ(PdfInfo(file, "Pages"), "2");
  EXPECT_EQ(PdfInfo(file, "Page size"), "595 x 842 pts (A4)");
  EXPECT_THROW(printer.EndDoc(), EPrinter);
  EXPECT_THROW(printer.Canvas(), EPrinter);
}

TEST_F(PrinterTest, CancelledFileNameBeginsNoJob) {
  ui.printFileDialogs.push_back(std::nullopt);
  printer.BeginDoc();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(ui.printFileRequests.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PrinterTest, FileThatCannotBeWrittenIsAPrinterError) {
  const std::string file = File("brak/wydruk.pdf");
  ui.printFileDialogs.push_back(file);
  try {
    printer.BeginDoc();
    FAIL() << "no error";
  } catch (const EPrinter& e) {
    EXPECT_EQ(std::string(e.what()), "Nie można utworzyć pliku PDF:\n" + file);
  }
  EXPECT_FALSE(printer.Printing());
  // The printer goes on working.
  ui.printFileDialogs.push_back(File("dobry.pdf"));
  printer.BeginDoc();
  printer.EndDoc();
  EXPECT_TRUE(std::filesystem::exists(File("dobry.pdf")));
}

TEST_F(PrinterTest, AbortedJobLeavesNoFile) {
  ui.printFileDialogs.push_back(File("przerwany.pdf"));
  printer.BeginDoc();
  printer.Canvas().StretchDraw(TRect{0, 0, 600, 600}, BlackPage());
  printer.Abort();
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(printer.Aborted());
  EXPECT_FALSE(std::filesystem::exists(File("przerwany.pdf")));
}

TEST_F(PrinterTest, PageImageIsStretchedIntoARectangleInPrinterPixels) {
  const std::string file = File("strona.pdf");
  ui.printFileDialogs.push_back(file);
  const TMetafile page = BlackPage();
  printer.BeginDoc();
  // One inch in from the left and top, one inch wide and two high.
  printer.Canvas().StretchDraw(TRect{600, 600, 1200, 1800}, page);
  printer.Canvas().StretchDraw(TRect{3000, 3000, 3000, 4000}, page);  // empty: nothing
  printer.EndDoc();

  // At 60 dpi a printer pixel is a tenth of a picture pixel.
  const std::string png = File("strona");
  RunTool("pdftoppm", {"-r", "60", "-png", "-singlefile", QString::fromStdString(file), QString::fromStdString(png)});
  const QImage image(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(image.isNull());
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  EXPECT_TRUE(dark(62, 62));
  EXPECT_TRUE(dark(118, 178));
  EXPECT_FALSE(dark(57, 120));
  EXPECT_FALSE(dark(123, 120));
  EXPECT_FALSE(dark(90, 57));
  EXPECT_FALSE(dark(90, 183));
  EXPECT_FALSE(dark(300, 350));
}

TEST(ProgramPrinter, ListsTheSystemsPrintersAndThePdfPrinterLast) {
  ASSERT_EQ(SetPrinterForTesting(nullptr), nullptr);
  const std::vector<std::string>& names = Printer()->Printers();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), TPrinter::kPdfPrinterName);
  EXPECT_EQ(Printer(), Printer()) << "one object for the whole program";
}
