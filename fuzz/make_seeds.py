#!/usr/bin/env python3
"""Writes the hand-made seeds and regression inputs of the evaluation fuzzer into corpus/<flavour>/.

Each seed is a scene in the byte form that fuzz_scene.cpp reads: a few named
scenes that start the fuzzer on the generator's main roads and edge cases. The
byte form is the same for both flavours."""
import os
import sys

# indices into the tables of fuzz_scene.cpp
PARAM = {name: i for i, name in enumerate(
    "POINTS STRANDS STRAND_RADIUS ROPE_RADIUS CLOSED SEGMENT ALL_SEGMENTS PATH_END TWIST PATH_TYPE "
    "PATH_SUBDIVISION_MODE PATH_SUBDIVISION PATH_ANGLE PROFILE_ANGLE ORIENTATION".split())}
PARAM_COUNT = 38
LONGS = [0, 1, 2, 3, 4, 5, -1, -2, 7, 13, 50, 100, 1000, 100000, 1 << 20, 1 << 24,
         2**31 - 1, -2**31, 2**31 - 2, -2**31 + 1, 65535, -65536]
REALS = ["0", "1", "-1", "0.5", "2", "10", "100", "-100", "0.25", "pi", "1e-6", "-1e-6", "1e-30",
         "1e30", "-1e30", "max", "-max", "min", "denorm", "inf", "-inf", "nan", "-nan", "eps"]
FAULTS = ["object", "length-alloc", "length-init", "tag", "resize", "container", "clone",
          "realspline", "curve", "new"]
FILTERS = ["any", "null", "nside", "sweep", "circle", "spline", "phong"]


def spline(segments, kind=0, closed=0, scale=0, matrix=0):
    """segments: lists of (x, y, z) small integers in -112..111, or "same" for a coincident point."""
    out = [0, 0, len(segments)]          # no creation fault, a spline child, segment count
    for seg in segments:
        out += [1, len(seg)]             # a small count
    out += [kind, closed, scale]
    first = True
    for seg in segments:
        for p in seg:
            if not first:
                out.append(7 if p == "same" else 0)
            first = False
            if p != "same":
                out += [c + 112 for c in p]
    out += [0, matrix, 0]                # name "Fuzz", matrix choice, no second child
    return out


def long_param(name, value):
    return [PARAM[name], 2, LONGS.index(value)]


def real_param(name, value):
    return [PARAM[name], 2, REALS.index(value)]


def bool_param(name, value):
    return [PARAM[name], 2, 0, value]


def fault(point, nth, filt="any"):
    return [PARAM_COUNT + 4, FAULTS.index(point), nth - 1, FILTERS.index(filt), 0]


THREE = [[(0, 0, 0), (100, 0, 0)], [(0, 50, 0), (100, 50, 0), (100, 100, 0)], [(0, 0, 10), (0, 100, 10)]]
SEEDS = {
    "three-segments": spline(THREE) + bool_param("ALL_SEGMENTS", 1),
    "chord-closed": spline(THREE, kind=1) + bool_param("ALL_SEGMENTS", 1) + long_param("ORIENTATION", 1)
                    + bool_param("CLOSED", 1),
    "one-strand": spline(THREE[1:2]) + long_param("STRANDS", 1),
    "no-strands": spline(THREE) + long_param("STRANDS", 0),
    "coincident-points": spline([[(0, 0, 0), "same", (50, 0, 0), "same"]]),
    "zero-length-segment": spline([[(5, 5, 5), "same"], [(0, 0, 0), (100, 0, 0)]]) + bool_param("ALL_SEGMENTS", 1),
    "one-point": spline([[(1, 2, 3)]]),
    "huge-scale": spline(THREE, scale=5),
    "tiny-scale": spline(THREE, scale=3),
    "degenerate-matrix": spline(THREE, matrix=2),
    "negative-segment": spline(THREE) + long_param("SEGMENT", -1),
    "nan-twist": spline(THREE) + real_param("TWIST", "nan") + real_param("PATH_END", "inf"),
    "no-radius-curve": spline(THREE) + [PARAM_COUNT],
    "points-largest": spline(THREE) + long_param("POINTS", 2**31 - 1),
    "points-negative": spline(THREE) + long_param("POINTS", -2**31),
    "strands-largest": spline(THREE) + long_param("STRANDS", 2**31 - 1),
    "strands-million": spline(THREE) + long_param("STRANDS", 1 << 20),
    "tag-fault": spline(THREE) + bool_param("ALL_SEGMENTS", 1) + fault("tag", 2, "phong"),
    "resize-fault": spline(THREE) + fault("resize", 2),
    "realspline-fault": spline(THREE) + fault("realspline", 1),
}

# Inputs that once failed a run, written as regress-<name>.
REGRESSIONS = {
    # 65535 points on 13 strands of a 3-point cubic spline: some 850 000 strand
    # points, seconds of work under the sanitizers, once evaluated whole.
    "slow-strand-points": spline(THREE[1:2], kind=1) + long_param("POINTS", 65535) + long_param("STRANDS", 13),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    flavours = sys.argv[1:] or ["r12", "r115"]
    for flavour in flavours:
        folder = os.path.join(root, flavour)
        os.makedirs(folder, exist_ok=True)
        for prefix, scenes in (("seed-", SEEDS), ("regress-", REGRESSIONS)):
            for name, data in scenes.items():
                with open(os.path.join(folder, prefix + name), "wb") as f:
                    f.write(bytes(b & 0xFF for b in data))


if __name__ == "__main__":
    main()
