/*
 * Parses a signed decimal into a 64-bit accumulator and throws EConvertError quoting the whole
 * text on any bad character, missing digits or 32-bit overflow.
 */
#include "platform/SysUtils.h"

#include <climits>
#include <cstdint>

namespace platform {

int StrToInt(const std::string& s) {
  const auto blad = [&s] { return EConvertError("'" + s + "' is not a valid integer value"); };
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  if (i >= s.size()) throw blad();
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') throw blad();
    v = v * 10 + (s[i] - '0');
    // The cap INT_MAX + 1 lets "-2147483648" through and keeps long input from overflowing 64
    // bits; "2147483648" also passes here but is rejected after the sign is applied.
    if (v > int64_t{INT_MAX} + 1) throw blad();
  }
  if (minus) v = -v;
  if (v > INT_MAX) throw blad();
  return static_cast<int>(v);
}

}  // namespace platform
