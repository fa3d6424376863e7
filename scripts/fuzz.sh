#!/usr/bin/env bash
# A bounded libFuzzer run of the evaluation, both flavours side by side, under
# ASan, LSan and UBSan ("fuzz" preset, build-fuzz/). Every committed seed in
# fuzz/corpus/<flavour>/ runs first, as a regression case; then new inputs are
# tried for FUZZ_SECONDS (default 60) per flavour. Fails on any crash, leak,
# sanitizer report, time-out or memory blow-up; the input is kept under
# build-fuzz/artifacts/<flavour>/. An input that is only slow is noted, not failed.
# FUZZ_FORKS (default 3) processes fuzz each flavour.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-60}"
forks="${FUZZ_FORKS:-3}"   # fuzzing processes per flavour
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
artifacts="$root/build-fuzz/artifacts"
rm -rf "$work" "$artifacts"

# The committed seeds first, each once: any finding among them fails at once.
seed_pids=()
for f in "${flavours[@]}"; do
  mkdir -p "$artifacts/$f"
  "$root/build-fuzz/bin/vintorx_fuzz_$f" -runs=0 -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$f/" "fuzz/corpus/$f" >"$artifacts/$f-seeds.log" 2>&1 &
  seed_pids+=($!)
done
for i in "${!flavours[@]}"; do
  f="${flavours[$i]}"
  if ! wait "${seed_pids[$i]}"; then
    echo "fuzz $f: a committed seed fails (log: $artifacts/$f-seeds.log)" >&2
    tail -n 40 "$artifacts/$f-seeds.log" >&2
    exit 1
  fi
done

pids=()
for f in "${flavours[@]}"; do
  mkdir -p "$work/$f/corpus"
  # New inputs go to a scratch copy; the committed seeds stay as they are.
  cp -r "fuzz/corpus/$f/." "$work/$f/corpus/"
  "$root/build-fuzz/bin/vintorx_fuzz_$f" \
    -fork="$forks" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$f/" \
    "$work/$f/corpus" >"$work/$f.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!flavours[@]}"; do
  f="${flavours[$i]}"
  # Fork mode may note a finding as an artifact and go on: a kept input fails too.
  # libFuzzer's slow-unit-* notes are no finding (the harness bounds each
  # evaluation's work; a hang past -timeout is kept as a timeout-* input).
  exited=0
  wait "${pids[$i]}" || exited=$?
  findings=$(find "$artifacts/$f" -mindepth 1 ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$artifacts/$f" -mindepth 1 -name 'slow-unit-*' | wc -l)
  if [ "$exited" -eq 0 ] && [ "$findings" -eq 0 ]; then
    runs=$(sed -n 's/^#\([0-9]*\): cov.*/\1/p' "$work/$f.log" | tail -1)
    echo "fuzz $f: ${runs:-?} executions in ${seconds} s, no finding"
    [ "$slow" -eq 0 ] || echo "fuzz $f: note: $slow slow inputs kept in $artifacts/$f/ (not a finding)"
  else
    status=1
    echo "fuzz $f: FAILED (log: $work/$f.log; inputs: $artifacts/$f/)" >&2
    ls "$artifacts/$f" >&2
    grep -v '^  NEW_FUNC' "$work/$f.log" | tail -n 60 >&2
  fi
done
exit "$status"
