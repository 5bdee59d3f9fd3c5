// The update check and download against a web server of the test's own on 127.0.0.1.
#include <sys/stat.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <tuple>

#include "AppFixture.h"
#include "HttpTestServer.h"
#include "app/AktualizacjaUnit.h"
#include "platform/Files.h"
#include "platform/TextFile.h"
#include "platform/Trust.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Paths on the test server that each test answers with a canned response: the version record the
// check fetches and the setup program the window downloads.
const std::string kRecordPath = "/norwel/wendolia/program/wendolia_wersja.bin";
const std::string kSetupPath = "/norwel/wendolia/program/wdlsetup.exe";

// Builds a 12-byte version record: major, minor and release, each written little-endian, lowest
// byte first. The cast to uint32_t keeps the two's-complement bytes of negative values. Record(1,
// 0, 2) gives 01 00 00 00, then 00 00 00 00, then 02 00 00 00.
std::string Record(int32_t major, int32_t minor, int32_t release) {
  std::string bytes;
  for (int32_t v : {major, minor, release})
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return bytes;
}

// The two lines every version message opens with; the program's own version is 1.0.2 in these
// tests, so a case only supplies the server's version and the closing sentence.
std::string Versions(const std::string& server) {
  return "Aktualna wersja programu to: 1.0.2\nWersja dostępna na serwerze to: " + server + "\n\n";
}

// Runs the GUI thread's loop until `done` holds (or ten seconds pass).
bool Until(const std::function<bool()>& done) {
  // A fixed deadline, so a check that never ends fails the wait instead of hanging the test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    // Outcomes from workers reach the GUI thread only through its event loop, so the loop must run
    // here; the short sleep keeps the wait from spinning.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

// Each test gets its own HttpTestServer and a fresh key pair, with the public half stored as the
// publisher's key, so files signed with privateKey pass the signature check.
class UpdateTest : public AppFixture {
 protected:
  HttpTestServer server;
  std::string privateKey, publicKey;

  void SetUp() override {
    AppFixture::SetUp();
    // ASSERT stops SetUp if no key pair can be made, because every signed download depends on it.
    ASSERT_TRUE(NewSigningKey(privateKey, publicKey));
    WriteBytes(Program("klucz_wydawcy.pem"), publicKey);
    // Its silent check asks the shipped server, which tests cannot reach: it shows nothing.
    StartUp();
    // Points the update server setting at the test server; this is done after StartUp, so the
    // startup check still uses the shipped address, but every later check and download goes here.
    FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SERWER AKTUALIZACJI>", server.Url() + "/");
    // Drops anything startup showed, so each test counts only its own messages.
    ui.messages.clear();
  }
  void TearDown() override {
    AppFixture::TearDown();
    // Restores the update limits after every test, so the short window one test sets cannot leak
    // into the next.
    LimityAktualizacji() = {};
  }

  // "Uruchom" as the modal window sees it: the check runs on a worker while the window goes on.
  static void Run() {
    // With the button reading Uruchom, the click starts the signature check on a worker; waiting
    // until bSprawdzanie clears makes sure the verdict and its message are in before the caller
    // looks.
    FAktualizacja->ZamknijButton->Click();
    EXPECT_TRUE(Until([] { return !FAktualizacja->bSprawdzanie(); }));
  }

  // One check as its worker makes it, with the outcome handed to the GUI thread's loop.
  void Check(bool silent, const std::string& base = "") {
    // The call runs on this thread; an empty base means the test server. Its outcome goes through
    // the window's receiver, and the processEvents after it lets the message show before the
    // caller reads ui.messages.
    vFunSprawdzAktualizacje(silent, (base.empty() ? server.Url() : base) + kRecordPath, FAktualizacja->Odbiorca());
    QCoreApplication::processEvents();
  }

  std::string Signed(const std::string& program, const std::string& key) {
    std::string bytes;
    // EXPECT rather than ASSERT because the helper returns a value; if signing fails, the empty
    // result makes the case fail later.
    EXPECT_TRUE(SignFile(program, key, bytes));
    return bytes;
  }
  // Where the downloaded setup program is written, inside the data folder's aktualizacja
  // directory.
  std::string SetupFile() const { return Data("aktualizacja/nowy.exe"); }
  // Joins the log back into one string, each line ending in a newline, so a message that spans
  // several lines can be found with one search.
  std::string LogText() const {
    std::vector<std::string> lines;
    ReadAllLines(Data("logi.txt"), lines);
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
  }

  // A snapshot of the update window, taken once its download has ended: status caption, button
  // caption and state, and the progress bar's range and position.
  struct WindowState {
    std::string status, button;
    bool enabled;
    long long max, progress;
  };
  // Shows the update window as the timer does; `then` runs once its download has ended.
  WindowState Download(const std::function<void()>& then = {}) {
    // `state` is captured by reference; the modal action fills it while the window is shown from
    // the timer handler below, so it is set before Download returns.
    WindowState state{};
    ui.modalActions.push_back([&](TForm&) {
      EXPECT_TRUE(Until([] { return !FAktualizacja->bPobieranie(); }));
      state = {FAktualizacja->StatusLabel->Caption(), FAktualizacja->ZamknijButton->Caption(),
               FAktualizacja->ZamknijButton->Enabled(), FAktualizacja->Postep->MaxValue(),
               FAktualizacja->Postep->Progress()};
      if (then) then();
    });
    // The timer is enabled and its handler called directly, as one tick would do; the handler
    // turns the timer off, so the window is shown only once.
    FGlowna->AktualizacjaTimer->SetEnabled(true);
    FGlowna->AktualizacjaTimerTimer(nullptr);
    EXPECT_FALSE(FGlowna->AktualizacjaTimer->Enabled());
    return state;
  }
};

TEST_F(UpdateTest, ServerVersionsGiveTheirMessagesInBothModes) {
  // NotFetched: no usable record was read; NotNewer: the server's version is not above 1.0.2;
  // Newer: it is.
  enum Outcome { NotFetched, NotNewer, Newer };
  struct Case {
    const char* what;
    CannedAnswer answer;
    Outcome outcome;
    std::string shown;  // the server's version as the message writes it
    // When set, the check is pointed at a closed loopback port instead of the test server.
    bool noServer = false;
  };
  // The third CannedAnswer field chooses whether a length header is sent, and the fourth announces
  // a length other than the body's. In "five bytes" the fifth byte, 07, becomes the low byte of
  // minor and the missing bytes count as zero, so 1.7.0 is newer. In "cut short" 12 bytes are
  // announced but only 5 are sent, so nothing counts as fetched.
  const Case cases[] = {
      {"equal", {200, Record(1, 0, 2)}, NotNewer, "1.0.2"},
      {"release newer", {200, Record(1, 0, 3)}, Newer, "1.0.3"},
      {"minor newer", {200, Record(1, 1, 0)}, Newer, "1.1.0"},
      {"major newer", {200, Record(2, 0, 0)}, Newer, "2.0.0"},
      {"older minor", {200, Record(0, 9, 9)}, NotNewer, "0.9.9"},
      {"older release", {200, Record(1, 0, 1)}, NotNewer, "1.0.1"},
      {"negative major", {200, Record(-1, 5, 5)}, NotNewer, "-1.5.5"},
      {"negative release", {200, Record(1, 0, -3)}, NotNewer, "1.0.-3"},
      {"five bytes", {200, std::string("\x01\x00\x00\x00\x07", 5)}, Newer, "1.7.0"},
      {"longer body", {200, Record(1, 2, 0) + "reszta"}, Newer, "1.2.0"},
      {"no length header", {200, Record(1, 0, 3), false}, Newer, "1.0.3"},
      {"not found", {404, Record(2, 0, 0)}, NotFetched, ""},
      {"server error", {500, Record(2, 0, 0)}, NotFetched, ""},
      {"cut short", {200, Record(2, 0, 0).substr(0, 5), true, 12}, NotFetched, ""},
      {"no server", {}, NotFetched, "", true},
  };
  for (const Case& c : cases) {
    server.Answer(kRecordPath, c.answer);
    const std::string base = c.noServer ? "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) : "";
    // Every case runs both as the silent check and as one the user asked for.
    for (const bool silent : {false, true}) {
      ui.messages.clear();
      // No is the answer to the new-version question, so no case goes on to a download.
      ui.answers = {IDNO};
      Check(silent, base);
      std::vector<ShownMessage> expected;
      // In silent mode a connection error and "no new version" show nothing, while a newer version
      // is offered in both modes.
      if (c.outcome == NotFetched && !silent)
        expected = {{"Błąd podczas próby połączenia z internetem", "Aktualizacja", 48}};
      if (c.outcome == NotNewer && !silent) expected = {{Versions(c.shown) + "Brak nowej wersji do pobrania.", "", 0}};
      if (c.outcome == Newer)
        expected = {{Versions(c.shown) + "Czy chcesz pobrać nową wersje programu ?", "Nowa wersja", 36}};
      ASSERT_EQ(ui.messages.size(), expected.size()) << c.what << (silent ? " silent" : "");
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ui.messages[i].text, expected[i].text) << c.what;
        EXPECT_EQ(ui.messages[i].caption, expected[i].caption) << c.what;
        EXPECT_EQ(ui.messages[i].flags, expected[i].flags) << c.what;
      }
      // The timer stays off because the question was answered No.
      EXPECT_FALSE(FGlowna->AktualizacjaTimer->Enabled()) << "No downloads nothing: " << c.what;
    }
  }
  // Every request any case made, in either mode, carries this User-Agent header.
  for (const std::string& request : server.Requests())
    EXPECT_NE(request.find("\r\nUser-Agent: UPDATE CHECK"), std::string::npos) << request;
}

TEST_F(UpdateTest, MenuCheckRunsOnAWorkerAndYesWithUnsavedChangesAsksToSaveFirst) {
  server.Answer(kRecordPath, {200, Record(1, 1, 0)});
  // Marks unsaved changes, so Yes must ask the user to save instead of starting the download.
  FGlowna->bZmiany = true;
  ui.answers = {IDYES};
  FGlowna->Sprawdczyjestnowawersja1Click(nullptr);
  // The menu check runs on a worker, so the test waits until the question and the save request
  // have both shown.
  ASSERT_TRUE(Until([&] { return ui.messages.size() == 2; }));
  EXPECT_EQ(ui.messages[0].caption, "Nowa wersja");
  EXPECT_EQ(ui.messages[1].text,
            "Przed aktualizacją programu zapisz dane\a a następnie uruchom aktualizację.\nPomoc->Sprawdź czy jest "
            "nowa wersja");
  EXPECT_EQ(ui.messages[1].caption, "Zapisz dane");
  EXPECT_EQ(ui.messages[1].flags, 0);
  // The window's version labels are set from the check even though the window itself is never
  // shown.
  EXPECT_EQ(FAktualizacja->AWersjaLabel->Caption(), "1.0.2");
  EXPECT_EQ(FAktualizacja->NWersjaLabel->Caption(), "1.1.0");
  // No timer, no window and a single request: the download was never started.
  EXPECT_FALSE(FGlowna->AktualizacjaTimer->Enabled());
  EXPECT_TRUE(ui.modalForms.empty());
  EXPECT_EQ(server.Requests().size(), 1u) << "only the record was asked for";
}

TEST_F(UpdateTest, DownloadOutcomesShowTheirStatusAndButton) {
  std::string program(1234, '\0');  // a length that is no multiple of 100
  // Each byte is its index times 7, so a cut or shifted copy differs from the program.
  for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7);
  const std::string earlier = "an earlier download";
  struct Case {
    const char* what;
    CannedAnswer answer;
    bool folder;
    std::string status, button;
    std::string fileAfter;  // "" for no file
  };
  // A missing length header is a read error and a 404 is a connection error, and both keep the
  // earlier file; a transfer that is cut short removes it; with no aktualizacja folder, the write
  // fails.
  const Case cases[] = {
      {"whole file", {200, program}, true, "Pobieranie nowej wersji programu", "Uruchom", program},
      {"no length header", {200, program, false}, true, "Błąd podczas próby czytania pliku...", "Zamknij", earlier},
      {"not found", {404, "brak"}, true, "Błąd połączenia...", "Zamknij", earlier},
      {"cut short", {200, program.substr(0, 600), true, 1234}, true, "Błąd połączenia...", "Zamknij", ""},
      {"no aktualizacja folder", {200, program}, false, "Błąd zapisu do pliku", "Zamknij", ""},
  };
  // The window is made once and reused: each showing downloads anew.
  for (const Case& c : cases) {
    server.Answer(kSetupPath, c.answer);
    // The earlier download is written before each case, so the test can tell whether the transfer
    // replaced, kept or removed it.
    WriteBytes(SetupFile(), earlier);
    // Removing the folder also removes the earlier file, so that case expects no file at all.
    if (!c.folder) fs::remove_all(Data("aktualizacja"));
    const WindowState state = Download();
    EXPECT_EQ(state.status, c.status) << c.what;
    EXPECT_EQ(state.button, c.button) << c.what;
    EXPECT_TRUE(state.enabled) << c.what;
    // bPobrano is set only when the download ended with the Uruchom button.
    EXPECT_EQ(FAktualizacja->bPobrano, c.button == "Uruchom") << c.what;
    EXPECT_EQ(FileExists(SetupFile()) ? ReadBytes(SetupFile()) : "", c.fileAfter)
        << c.what << ": a broken transfer leaves no half file";
    if (c.button == "Uruchom") {
      // On success the progress bar's range and position both equal the program's 1234 bytes.
      EXPECT_EQ(state.max, 1234);
      EXPECT_EQ(state.progress, 1234);
    }
    // Restores the folder for the next case, since the window is reused.
    fs::create_directories(Data("aktualizacja"));
  }
  ui.messages.clear();
  server.Answer(kSetupPath, {200, program});
  // Points the update server at a closed port, so this download finds no server at all.
  FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien("<SERWER AKTUALIZACJI>",
                                                  "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()));
  // The click on Zamknij after the failure closes the window; the main window must not end because
  // of it.
  const WindowState state = Download([] { FAktualizacja->ZamknijButton->Click(); });
  EXPECT_EQ(state.status, "Błąd połączenia...") << "no server";
  EXPECT_EQ(state.button, "Zamknij");
  EXPECT_TRUE(ui.messages.empty()) << "download failures show in the window only";
  EXPECT_FALSE(app->Terminated());
}

// Each case downloads a setup program that is a shell script writing a marker file, so any run of
// it would leave the marker behind.
TEST_F(UpdateTest, SetupProgramThatIsNotThePublishersIsRefusedAndNothingRuns) {
  const std::string marker = folders.Root() + "/uruchomiony";
  const std::string script = "#!/bin/sh\necho uruchomiony > '" + marker + "'\nexit 0\n";
  std::string otherPrivate, otherPublic;
  ASSERT_TRUE(NewSigningKey(otherPrivate, otherPublic));
  std::string flipped = Signed(script, privateKey);
  // Flips the lowest bit of byte 10 of a correctly signed file, so the signature no longer matches
  // its content.
  flipped[10] = static_cast<char>(flipped[10] ^ 0x01);
  const std::string notSigned = "Pobrany plik nie jest podpisany przez wydawcę programu:\n" + SetupFile() +
                                "\nProgram instalacyjny nie został uruchomiony.";
  const std::string badSignature =
      "Podpis pobranego pliku jest nieprawidłowy albo nie pochodzi od wydawcy programu.\nPlik mógł zostać uszkodzony "
      "lub podmieniony:\n" +
      SetupFile() + "\nProgram instalacyjny nie został uruchomiony.";
  struct Case {
    const char* what;
    std::string bytes, message;
  };
  // "trailer alone" is the first 40 bytes of a signed empty file followed by WDLSIG01.
  const Case cases[] = {
      {"unsigned", script, notSigned},
      {"foreign key", Signed(script, otherPrivate), badSignature},
      {"one flipped byte", flipped, badSignature},
      {"trailer alone", Signed("", privateKey).substr(0, 40) + "WDLSIG01", badSignature},
  };
  for (const Case& c : cases) {
    server.Answer(kSetupPath, {200, c.bytes});
    ui.messages.clear();
    // Run clicks Uruchom after the download and waits for the signature verdict.
    const WindowState state = Download(Run);
    EXPECT_EQ(state.button, "Uruchom") << c.what;
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, c.message) << c.what;
    EXPECT_EQ(ui.messages[0].caption, "Aktualizacja");
    EXPECT_EQ(ui.messages[0].flags, 16);
    // The refusal is also written to the log, in the same words.
    EXPECT_NE(LogText().find(c.message), std::string::npos) << c.what;
    EXPECT_FALSE(FGlowna->bZamknijProgram) << c.what;
    EXPECT_FALSE(app->Terminated()) << "the main window stays: " << c.what;
    EXPECT_FALSE(PathExists(SetupFile())) << "a refused file is deleted, never made executable: " << c.what;
  }

  // Without the publisher's key in the program folder nothing can be checked, so nothing runs.
  server.Answer(kSetupPath, {200, Signed(script, privateKey)});
  // Without the key file nothing can be checked, so even a correctly signed file must be refused.
  fs::remove(Program("klucz_wydawcy.pem"));
  ui.messages.clear();
  Download(Run);
  ASSERT_EQ(ui.messages.size(), 1u);
  // rfind at position 0 tests a prefix: the message must begin with this text and may go on after
  // it.
  EXPECT_EQ(ui.messages[0].text.rfind("Brak klucza wydawcy programu, którym sprawdzany jest podpis pobranego pliku:\n" +
                                          Program("klucz_wydawcy.pem") + "\nKod błędu: 2",
                                      0),
            0u);
  // Gives a setup program that had been started time to write its marker before the test checks
  // that it is absent.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(FileExists(marker));
  EXPECT_FALSE(app->Terminated());
}

TEST_F(UpdateTest, YesWithoutChangesDownloadsAfterATickAndRunsTheSignedSetupProgram) {
  const std::string marker = folders.Root() + "/uruchomiony";
  // The script writes its argument count, so "uruchomiony 0" proves it ran with no arguments.
  const std::string script = "#!/bin/sh\necho uruchomiony \"$#\" > '" + marker + "'\nexit 0\n";
  server.Answer(kRecordPath, {200, Record(2, 0, 0)});
  server.Answer(kSetupPath, {200, Signed(script, privateKey)});
  bool running = false;
  // Runs once the timer shows the window, and goes through the window's whole flow: download, a
  // stray check outcome, the click on Uruchom, and the signature check.
  ui.modalActions.push_back([&](TForm& form) {
    EXPECT_EQ(form.Name(), "FAktualizacja");
    EXPECT_FALSE(FAktualizacja->ZamknijButton->Enabled()) << "disabled while it downloads";
    EXPECT_TRUE(Until([] { return !FAktualizacja->bPobieranie(); }));
    EXPECT_EQ(FAktualizacja->AWersjaLabel->Caption(), "1.0.2");
    EXPECT_EQ(FAktualizacja->NWersjaLabel->Caption(), "2.0.0");
    ASSERT_EQ(FAktualizacja->ZamknijButton->Caption(), "Uruchom");
    // Another check's outcome while the window is open changes nothing.
    vFunWynikSprawdzania(false, true, Wersja{3, 0, 0});
    EXPECT_EQ(ui.messages.size(), 1u);
    FAktualizacja->ZamknijButton->Click();
    // The signature is checked on a worker: the click returns at once, the button waits for the
    // verdict, and the window stays open until it comes.
    EXPECT_TRUE(FAktualizacja->bSprawdzanie());
    EXPECT_FALSE(FAktualizacja->ZamknijButton->Enabled());
    // Closing while the signature check is running is refused: the modal result stays mrNone and
    // the program is not yet marked to close.
    FAktualizacja->Close();
    EXPECT_EQ(FAktualizacja->ModalResult(), mrNone);
    EXPECT_FALSE(FGlowna->bZamknijProgram);
    EXPECT_TRUE(Until([] { return !FAktualizacja->bSprawdzanie(); }));
    running = true;
  });
  // Yes, with no unsaved changes, arms the timer instead of asking to save first.
  ui.answers = {IDYES};
  FGlowna->Sprawdczyjestnowawersja1Click(nullptr);
  ASSERT_TRUE(Until([&] { return !ui.messages.empty(); }));
  // The timer is enabled only after the question has been answered Yes.
  EXPECT_TRUE(FGlowna->AktualizacjaTimer->Enabled());
  EXPECT_TRUE(ui.modalForms.empty()) << "the window waits for the timer's tick";
  ASSERT_TRUE(Until([&] { return running; }));

  EXPECT_EQ(ui.messages.size(), 1u) << "only the question";
  // After a good signature the program is marked to close, the main window ends and the setup
  // program is started.
  EXPECT_TRUE(FGlowna->bZamknijProgram);
  EXPECT_TRUE(app->Terminated()) << "the main window closed without asking";
  ASSERT_TRUE(Until([&] { return FileExists(marker) && ReadBytes(marker) == "uruchomiony 0\n"; }))
      << "the setup program ran, with no arguments";
  struct stat st {};
  ASSERT_EQ(::stat(SetupFile().c_str(), &st), 0);
  // Only the owner's permission bits are compared: read, write and execute for the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "made executable for its owner before it ran";
}

TEST_F(UpdateTest, RedirectsOverHttpAreFollowedForTheRecordAndTheDownloadAlike) {
  HttpTestServer other;  // another port
  const std::string program = "program instalacyjny";
  struct Case {
    std::string what;
    int status;
    // Null `to` sends the redirect to `literal` exactly as written, with the file name added when
    // it ends in '/'.
    HttpTestServer* to;  // the address moved there, to /nowe/...; null: to `literal`
    std::string literal;
    int hops;  // redirects in a row
    bool followed;
  };
  std::vector<Case> cases;
  for (const int status : {301, 302, 307, 308}) {
    cases.push_back({std::to_string(status) + " to another path", status, &server, "", 1, true});
    cases.push_back({std::to_string(status) + " to another port", status, &other, "", 1, true});
  }
  cases.push_back({"a relative address", 302, nullptr, "/nowe/", 1, true});
  cases.push_back({"five in a row", 302, &other, "", 5, true});
  cases.push_back({"six in a row", 302, &other, "", 6, false});
  cases.push_back({"to a local file", 302, nullptr, "file:///etc/passwd", 1, false});
  cases.push_back(
      {"to another scheme", 302, nullptr, "ftp://127.0.0.1:" + std::to_string(other.Port()) + "/", 1, false});
  cases.push_back({"a redirect status without an address", 302, nullptr, "", 1, false});

  for (const Case& c : cases) {
    // The record's and the setup program's addresses move the same way.
    for (const auto& [from, name, body] : {std::tuple{kRecordPath, "wendolia_wersja.bin", Record(1, 0, 2)},
                                           std::tuple{kSetupPath, "wdlsetup.exe", program}}) {
      // With `to` set, the target is that server's /nowe/ plus the file name. A literal such as
      // "/nowe/" becomes "/nowe/wdlsetup.exe", a relative address on the same server. An empty
      // literal stays empty, giving a redirect status with no address.
      const std::string target = c.to                                           ? c.to->Url() + "/nowe/" + name
                                 : c.literal.empty() || c.literal.back() != '/' ? c.literal
                                                                                : c.literal + name;
      std::string path = from;
      // For hops = 6 this sets up five redirects through /przeniesione/1 to /przeniesione/5 on the
      // main server, and the last redirect below makes six; at most five in a row are followed.
      for (int hop = 1; hop < c.hops; ++hop) {
        const std::string next = "/przeniesione/" + std::to_string(hop) + "/" + name;
        server.Answer(path, {c.status, "", true, -1, server.Url() + next});
        path = next;
      }
      // The last redirect in the chain points at the target, and the target's server answers
      // /nowe/<name> with the real body.
      server.Answer(path, {c.status, "przeniesione", true, -1, target});
      (c.to ? *c.to : server).Answer("/nowe/" + std::string(name), {200, body});
    }

    // Servers are reused across cases, so only requests made after this point count.
    const size_t before = c.to ? c.to->Requests().size() : 0;
    ui.messages.clear();
    // The record at the new address is 1.0.2, equal to the program's own version, so a followed
    // redirect gives "no new version".
    Check(false);
    ASSERT_EQ(ui.messages.size(), 1u) << c.what;
    EXPECT_EQ(ui.messages[0].text, c.followed ? Versions("1.0.2") + "Brak nowej wersji do pobrania."
                                              : "Błąd podczas próby połączenia z internetem")
        << c.what;

    const WindowState state = Download();
    EXPECT_EQ(state.status, c.followed ? "Pobieranie nowej wersji programu" : "Błąd połączenia...") << c.what;
    EXPECT_EQ(state.button, c.followed ? "Uruchom" : "Zamknij") << c.what;
    EXPECT_EQ(PathExists(SetupFile()) ? ReadBytes(SetupFile()) : "", c.followed ? program : "") << c.what;
    if (c.to) {
      const auto requests = c.to->Requests();
      // Two requests to /nowe/ when the redirects were followed, one for the record and one for
      // the setup program; none when they were not.
      EXPECT_EQ(std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                              [](const std::string& r) { return r.rfind("GET /nowe/", 0) == 0; }),
                c.followed ? 2 : 0)
          << "the moved addresses were asked for: " << c.what;
    }
    // Removes the downloaded file, so the next case starts with none.
    fs::remove(SetupFile());
  }
}

TEST_F(UpdateTest, ADownloadThatTricklesOrOverflowsEndsAsNotFetchedWithNothingOnDisk) {
  // The floor's window is 30 s in the program.
  LimityAktualizacji().okno = std::chrono::milliseconds(300);
  struct Case {
    const char* what;
    CannedAnswer answer;
    std::string status;
  };
  // EndlessAnswer takes the announced length (-1 for none), the bytes per chunk and the pause
  // between chunks. Two bytes every 50 ms is 40 bytes a second, below the minimum speed, so it
  // ends as a connection error; the other two cases are size failures and end as read errors.
  const Case cases[] = {
      {"a trickle of an announced 10 MB", EndlessAnswer(10'000'000, 2, std::chrono::milliseconds(50)),
       "Błąd połączenia..."},
      {"an announced 2 GiB", EndlessAnswer(2LL << 30, 0, {}), "Błąd podczas próby czytania pliku..."},
      {"an endless unannounced body", EndlessAnswer(-1, 0, {}), "Błąd podczas próby czytania pliku..."},
  };
  for (const Case& c : cases) {
    server.Answer(kSetupPath, c.answer);
    const WindowState state = Download();
    EXPECT_EQ(state.status, c.status) << c.what;
    EXPECT_EQ(state.button, "Zamknij") << c.what;
    EXPECT_FALSE(FAktualizacja->bPobrano) << c.what;
    EXPECT_TRUE(fs::is_empty(Data("aktualizacja"))) << "nothing left on disk: " << c.what;
    // The server's side of the transfer finishes after the client drops it, so the test waits for
    // it before reading its record.
    ASSERT_TRUE(Until([&] { return server.Served().back().done; })) << c.what;
    EXPECT_TRUE(server.Served().back().clientLeft) << "the transfer was dropped: " << c.what;
    // The body sent stays below the size cap, so the client stopped reading no later than the cap.
    EXPECT_LT(server.Served().back().bodySent, LimityAktualizacji().iMaksRozmiar) << c.what;
  }
}

TEST_F(UpdateTest, ClosingTheWindowDuringADownloadStopsItAndLeavesNoPartialFile) {
  const std::string program = "program instalacyjny";
  // 50 kB/s of an announced 10 MB: well above the floor, so only the closing ends it.
  server.Answer(kSetupPath, EndlessAnswer(10'000'000, 1000, std::chrono::milliseconds(20)));
  ui.modalActions.push_back([&](TForm&) {
    // Waits until some bytes have arrived, so a partial file exists when the window is closed.
    ASSERT_TRUE(Until([] { return FAktualizacja->Postep->Progress() > 0; }));
    EXPECT_TRUE(PathExists(SetupFile()));
    FAktualizacja->Close();
    EXPECT_NE(FAktualizacja->ModalResult(), mrNone) << "the window closes at once";
    EXPECT_FALSE(FAktualizacja->bPobieranie());
  });
  FGlowna->AktualizacjaTimer->SetEnabled(true);
  FGlowna->AktualizacjaTimerTimer(nullptr);
  ASSERT_TRUE(Until([&] { return server.Served().back().done; }));
  EXPECT_TRUE(server.Served().back().clientLeft) << "the download stopped";
  // The partial file is removed after the worker stops, which can be later than the window
  // closing, so the test waits for it.
  EXPECT_TRUE(Until([&] { return !PathExists(SetupFile()); })) << "its partial file went with it";
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(FGlowna->bZamknijProgram);
  EXPECT_FALSE(app->Terminated());

  // What the stopped download still sent changes nothing; the next showing downloads anew.
  server.Answer(kSetupPath, {200, program});
  const WindowState state = Download();
  EXPECT_EQ(state.button, "Uruchom");
  EXPECT_EQ(ReadBytes(SetupFile()), program);
}

TEST_F(UpdateTest, RequestsGoThroughTheSystemsProxy) {
  // The address names a closed port; only the proxy can answer.
  const std::string unreachable = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort());
  server.Answer(kRecordPath, {200, Record(1, 0, 2)});
  // With http_proxy set to the test server, that server receives the request for the unreachable
  // address; the variable is removed right after the check so later tests are not sent through it.
  setenv("http_proxy", server.Url().c_str(), 1);
  Check(false, unreachable);
  unsetenv("http_proxy");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Versions("1.0.2") + "Brak nowej wersji do pobrania.");
  ASSERT_EQ(server.Requests().size(), 1u);
  // The request line carries the full absolute address, as a request sent through a proxy does.
  EXPECT_EQ(server.Requests()[0].rfind("GET " + unreachable + kRecordPath + " HTTP/1.1", 0), 0u);
}

TEST_F(UpdateTest, VersionRecordReadsLittleEndianWithMissingBytesZero) {
  EXPECT_EQ(strFunWersja(WersjaZRekordu(Record(1, 0, 2))), "1.0.2");
  EXPECT_EQ(strFunWersja(WersjaZRekordu("")), "0.0.0");
  // Bytes 01 02 00 00 read little-endian give 513; ff ff followed by two missing bytes read as
  // zero give 65535; the absent release is 0.
  EXPECT_EQ(strFunWersja(WersjaZRekordu(std::string("\x01\x02\x00\x00\xff\xff", 6))), "513.65535.0");
  // The limits of int32 come back whole, and any byte past the twelfth is ignored.
  EXPECT_EQ(strFunWersja(WersjaZRekordu(Record(INT32_MIN, -1, INT32_MAX) + "x")), "-2147483648.-1.2147483647");
}
