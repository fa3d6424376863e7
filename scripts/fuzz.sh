#!/usr/bin/env bash
# A bounded libFuzzer run of the evaluation, both flavours side by side, under
# ASan, LSan and UBSan ("fuzz" preset, build-fuzz/). Every committed seed in
# fuzz/corpus/<flavour>/ runs first, as a regression case; then new inputs are
# tried for FUZZ_SECONDS (default 60) per flavour. Fails on any crash, leak,
# sanitizer report, time-out or memory blow-up; the input is kept under
# build-fuzz/artifacts/<flavour>/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-60}"
jobs="${JOBS:-$(nproc)}"
flavours=(r12 r115)

[ -x scripts/deps.sh ] && scripts/deps.sh
# clang and its sanitizer and libFuzzer runtime, from Debian's packages
fuzz_packages=(clang libclang-rt-14-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}"
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

cmake --preset fuzz
targets=()
for f in "${flavours[@]}"; do targets+=("vintorx_fuzz_$f"); done
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

work="$root/build-fuzz/run"
rm -rf "$work"
pids=()
for f in "${flavours[@]}"; do
  mkdir -p "$work/$f/corpus" "$root/build-fuzz/artifacts/$f"
  # New inputs go to a scratch copy; the committed seeds stay as they are.
  if [ -d "fuzz/corpus/$f" ]; then cp -r "fuzz/corpus/$f/." "$work/$f/corpus/"; fi
  "$root/build-fuzz/bin/vintorx_fuzz_$f" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$root/build-fuzz/artifacts/$f/" \
    "$work/$f/corpus" >"$work/$f.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!flavours[@]}"; do
  f="${flavours[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$f.log" | tail -1)
    echo "fuzz $f: ${runs:-?} executions in ${seconds} s, no finding"
  else
    status=1
    echo "fuzz $f: FAILED (log: $work/$f.log)" >&2
    tail -n 60 "$work/$f.log" >&2
  fi
done
exit "$status"
