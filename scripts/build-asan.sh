#!/usr/bin/env bash
# Configures and builds the tests and the fuzz targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (no benchmarks).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so that a fresh clone elsewhere (CI) still finds
# its objects in the compiler cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
CC=clang CXX=clang++ cmake -S "$here" -B "$here/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWENDOLIA_SANITIZE=ON -DWENDOLIA_FUZZ=ON -DWENDOLIA_BENCH=OFF "$@" >/dev/null
cmake --build "$here/build-asan"
