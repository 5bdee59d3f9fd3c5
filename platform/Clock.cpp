/*
 * Returns the current UTC time, or whatever a clock installed for tests returns.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {
// A function-local static exists before its first use, whatever the order of static
// initialisation.
std::function<SystemTime()>& Override() {
  static std::function<SystemTime()> clock;
  return clock;
}
}  // namespace

SystemTime UtcNow() {
  if (Override()) return Override()();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  // tm counts years from 1900 and months from zero.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SetClockForTesting(std::function<SystemTime()> clock) { Override() = std::move(clock); }

}  // namespace platform
