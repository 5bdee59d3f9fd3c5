// The wait form: "Proszę czekać..." on a borderless window above the others.
#pragma once

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"

class TFWait : public platform::TForm {
 public:
  explicit TFWait(platform::TComponent* owner);

  platform::TImage* Image1;
};

extern TFWait* FWait;
