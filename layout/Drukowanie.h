/*
 * Declares the TFDrukuj form class and its global FDrukuj pointer.
 */
#pragma once

#include "Forms.h"

class TFDrukuj : public platform::TForm {
 public:
  explicit TFDrukuj(platform::TComponent* owner);
};

extern TFDrukuj* FDrukuj;
