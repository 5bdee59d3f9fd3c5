/*
 * Shows the open and save dialogs through the UI service, seeded with the filter, default
 * extension and current file name.
 */
#include "platform/Dialogs.h"

namespace platform {

bool TOpenDialog::Execute() {
  auto chosen = Ui().OpenFileDialog({Filter, DefaultExt, FileName, {}});
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

bool TSaveDialog::Execute() {
  auto chosen = Ui().SaveFileDialog({Filter, DefaultExt, FileName, {}});
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

}  // namespace platform
