#pragma once

#include "platform/Forms.h"
#include "platform/StdCtrls.h"

class TFKalibracja : public platform::TForm {
 public:
  explicit TFKalibracja(platform::TComponent* owner);

  // The object list; its text is the name of the object framed in the preview.
  platform::TComboBox* VariableComboBox;
  // True: every object of the calibration file is offered; false: the variable fields only.
  bool bWszystkieObiekty = false;
};

extern TFKalibracja* FKalibracja;
