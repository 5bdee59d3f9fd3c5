// The runtime library's text-to-number conversion, as the dialogs read numbers typed by the user.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The conversion error; an event handler that lets it escape shows its message.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Blanks before an optional sign, then decimal digits only, within 32 bits; anything else throws
// EConvertError.
int StrToInt(const std::string& s);

}  // namespace platform
