#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test; then the same tests in a clang build
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the fuzz targets over
# their seed corpora and for a short while each (FUZZ_SECONDS, default 30).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
cd "$here/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

"$here/scripts/build-asan.sh"
cd "$here/build-asan"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
  LSAN_OPTIONS="suppressions=$here/tests/fuzz/lsan.supp:print_suppressions=0" \
  ctest --output-on-failure -j "$(nproc)"
"$here/scripts/fuzz.sh" "$here/build-asan" "${FUZZ_SECONDS:-30}"
