#!/usr/bin/env python3
"""Draws the VintorX icon, a rope of three twisted strands, and writes it as an
uncompressed baseline RGB TIFF (standard library only, same bytes on every run).

    python3 tools/make_vintor_icon.py [output.tif]    default: res/vintor.tif
"""

import math
import os
import struct
import sys

SIZE = 64                 # the icon's width and height in pixels
OVERSAMPLE = 4            # drawn at SIZE * OVERSAMPLE, then box-filtered down
BACKGROUND = (54, 54, 58)
STRANDS = 3
STRAND_COLOURS = [(222, 178, 96), (200, 152, 74), (236, 198, 124)]
LIGHT = (-0.45, -0.55, 0.70)  # towards the viewer, from the upper left


def normalised(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def rope_discs(canvas):
    """Points along every strand as (depth, x, y, radius, strand), far ones first."""
    start, end = (0.14 * canvas, 0.86 * canvas), (0.86 * canvas, 0.14 * canvas)
    axis = (end[0] - start[0], end[1] - start[1])
    length = math.hypot(*axis)
    along = (axis[0] / length, axis[1] / length)
    across = (-along[1], along[0])
    twist_radius = 0.085 * canvas
    strand_radius = 0.075 * canvas
    turns = 2.25
    samples = 240
    discs = []
    for k in range(STRANDS):
        for i in range(samples + 1):
            s = i / samples
            phase = 2.0 * math.pi * (turns * s + k / STRANDS)
            offset = twist_radius * math.sin(phase)
            depth = math.cos(phase)
            x = start[0] + along[0] * length * s + across[0] * offset
            y = start[1] + along[1] * length * s + across[1] * offset
            discs.append((depth, x, y, strand_radius, k))
    discs.sort(key=lambda d: (d[0], d[4], d[1]))
    return discs


def shade(colour, nx, ny, nz, depth):
    light = normalised(LIGHT)
    diffuse = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
    # strands behind the rope's axis are a little darker
    level = (0.30 + 0.70 * diffuse) * (0.80 + 0.20 * (depth + 1.0) / 2.0)
    highlight = max(0.0, nz * 1.0) ** 24 * 0.35
    return tuple(min(255.0, c * level + 255.0 * highlight) for c in colour)


def draw_rope():
    canvas = SIZE * OVERSAMPLE
    pixels = [[BACKGROUND] * canvas for _ in range(canvas)]
    for depth, cx, cy, r, k in rope_discs(canvas):
        x0, x1 = max(0, int(cx - r)), min(canvas - 1, int(cx + r) + 1)
        y0, y1 = max(0, int(cy - r)), min(canvas - 1, int(cy + r) + 1)
        for y in range(y0, y1 + 1):
            row = pixels[y]
            for x in range(x0, x1 + 1):
                nx, ny = (x + 0.5 - cx) / r, (y + 0.5 - cy) / r
                q = nx * nx + ny * ny
                if q >= 1.0:
                    continue
                row[x] = shade(STRAND_COLOURS[k], nx, ny, math.sqrt(1.0 - q), depth)
    return downsample(pixels, canvas)


def downsample(pixels, canvas):
    out = bytearray()
    n = OVERSAMPLE * OVERSAMPLE
    for Y in range(SIZE):
        for X in range(SIZE):
            acc = [0.0, 0.0, 0.0]
            for y in range(Y * OVERSAMPLE, (Y + 1) * OVERSAMPLE):
                for x in range(X * OVERSAMPLE, (X + 1) * OVERSAMPLE):
                    p = pixels[y][x]
                    acc[0] += p[0]
                    acc[1] += p[1]
                    acc[2] += p[2]
            out.extend(int(round(a / n)) for a in acc)
    return bytes(out)


def tiff_bytes(width, height, rgb):
    """A little-endian baseline TIFF: one strip, 8-bit RGB, no compression."""
    SHORT, LONG, RATIONAL = 3, 4, 5
    header_size = 8
    bits_offset = header_size
    xres_offset = bits_offset + 6
    yres_offset = xres_offset + 8
    strip_offset = yres_offset + 8
    ifd_offset = strip_offset + len(rgb)
    entries = [
        (256, LONG, 1, width),          # ImageWidth
        (257, LONG, 1, height),         # ImageLength
        (258, SHORT, 3, bits_offset),   # BitsPerSample 8, 8, 8
        (259, SHORT, 1, 1),             # Compression: none
        (262, SHORT, 1, 2),             # PhotometricInterpretation: RGB
        (273, LONG, 1, strip_offset),   # StripOffsets
        (277, SHORT, 1, 3),             # SamplesPerPixel
        (278, LONG, 1, height),         # RowsPerStrip
        (279, LONG, 1, len(rgb)),       # StripByteCounts
        (282, RATIONAL, 1, xres_offset),
        (283, RATIONAL, 1, yres_offset),
        (284, SHORT, 1, 1),             # PlanarConfiguration: chunky
        (296, SHORT, 1, 2),             # ResolutionUnit: inch
    ]
    data = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    data += struct.pack("<HHH", 8, 8, 8)
    data += struct.pack("<II", 72, 1) + struct.pack("<II", 72, 1)
    data += rgb
    data += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if kind == SHORT and count == 1:
            data += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            data += struct.pack("<HHII", tag, kind, count, value)
    data += struct.pack("<I", 0)
    return bytes(data)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    target = argv[1] if len(argv) > 1 else os.path.join(here, "..", "res", "vintor.tif")
    with open(target, "wb") as f:
        f.write(tiff_bytes(SIZE, SIZE, draw_rope()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
