// The system clock in UTC, as GetSystemTime gave it. Tests can fix the time.
#pragma once

#include <functional>

namespace platform {

struct SystemTime {
  int year, month, day, hour, minute, second;
};

SystemTime UtcNow();
// Replaces the clock (nullptr restores the real one).
void SetClockForTesting(std::function<SystemTime()> clock);

}  // namespace platform
