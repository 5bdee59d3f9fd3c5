// Start-up of the program, from the start of its process to its main window on the screen, with no
// file, with a school of 500 pupils and with one of 5,000 as its argument. The yardstick runs in the
// same loop: a bare Qt window with a menu, a tree and two tabs (bench/bare_window), started the same
// way. Both report their first showing themselves (platform/FirstShow.h): the time runs until the
// line "shown" arrives. Both use the Qt platform the benchmark runs on (xcb under Xvfb with
// `xvfb-run -a`, or QT_QPA_PLATFORM=offscreen); the label says which.
//
// The copy of a data file alone, as the open makes the working copy, against the bare window in a
// loop of their own (CopyOfTheFile): no start with that file can take less than that copy.
//
// The first start, which fills an empty data folder with the factory files, is measured in the
// process: the completeness check against copying the same files with 128 KiB reads and writes.
//
// Run: xvfb-run -a build/bench/startup_bench   (or QT_QPA_PLATFORM=offscreen build/bench/startup_bench)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SchoolFile.h"
#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"
#include "app/Wendolia.h"
#include "platform/Codec.h"
#include "platform/FileRewrite.h"
#include "platform/FirstShow.h"
#include "platform/TextFile.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

const std::string kProgram = FactoryFile("wendolia");
const std::string kBareWindow = std::string(WENDOLIA_BENCH_DIR) + "/bare_window";

// The folders of the runs (the data home, the desktop's settings) and the data files, made once.
struct Setting {
  TestFolders folders;  // sets XDG_DATA_HOME and XDG_CONFIG_HOME, which the started programs inherit
  std::map<int, std::string> files;

  // The in-process first start needs a program folder of its own.
  Setting() { CopyFactoryFiles(folders.ProgramFolder()); }

  const std::string& File(int pupils) {
    if (!files.count(pupils)) {
      std::string text;
      for (int i = 0; i < pupils; ++i) text += Record(i);
      files[pupils] = folders.Root() + "/szkola" + std::to_string(pupils) + ".wdl";
      WriteBytes(files[pupils], platform::ToCp1250(text));
    }
    return files[pupils];
  }
  static Setting& Get() {
    static Setting setting;
    return setting;
  }
};

// Starts a program and waits for it to say that its window is shown: the seconds from before the
// start to that line; negative when it ended without. The program's end is not timed.
double TimeToShown(const std::string& program, const std::vector<std::string>& arguments) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; spawned == 0 && said.find("shown\n") == std::string::npos &&
                  ((n = ::read(out[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR));)
    if (n > 0) said.append(buffer, static_cast<size_t>(n));
  const auto shown = Clock::now();
  ::close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (said.find("shown\n") == std::string::npos) return -1;
  return std::chrono::duration<double>(shown - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string Platform() {
  const QByteArray set = qgetenv("QT_QPA_PLATFORM");
  if (!set.isEmpty()) return set.toStdString();
  return qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb";
}

// Times `timed` (seconds, negative when it failed) and the bare window's start in turns, each rep
// one of both; the counters give both medians (`timed` under `counter`) and their ratio.
void InTurnsWithTheBareWindow(benchmark::State& state, const char* counter, const char* failure,
                              const std::function<double()>& timed) {
  std::vector<double> times, bare;
  for (auto _ : state) {
    const double b = TimeToShown(kBareWindow, {});
    const double t = timed();
    if (b < 0 || t < 0) {
      state.SkipWithError(failure);
      return;
    }
    bare.push_back(b);
    times.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["bare_ms"] = Median(bare) * 1000;
  state.counters[counter] = Median(times) * 1000;
  state.counters["x_bare"] = Median(times) / Median(bare);
  state.SetLabel(Platform() + ", medians");
}

// One start of the bare window and one of the program per iteration, in turns.
void BM_StartUp(benchmark::State& state) {
  Setting& s = Setting::Get();
  const int pupils = static_cast<int>(state.range(0));
  std::vector<std::string> arguments;
  if (pupils > 0) arguments.push_back(s.File(pupils));
  // The data folder as a user has it after the first start; the caches warm.
  if (TimeToShown(kProgram, arguments) < 0 || TimeToShown(kBareWindow, {}) < 0) {
    state.SkipWithError("a program did not report its window shown");
    return;
  }
  InTurnsWithTheBareWindow(state, "program_ms", "a program did not report its window shown",
                           [&] { return TimeToShown(kProgram, arguments); });
}

// The data file copied as the open copies it to the working copy (by the kernel, into a new file
// put in place of the last copy): the part of a start with that file that no program can save.
double TimeCopy(const std::string& file, const std::string& copy) {
  const auto start = Clock::now();
  const int in = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  platform::FileRewrite rewrite;
  uint64_t copied = 0;
  const bool ok =
      in >= 0 && rewrite.Begin(copy, false) && rewrite.CopyFrom(in, 0, UINT64_MAX, &copied) && rewrite.Commit();
  if (in >= 0) ::close(in);
  return ok ? std::chrono::duration<double>(Clock::now() - start).count() : -1;
}

// That copy alone against the bare window's start, in turns. A loop of its own: the writing out of
// each copy to the disk, which follows, must not slow the starts timed with the program.
void BM_CopyOfTheFile(benchmark::State& state) {
  Setting& s = Setting::Get();
  const std::string& file = s.File(static_cast<int>(state.range(0)));
  InTurnsWithTheBareWindow(state, "copy_ms", "the bare window or the copy failed",
                           [&] { return TimeCopy(file, s.folders.Root() + "/kopia.wdl"); });
}

// The factory files copied as cp copies them: 128 KiB reads and writes, no flush.
void CopyAsCp(const std::vector<std::pair<std::string, std::string>>& files) {
  static char buffer[128 * 1024];
  for (const auto& [from, to] : files) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
      if (::write(out, buffer, static_cast<size_t>(n)) != n) break;
    ::close(in);
    ::close(out);
  }
}

// The completeness check of a first start, in an empty data folder each time, flushed to the disk
// as the program does; the yardstick copies the same files, made in the same folders, in the loop.
void BM_FirstStartDataFolder(benchmark::State& state) {
  Setting& s = Setting::Get();
  ScriptedUi ui;
  platform::SetDiskFlushForTesting(true);
  auto app = std::make_unique<platform::TApplication>();
  vFunUtworzFormularze();
  classFunkcje& funkcje = *FGlowna->Funkcje;
  const std::string data = s.folders.DataFolder();
  const std::string program = funkcje.strFunSciezkaKataloguProgramu();
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> folders;
  std::vector<std::string> lines;
  platform::ReadAllLines(program + "/pliki_katalogi.set", lines);
  const std::string copies = s.folders.Root() + "/kopie";
  for (const std::string& line : lines) {
    if (line.rfind("<FOLDER>", 0) == 0) folders.push_back(line.substr(8));
    if (line.rfind("<PLIK>", 0) == 0) files.emplace_back(program + "/" + line.substr(6), copies + "/" + line.substr(6));
  }
  double check = 0, cp = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    fs::remove_all(copies);
    ::sync();  // what earlier iterations wrote is not this one's flush
    auto start = Clock::now();
    fs::create_directory(copies);
    for (const std::string& f : folders) fs::create_directory(copies + "/" + f);
    CopyAsCp(files);
    cp += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const bool ok = funkcje.bFunSprawdzPlikiKatalogi();
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok) {
      state.SkipWithError("the completeness check failed");
      break;
    }
    check += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["cp_ms"] = cp / n * 1000;
  state.counters["x_cp"] = check / cp;
  app.reset();
  platform::SetDiskFlushForTesting(false);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
  // The program and the bare window run on the platform this process finds; this process needs none.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (platform.isEmpty())
    qunsetenv("QT_QPA_PLATFORM");
  else
    qputenv("QT_QPA_PLATFORM", platform);
  qputenv(platform::kExitAfterShowVariable, "1");
  benchmark::Initialize(&argc, argv);
  for (const int pupils : {0, 500, 5000})
    benchmark::RegisterBenchmark("StartUp", BM_StartUp)
        ->Arg(pupils)
        ->Iterations(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  for (const int pupils : {500, 5000})
    benchmark::RegisterBenchmark("CopyOfTheFile", BM_CopyOfTheFile)
        ->Arg(pupils)
        ->Iterations(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("FirstStartDataFolder", BM_FirstStartDataFolder)
      ->Iterations(8)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
