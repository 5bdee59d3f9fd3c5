#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test, as called and once more in a minimal
# environment; then the same tests in a clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), and the fuzz targets over their seed corpora and for a
# short while each (FUZZ_SECONDS, default 30).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
# Once more in the least a login may give: a user's PATH (without /usr/sbin and /sbin), a HOME, no
# locale at all. The tests must find their tools and read the windows' titles there too.
home=~
env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$(command -v ctest)" --output-on-failure -j "$(nproc)"

"$here/scripts/build-asan.sh"
cd "$here/build-asan"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
  LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0" \
  ctest --output-on-failure -j "$(nproc)"
"$here/scripts/fuzz.sh" "$here/build-asan" "${FUZZ_SECONDS:-30}"
