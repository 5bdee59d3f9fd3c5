// The log viewer: the error log's lines, so the user can read what went wrong.
#pragma once

#include "platform/Forms.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"

class TFLogi : public platform::TForm {
 public:
  explicit TFLogi(platform::TComponent* owner);

  platform::TRichEdit* RichEdit1;
  platform::TBitBtn* BitBtn1;

  void FormShow(platform::TObject* Sender);
  void BitBtn1Click(platform::TObject* Sender);
};

extern TFLogi* FLogi;
