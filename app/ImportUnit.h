// The import of a pupil's personal data from the sibling program's data files (*.tsl).
#pragma once

#include <string>

#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/ListBox.h"
#include "platform/StdCtrls.h"

class TFImport : public platform::TForm {
 public:
  explicit TFImport(platform::TComponent* owner);

  platform::TListBox* ListaUczniowListBox;
  platform::TButton* WczytajPlikButton;
  platform::TButton* AddButton;
  platform::TButton* Button3;
  platform::TOpenDialog* OpenDialog1;

  // The file chosen last; "Importuj dane" reads it again.
  std::string strPlikImportu;

  void WczytajPlikButtonClick(platform::TObject* Sender);
  void AddButtonClick(platform::TObject* Sender);
  void Button3Click(platform::TObject* Sender);
};

extern TFImport* FImport;
