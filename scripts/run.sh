#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it (arguments go to the program).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh"
exec "$here/build/bin/wendolia" "$@"
