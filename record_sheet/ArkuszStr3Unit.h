// Record-sheet page 3: year columns of the pupil's results.
#pragma once

#include "record_sheet/YearColumnsForm.h"

class TFArkuszStr3 : public TYearColumnsForm {
 public:
  explicit TFArkuszStr3(platform::TComponent* owner) : TYearColumnsForm(owner, "FArkuszStr3") {}
};

extern TFArkuszStr3* FArkuszStr3;
