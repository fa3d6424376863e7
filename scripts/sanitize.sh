#!/usr/bin/env bash
# Builds both flavours with AddressSanitizer, LeakSanitizer and UBSan (the "asan"
# preset, build-asan/) and runs every test under them. Fails when a test fails or
# when any sanitizer wrote a report, also from a process whose exit status a test
# expected to be non-zero.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${JOBS:-$(nproc)}"
reports="$root/build-asan/sanitizer-reports"

[ -x scripts/deps.sh ] && scripts/deps.sh
cmake --preset asan
cmake --build --preset asan -j "$jobs"

rm -rf "$reports"
mkdir -p "$reports"
# Every report also lands in a file, so none is lost with a test's output.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:log_path=$reports/asan"
export LSAN_OPTIONS="report_objects=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"

status=0
ctest --test-dir "$root/build-asan" --output-on-failure --no-tests=error -j "$jobs" || status=$?

# What the failure sweeps covered, from the output ctest keeps of every test.
grep -h 'failure sweep (' "$root/build-asan/Testing/Temporary/LastTest.log" 2>/dev/null | sort || true

found=$(find "$reports" -type f | sort)
if [ -n "$found" ]; then
  echo "sanitizer reports:" >&2
  for f in $found; do
    echo "---- $f" >&2
    cat "$f" >&2
  done
  status=1
fi

if [ "$status" -ne 0 ]; then
  echo "sanitize: FAILED" >&2
else
  echo "sanitize: every test passed with no sanitizer report"
fi
exit "$status"
