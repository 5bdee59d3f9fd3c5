#!/usr/bin/env bash
# Configures and builds the program and its tests in build/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Paths inside the tree are hashed relative to it, so that a fresh clone elsewhere (CI) still finds
# its objects in the compiler cache.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$here/build"
