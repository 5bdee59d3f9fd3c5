// The about box: what this program is and who makes it.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TFOProgramie : public platform::TForm {
 public:
  explicit TFOProgramie(platform::TComponent* owner);

  platform::TImage* Image1;
  platform::TButton* ZamknijButton;

  void ZamknijButtonClick(platform::TObject* Sender);
};

extern TFOProgramie* FOProgramie;

// Loads a picture of the program folder into an image; a missing picture leaves it empty.
void vFunWczytajObrazProgramu(platform::TImage* image, const std::string& strPlik);
