// Record-sheet pages 2 to 4: one window design of year columns, driven by the page's table. A year
// column is typed in, or filled from one of the pupil's certificates.
#pragma once

#include "record_sheet/RecordSheetForm.h"
#include "record_sheet/RecordSheetTable.h"

class TYearColumnsForm : public TRecordSheetForm {
 public:
  TYearColumnsForm(platform::TComponent* owner, const char* formName);

  const record_sheet::ColumnsPage& Page() const { return page_; }

  platform::TComboBox* SwiadectwoComboBox;  // the certificate to copy from
  platform::TComboBox* KolumnaComboBox;     // the year column to fill
  platform::TCheckBox* NazwyCheckBox;       // with the subject names; nullptr on a page without them
  platform::TButton* WczytajDaneZZuzevidaraButton;
  platform::TButton* WyczyscDaneButton;
  platform::TButton* OKButton;
  platform::TButton* AnulujButton;

  void FormShow(platform::TObject* Sender) override;
  void WczytajDaneZZuzevidaraButtonClick(platform::TObject* Sender);
  void WyczyscDaneButtonClick(platform::TObject*) { vFunWyczyscFormularz(); }
  void AnulujButtonClick(platform::TObject* Sender) { CancelButtonClick(Sender); }

  // Keeps the first iLinie lines of a memo.
  static void vFunPrzytnijLinieMemo(platform::TMemo& memo, int iLinie);

 private:
  const record_sheet::ColumnsPage& page_;
};
