// The pupil data form: a pupil's personal data, and the pupil data section of the record.
#pragma once

#include <string>

#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/TextFile.h"

class TFDaneUcznia : public platform::TForm {
 public:
  explicit TFDaneUcznia(platform::TComponent* owner);

  // Components, in the form's component order (the order of the section's lines).
  platform::TEdit* Imie_DATA_EDIT;
  platform::TEdit* UrodzonyDnia_DATA_EDIT;
  platform::TComboBox* Plec_DATA_COMBOBOX;
  platform::TComboBox* UrodzonyRok_DATA_COMBOBOX;
  platform::TComboBox* UrodzonyMiasto_DATA_COMBOBOX;
  platform::TComboBox* UrodzonyWoj_DATA_COMBOBOX;
  platform::TEdit* NrDziennika_DATA_EDIT;
  platform::TEdit* Nazwisko_DATA_EDIT;
  platform::TEdit* NrPesel_DATA_EDIT;
  platform::TButton* OKButton;
  platform::TButton* AnulujButton;

  bool bTrybEdycji = false;
  std::string strKluczPoczatkowy;
  std::string strKluczUcznia;

  void FormShow(platform::TObject* Sender);
  void OKButtonClick(platform::TObject* Sender);
  void AnulujButtonClick(platform::TObject* Sender);
  void vFunWyczyscFormularz();
  void vFunWczytajMiasta();
  void vFunWczytajWoj();
  void vFunZapiszDoPliku(platform::TextWriter& out);
  void vFunWczytajZPliku(platform::TextReader& in);
  // Reads a pupil section of the sibling program's file (the lines after its record header).
  void vFunImportujZPliku(platform::TextReader& in);
};

extern TFDaneUcznia* FDaneUcznia;
