// A worker that saves, saves as, replaces and deletes pupils without pause is killed at random
// moments, over and over: the user's files and the working copy are always whole, the old or the
// new version, never torn.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DaneUczniaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "certificates/Klasa1Unit.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kPupils = 40;
constexpr int kKills = 100;

const char* const kTags[] = {
    "DANE UCZNIA WENDOLIA",       "KLASA I WENDOLIA",           "KLASA I WYR. WENDOLIA",
    "KLASA II WENDOLIA",          "KLASA II WYR. WENDOLIA",     "KLASA III WENDOLIA",
    "KLASA III WYR. WENDOLIA",    "KLASA IV WENDOLIA",          "KLASA IV WYR. WENDOLIA",
    "KLASA I WENDOLIA",           "KLASA I WENDOLIA",           "ARKUSZ OCEN STR 1 WENDOLIA",
    "ARKUSZ OCEN STR 2 WENDOLIA", "ARKUSZ OCEN STR 3 WENDOLIA", "ARKUSZ OCEN STR 4 WENDOLIA",
};

std::string Key(int i) { return "Uczen" + std::to_string(i) + " Jan"; }

// A generated data file: every pupil with every section filled.
std::string DataFile() {
  std::string bytes;
  for (int p = 0; p <= kPupils; ++p) {
    const std::string key = p == kPupils ? "Tymczasowy Uczen" : Key(p);
    bytes += "<DANE SWIADECTW DLA: " + key + ">\r\n";
    for (const char* tag : kTags) {
      bytes += std::string("\t<") + tag + ">\r\n";
      for (int v = 0; v < 4; ++v)
        bytes += "\t\t<ZMIENNA_Pole" + std::to_string(v) + "_STR1_DATA_EDIT>warto\x9C\xE6 " + std::to_string(p * v) +
                 " \xB3\xF3\x64\x9F\r\n";
      bytes += std::string("\t</") + tag + ">\r\n";
    }
    bytes += "</KONIEC DANYCH SWIADECTW>\r\n";
  }
  return bytes;
}

// Whether a data file is whole: complete records only, each with its fifteen sections, and as
// many records as the worker can leave (all pupils, or all but the one it deletes and adds again).
bool Whole(const std::string& bytes, std::string& why) {
  if (bytes.empty() || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return why = "no line end at the end", false;
  int records = 0, sections = 0;
  bool inRecord = false;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = bytes.substr(start, end - start);
    if (line.rfind("<DANE SWIADECTW DLA: ", 0) == 0) {
      if (inRecord) return why = "a record without its end", false;
      inRecord = true;
      sections = 0;
    } else if (line == "</KONIEC DANYCH SWIADECTW>") {
      if (!inRecord || sections != 15) return why = "a record with " + std::to_string(sections) + " sections", false;
      inRecord = false;
      ++records;
    } else if (line.rfind("\t</", 0) == 0) {
      ++sections;
    } else if (line.rfind("\t", 0) != 0) {
      return why = "a line outside the format: " + line, false;
    }
  }
  if (inRecord) return why = "torn at the end", false;
  if (records != kPupils && records != kPupils + 1) return why = std::to_string(records) + " records", false;
  return true;
}

class KillLoopTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    StartUp();
  }
  std::string FileA() const { return folders.Root() + "/szkola.wdl"; }
  std::string FileB() const { return folders.Root() + "/kopia.wdl"; }

  // Saves, saves as, replaces and deletes until it is killed.
  [[noreturn]] void Worker(unsigned seed) {
    // A kill loses nothing the kernel holds already; flushing to the disk only slows the loop.
    SetDiskFlushForTesting(false);
    classWczytajZapiszDane& store = *FGlowna->WczytajZapiszDane;
    auto* box = dynamic_cast<TControl*>(FKlasa1->FindComponent("ZMIENNA_Szczegolne1_STR2_DATA_EDIT"));
    for (unsigned i = seed;; ++i) {
      const std::string key = Key(static_cast<int>(i % kPupils));
      // The forms hold the pupil the test loaded; the worker stores them under another key each
      // time (loading would first copy much of the process's memory, and the kills should fall
      // on the writes).
      box->SetText("zmiana " + std::to_string(i));
      FDaneUcznia->strKluczUcznia = key;
      store.vFunZastapUcznia(key);
      FGlowna->bFunZapiszIstniejacyPlikSwiadectw();
      store.bFunUsunUcznia("Tymczasowy Uczen");
      store.bFunDopiszUcznia("Tymczasowy Uczen");
      ui.saveDialogs.push_back(i % 2 ? FileA() : FileB());
      ui.answers.push_back(IDYES);
      FGlowna->vFunZapiszNowyPlikSwiadectw();
    }
  }
};

}  // namespace

TEST_F(KillLoopTest, AKilledSaveOrStoreNeverLeavesATornFile) {
  WriteBytes(FileA(), DataFile());
  WriteBytes(FileB(), DataFile());
  ASSERT_TRUE(FGlowna->bFunOtworzPlikSwiadectw(FileA()));
  FGlowna->StatusBar->SetSimpleText(FileA());
  // The forms' first load is slow (fonts, layouts); the workers start from warm forms.
  ASSERT_TRUE(FGlowna->WczytajZapiszDane->bFunWczytajUcznia(Key(0)));
  const auto files = [&] { return std::vector<std::string>{FileA(), FileB(), Data("data_temp.tmp")}; };
  const auto start = [&](unsigned seed) {
    const pid_t pid = ::fork();
    if (pid == 0) Worker(seed);
    return pid;
  };
  const auto stop = [](pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
  };
  // How long a worker takes to its first write here (a sanitizer build is many times slower):
  // the kills fall around it and through the first rounds of commands.
  using Clock = std::chrono::steady_clock;
  const std::string first = ReadBytes(Data("data_temp.tmp"));
  const auto began = Clock::now();
  const pid_t probe = start(0);
  ASSERT_GE(probe, 0);
  while (ReadBytes(Data("data_temp.tmp")) == first && Clock::now() - began < std::chrono::seconds(20)) ::usleep(1000);
  const auto firstWrite = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began).count();
  stop(probe);

  std::mt19937 random(20150203);
  std::uniform_int_distribution<long> delay(firstWrite / 2, firstWrite * 2);
  int changed = 0, kills = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  for (; kills < kKills && Clock::now() < deadline; ++kills) {
    std::vector<std::string> before;
    for (const auto& path : files()) before.push_back(ReadBytes(path));
    const pid_t pid = start(static_cast<unsigned>(kills + 1));
    ASSERT_GE(pid, 0);
    ::usleep(static_cast<useconds_t>(delay(random)));
    stop(pid);
    int i = 0;
    for (const auto& path : files()) {
      const std::string now = ReadBytes(path);
      std::string why;
      EXPECT_TRUE(now == before[i] || Whole(now, why)) << path << " after kill " << kills << ": " << why;
      changed += now != before[i++];
    }
    if (HasFailure()) break;
  }
  // On a loaded machine fewer kills fit in the time; enough of them must still fall on writes.
  EXPECT_GE(changed, 5) << kills << " kills";

  // What killed rewrites left beside the files goes at the next rewrite of each.
  ui.messages.clear();
  FGlowna->WczytajZapiszDane->vFunZastapUcznia(Key(0));
  FGlowna->bFunZapiszIstniejacyPlikSwiadectw();
  ui.saveDialogs.push_back(FileB());
  ui.answers.push_back(IDYES);
  FGlowna->vFunZapiszNowyPlikSwiadectw();
  EXPECT_TRUE(ui.messages.size() == 1 && ui.messages[0].caption == "Zapisz");  // only the question
  for (const std::string& folder : {folders.Root(), folders.DataFolder()})
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      EXPECT_FALSE(name.size() > 4 && name[0] == '.' && name.compare(name.size() - 4, 4, ".tmp") == 0) << name;
    }
}
