// The certificate form design: one window laid over the two scanned blank pages, with its controls
// and labels made from the document's layout table. Every certificate form is this design with
// its own row.
#pragma once

#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

class TCertificateForm : public TDocumentForm {
 public:
  TCertificateForm(platform::TComponent* owner, const documents::DocumentType& type);

  platform::TPanel* Panel1;
  platform::TButton* LoadSchoolDataButton;
  platform::TButton* OKButton;
  platform::TButton* CancelButton;
  platform::TPageControl* PageControl1;
  platform::TTabSheet *TabSheet1, *TabSheet2;
  platform::TScrollBox *ScrollBox1, *ScrollBox2;
  platform::TImage *ImageSide1, *ImageSide2;

  void FormShow(platform::TObject* Sender);
  void LoadSchoolDataButtonClick(platform::TObject*) { vFunWczytajSzablonDanychSzkoly(); }

 private:
  void vFunZbudujOkno();
};
