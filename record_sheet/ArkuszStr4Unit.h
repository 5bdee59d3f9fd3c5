// Record-sheet page 4: year columns of the pupil's results.
#pragma once

#include "record_sheet/YearColumnsForm.h"

class TFArkuszStr4 : public TYearColumnsForm {
 public:
  explicit TFArkuszStr4(platform::TComponent* owner) : TYearColumnsForm(owner, "FArkuszStr4") {}
};

extern TFArkuszStr4* FArkuszStr4;
