// The window of a record-sheet page: the blank page in a scroll box above a panel of buttons, its
// controls and labels laid from the page's layout table. As tall as the screen allows; every
// showing scrolls back to the top of the page.
#pragma once

#include <functional>
#include <vector>

#include "documents/DocumentForm.h"
#include "documents/DocumentType.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

class TRecordSheetForm : public TDocumentForm {
 public:
  TRecordSheetForm(platform::TComponent* owner, const documents::DocumentType& type, const char* imageName,
                   int clientWidth, int clientHeight, int panelHeight);

  platform::TPanel* Panel1;
  platform::TScrollBox* ScrollBox1;
  platform::TImage* Picture;  // the blank page

  virtual void FormShow(platform::TObject* Sender);

 protected:
  // Lays the page's controls over the picture once the panel holds its controls; `panel` in their
  // tab order, after the page's. `fillCombo` gives a grade box its items.
  void vFunRozlozStrone(const std::vector<platform::TControl*>& panel,
                        const std::function<void(platform::TComboBox&)>& fillCombo = {});

 private:
  bool bPierwszePokazanie_ = true;
};
