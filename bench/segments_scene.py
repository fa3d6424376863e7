#!/usr/bin/env python3
"""Writes a host-program scene of many walked segments for the rope-size measurement.

Every segment is a three-point polyline of the same length, one above the other, so
that each gets the same share of VINTORX_POINTS.

  bench/segments_scene.py --segments 1000 --strands 100 --points 100000 > scene.json
"""

import argparse
import json
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--segments", type=int, required=True)
    parser.add_argument("--strands", type=int, default=100)
    parser.add_argument("--points", type=int, default=50)
    parser.add_argument("--closed", action="store_true")
    args = parser.parse_args()

    segments = [[[0, 0, 20 * s], [100, 50, 20 * s], [200, 0, 20 * s]] for s in range(args.segments)]
    scene = {
        "parameters": {
            "VINTORX_POINTS": args.points,
            "VINTORX_STRANDS": args.strands,
            "VINTORX_ALL_SEGMENTS": True,
            "VINTORX_CLOSED": args.closed,
        },
        "spline": {"name": "Segments", "type": 0, "closed": args.closed, "segments": segments},
    }
    json.dump(scene, sys.stdout, separators=(",", ":"))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
