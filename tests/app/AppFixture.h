// A whole program for a test: temporary data home and program folder with the factory files,
// the scripted UI, the application object and every form.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "app/GlownaUnit.h"
#include "ScriptedUi.h"
#include "TestFolders.h"
#include "app/Wendolia.h"

class AppFixture : public ::testing::Test {
 protected:
  TestFolders folders;
  ScriptedUi ui;
  std::unique_ptr<platform::TApplication> app;

  void SetUp() override {
    CopyFactoryFiles(folders.ProgramFolder());
    // The file-type registration runs the desktop's database tools; it has tests of its own
    // (association_test), the others start as a user whose type is registered already.
    WriteBytes(Program("ustawienia.set"),
               ReadBytes(Program("ustawienia.set")) + "<USTAW SKOJARZENIE PLIKOW Z PROGRAMEM>FALSE\r\n");
    platform::SetClockForTesting([] { return platform::SystemTime{2015, 2, 3, 9, 5, 7}; });
    app = std::make_unique<platform::TApplication>();
    app->Title = "Norwel - Wendolia";
    vFunUtworzFormularze();
  }
  void TearDown() override {
    app.reset();
    platform::SetClockForTesting(nullptr);
  }
  // The start-up sequence as the program runs it.
  void StartUp() { FGlowna->vFunInicjalizujProgram(); }
  std::string Data(const std::string& name) const { return folders.DataFolder() + "/" + name; }
  std::string Program(const std::string& name) const { return folders.ProgramFolder() + "/" + name; }
};
