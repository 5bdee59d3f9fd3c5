// One "Zastosuj" in the calibration dialog as the user sees it: the chosen object moved by one unit,
// its entry written back into the calibration file, the document drawn anew from the file with its
// sample values and stretched over the main window's preview backgrounds. The counters give the
// mean and the slowest time as a share of one 60 Hz frame (16.7 ms), the time a held arrow key has
// per step.
// Run: build/bench/calibration_bench (QT_QPA_PLATFORM=offscreen is set by the program itself).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <memory>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/GlownaUnit.h"
#include "app/Wendolia.h"
#include "layout/Kalibracja.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// The whole program with the calibration dialog open, made once.
struct Program {
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;

  Program() {
    CopyFactoryFiles(folders.ProgramFolder());
    app = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
    FGlowna->vFunInicjalizujProgram();
    FGlowna->GrafikaRysowanie->bKalibracja = true;
    FKalibracja->bWszystkieObiekty = true;
    FKalibracja->Show();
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

// state.range(0): the document type; the object chosen is one in the middle of its file.
void BM_ZastosujRedraw(benchmark::State& state) {
  Program::Get().ui.messages.clear();
  TFKalibracja& k = *FKalibracja;
  k.TypZuzevidaraComboBox->SetItemIndex(static_cast<int>(state.range(0)));
  k.TypZuzevidaraComboBoxChange(nullptr);
  if (k.VariableComboBox->Items().Count() == 0) {
    state.SkipWithError("this document type has no calibration file yet");
    return;
  }
  k.VariableComboBox->SetItemIndex(k.VariableComboBox->Items().Count() / 2);
  k.VariableComboBoxChange(nullptr);
  Program::Get().ui.messages.clear();
  using Clock = std::chrono::steady_clock;
  Clock::duration total{}, slowest{};
  int step = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    // Back and forth, so that the file keeps its size.
    (step++ % 2 ? k.LeftSpeedButton : k.RightSpeedButton)->Click();
    k.SaveButton->Click();
    const auto took = Clock::now() - start;
    total += took;
    slowest = std::max(slowest, took);
  }
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  state.counters["frames"] = seconds(total) / static_cast<double>(state.iterations()) / kFrameSeconds;
  state.counters["slowest_frames"] = seconds(slowest) / kFrameSeconds;
  // A run that reported a fault measured something else.
  if (!Program::Get().ui.messages.empty()) state.SkipWithError(Program::Get().ui.messages.front().text.c_str());
  state.SetLabel(k.TypZuzevidaraComboBox->Text());
}
BENCHMARK(BM_ZastosujRedraw)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

// The file part of it alone: the entry written back into the class certificates' file.
void BM_WriteBack(benchmark::State& state) {
  Program::Get();
  FKalibracja->TypZuzevidaraComboBox->SetItemIndex(0);
  FKalibracja->TypZuzevidaraComboBoxChange(nullptr);
  classGrafikaRysowanie& g = *FGlowna->GrafikaRysowanie;
  const std::string path = FKalibracja->strFunSciezkaPlikuKalibracji(0);
  for (auto _ : state) {
    g.strNazwaObiektu = "<" + FKalibracja->VariableComboBox->Text() + ">";
    benchmark::DoNotOptimize(g.bFunZapiszUstawieniaPola(path));
  }
}
BENCHMARK(BM_WriteBack)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Program::Instance().reset();  // the forms go before the Qt application
  return 0;
}
