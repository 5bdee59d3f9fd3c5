// The document forms without the application above them: an application object, the document
// forms and services of the test's own, over temporary folders with the factory files. A test of
// the document table alone needs none of this: a plain test, reading the factory files where the
// build lays them out (FactoryFile in TestFolders.h), costs no form.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedUi.h"
#include "TestFolders.h"
#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "documents/Services.h"
#include "layout/Grafikarysowanieunit.h"
#include "platform/Application.h"

class TestServices : public documents::Services {
 public:
  explicit TestServices(const TestFolders& folders) : folders_(folders) {
    engine.vFunUtworzMetapliki();
    engine.KatalogDanych = [this] { return DataFolder(); };
    engine.ZglosBlad = [this](const std::string& text, const std::string& caption, int flags) {
      Report(text, caption, flags);
    };
  }
  std::string DataFolder() override { return folders_.DataFolder(); }
  std::string ProgramFolder() override { return folders_.ProgramFolder(); }
  void Log(const std::string& text) override { log += text; }
  void Report(const std::string& text, const std::string& caption, int flags) override {
    Log(text);
    platform::Ui().MessageBox(text, caption, flags);
  }
  std::string ReadSetting(const std::string& key) override { return settings[key]; }
  bool WriteSetting(const std::string& key, const std::string& value) override {
    settings[key] = value;
    return true;
  }
  classGrafikaRysowanie& Engine() override { return engine; }
  documents::DrawOptions DrawingOptions() override { return options; }
  void DocumentDrawn(const documents::DocumentType& type, bool preview) override {
    drawn.push_back({type.formName, preview});
  }
  void BlankPreview() override { ++blanked; }
  void ShowPreviewPage(int page) override { pagesShown.push_back(page); }
  bool ReloadPupilList() override {
    ++reloads;
    return true;
  }
  documents::PupilData Pupil() override { return pupil; }
  void SavePupil() override { ++saves; }
  std::function<std::string(const std::string&)> SchoolTemplate() override {
    return [this](const std::string& field) { return schoolTemplate[field]; };
  }

  classGrafikaRysowanie engine;
  documents::DrawOptions options;
  documents::PupilData pupil;
  std::map<std::string, std::string> settings, schoolTemplate;
  std::string log;
  std::vector<std::pair<std::string, bool>> drawn;
  int saves = 0, blanked = 0, reloads = 0;
  std::vector<int> pagesShown;

 private:
  const TestFolders& folders_;
};

class DocumentsFixture : public ::testing::Test {
 protected:
  TestFolders folders;
  ScriptedUi ui;
  TestServices services{folders};
  std::unique_ptr<platform::TApplication> app;

  void SetUp() override;
  // The documents whose forms SetUp builds: all sixteen, unless a test needs fewer (each form takes
  // tens of milliseconds to build, several times that under the sanitizers).
  virtual std::vector<const documents::DocumentType*> Forms() const;
  void TearDown() override {
    app.reset();
    documents::SetProgram(nullptr);
  }
  // The form of a document.
  TDocumentForm& Form(const documents::DocumentType& type) const;
};
