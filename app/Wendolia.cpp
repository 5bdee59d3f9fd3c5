#include "Wendolia.h"

#include <exception>

#include "AktualizacjaUnit.h"
#include "ArkuszStr1Unit.h"
#include "ArkuszStr2Unit.h"
#include "ArkuszStr3Unit.h"
#include "ArkuszStr4Unit.h"
#include "DaneSzkoly.h"
#include "DaneUczniaUnit.h"
#include "Drukowanie.h"
#include "Files.h"
#include "GlownaUnit.h"
#include "ImportUnit.h"
#include "Kalibracja.h"
#include "Klasa1Unit.h"
#include "Klasa1wyrUnit.h"
#include "Klasa2Unit.h"
#include "Klasa2wyrUnit.h"
#include "Klasa3Unit.h"
#include "Klasa3wyrUnit.h"
#include "Klasa4Unit.h"
#include "Klasa4wyrUnit.h"
#include "Klasa5Unit.h"
#include "Klasa5wyrUnit.h"
#include "KoniecUnit.h"
#include "KoniecwyrUnit.h"
#include "LogiUnit.h"
#include "OProgramieUnit.h"
#include "WaitUnit.h"

using namespace platform;

void vFunUtworzFormularze() {
  Application->CreateForm(FGlowna);
  Application->CreateForm(FDaneUcznia);
  Application->CreateForm(FKlasa2);
  Application->CreateForm(FKalibracja);
  Application->CreateForm(FDaneSzkoly);
  Application->CreateForm(FDrukuj);
  Application->CreateForm(FWait);
  Application->CreateForm(FOProgramie);
  Application->CreateForm(FLogi);
  Application->CreateForm(FKlasa2wyr);
  Application->CreateForm(FKoniecwyr);
  Application->CreateForm(FArkuszStr1);
  Application->CreateForm(FArkuszStr2);
  Application->CreateForm(FArkuszStr3);
  Application->CreateForm(FArkuszStr4);
  Application->CreateForm(FAktualizacja);
  Application->CreateForm(FImport);
  Application->CreateForm(FKoniec);
  Application->CreateForm(FKlasa1wyr);
  Application->CreateForm(FKlasa3);
  Application->CreateForm(FKlasa3wyr);
  Application->CreateForm(FKlasa4);
  Application->CreateForm(FKlasa4wyr);
  Application->CreateForm(FKlasa5);
  Application->CreateForm(FKlasa5wyr);
  Application->CreateForm(FKlasa1);
}

std::string JoinArguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

void vFunOtworzZLiniiPolecen(const std::string& strLiniaPolecen) {
  if (strLiniaPolecen.size() <= 5) return;
  if (FileExists(strLiniaPolecen)) {
    const bool opened = FGlowna->bFunOtworzPlikSwiadectw(strLiniaPolecen);
    FGlowna->StatusBar->SetSimpleText(opened ? strLiniaPolecen : "");
  } else {
    FGlowna->StatusBar->SetSimpleText("");
  }
  FGlowna->StatusBar->Repaint();
}

int WinMain(const std::string& strLiniaPolecen) {
  try {
    TApplication application;
    Application->Initialize();
    Application->Title = "Norwel - Wendolia";
    vFunUtworzFormularze();
    FGlowna->vFunInicjalizujProgram();
    vFunOtworzZLiniiPolecen(strLiniaPolecen);
    Application->Run();
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("");
  }
  return 0;
}
