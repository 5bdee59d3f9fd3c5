// Record-sheet page 2: year columns of the pupil's results.
#pragma once

#include "record_sheet/YearColumnsForm.h"

class TFArkuszStr2 : public TYearColumnsForm {
 public:
  explicit TFArkuszStr2(platform::TComponent* owner) : TYearColumnsForm(owner, "FArkuszStr2") {}
};

extern TFArkuszStr2* FArkuszStr2;
