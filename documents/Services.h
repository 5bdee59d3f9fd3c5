// What the document forms and the dialogs above them need of the application. The application
// implements it and installs it at start-up; tests install their own.
#pragma once

#include <functional>
#include <string>

#include "documents/DrawDocument.h"

class classGrafikaRysowanie;

namespace documents {

// The pupil form's personal data, as its controls hold them.
struct PupilData {
  std::string firstName, surname, birthDay, birthYear, birthPlace, voivodeship, pesel, registerNumber, sex;
};

class Services {
 public:
  virtual ~Services() = default;

  // The data folder (created when missing; "" when it cannot be had) and the program folder.
  virtual std::string DataFolder() = 0;
  virtual std::string ProgramFolder() = 0;
  virtual void Log(const std::string& text) = 0;
  // Logs a report, then shows it.
  virtual void Report(const std::string& text, const std::string& caption = "Błąd", int flags = 16) = 0;
  virtual std::string ReadSetting(const std::string& key) = 0;
  virtual bool WriteSetting(const std::string& key, const std::string& value) = 0;

  // The one drawing engine, and the options it draws with now (the main window's print mode and
  // cross-out option, the calibration dialog's highlight); `print` is the caller's.
  virtual classGrafikaRysowanie& Engine() = 0;
  virtual DrawOptions DrawingOptions() = 0;
  // A document was drawn: show its pages (preview) or leave them for the printer (print), and
  // show or hide the second page as the document has one.
  virtual void DocumentDrawn(const DocumentType& type, bool preview) = 0;
  // Blanks both preview pages (the calibration dialog closing).
  virtual void BlankPreview() = 0;
  // Brings preview page 1 (0) or 2 (1) into view.
  virtual void ShowPreviewPage(int page) = 0;

  // Reads the pupil list from the working copy and rebuilds the tree (its selection is lost); a
  // working copy that cannot be read is reported and the result is false.
  virtual bool ReloadPupilList() = 0;

  virtual PupilData Pupil() = 0;
  // Stores the whole pupil of the pupil form under the given key (every form's OK).
  virtual void SavePupil() = 0;
  // Reads the school template afresh and gives its fields' texts by name.
  virtual std::function<std::string(const std::string& field)> SchoolTemplate() = 0;
};

// The services installed by the application (or a test).
Services& Program();
void SetProgram(Services* services);

}  // namespace documents
