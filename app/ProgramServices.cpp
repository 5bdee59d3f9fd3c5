/*
 * Implements documents::Services for the application by forwarding each call to the main window,
 * its Funkcje helper, the pupil and school forms and the calibration dialog. One function-local
 * instance is registered through documents::SetProgram, so the document code reaches the
 * application only through these overrides.
 */
#include "app/ProgramServices.h"

#include "app/DaneSzkoly.h"
#include "app/DaneUczniaUnit.h"
#include "app/GlownaUnit.h"
#include "app/Wczytajzapiszdaneunit.h"
#include "dialogs/Kalibracja.h"

namespace {

class ProgramServices : public documents::Services {
 public:
  std::string DataFolder() override { return FGlowna->Funkcje->strFunSciezkaGlownegoKatalogu(); }
  std::string ProgramFolder() override { return FGlowna->Funkcje->strFunSciezkaKataloguProgramu(); }
  void Log(const std::string& text) override { FGlowna->Funkcje->vFunZapiszLog(text); }
  void Report(const std::string& text, const std::string& caption, int flags) override {
    FGlowna->Funkcje->vFunZglosBlad(text, caption, flags);
  }
  std::string ReadSetting(const std::string& key) override {
    return FGlowna->Funkcje->strFunWczytajDanaZPlikuUstawien(key);
  }
  bool WriteSetting(const std::string& key, const std::string& value) override {
    return FGlowna->Funkcje->bFunZapiszDanaDoPlikuUstawien(key, value);
  }

  classGrafikaRysowanie& Engine() override { return *FGlowna->GrafikaRysowanie; }
  // The highlighted variable is taken only while calibrating and only when the calibration dialog
  // and its combo box exist; otherwise highlight keeps DrawOptions' default.
  documents::DrawOptions DrawingOptions() override {
    documents::DrawOptions options;
    options.printMode = FGlowna->bDrukowanie;
    options.crossOutEmpty = FGlowna->WykreskujPusteCheckBox->Checked();
    options.calibrating = FGlowna->GrafikaRysowanie->bKalibracja;
    if (options.calibrating && FKalibracja && FKalibracja->VariableComboBox)
      options.highlight = FKalibracja->VariableComboBox->Text();
    return options;
  }
  void DocumentDrawn(const documents::DocumentType& type, bool preview) override {
    FGlowna->vFunPokazDokument(type, preview);
  }
  void BlankPreview() override {
    // A rectangle over each whole picture in the picture's own pen and brush.
    for (platform::TImage* image : {FGlowna->Image1, FGlowna->Image2})
      image->Canvas().Rectangle(0, 0, image->Width(), image->Height());
  }
  void ShowPreviewPage(int page) override { FGlowna->PageControl->SetActivePageIndex(page); }

  bool ReloadPupilList() override { return FGlowna->bFunWczytajListeUczniow(); }

  // The controls' texts are listed in the order of PupilData's members, which this brace
  // initialisation fills positionally; reordering either side changes which text lands where.
  documents::PupilData Pupil() override {
    const TFDaneUcznia& p = *FDaneUcznia;
    return {p.Imie_DATA_EDIT->Text(),
            p.Nazwisko_DATA_EDIT->Text(),
            p.UrodzonyDnia_DATA_EDIT->Text(),
            p.UrodzonyRok_DATA_COMBOBOX->Text(),
            p.UrodzonyMiasto_DATA_COMBOBOX->Text(),
            p.UrodzonyWoj_DATA_COMBOBOX->Text(),
            p.NrPesel_DATA_EDIT->Text(),
            p.NrDziennika_DATA_EDIT->Text(),
            p.Plec_DATA_COMBOBOX->Text()};
  }
  // The pupil is saved under the key the pupil form currently holds.
  void SavePupil() override { FGlowna->vFunZapiszUcznia(FDaneUcznia->strKluczUcznia); }
  // The school form is cleared and refilled from the template at the moment of the call; the
  // returned function then reads that form each time it is called, giving an empty string for a
  // name that is not a control.
  std::function<std::string(const std::string&)> SchoolTemplate() override {
    FDaneSzkoly->vFunWyczyscFormularz();
    FDaneSzkoly->vFunWczytajSzablonDanychSzkoly();
    return [](const std::string& field) {
      auto* control = dynamic_cast<platform::TControl*>(FDaneSzkoly->FindComponent(field));
      return control ? control->Text() : std::string();
    };
  }
};

}  // namespace

void vFunUstawUslugiProgramu() {
  // Created on the first call and kept until the program ends; calling again passes the same
  // pointer.
  static ProgramServices services;
  documents::SetProgram(&services);
}
