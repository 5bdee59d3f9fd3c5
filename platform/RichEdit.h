// A rich edit as the log viewer uses it: a multi-line text with a vertical scroll bar.
#pragma once

#include "platform/StdCtrls.h"

namespace platform {

class TRichEdit : public TMemo {
 public:
  TRichEdit(TComponent* owner, TWinControl* parent, std::string name);
};

}  // namespace platform
