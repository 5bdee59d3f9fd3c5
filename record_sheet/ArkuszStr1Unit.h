// Record-sheet page 1, the header page: the school and the pupil.
#pragma once

#include "record_sheet/RecordSheetForm.h"

class TFArkuszStr1 : public TRecordSheetForm {
 public:
  explicit TFArkuszStr1(platform::TComponent* owner);

  platform::TButton* WczytajSzablonButton;
  platform::TButton* OKButton;
  platform::TButton* BitBtn1;

  void WczytajSzablonButtonClick(platform::TObject*) { vFunWczytajSzablonDanychSzkoly(); }
  void BitBtn1Click(platform::TObject* Sender) { CancelButtonClick(Sender); }
};

extern TFArkuszStr1* FArkuszStr1;
