#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build (default build-asan/) over its seed corpus, then fuzzes
# it for a while (seconds per target, default 30). Findings are kept in build-asan/fuzz-findings/.
# The targets run side by side (FUZZ_JOBS at a time, default all of them): each is one process on one
# processor, and the time given is the time the run takes.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build-asan}" && pwd)"
seconds="${2:-30}"
findings="$build/fuzz-findings"
mkdir -p "$findings"
export QT_QPA_PLATFORM=offscreen
# The targets write a file or more per input: a memory file system makes them many times faster.
scratch="${TMPDIR:-/tmp}"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then scratch=/dev/shm; fi

targets=()
for target in "$build"/fuzz/fuzz_*; do
  case "$target" in *.*) continue ;; esac  # the targets' flag files
  [ -x "$target" ] && targets+=("$target")
done
jobs="${FUZZ_JOBS:-${#targets[@]}}"

# One target: the seeds first (each must pass), then new inputs for the given time. Its files go to a
# folder of its own, removed afterwards whatever the target left there.
fuzz_one() {
  local target="$1" name work flags=() leaks=1
  name="$(basename "$target")"
  name="${name#fuzz_}"
  # Flags the build gives a target: those that start the whole program do not look for leaks (Qt
  # keeps caches for the life of the process that look like leaks), and libFuzzer's own flag also
  # spares them its second run of every input that freed less than it took.
  if [ -f "$target.flags" ]; then read -r -a flags <"$target.flags"; fi
  for flag in "${flags[@]}"; do [ "$flag" = -detect_leaks=0 ] && leaks=0; done
  work="$(mktemp -d "$scratch/wendolia-fuzz-$name-XXXXXX")"
  mkdir "$work/corpus" "$work/tmp"
  local log="$findings/$name.log" seeds="$here/tests/fuzz/corpus/$name"
  if (cd "$findings" && export TMPDIR="$work/tmp" ASAN_OPTIONS="detect_leaks=$leaks${ASAN_OPTIONS:+:$ASAN_OPTIONS}" &&
      "$target" "${flags[@]}" -runs=0 -artifact_prefix="$findings/$name-" "$seeds" >"$log" 2>&1 &&
      "$target" "${flags[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/$name-" "$work/corpus" "$seeds" >>"$log" 2>&1); then
    echo "fuzz $name: $(grep -E '^Done' "$log" | tail -1)" >"$log.result"
  else
    {
      echo "fuzz $name: FAILED (input and log in $findings)"
      grep -E -A30 "^==[0-9]+==ERROR|^broken:|runtime error" "$log" | head -60 || tail -40 "$log"
    } >"$log.result"
  fi
  rm -rf "$work"
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait

passed=0
failed=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  result="$findings/${name#fuzz_}.log.result"
  cat "$result"
  if grep -q "^fuzz [^:]*: Done" "$result"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
