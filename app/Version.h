// The program version, shared by the window caption and the update check.
#pragma once

namespace wendolia {
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
constexpr int kVersionRelease = 2;
}  // namespace wendolia
