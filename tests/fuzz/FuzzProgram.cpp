/*
 * Builds one running copy of the program per process for the fuzz targets and hands them its
 * scripted UI. Make sets up an offscreen Qt application, temporary folders holding the factory
 * files, a fixed clock and no disk flushing, then creates the forms and initializes the program.
 * Program builds that instance on its first call. On every call it empties the scripted messages,
 * answers and inputs and deletes logi.txt, so each run starts from the same state. The remaining
 * helpers build paths in the data and program folders, read and write raw bytes, and abort on a
 * broken expectation.
 */
#include "FuzzProgram.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "TestFolders.h"
#include "app/GlownaUnit.h"
#include "app/Wendolia.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FileRewrite.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace fuzz {

namespace {
struct Instance {
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;
};

// The argc and argv arrays are static because QApplication keeps references to them for its whole
// life.
Instance& Make() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Both live to the end of the process: forms torn down after Qt, or Qt before the forms, crash.
  new QApplication(argc, argv);
  auto* instance = new Instance;
  // The root path is copied to a heap string that is never freed, because the atexit callback
  // cannot capture. At exit it removes the temporary tree and ignores any error.
  static const std::string* root = new std::string(instance->folders.Root());
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(*root, ec);
  });
  CopyFactoryFiles(instance->folders.ProgramFolder());
  platform::SetDiskFlushForTesting(false);
  // A fixed clock makes any time the program records the same on every run.
  platform::SetClockForTesting([] { return platform::SystemTime{2015, 2, 3, 9, 5, 7}; });
  instance->app = std::make_unique<platform::TApplication>();
  vFunUtworzFormularze();
  FGlowna->vFunInicjalizujProgram();
  return *instance;
}
}  // namespace

ScriptedUi& Program() {
  // A function-local static, so the instance is built once, on the first call.
  static Instance& instance = Make();
  instance.ui.messages.clear();
  instance.ui.answers.clear();
  instance.ui.inputs.clear();
  std::error_code ec;
  std::filesystem::remove(DataPath("logi.txt"), ec);
  return instance.ui;
}

std::string DataPath(const std::string& name) {
  return std::string(std::getenv("XDG_DATA_HOME")) + "/Norwel-Wendolia/" + name;
}

std::string ProgramPath(const std::string& name) {
  return platform::ParentFolder(platform::ExecutablePath()) + "/" + name;
}

void PutFile(const std::string& path, std::string_view bytes) { WriteBytes(path, std::string(bytes)); }
std::string GetFile(const std::string& path) { return ReadBytes(path); }

std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Prints the reason and aborts, which the fuzzer treats as a crash.
void Broken(const char* what) {
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
