#!/usr/bin/env python3
"""Summary tables of the benchmark programs' JSON output: time per strand point of
whole evaluations next to the floor, their ratio, the heap peak against the bytes of
the generated points, and the cached re-evaluation."""
import json
import sys


def load(path):
    with open(path) as f:
        data = json.load(f)
    flavour = data.get("context", {}).get("flavour", path)
    # With repetitions the "min" aggregate of each benchmark stands for it.
    repeated = any(b.get("aggregate_name") == "min" for b in data["benchmarks"])
    runs = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            print(f"{flavour}: {b['name']}: {b.get('error_message')}", file=sys.stderr)
            continue
        if repeated and b.get("aggregate_name") != "min":
            continue
        runs[b.get("run_name", b["name"])] = b
    # Repetitions in random order end in any order: tables follow the benchmarks' own.
    return flavour, dict(sorted(runs.items(), key=lambda item: order(item[0])))


def order(name):
    parts = name.split("/")
    kinds = {"Evaluate": 0, "Floor": 1, "Cached": 2}
    placements = {"tangent": 0, "chord": 1}
    splines = {"line": 0, "helix": 1}
    if len(parts) != 4:
        return (9, name)
    kind, placement, spline, size = parts
    return (kinds.get(kind, 9), splines.get(spline, 9), placements.get(placement, 9), int(size), name)


def evaluation_table(flavour, runs):
    print(f"\n### {flavour}: whole evaluation against the floor\n")
    print("| placement | spline | strand points | evaluation ns/point | floor ns/point | ratio "
          "| heap peak MB | peak / point bytes |")
    print("|---|---|---:|---:|---:|---:|---:|---:|")
    for name, b in runs.items():
        if not name.startswith("Evaluate/"):
            continue
        _, placement, spline, size = name.split("/")
        floor = runs.get(f"Floor/{placement}/{spline}/{size}")
        ev = b["s/pt"] * 1e9
        fl = floor["s/pt"] * 1e9 if floor else float("nan")
        print(f"| {placement} | {spline} | {int(b['points'])} | {ev:.1f} | {fl:.1f} | {ev / fl:.2f} "
              f"| {b['peak_MB']:.2f} | {b['mem_ratio']:.2f} |")


def cached_table(flavour, runs):
    print(f"\n### {flavour}: cached re-evaluation\n")
    print("| spline | strand points | time per evaluation |")
    print("|---|---:|---:|")
    for name, b in runs.items():
        if not name.startswith("Cached/"):
            continue
        _, _, spline, _ = name.split("/")
        unit = b.get("time_unit", "us")
        print(f"| {spline} | {int(b['points'])} | {b['cpu_time']:.2f} {unit} |")


def main(paths):
    for path in paths:
        flavour, runs = load(path)
        evaluation_table(flavour, runs)
        cached_table(flavour, runs)


if __name__ == "__main__":
    main(sys.argv[1:])
