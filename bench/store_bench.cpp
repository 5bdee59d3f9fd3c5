// Speed of the data file on a school-sized file: 500 pupils with every section filled.
// Run: build/bench/store_bench (QT_QPA_PLATFORM=offscreen is set by the program itself).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <sstream>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/DaneUczniaUnit.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "app/Wendolia.h"
#include "certificates/ClassCertificateTable.h"
#include "documents/DocumentType.h"
#include "platform/Codec.h"
#include "platform/Files.h"

namespace {

constexpr int kPupils = 500;

std::string Name(int i) { return "Uczeń" + std::to_string(i) + " Łucja"; }

// One pupil's record with realistic values in every section.
std::string Record(int i) {
  std::ostringstream r;
  r << "<DANE SWIADECTW DLA: " << Name(i) << ">\r\n\t<DANE UCZNIA WENDOLIA>\r\n"
    << "\t\t<Imie_DATA_EDIT>Łucja\r\n\t\t<UrodzonyDnia_DATA_EDIT>12 marca\r\n\t\t<Plec_DATA_COMBOBOX>kobieta\r\n"
    << "\t\t<UrodzonyRok_DATA_COMBOBOX>2008 r.\r\n\t\t<UrodzonyMiasto_DATA_COMBOBOX>Bielsko-Biała\r\n"
    << "\t\t<UrodzonyWoj_DATA_COMBOBOX>śląskie\r\n\t\t<NrDziennika_DATA_EDIT>" << i << "\r\n"
    << "\t\t<Nazwisko_DATA_EDIT>Uczeń" << i << "\r\n\t\t<NrPesel_DATA_EDIT>08231212345\r\n"
    << "\t</DANE UCZNIA WENDOLIA>\r\n";
  const layout_table::Table table = ClassCertificateTable();
  for (const documents::DocumentType* type : documents::SectionOrder()) {
    r << "\t<" << type->sectionTag << ">\r\n";
    if (type->pages == 2) {
      for (int c = 0; c < 76; ++c)
        r << "\t\t<" << table.objects[c].name << ">" << (c % 3 ? "bardzo dobry" : "Państwowa Szkoła Muzyczna I st.")
          << "\r\n";
    } else {
      const bool header = &type->family == &documents::kRecordSheetHeader;
      for (int c = 0; c < (header ? 37 : 115); ++c)
        r << "\t\t<ZMIENNA_ObowiazkoweOcn" << c << "1_DATA_COMBOBOX>dobry\r\n";
    }
    r << "\t</" << type->sectionTag << ">\r\n";
  }
  r << "</KONIEC DANYCH SWIADECTW>\r\n";
  return r.str();
}

// A whole program with a 500-pupil data file, made once.
struct Program {
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;
  std::string file;
  std::string bytes;

  Program() {
    CopyFactoryFiles(folders.ProgramFolder());
    app = std::make_unique<platform::TApplication>();
    vFunUtworzFormularze();
    FGlowna->vFunInicjalizujProgram();
    std::string text;
    for (int i = 0; i < kPupils; ++i) text += Record(i);
    bytes = platform::ToCp1250(text);
    file = folders.Root() + "/szkola.wdl";
    WriteBytes(file, bytes);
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

void BM_Open(benchmark::State& state) {
  Program& p = Program::Get();
  for (auto _ : state) benchmark::DoNotOptimize(FGlowna->bFunOtworzPlikSwiadectw(p.file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_LoadPupil(benchmark::State& state) {
  Program& p = Program::Get();
  FGlowna->bFunOtworzPlikSwiadectw(p.file);
  for (auto _ : state) benchmark::DoNotOptimize(FGlowna->WczytajZapiszDane->bFunWczytajUcznia(Name(kPupils / 2)));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_ReplacePupil(benchmark::State& state) {
  Program& p = Program::Get();
  FGlowna->bFunOtworzPlikSwiadectw(p.file);
  FGlowna->WczytajZapiszDane->bFunWczytajUcznia(Name(7));
  for (auto _ : state) FGlowna->WczytajZapiszDane->vFunZastapUcznia(FDaneUcznia->strKluczUcznia);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_DeletePupil(benchmark::State& state) {
  Program& p = Program::Get();
  for (auto _ : state) {
    state.PauseTiming();
    FGlowna->bFunOtworzPlikSwiadectw(p.file);
    state.ResumeTiming();
    benchmark::DoNotOptimize(FGlowna->WczytajZapiszDane->bFunUsunUcznia(Name(kPupils / 3)));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_PupilList(benchmark::State& state) {
  Program& p = Program::Get();
  FGlowna->bFunOtworzPlikSwiadectw(p.file);
  for (auto _ : state) benchmark::DoNotOptimize(FGlowna->bFunWczytajListeUczniow());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_AppendPupil(benchmark::State& state) {
  Program& p = Program::Get();
  FGlowna->bFunOtworzPlikSwiadectw(p.file);
  FGlowna->WczytajZapiszDane->bFunWczytajUcznia(Name(7));
  for (auto _ : state) benchmark::DoNotOptimize(FGlowna->WczytajZapiszDane->bFunDopiszUcznia(Name(7)));
}

// One sequential read and one write of a file of the same size, for comparison.
void BM_ReadFileOnce(benchmark::State& state) {
  Program& p = Program::Get();
  std::string bytes;
  for (auto _ : state) benchmark::DoNotOptimize(platform::ReadFileBytes(p.file, bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

void BM_WriteFileOnce(benchmark::State& state) {
  Program& p = Program::Get();
  for (auto _ : state) benchmark::DoNotOptimize(platform::WriteFileBytes(p.folders.Root() + "/kopia.wdl", p.bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.bytes.size()));
}

BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPupil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplacePupil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeletePupil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PupilList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendPupil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFileOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Program::Instance().reset();  // the forms go before the Qt application
  return 0;
}
