#!/usr/bin/env bash
# Sets up the machine, builds the program (with its factory files, pictures and help files, not the
# tests) and starts it (arguments go to the program). A later start finds both done and only checks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh"
"$here/scripts/build.sh" wendolia
exec "$here/build/bin/wendolia" "$@"
