/*
 * Starts the program. WinMain locks the data folder, creates the application and the forms,
 * initialises the main form, opens a data file named on the command line and runs the event loop.
 * vFunUtworzFormularze fixes the creation order, with FGlowna first. vFunOtworzZLiniiPolecen runs
 * only after vFunInicjalizujProgram, because it opens the file through the main form and writes to
 * its status bar. An exception escaping any step is shown, and the program still returns 0.
 */
#include "app/Wendolia.h"

#include <exception>

#include "app/AktualizacjaUnit.h"
#include "record_sheet/ArkuszStr1Unit.h"
#include "record_sheet/ArkuszStr2Unit.h"
#include "record_sheet/ArkuszStr3Unit.h"
#include "record_sheet/ArkuszStr4Unit.h"
#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "dialogs/Drukowanie.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "app/Funkcjeunit.h"
#include "app/GlownaUnit.h"
#include "app/ImportUnit.h"
#include "dialogs/Kalibracja.h"
#include "certificates/Klasa1Unit.h"
#include "certificates/Klasa1wyrUnit.h"
#include "certificates/Klasa2Unit.h"
#include "certificates/Klasa2wyrUnit.h"
#include "certificates/Klasa3Unit.h"
#include "certificates/Klasa3wyrUnit.h"
#include "certificates/Klasa4Unit.h"
#include "certificates/Klasa4wyrUnit.h"
#include "certificates/Klasa5Unit.h"
#include "certificates/Klasa5wyrUnit.h"
#include "certificates/KoniecUnit.h"
#include "certificates/KoniecwyrUnit.h"
#include "app/LogiUnit.h"
#include "app/OProgramieUnit.h"
#include "app/WaitUnit.h"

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
  // Starts at 1 to skip the program name: "prog a b" gives "a b".
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  return line;
}

void vFunOtworzZLiniiPolecen(const std::string& strLiniaPolecen) {
  // Five characters or fewer count as no file, the same test WinMain applies before locking.
  if (strLiniaPolecen.size() <= 5) return;
  if (FileExists(strLiniaPolecen)) {
    const bool opened = FGlowna->bFunOtworzPlikSwiadectw(strLiniaPolecen);
    // The status bar names the file only when it opened; otherwise it is cleared.
    FGlowna->StatusBar->SetSimpleText(opened ? strLiniaPolecen : "");
  } else {
    FGlowna->StatusBar->SetSimpleText("");
  }
  FGlowna->StatusBar->Repaint();
}

int WinMain(const std::string& strLiniaPolecen) {
  try {
    FolderLock blokada;  // held until every form is gone
    TApplication application;
    // A second program on the same data folder would take over the first one's working copy.
    const bool plik = strLiniaPolecen.size() > 5 && FileExists(strLiniaPolecen);
    // When the lock is refused, the program ends before any form exists; an existing command-line
    // file goes to the lock call, otherwise an empty name.
    if (!classFunkcje().bFunZablokujKatalogDanych(blokada, plik ? strLiniaPolecen : "")) return 0;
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
