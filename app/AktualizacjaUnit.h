#pragma once

#include "platform/Forms.h"

class TFAktualizacja : public platform::TForm {
 public:
  explicit TFAktualizacja(platform::TComponent* owner);
};

extern TFAktualizacja* FAktualizacja;
