/*
 * Gives each test an application of its own with only the document forms it asks for, over
 * temporary folders laid out as the program finds them at start-up. SetUp copies the factory files
 * into the program folder and copies the calibration and picture folders from there into the data
 * folder. It then hands the test's services to the documents code, creates the application and
 * clears every form global. Last, for each row that Forms returns, it builds that row's form by
 * finding the maker whose name equals the row's form name. Form can be called only after SetUp,
 * and only for a row SetUp built.
 */
#include "DocumentsFixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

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

namespace {

// How the form of each document is built, and forgotten once the application is gone.
struct FormMaker {
  const char* name;
  void (*make)(platform::TApplication&);
  void (*forget)();
};

// The form class and its global pointer are template arguments, so both lambdas capture nothing
// and convert to plain function pointers. make passes the global to CreateForm and forget sets it
// to null.
template <typename T, T*& global>
constexpr FormMaker Maker(const char* name) {
  return {name, [](platform::TApplication& app) { app.CreateForm(global); }, [] { global = nullptr; }};
}

// One maker for each form class. SetUp throws for a table row whose form name has no entry here.
constexpr FormMaker kMakers[] = {
    Maker<TFKlasa1, FKlasa1>("FKlasa1"),
    Maker<TFKlasa1wyr, FKlasa1wyr>("FKlasa1wyr"),
    Maker<TFKlasa2, FKlasa2>("FKlasa2"),
    Maker<TFKlasa2wyr, FKlasa2wyr>("FKlasa2wyr"),
    Maker<TFKlasa3, FKlasa3>("FKlasa3"),
    Maker<TFKlasa3wyr, FKlasa3wyr>("FKlasa3wyr"),
    Maker<TFKlasa4, FKlasa4>("FKlasa4"),
    Maker<TFKlasa4wyr, FKlasa4wyr>("FKlasa4wyr"),
    Maker<TFKlasa5, FKlasa5>("FKlasa5"),
    Maker<TFKlasa5wyr, FKlasa5wyr>("FKlasa5wyr"),
    Maker<TFKoniec, FKoniec>("FKoniec"),
    Maker<TFKoniecwyr, FKoniecwyr>("FKoniecwyr"),
    Maker<TFArkuszStr1, FArkuszStr1>("FArkuszStr1"),
    Maker<TFArkuszStr2, FArkuszStr2>("FArkuszStr2"),
    Maker<TFArkuszStr3, FArkuszStr3>("FArkuszStr3"),
    Maker<TFArkuszStr4, FArkuszStr4>("FArkuszStr4"),
};

}  // namespace

// By default every table row, by address into the table. A derived fixture overrides this to build
// fewer forms.
std::vector<const documents::DocumentType*> DocumentsFixture::Forms() const {
  std::vector<const documents::DocumentType*> all;
  for (const documents::DocumentType& type : documents::DocumentTypes()) all.push_back(&type);
  return all;
}

void DocumentsFixture::SetUp() {
  // The copies below read from the program folder, so it must be filled first.
  CopyFactoryFiles(folders.ProgramFolder());
  // The data folder as the start-up check leaves it: the factory calibration files and pictures.
  namespace fs = std::filesystem;
  fs::create_directories(folders.DataFolder());
  for (const char* folder : {"kalibracja", "grafika"})
    fs::copy(folders.ProgramFolder() + "/" + folder, folders.DataFolder() + "/" + folder, fs::copy_options::recursive);
  // The services are set before any form is made, so the forms built below already reach the
  // test's folders and settings. TearDown resets the application before setting this back to null.
  documents::SetProgram(&services);
  app = std::make_unique<platform::TApplication>();
  // A form this test does not build is no form left over from an earlier test.
  for (const FormMaker& maker : kMakers) maker.forget();
  // Forms are built in the order Forms returns them, each found by a linear search on its name.
  for (const documents::DocumentType* type : Forms()) {
    const auto maker = std::find_if(std::begin(kMakers), std::end(kMakers),
                                    [&](const FormMaker& m) { return std::string(m.name) == type->formName; });
    if (maker == std::end(kMakers)) throw std::runtime_error(std::string("no maker of ") + type->formName);
    maker->make(*app);
  }
}

TDocumentForm& DocumentsFixture::Form(const documents::DocumentType& type) const {
  // FindComponent searches the application by name. The cast yields null both when no component
  // has that name and when the component is no TDocumentForm, and either case throws.
  auto* form = dynamic_cast<TDocumentForm*>(app->FindComponent(type.formName));
  if (!form) throw std::runtime_error(std::string("no form ") + type.formName);
  return *form;
}
