#!/usr/bin/env bash
# Wall time and peak memory of the host program on ropes of 100 strands over many
# segments (bench/segments_scene.py), in both flavours, from an already built build
# folder (argument 1); prints a table row per run. Optional further arguments: the
# segment counts (default 201 1000 10000).
#   bench/rope_size.sh build
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
shift
segment_counts=("${@:-201 1000 10000}")
read -r -a segment_counts <<< "${segment_counts[*]}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "| flavour | segments | VINTORX_POINTS | exit | strand sweeps | strand points | wall s | peak RSS MiB | µs per sweep | ns per point |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for flavour in r12 r115; do
  for segments in "${segment_counts[@]}"; do
    for points in 50 100000; do
      scene="$work/scene.json"
      python3 "$root/bench/segments_scene.py" --segments "$segments" --strands 100 --points "$points" > "$scene"
      status=0
      /usr/bin/time -f '%e %M' -o "$work/time" "$build_dir/bin/vintorx-host" --flavour "$flavour" \
        --scene "$scene" > "$work/tree.txt" 2> "$work/err.txt" || status=$?
      read -r wall rss_kb < <(tail -n 1 "$work/time")
      sweeps=$(grep -c '^  Vint (sweep' "$work/tree.txt" || true)
      strand_points=$(awk -F'[ ,(]+' '/^    Vint-Path/ { n += $(NF-1) } END { print n + 0 }' "$work/tree.txt")
      per_sweep=$(awk -v w="$wall" -v s="$sweeps" 'BEGIN { if (s > 0) printf "%.1f", w * 1e6 / s; else print "-" }')
      per_point=$(awk -v w="$wall" -v p="$strand_points" 'BEGIN { if (p > 0) printf "%.0f", w * 1e9 / p; else print "-" }')
      printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$flavour" "$segments" "$points" "$status" "$sweeps" \
        "$strand_points" "$wall" "$((rss_kb / 1024))" "$per_sweep" "$per_point"
    done
  done
done
