// Drawing a document: a 200-entry calibration file read and drawn into the two page images, and
// the pages replayed into the main window's preview pictures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GlownaUnit.h"
#include "app/Wendolia.h"
#include "platform/Application.h"
#include "platform/TextFile.h"

namespace {

// Nothing waits for a user while measuring.
class QuietUi : public platform::UiService {
 public:
  int MessageBox(const std::string&, const std::string&, int) override { return platform::IDOK; }
  void RunModal(platform::TForm&) override {}
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  std::optional<std::string> OpenFileDialog(const platform::FileDialogOptions&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const platform::FileDialogOptions&) override { return std::nullopt; }
  bool ShellOpen(const std::string&, int) override { return false; }
};

constexpr int kEntries = 200;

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

struct Program {
  std::string folder, calibration;
  Program() {
    char pattern[] = "/tmp/wendolia_bench_XXXXXX";
    folder = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    platform::SetUi(&ui);
    application = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
    FGlowna->GrafikaRysowanie->vFunUtworzMetapliki();
    calibration = WriteCalibrationFile(folder);
  }
  ~Program() {
    application.reset();
    platform::SetUi(nullptr);
    std::filesystem::remove_all(folder);
  }
  QuietUi ui;
  std::unique_ptr<platform::TApplication> application;
};

Program* program = nullptr;

// What a draw routine does between beginning and ending a document.
void DrawDocument(const std::string& calibration) {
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
  for (auto _ : state) {
    DrawDocument(program->calibration);
    FGlowna->GrafikaRysowanie->CanvasStrona1.reset();
    FGlowna->GrafikaRysowanie->CanvasStrona2.reset();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_DrawCalibrationIntoPages)->Unit(benchmark::kMillisecond);

void BM_ReplayPagesIntoPreview(benchmark::State& state) {
  DrawDocument(program->calibration);
  BlankPreviewPictures();
  for (auto _ : state) FGlowna->GrafikaRysowanie->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
}
BENCHMARK(BM_ReplayPagesIntoPreview)->Unit(benchmark::kMillisecond);

void BM_DrawAndPreview(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BlankPreviewPictures();
    state.ResumeTiming();
    DrawDocument(program->calibration);
    FGlowna->GrafikaRysowanie->vFunPokazPodglad(FGlowna->Image1, FGlowna->Image2);
  }
}
BENCHMARK(BM_DrawAndPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Program p;
  program = &p;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  program = nullptr;
  return 0;
}
