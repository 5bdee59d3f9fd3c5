// Open and save dialogs (shown through the UI service).
#pragma once

#include "platform/Application.h"

namespace platform {

class TOpenDialog : public TComponent {
 public:
  TOpenDialog(TComponent* owner, std::string name) : TComponent(owner, std::move(name)) {}
  std::string Filter, DefaultExt, FileName;
  // True when the user chose a file; FileName then holds its full path.
  virtual bool Execute();
};

class TSaveDialog : public TOpenDialog {
 public:
  using TOpenDialog::TOpenDialog;
  bool Execute() override;
};

}  // namespace platform
