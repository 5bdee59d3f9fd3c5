#include "DocumentsFixture.h"

#include <filesystem>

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
#include "record_sheet/ArkuszStr1Unit.h"
#include "record_sheet/ArkuszStr2Unit.h"
#include "record_sheet/ArkuszStr3Unit.h"
#include "record_sheet/ArkuszStr4Unit.h"

void DocumentsFixture::SetUp() {
  CopyFactoryFiles(folders.ProgramFolder());
  // The data folder as the start-up check leaves it: the factory calibration files and pictures.
  namespace fs = std::filesystem;
  fs::create_directories(folders.DataFolder());
  for (const char* folder : {"kalibracja", "grafika"})
    fs::copy(folders.ProgramFolder() + "/" + folder, folders.DataFolder() + "/" + folder, fs::copy_options::recursive);
  documents::SetProgram(&services);
  app = std::make_unique<platform::TApplication>();
  app->CreateForm(FKlasa1);
  app->CreateForm(FKlasa1wyr);
  app->CreateForm(FKlasa2);
  app->CreateForm(FKlasa2wyr);
  app->CreateForm(FKlasa3);
  app->CreateForm(FKlasa3wyr);
  app->CreateForm(FKlasa4);
  app->CreateForm(FKlasa4wyr);
  app->CreateForm(FKlasa5);
  app->CreateForm(FKlasa5wyr);
  app->CreateForm(FKoniec);
  app->CreateForm(FKoniecwyr);
  app->CreateForm(FArkuszStr1);
  app->CreateForm(FArkuszStr2);
  app->CreateForm(FArkuszStr3);
  app->CreateForm(FArkuszStr4);
}

TDocumentForm& DocumentsFixture::Form(const documents::DocumentType& type) const {
  auto* form = dynamic_cast<TDocumentForm*>(app->FindComponent(type.formName));
  if (!form) throw std::runtime_error(std::string("no form ") + type.formName);
  return *form;
}
