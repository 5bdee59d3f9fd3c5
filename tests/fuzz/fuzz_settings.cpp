// A settings file of any content: every key reads, and a key written reads back as written.
#include <string>

#include "FuzzProgram.h"
#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Program();
  fuzz::PutFile(fuzz::DataPath("ustawienia.set"), fuzz::Bytes(data, size));
  classFunkcje& f = *FGlowna->Funkcje;
  for (const char* key : {"<WYKRESKUJ_PUSTE>", "<SZABLON DANYCH SZKOLY>", "<MARGINESY>", ">", ""})
    f.strFunWczytajDanaZPlikuUstawien(key);
  if (!f.bFunZapiszDanaDoPlikuUstawien("<MARGINESY>", "Drukarka laserowa A4")) return 0;
  if (f.strFunWczytajDanaZPlikuUstawien("<MARGINESY>") != "Drukarka laserowa A4") fuzz::Broken("setting not read back");
  return 0;
}
