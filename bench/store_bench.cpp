// Speed of the data file on a school-sized file (500 pupils, every section filled, grades that differ
// from pupil to pupil) and on one ten times that size. Each operation runs as the user starts it,
// and in the same loop the same file is copied as cp copies it (reads and writes of 128 KiB) and
// once more with an fsync at the end; the operation is reported as a ratio to both copies (x_cp,
// x_cp_fsync). A click on a document node loads a pupil other than the one in the forms, draws the
// certificate and paints it on screen, then shows the tab of page 2 painted too; it is reported
// against a 60 Hz frame (x_frame for the median, x_frame_mean, x_frame_slowest).
// Run: xvfb-run -a build/bench/store_bench (on screen through xcb); without a display it runs
// offscreen and says so, and its paint then is no screen's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "SchoolFile.h"
#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/DaneUczniaUnit.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "app/Wendolia.h"
#include "platform/Codec.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Files.h"
#include "platform/StdCtrls.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;

// A whole program, and a data file of each size, made once.
struct Program {
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;
  std::map<int, std::string> files;
  std::map<int, uint64_t> sizes;

  Program() {
    CopyFactoryFiles(folders.ProgramFolder());
    app = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
    FGlowna->vFunInicjalizujProgram();
    // On a screen the window is up, as the user has it.
    if (OnScreen()) {
      FGlowna->Show();
      for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
  }
  static bool OnScreen() { return QGuiApplication::platformName() == "xcb"; }
  const std::string& File(int pupils) {
    if (!files.count(pupils)) {
      std::string text;
      for (int i = 0; i < pupils; ++i) text += Record(i);
      const std::string bytes = platform::ToCp1250(text);
      files[pupils] = folders.Root() + "/szkola" + std::to_string(pupils) + ".wdl";
      sizes[pupils] = bytes.size();
      WriteBytes(files[pupils], bytes);
    }
    return files[pupils];
  }
  static std::unique_ptr<Program>& Instance() {
    static std::unique_ptr<Program> program;
    return program;
  }
  static Program& Get() {
    if (!Instance()) Instance() = std::make_unique<Program>();
    return *Instance();
  }
};

double Seconds(const std::function<void()>& f) {
  const auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The file copied as cp copies it: 128 KiB reads and writes into the target, emptied first.
void CopyAsCp(const std::string& from, const std::string& to, bool sync) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  static char buffer[128 * 1024];
  for (ssize_t n; (n = ::read(in, buffer, sizeof buffer)) > 0;)
    if (::write(out, buffer, static_cast<size_t>(n)) != n) break;
  if (sync) ::fsync(out);
  ::close(in);
  ::close(out);
}

// Runs `op` once an iteration between the two copies of the same file; `prepare` runs untimed
// before each.
void Measure(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& op) {
  Program& p = Program::Get();
  const std::string& file = p.File(static_cast<int>(state.range(0)));
  const std::string copy = p.folders.Root() + "/kopia.wdl";
  double opTime = 0, cpTime = 0, syncTime = 0;
  for (auto _ : state) {
    if (prepare) prepare();
    cpTime += Seconds([&] { CopyAsCp(file, copy, false); });
    const double t = Seconds(op);
    syncTime += Seconds([&] { CopyAsCp(file, copy, true); });
    opTime += t;
    state.SetIterationTime(t);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["MB"] = static_cast<double>(p.sizes[static_cast<int>(state.range(0))]) / 1e6;
  state.counters["cp_ms"] = cpTime / n * 1000;
  state.counters["cp_fsync_ms"] = syncTime / n * 1000;
  state.counters["x_cp"] = opTime / cpTime;
  state.counters["x_cp_fsync"] = opTime / syncTime;
}

int Pupils(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void OpenFile(int pupils) {
  const std::string& file = Program::Get().File(pupils);  // the program first: it makes the forms
  FGlowna->bFunOtworzPlikSwiadectw(file);
  FGlowna->StatusBar->SetSimpleText(file);
}

platform::TTreeNode* Node(const std::string& pupil, int document = -1) {
  platform::TTreeView* tree = FGlowna->TreeView;
  for (int i = 0; i < tree->RootCount(); ++i)
    if (tree->Root(i)->Text() == pupil) return document < 0 ? tree->Root(i) : tree->Root(i)->Item(document);
  return nullptr;
}

// Open: the file copied to the working copy, its pupils listed and the tree built.
void BM_Open(benchmark::State& state) {
  const std::string& file = Program::Get().File(Pupils(state));
  Measure(state, nullptr, [&] { FGlowna->bFunOtworzPlikSwiadectw(file); });
}

// Pupils spread over the file, a different one at each step.
std::string PupilAt(const benchmark::State& state, int step) {
  return Name((Pupils(state) / 7 + step * (Pupils(state) / 3 + 1)) % Pupils(state));
}

// Loading into the forms a pupil other than the one they hold, as a click on another pupil does.
void BM_LoadPupil(benchmark::State& state) {
  OpenFile(Pupils(state));
  int step = 0;
  std::string key;
  Measure(
      state, [&] { key = PupilAt(state, step++); }, [&] { FGlowna->WczytajZapiszDane->bFunWczytajUcznia(key); });
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) : watched_(watched) { watched_->installEventFilter(this); }
  ~PaintCounter() override { watched_->removeEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }

 private:
  QWidget* watched_;
};

// Paints what the last steps changed as the event loop does after a click (the layouts brought up
// to date, then one paint of what they and the steps left dirty), and waits until the screen has
// it. `changed`, the widget that shows the change, is painted at once should the loop have left it
// for a later turn. (Painting it first, before the loop has laid out a newly shown page, paints
// that page twice.)
void Paint(QWidget* changed = nullptr) {
  std::optional<PaintCounter> counter;
  if (changed) counter.emplace(changed);
  QApplication::processEvents();
  if (changed && counter->paints == 0) changed->repaint();
  if (Program::OnScreen()) QGuiApplication::sync();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A click on a certificate's node of a pupil other than the one in the forms: the pupil loaded,
// both pages drawn and page 1 painted (page1_ms), then the tab of page 2 chosen and painted (tab2_ms).
// state.range(1): 0, the window at the size it is made with (a screen without a window manager
// leaves it so); 1, over the whole screen, as a window manager shows the maximised main window.
void BM_ClickDocument(benchmark::State& state) {
  OpenFile(Pupils(state));
  QWidget* window = FGlowna->Widget();
  const QRect made = window->geometry();
  if (state.range(1)) window->setGeometry(window->screen()->availableGeometry());
  Paint();
  std::vector<double> clicks, pages1, tabs;
  int step = 0;
  for (auto _ : state) {
    platform::TTreeNode* node = Node(PupilAt(state, step++), 2);
    FGlowna->PageControl->SetActivePageIndex(0);
    FGlowna->TreeView->SetSelected(node);
    Paint();
    const double page1 = Seconds([] {
      FGlowna->TreeViewClick(nullptr);
      Paint(FGlowna->Image1->Widget());
    });
    const double tab = Seconds([] {
      FGlowna->PageControl->SetActivePageIndex(1);
      Paint(FGlowna->Image2->Widget());
    });
    state.SetIterationTime(page1 + tab);
    clicks.push_back(page1 + tab);
    pages1.push_back(page1);
    tabs.push_back(tab);
  }
  state.SetLabel(std::string(Program::OnScreen() ? "on screen (xcb)" : "offscreen: no screen's paint") +
                 (state.range(1) ? ", maximised " : ", as made ") + std::to_string(window->width()) + "x" +
                 std::to_string(window->height()));
  window->setGeometry(made);
  Paint();
  state.counters["x_frame"] = Median(clicks) / kFrame;
  double sum = 0;
  for (double c : clicks) sum += c;
  state.counters["x_frame_mean"] = sum / static_cast<double>(clicks.size()) / kFrame;
  state.counters["x_frame_slowest"] = *std::max_element(clicks.begin(), clicks.end()) / kFrame;
  state.counters["page1_ms"] = Median(pages1) * 1000;
  state.counters["tab2_ms"] = Median(tabs) * 1000;
}

// A document form's OK: the whole pupil stored in place of its record, the list and tree brought
// up to date.
void BM_ReplacePupil(benchmark::State& state) {
  OpenFile(Pupils(state));
  FGlowna->WczytajZapiszDane->bFunWczytajUcznia(Name(7));
  Measure(state, nullptr, [&] { FGlowna->vFunZapiszUcznia(FDaneUcznia->strKluczUcznia); });
}

// The delete command answered Yes, with its list reload; the pupil is put back untimed.
void BM_DeletePupil(benchmark::State& state) {
  OpenFile(Pupils(state));
  const std::string key = Name(Pupils(state) / 3);
  FGlowna->WczytajZapiszDane->bFunWczytajUcznia(key);
  Program& p = Program::Get();
  Measure(
      state,
      [&] {
        if (!Node(key)) {
          FGlowna->WczytajZapiszDane->bFunDopiszUcznia(key);
          FGlowna->bFunWczytajListeUczniow();
        }
        FGlowna->TreeView->SetSelected(Node(key));
        p.ui.answers.push_back(platform::IDYES);
      },
      [&] { FGlowna->UsunUczniaToolButtonClick(nullptr); });
}

// The pupil form's OK for a new pupil: existence test, append, list; the pupil goes again untimed.
void BM_AddPupil(benchmark::State& state) {
  OpenFile(Pupils(state));
  const std::string key = Name(Pupils(state) / 4);
  FGlowna->WczytajZapiszDane->bFunWczytajUcznia(key);
  Measure(
      state,
      [&] {
        FGlowna->WczytajZapiszDane->bFunUsunUcznia(key);
        FGlowna->bFunWczytajListeUczniow();
        FDaneUcznia->bTrybEdycji = false;
      },
      [&] { FDaneUcznia->OKButtonClick(nullptr); });
}

// The pupil list read from a working copy changed outside the store: one pass over it.
void BM_PupilListPass(benchmark::State& state) {
  OpenFile(Pupils(state));
  const std::string wc = FGlowna->Funkcje->strFunSciezkaPlikuTymczasowego();
  Measure(
      state, [&] { ::utimensat(AT_FDCWD, wc.c_str(), nullptr, 0); }, [&] { FGlowna->bFunWczytajListeUczniow(); });
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
  for (const auto& [pupils, iterations] : {std::pair{500, 20}, std::pair{5000, 4}})
    benchmark::RegisterBenchmark(name, fn)
        ->Arg(pupils)
        ->Iterations(iterations)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // On a display the preview is painted on its screen; without one, offscreen.
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Register("Open", BM_Open);
  Register("LoadPupil", BM_LoadPupil);
  for (const auto& [pupils, iterations] : {std::pair{500, 100}, std::pair{5000, 20}})
    for (int maximised : {0, 1})
      benchmark::RegisterBenchmark("ClickDocument", BM_ClickDocument)
          ->Args({pupils, maximised})
          ->Iterations(iterations)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
  Register("ReplacePupil", BM_ReplacePupil);
  Register("DeletePupil", BM_DeletePupil);
  Register("AddPupil", BM_AddPupil);
  Register("PupilListPass", BM_PupilListPass);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Program::Instance().reset();  // the forms go before the Qt application
  return 0;
}
