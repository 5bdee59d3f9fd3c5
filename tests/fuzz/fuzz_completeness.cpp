// The completeness list and the post-update list of any content: folders and files named in them
// are made or copied inside the data folder, and nothing crashes. Inputs that climb out of the
// folders with ".." are skipped: the lists come with the program, and the fuzzer must not write
// outside its own folders.
#include <filesystem>
#include <string>

#include "FuzzProgram.h"
#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  if (bytes.find("..") != std::string_view::npos) return 0;
  fuzz::Program();
  classFunkcje& f = *FGlowna->Funkcje;
  const std::string list = fuzz::ProgramPath("pliki_katalogi.set");
  const std::string original = fuzz::GetFile(list);
  fuzz::PutFile(list, bytes);
  f.bFunSprawdzPlikiKatalogi();
  fuzz::PutFile(list, original);

  fuzz::PutFile(fuzz::ProgramPath("inicjalizuj.set"), bytes);
  f.vFunSprawdzZmanePlikowKatalogow();
  std::error_code ec;
  for (const char* name : {"inicjalizuj.set", "inicjalizuj.old"}) std::filesystem::remove(fuzz::ProgramPath(name), ec);
  std::filesystem::remove(fuzz::DataPath("inicjalizuj.zastosowany"), ec);
  return 0;
}
