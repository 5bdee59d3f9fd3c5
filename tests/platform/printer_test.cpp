#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "CupsTestServer.h"
#include "ScriptedUi.h"
#include "TestFolders.h"
#include "Tools.h"
#include "platform/Application.h"
#include "platform/Metafile.h"
#include "platform/Printers.h"

using namespace platform;

namespace {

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

  void SetUp() override {
    if (const std::string missing = MissingPdfReader(); !missing.empty()) GTEST_SKIP() << missing;
  }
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
  ASSERT_TRUE(RunTool("pdftoppm",
                      {"-r", "60", "-png", "-singlefile", QString::fromStdString(file), QString::fromStdString(png)},
                      nullptr));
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

// ---- A real print system: a CUPS scheduler of the test's own, its queues printing into files.

namespace {

class CupsPrinterTest : public WithCupsTestServer<::testing::Test> {
 protected:
  TestFolders folders;
  std::string spool;

  void SetUp() override {
    if (!cups->Started()) GTEST_SKIP() << "no CUPS scheduler on this machine: " << cups->WhyNot();
    if (const std::string missing = MissingPdfReader(); !missing.empty()) GTEST_SKIP() << missing;
    // A job waits for the queue in a file of the spool folder, which shows what is left.
    spool = folders.Root() + "/wydruk";
    UsePrintSpoolFolder(spool);
  }
  void TearDown() override { UsePrintSpoolFolder(""); }

  // A printer object of the program on the system's list, with `queue` chosen, A4 and `duplex`.
  static std::unique_ptr<TPrinter> PrinterFor(const std::string& queue, int duplex) {
    auto printer = std::make_unique<TPrinter>();
    printer->JobWatchMs = 30000;  // a slow machine must not pass a stopped job off as printing
    const std::vector<std::string> names = printer->Printers();
    const auto at = std::find(names.begin(), names.end(), queue);
    if (at == names.end()) return nullptr;
    printer->SetPrinterIndex(static_cast<int>(at - names.begin()));
    std::string device, driver, port;
    TDeviceMode mode;
    printer->GetPrinter(device, driver, port, mode);
    printer->SetPrinter(device, driver, "", {DMPAPER_A4, DMORIENT_PORTRAIT, duplex});
    return printer;
  }
  static void PrintTwoPages(TPrinter& printer) {
    printer.BeginDoc();
    ASSERT_TRUE(printer.Printing());
    printer.Canvas().StretchDraw(TRect{600, 600, 1200, 1800}, BlackPage());
    printer.NewPage();
    printer.Canvas().StretchDraw(TRect{600, 600, 1800, 1200}, BlackPage());
  }
  int LastJob(const std::string& queue) const {
    const auto jobs = cups->Jobs(queue);
    return jobs.empty() ? 0 : jobs.back().id;
  }
  bool SpoolIsEmpty() const { return std::filesystem::is_empty(spool); }
};

}  // namespace

struct SidesCase {
  int duplex;
  const char* sides;
};

TEST_F(CupsPrinterTest, AcceptedJobReachesThePrinterWholeOnA4WithTheChosenSides) {
  ASSERT_TRUE(cups->AddQueue("Biuro"));
  // The queue's own paper is Letter: A4 is the program's choice.
  for (const SidesCase& c : {SidesCase{DMDUP_SIMPLEX, "one-sided"}, SidesCase{DMDUP_VERTICAL, "two-sided-long-edge"}}) {
    auto printer = PrinterFor("Biuro", c.duplex);
    ASSERT_NE(printer, nullptr);
    const int before = LastJob("Biuro");
    PrintTwoPages(*printer);
    EXPECT_NO_THROW(printer->EndDoc()) << c.sides;
    EXPECT_FALSE(printer->Printing());

    const int job = LastJob("Biuro");
    ASSERT_GT(job, before) << "a job went to the queue";
    EXPECT_EQ(cups->WaitUntilEnded(job), IPP_JSTATE_COMPLETED);
    EXPECT_EQ(cups->JobAttribute(job, "sides"), c.sides);
    EXPECT_EQ(cups->JobAttribute(job, "media"), "A4");
    const std::string printed = ReadBytes(cups->OutputOf("Biuro"));
    EXPECT_EQ(printed.substr(0, 5), "%PDF-");
    EXPECT_EQ(printed, cups->Received(job)) << "the printer got the job's bytes as they were sent";
    EXPECT_EQ(PdfInfo(cups->OutputOf("Biuro"), "Pages"), "2");
    EXPECT_EQ(PdfInfo(cups->OutputOf("Biuro"), "Page size"), "595 x 842 pts (A4)");
    EXPECT_TRUE(SpoolIsEmpty()) << "the job's file is gone once the queue has it";
  }
}

struct RefusalCase {
  std::string queue;
  bool failingFilter;
  QString beforeJob;  // a CUPS tool run on the queue before the job begins
  bool goneDuringJob;
  std::string message;  // the start of the error; "" for none
};

TEST_F(CupsPrinterTest, JobTheQueueRefusesOrStopsIsAnErrorAndAPausedQueueKeepsIt) {
  const RefusalCase cases[] = {
      {"Odmowa", false, "cupsreject", false, "Drukarka \"Odmowa\" nie przyjęła wydruku:\n"},
      {"Usunieta", false, "", true, "Drukarka \"Usunieta\" nie przyjęła wydruku:\n"},
      // The reason that follows is the print system's, and it may say "Brak papieru" (the filter's) or
      // that the filter failed, whichever it reached first.
      {"Awaria", true, "", false, "Drukarka \"Awaria\" przerwała wydruk.\n"},
      {"Pauza", false, "cupsdisable", false, ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.queue);
    const QString queue = QString::fromStdString(c.queue);
    ASSERT_TRUE(cups->AddQueue(c.queue, c.failingFilter));
    if (!c.beforeJob.isEmpty()) {
      ASSERT_TRUE(cups->Run(c.beforeJob, {queue}));
    }
    auto printer = PrinterFor(c.queue, DMDUP_VERTICAL);
    ASSERT_NE(printer, nullptr);
    const int before = LastJob(c.queue);
    PrintTwoPages(*printer);
    if (c.goneDuringJob) {
      ASSERT_TRUE(cups->Run("lpadmin", {"-x", queue}));
    }

    std::string error;
    try {
      printer->EndDoc();
    } catch (const EPrinter& e) {
      error = e.what();
    }
    EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    EXPECT_EQ(error.empty(), c.message.empty()) << error;
    EXPECT_FALSE(printer->Printing());
    EXPECT_TRUE(SpoolIsEmpty());
    const int job = LastJob(c.queue);
    if (c.message.empty()) {
      ASSERT_GT(job, before);
      EXPECT_EQ(cups->Jobs(c.queue).back().state, IPP_JSTATE_PENDING) << "the paused queue keeps the job";
    } else if (job > before) {
      EXPECT_NE(cups->Jobs(c.queue).back().state, IPP_JSTATE_COMPLETED);
    }
    EXPECT_TRUE(ReadBytes(cups->OutputOf(c.queue)).empty()) << "nothing printed";
  }
}

TEST_F(CupsPrinterTest, AbortedJobNeverReachesTheQueue) {
  ASSERT_TRUE(cups->AddQueue("Przerwana"));
  auto printer = PrinterFor("Przerwana", DMDUP_SIMPLEX);
  ASSERT_NE(printer, nullptr);
  PrintTwoPages(*printer);
  printer->Abort();
  EXPECT_TRUE(printer->Aborted());
  EXPECT_TRUE(cups->Jobs("Przerwana").empty());
  EXPECT_TRUE(SpoolIsEmpty());
}

// A job waits in a folder of the user's alone, and what a killed program left there (pupils' data)
// is gone when the folder is next taken into use, as the program does at every start.
TEST_F(CupsPrinterTest, AJobWaitsInAFolderOfTheUsersAloneAndWhatAKilledProgramLeftGoes) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(cups->AddQueue("Biuro"));
  auto printer = PrinterFor("Biuro", DMDUP_SIMPLEX);
  ASSERT_NE(printer, nullptr);
  PrintTwoPages(*printer);
  EXPECT_EQ(fs::status(spool).permissions() & fs::perms::all, fs::perms::owner_all);
  std::vector<fs::path> waiting;
  for (const auto& e : fs::directory_iterator(spool)) waiting.push_back(e.path());
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(fs::status(waiting[0]).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // A program killed here leaves the job where it waited, until the next start takes the folder.
  const std::string left = ReadBytes(waiting[0]);
  printer->Abort();
  WriteBytes(waiting[0].string(), left);
  UsePrintSpoolFolder(spool);
  EXPECT_FALSE(fs::exists(spool));

  // A folder another process opened to others is made the user's alone again at the next job.
  fs::create_directory(spool);
  fs::permissions(spool, fs::perms::all);
  printer = PrinterFor("Biuro", DMDUP_SIMPLEX);
  PrintTwoPages(*printer);
  EXPECT_EQ(fs::status(spool).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_NO_THROW(printer->EndDoc());
  EXPECT_TRUE(SpoolIsEmpty());

  // Something else at the folder's name (here a link to another folder) is no place for a job.
  fs::remove_all(spool);
  const std::string elsewhere = folders.Root() + "/gdzies";
  fs::create_directory(elsewhere);
  fs::create_directory_symlink(elsewhere, spool);
  printer = PrinterFor("Biuro", DMDUP_SIMPLEX);
  EXPECT_THROW(printer->BeginDoc(), EPrinter);
  EXPECT_FALSE(printer->Printing());
  EXPECT_TRUE(fs::is_empty(elsewhere));
}
