#!/usr/bin/env bash
# Runs the generator benchmarks of both flavours from an already configured build
# folder (argument 1) and prints the summary tables, each figure the least of five
# repetitions run in random order among the other benchmarks, so that a slow spell of
# a shared machine does not fall on all repetitions of one benchmark; further
# arguments go to the benchmark programs (e.g.
# --benchmark_filter=Evaluate/tangent). Installs Google
# Benchmark (libbenchmark-dev) first when it is missing and we are root.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
shift
jobs="${JOBS:-$(nproc)}"

if ! dpkg -s libbenchmark-dev 2>/dev/null | grep -q '^Status: install ok installed'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bench: Google Benchmark is missing; install it with: sudo apt-get install libbenchmark-dev" >&2
    exit 1
  fi
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q libbenchmark-dev
fi

# A build configured before Google Benchmark was there has no benchmark targets yet.
cmake "$build_dir" >/dev/null
cmake --build "$build_dir" --parallel "$jobs" --target vintorx_bench_r12 vintorx_bench_r115

mkdir -p "$build_dir/bench"
for flavour in r12 r115; do
  "$build_dir/bin/vintorx_bench_$flavour" --benchmark_out="$build_dir/bench/$flavour.json" \
    --benchmark_out_format=json --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true "$@"
done
python3 "$root/bench/summarize.py" "$build_dir/bench/r12.json" "$build_dir/bench/r115.json"
