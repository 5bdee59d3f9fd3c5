// Speed of drawing: a filled class certificate previewed in the main window the way a click on its
// tree node does it (both pages drawn from the factory calibration, the preview backgrounds read,
// the pages laid over them and shown) and printed to PDF, each given as a share of one 60 Hz frame;
// one "Zastosuj" of the calibration dialog per document type (the chosen object moved by one unit, its
// entry written back, the document drawn anew with its sample values and previewed), the time a held
// arrow key has per step; and a 200-entry calibration file drawn into the pages and replayed into
// the preview pictures.
// Run: build/bench/drawing_bench (QT_QPA_PLATFORM=offscreen is set by the program itself).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/GlownaUnit.h"
#include "app/Wendolia.h"
#include "certificates/Klasa2Unit.h"
#include "dialogs/Drukowanie.h"
#include "dialogs/Kalibracja.h"
#include "platform/Files.h"
#include "platform/Printers.h"
#include "platform/TextFile.h"

namespace {

constexpr int kEntries = 200;
constexpr double kFrameSeconds = 1.0 / 60;

// Texts in every alignment, justified ones included, a dotted line under every fifth, and frames.
std::string WriteCalibrationFile(const std::string& folder) {
  const std::string path = folder + "/kalibracja.set";
  platform::TextWriter out(path, platform::TextWriter::Mode::Rewrite);
  for (int i = 0; i < kEntries; ++i) {
    const int page = i % 2 + 1;
    const int y2 = 60 + (i / 2) * 12;
    const std::string box = std::to_string(60 + (i % 4) * 10) + ",0," + std::to_string(820 - (i % 3) * 20) + "," +
                            std::to_string(y2) + ",Times New Roman,";
    if (i % 5 == 4) {
      out.WriteLine("<ZMIENNA_Linia" + std::to_string(i) + "_STR" + std::to_string(page) + "_LINIA_Z_KROPEK>" + box +
                    "12,0,0,0,0,0");
    } else if (i % 25 == 3) {
      out.WriteLine("<GRAFIKA: RAMKA>" + box + "10,0,0,0,0,0");
    } else {
      out.WriteLine("<ZMIENNA_Pole" + std::to_string(i) + "_STR" + std::to_string(page) + "_DATA_EDIT>" + box +
                    std::to_string(10 + i % 5) + "," + std::to_string(i % 4) + "," + std::to_string(i % 3 == 0) +
                    ",0,0,0");
    }
  }
  out.Close();
  return path;
}

// The whole program started on a data folder of its own, made once; the class II certificate has a
// value in every field it stores.
struct Program {
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;
  std::unique_ptr<platform::TPrinter> printer;
  std::string calibration;

  Program() {
    CopyFactoryFiles(folders.ProgramFolder());
    app = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
    FGlowna->vFunInicjalizujProgram();
    // The PDF printer alone, whatever the machine's printing system offers.
    printer = std::make_unique<platform::TPrinter>([] { return platform::SystemPrinters{}; });
    platform::SetPrinterForTesting(printer.get());
    calibration = WriteCalibrationFile(folders.Root());
    int field = 0;
    for (int i = 0; i < FKlasa2->ComponentCount(); ++i) {
      auto* c = dynamic_cast<platform::TControl*>(FKlasa2->Components(i));
      if (c && FKlasa2->StoredControl(c->Name()))
        c->SetText(++field % 3 ? "bardzo dobry" : "Państwowa Szkoła Muzyczna I st. im. Fryderyka Chopina");
    }
  }
  ~Program() {
    platform::SetPrinterForTesting(nullptr);
    printer.reset();
    app.reset();
  }
};

// Made by main for every benchmark, before the first and after the Qt application.
Program* program = nullptr;

// Times `body` once per iteration (after `prepare`, which is not timed) and reports the mean and
// the slowest run against a 60 Hz frame.
template <typename Body, typename Prepare = void (*)()>
void AgainstAFrame(
    benchmark::State& state, Body&& body, Prepare&& prepare = [] {}) {
  using Clock = std::chrono::steady_clock;
  Clock::duration total{}, slowest{};
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    const auto start = Clock::now();
    body();
    const auto took = Clock::now() - start;
    total += took;
    slowest = std::max(slowest, took);
  }
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  state.counters["frames"] = seconds(total) / static_cast<double>(state.iterations()) / kFrameSeconds;
  state.counters["slowest_frames"] = seconds(slowest) / kFrameSeconds;
  // A run that reported a fault measured something else.
  if (!program->ui.messages.empty()) state.SkipWithError(program->ui.messages.front().text.c_str());
}

// The preview pictures made whole, as a view of every row of both needs them. (The pages are laid
// over the backgrounds as their rows are shown; nothing here shows them.)
void MakePreviewPictures() {
  FGlowna->Image1->Picture();
  FGlowna->Image2->Picture();
}

// A click on a certificate's node draws it for the preview: both pages, over their backgrounds.
void BM_CertificatePreview(benchmark::State& state) {
  FGlowna->bDrukowanie = false;
  AgainstAFrame(state, [] {
    FKlasa2->vFunRysujSwiadectwo(false);
    MakePreviewPictures();
  });
}
BENCHMARK(BM_CertificatePreview)->Unit(benchmark::kMillisecond);

// The same when both backgrounds must be read (the first click, or their files have changed).
void BM_CertificatePreviewBackgroundsChanged(benchmark::State& state) {
  Program& p = *program;
  FGlowna->bDrukowanie = false;
  AgainstAFrame(
      state,
      [] {
        FKlasa2->vFunRysujSwiadectwo(false);
        MakePreviewPictures();
      },
      [&p] {
        for (const char* file : {"/grafika/sw_str1_prw.bmp", "/grafika/sw_str2_prw.bmp"}) {
          struct stat st {};
          const std::string path = p.folders.DataFolder() + file;
          if (::stat(path.c_str(), &st) != 0) continue;
          const struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
          ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        }
      });
}
BENCHMARK(BM_CertificatePreviewBackgroundsChanged)->Unit(benchmark::kMillisecond);

// The certificate drawn for printing and both pages printed to one PDF file, both sides.
void BM_CertificatePrintToPdf(benchmark::State& state) {
  Program& p = *program;
  const std::string pdf = p.folders.Root() + "/swiadectwo.pdf";
  AgainstAFrame(state, [&p, &pdf] {
    FGlowna->bDrukowanie = true;
    FKlasa2->vFunRysujSwiadectwo(true);
    FGlowna->bDrukowanie = false;
    p.ui.printFileDialogs.push_back(pdf);
    p.ui.modalActions.push_back([](platform::TForm&) {
      FDrukuj->DuplexCheck->SetChecked(true);
      FDrukuj->DrukujButton->Click();
    });
    FDrukuj->iLiczbaStron = 2;
    FDrukuj->ShowModal();
  });
  if (!platform::FileExists(pdf)) state.SkipWithError("no PDF was written");
}
BENCHMARK(BM_CertificatePrintToPdf)->Unit(benchmark::kMillisecond);

// What a draw routine does between beginning and ending a document.
void DrawCalibration(const std::string& calibration) {
  classGrafikaRysowanie& g = *FGlowna->GrafikaRysowanie;
  g.vFunPrzygotujStrony();
  platform::TextReader in(calibration);
  std::string line;
  while (in.ReadLine(line)) {
    g.vFunWczytajUstawieniaPola(line);
    const std::string& name = g.strNazwaObiektu;
    platform::TCanvas* canvas = (name.find("_STR2_") != std::string::npos ? g.CanvasStrona2 : g.CanvasStrona1).get();
    if (name.find("_DATA_") != std::string::npos)
      g.vFunRysujTekst(g.rectPole, "Ala ma kota a kot ma Alę " + name, canvas);
    else if (name.find("_LINIA_Z_KROPEK") != std::string::npos)
      g.vFunRysujLinieZKropek(g.rectPole, canvas);
    else if (name == "GRAFIKA: RAMKA")
      g.vFunRysujRamke(g.rectPole, canvas);
  }
}

void BlankPreviewPictures() {
  QImage blank(1031, 1462, QImage::Format_RGB32);
  blank.fill(Qt::white);
  FGlowna->Image1->SetPicture(blank);
  FGlowna->Image2->SetPicture(blank);
}

void BM_DrawCalibrationIntoPages(benchmark::State& state) {
  Program& p = *program;
  for (auto _ : state) {
    DrawCalibration(p.calibration);
    FGlowna->GrafikaRysowanie->CanvasStrona1.reset();
    FGlowna->GrafikaRysowanie->CanvasStrona2.reset();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_DrawCalibrationIntoPages)->Unit(benchmark::kMillisecond);

void BM_ReplayPagesIntoPreview(benchmark::State& state) {
  Program& p = *program;
  DrawCalibration(p.calibration);
  BlankPreviewPictures();
  for (auto _ : state) {
    FGlowna->GrafikaRysowanie->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
    MakePreviewPictures();
  }
}
BENCHMARK(BM_ReplayPagesIntoPreview)->Unit(benchmark::kMillisecond);

// state.range(0): the document type; the object chosen is one in the middle of its file.
void BM_ZastosujRedraw(benchmark::State& state) {
  // The dialog open as the main window opens it.
  program->ui.messages.clear();
  FGlowna->GrafikaRysowanie->bKalibracja = true;
  TFKalibracja& k = *FKalibracja;
  k.bWszystkieObiekty = true;
  k.Show();
  k.TypZuzevidaraComboBox->SetItemIndex(static_cast<int>(state.range(0)));
  k.TypZuzevidaraComboBoxChange(nullptr);
  k.VariableComboBox->SetItemIndex(k.VariableComboBox->Items().Count() / 2);
  k.VariableComboBoxChange(nullptr);
  state.SetLabel(k.TypZuzevidaraComboBox->Text());
  int step = 0;
  // Back and forth, so that the file keeps its size.
  AgainstAFrame(state, [&] {
    (step++ % 2 ? k.LeftSpeedButton : k.RightSpeedButton)->Click();
    k.SaveButton->Click();
    MakePreviewPictures();
  });
  k.Hide();
  FGlowna->GrafikaRysowanie->bKalibracja = false;
  program->ui.messages.clear();  // a type without its file yet says so; the next benchmark starts clean
}
BENCHMARK(BM_ZastosujRedraw)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_DrawAndPreview(benchmark::State& state) {
  Program& p = *program;
  for (auto _ : state) {
    state.PauseTiming();
    BlankPreviewPictures();
    state.ResumeTiming();
    DrawCalibration(p.calibration);
    FGlowna->GrafikaRysowanie->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
    MakePreviewPictures();
  }
}
BENCHMARK(BM_DrawAndPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    Program p;
    program = &p;
    benchmark::RunSpecifiedBenchmarks();
    program = nullptr;
  }  // the forms go before the Qt application
  benchmark::Shutdown();
  return 0;
}
