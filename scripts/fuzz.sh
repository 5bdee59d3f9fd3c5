#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build (default build-asan/) over its seed corpus, then fuzzes
# it for a while (seconds per target, default 30). Findings are kept in build-asan/fuzz-findings/.
# The targets run one after the other: sanitizer processes side by side slow each other down more
# than they gain here.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-asan}" && pwd)"
seconds="${2:-30}"
findings="$build/fuzz-findings"
mkdir -p "$findings"
export QT_QPA_PLATFORM=offscreen
# The targets write a file or more per input: a memory file system makes them many times faster.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# Qt keeps caches for the life of the process that look like leaks at its end.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

passed=0
failed=0
for target in "$build"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  name="${name#fuzz_}"
  seeds="$here/tests/fuzz/corpus/$name"
  log="$findings/$name.log"
  work="$(mktemp -d "${TMPDIR:-/tmp}/wendolia-corpus-XXXXXX")"
  # The seeds first (each must pass), then new inputs for the given time.
  if (cd "$findings" && "$target" -runs=0 -artifact_prefix="$findings/$name-" "$seeds" >"$log" 2>&1 &&
      "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -artifact_prefix="$findings/$name-" \
        "$work" "$seeds" >>"$log" 2>&1); then
    echo "fuzz $name: $(grep -E '^Done' "$log" | tail -1)"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED (input and log in $findings)"
    grep -E -A30 "^==[0-9]+==ERROR|^broken:|runtime error" "$log" | head -60 || tail -40 "$log"
    failed=$((failed + 1))
  fi
  rm -rf "$work"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
