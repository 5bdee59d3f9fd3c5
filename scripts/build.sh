#!/usr/bin/env bash
# Builds in build/ the given targets (scripts/run.sh: the program alone), or everything. The folder
# is configured once; later builds configure it again by themselves when a CMake file has changed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so that a fresh clone elsewhere (CI) still finds
# its objects in the compiler cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
if [ ! -f "$here/build/build.ninja" ]; then
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ $# -gt 0 ]; then
  cmake --build "$here/build" --target "$@"
else
  cmake --build "$here/build"
fi
