// A school template of any content: it loads, and what it loaded is written and read back the same.
#include <string>
#include <vector>

#include "FuzzProgram.h"
#include "app/DaneSzkoly.h"
#include "platform/Controls.h"

namespace {
std::vector<std::string> Boxes() {
  std::vector<std::string> texts;
  for (int i = 0; i < FDaneSzkoly->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<platform::TControl*>(FDaneSzkoly->Components(i)))
      if (c->Name().find("_DATA_EDIT") != std::string::npos) texts.push_back(c->Text());
  return texts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Program();
  fuzz::PutFile(fuzz::DataPath("dane_szkoly.set"), fuzz::Bytes(data, size));
  FDaneSzkoly->vFunWczytajSzablonDanychSzkoly();
  const auto loaded = Boxes();
  FDaneSzkoly->vFunZapiszSzablonDanychSzkoly();
  FDaneSzkoly->vFunWczytajSzablonDanychSzkoly();
  if (Boxes() != loaded) fuzz::Broken("template did not round-trip");
  return 0;
}
