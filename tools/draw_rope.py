#!/usr/bin/python3
# Debian's python3, the interpreter that python3-matplotlib installs for.
"""Draws the rope of a host program dump as a PNG: every strand path in global space as a
thick line, one colour per strand index, equal scale on all axes.

    tools/draw_rope.py [--strands N] DUMP PNG

DUMP is what `vintorx-host --dump` writes. The dump does not carry VINTORX_STRANDS, so the
strands per walked segment are found from the paths themselves (see strands_per_segment);
--strands N gives the number instead. Exit status: 0 the picture is written, 1
python3-matplotlib is missing, 2 bad arguments, a dump that cannot be read or has no rope
to draw, or a PNG that cannot be written.
"""

import importlib.util
import json
import math
import os
import sys

SWEEP, SPLINE, PROFILE = 5118, 5101, 5181   # host object types: strand sweep, path, profile
CLOSED = "1002"               # host parameter of a spline: the path returns to its first point
RADIUS = "2012"               # host parameter of a circle: the strand profile's radius
COLOURS = ["#d1495b", "#1f77b4", "#edae49", "#2a9d5c", "#7b4fa6",
           "#00a6a6", "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22"]
MAX_PIECES = 6000             # line artists drawn, so a huge dump still draws in seconds
VIEW = (45, -80)              # elevation and azimuth of the camera, in degrees


class DumpError(Exception):
    pass


def fail(message, status=2):
    print("draw_rope: " + message, file=sys.stderr)
    sys.exit(status)


def real(value, where):
    # the dump writes non-finite reals as strings
    if isinstance(value, bool) or not isinstance(value, (int, float, str)):
        raise DumpError(where + ": expected a number")
    if isinstance(value, str) and value not in ("nan", "inf", "-inf"):
        raise DumpError(where + ': expected a number, "nan", "inf" or "-inf"')
    return float(value)


def vector(value, where):
    if not isinstance(value, list) or len(value) != 3:
        raise DumpError(where + ": expected [x, y, z]")
    return tuple(real(c, "%s[%d]" % (where, k)) for k, c in enumerate(value))


KINDS = {dict: "an object", list: "a list", int: "an integer", str: "a string"}


def field(obj, key, kind, where):
    if key not in obj:
        raise DumpError(where + ': no "%s"' % key)
    value = obj[key]
    if not isinstance(value, kind) or isinstance(value, bool):
        raise DumpError("%s.%s: expected %s" % (where, key, KINDS[kind]))
    return value


def strand_path(obj, where, profile):
    """(global points, closed, local points, profile radius) of one strand path object."""
    mg = field(obj, "mg", dict, where)
    off, v1, v2, v3 = (vector(mg.get(k), "%s.mg.%s" % (where, k)) for k in ("off", "v1", "v2", "v3"))
    local = [vector(p, "%s.points[%d]" % (where, i))
             for i, p in enumerate(field(obj, "points", list, where))]
    glob = [tuple(off[c] + x * v1[c] + y * v2[c] + z * v3[c] for c in range(3)) for x, y, z in local]
    return glob, stored(obj, CLOSED) not in (None, 0, False), local, profile


def stored(obj, key):
    """The value stored under an id of an object's container, or None."""
    container = obj.get("container")
    entry = container.get(key) if isinstance(container, dict) else None
    return entry.get("value") if isinstance(entry, dict) else None


def profile_radius(sweep):
    for child in sweep.get("children", []):
        if isinstance(child, dict) and child.get("type") == PROFILE:
            radius = stored(child, RADIUS)
            if isinstance(radius, (int, float)) and not isinstance(radius, bool) \
                    and math.isfinite(radius) and radius > 0:
                return float(radius)
    return None


def strand_paths(dump):
    """Every strand path of the dump's result, in the order of their sweeps."""
    if not isinstance(dump, dict) or "result" not in dump:
        raise DumpError('no "result": not a dump of vintorx-host')
    if dump["result"] is None:
        raise DumpError('"result" is null: the generator answered NULL, there is no rope to draw')
    paths = []
    stack = [(dump["result"], "result", None)]
    while stack:
        obj, where, parent = stack.pop()
        if not isinstance(obj, dict):
            raise DumpError(where + ": expected an object")
        kind = field(obj, "type", int, where)
        field(obj, "name", str, where)
        children = field(obj, "children", list, where)
        if kind == SPLINE and parent is not None and parent.get("type") == SWEEP:
            paths.append(strand_path(obj, where, profile_radius(parent)))
        # depth first, children in their order
        for k in range(len(children) - 1, -1, -1):
            stack.append((children[k], "%s.children[%d]" % (where, k), obj))
    return paths


def regular(group, scale):
    """True when, at every point index, the group's points are the corners of one regular
    polygon: the strands of one segment follow the same moved and turned layout polygon."""
    m = len(group)
    if len({len(p) for p in group}) != 1:
        return False
    if m < 3:
        return True
    for i in range(len(group[0])):
        corners = [p[i] for p in group]
        if not all(math.isfinite(c) for q in corners for c in q):
            continue
        centre = [sum(q[c] for q in corners) / m for c in range(3)]
        radii = [math.dist(q, centre) for q in corners]
        sides = [math.dist(corners[j], corners[(j + 1) % m]) for j in range(m)]
        tolerance = 1e-3 * sum(radii) / m + 1e-5 * scale
        if max(radii) - min(radii) > tolerance or max(sides) - min(sides) > tolerance:
            return False
    return True


def strands_per_segment(paths):
    """The largest count that splits the sweeps into runs of regular polygons. The generator
    builds VINTORX_STRANDS sweeps per walked segment, segment by segment, so one segment's
    sweeps share their point count and their points; a single segment is always one run.
    Two segments of one strand each with equal point counts read as one of two strands."""
    local = [p[2] for p in paths]
    finite = [c for p in local for q in p for c in q if math.isfinite(c)]
    scale = max(finite) - min(finite) if finite else 0.0
    count = len(local)
    for n in range(count, 0, -1):
        if count % n == 0 and all(regular(local[k:k + n], scale) for k in range(0, count, n)):
            return n
    return 1


def pieces(points, closed):
    """Consecutive point pairs of a path; a closed path returns to its first point and a
    non-finite point breaks the line."""
    if closed and len(points) > 2:
        points = points + [points[0]]
    good = [all(math.isfinite(c) for c in q) for q in points]
    return [(points[i], points[i + 1]) for i in range(len(points) - 1) if good[i] and good[i + 1]]


def cropped(fig, margin):
    """The figure's pixels as RGB, cut to what is drawn plus a margin."""
    import numpy

    fig.canvas.draw()
    rgb = numpy.asarray(fig.canvas.buffer_rgba())[:, :, :3]
    rows = numpy.flatnonzero((rgb < 250).any(axis=2).any(axis=1))
    cols = numpy.flatnonzero((rgb < 250).any(axis=2).any(axis=0))
    if rows.size == 0:
        return rgb[:1, :1]
    top, bottom = max(rows[0] - margin, 0), min(rows[-1] + margin + 1, rgb.shape[0])
    left, right = max(cols[0] - margin, 0), min(cols[-1] + margin + 1, rgb.shape[1])
    return rgb[top:bottom, left:right].copy()


def draw(paths, strands, target):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy
    from matplotlib.lines import Line2D
    from mpl_toolkits.mplot3d import proj3d
    from PIL import Image

    # the host's y axis is up: shown as matplotlib's z, turned (x, y, z) -> (x, -z, y), a
    # rotation, so that the strands keep the hand of their twist
    drawn = [(k % strands, pieces([(x, -z, y) for x, y, z in p[0]], p[1]))
             for k, p in enumerate(paths)]
    total = sum(len(s) for _, s in drawn)
    if total == 0:
        raise DumpError("no strand path has two finite points in a row: nothing to draw")
    stride = max(1, math.ceil(total / MAX_PIECES))
    ends = [q for _, s in drawn for piece in s for q in piece]
    low = [min(q[c] for q in ends) for c in range(3)]
    high = [max(q[c] for q in ends) for c in range(3)]
    extent = max(h - l for l, h in zip(low, high)) or 1.0
    # equal scale on every axis; a flat rope still gets some depth
    size = [max(h - l, 0.02 * extent) for l, h in zip(low, high)]
    centre = [(l + h) / 2 for l, h in zip(low, high)]

    dpi = 100
    fig = plt.figure(figsize=(10, 10), dpi=dpi, facecolor="white")
    ax = fig.add_axes((0, 0, 1, 1), projection="3d", computed_zorder=True)
    for c, setter in enumerate((ax.set_xlim, ax.set_ylim, ax.set_zlim)):
        setter(centre[c] - size[c] / 2, centre[c] + size[c] / 2)
    ax.set_box_aspect(size, zoom=1.0)
    ax.view_init(elev=VIEW[0], azim=VIEW[1])
    ax.set_axis_off()
    fig.canvas.draw()

    # a strand is as thick as its profile: pixels per unit of length at the rope's centre
    def pixel(q):
        x, y, _ = proj3d.proj_transform(q[0], q[1], q[2], ax.get_proj())
        return ax.transData.transform((x, y))
    step = extent / 100
    scale = max(math.dist(pixel(centre), pixel([centre[c] + (step if c == a else 0) for c in range(3)]))
                for a in range(3)) / step
    radii = [p[3] for p in paths if p[3]]
    radius = sorted(radii)[len(radii) // 2] if radii else extent / 150
    thickness = min(max(2 * radius * scale * 72 / dpi, 1.5), 30.0)

    for strand, s in drawn:
        colour = COLOURS[strand % len(COLOURS)]
        # one artist per short piece, so that the strands hide each other where they cross
        for k in range(0, len(s), stride):
            chain = s[k:k + stride]
            line = [chain[0][0]] + [b for _, b in chain]
            ax.plot(*zip(*line), color=colour, linewidth=thickness, solid_capstyle="round")
    rope = cropped(fig, 12)
    plt.close(fig)

    used = sorted({strand for strand, s in drawn if s})
    entries = []
    for j in range(len(COLOURS)):
        # strands beyond the palette share its colours
        members = [k for k in used if k % len(COLOURS) == j]
        if members:
            names = ", ".join(str(k) for k in members[:2]) + (", ..." if len(members) > 2 else "")
            entries.append((j, ("strand " if len(members) == 1 else "strands ") + names))
    key = plt.figure(figsize=(10, 1), dpi=dpi, facecolor="white")
    key.legend([Line2D([], [], color=COLOURS[j % len(COLOURS)], linewidth=5) for j, _ in entries],
               [label for _, label in entries], loc="center", ncol=min(len(entries), 5),
               frameon=False)
    legend = cropped(key, 6)
    plt.close(key)

    height, width = rope.shape[0] + legend.shape[0], max(rope.shape[1], legend.shape[1])
    picture = numpy.full((height, width, 3), 255, dtype=numpy.uint8)
    picture[:rope.shape[0], (width - rope.shape[1]) // 2:][:, :rope.shape[1]] = rope
    picture[rope.shape[0]:, (width - legend.shape[1]) // 2:][:, :legend.shape[1]] = legend
    Image.fromarray(picture).save(target, format="PNG", optimize=True)


def main(argv):
    args = argv[1:]
    strands = None
    if len(args) >= 2 and args[0] == "--strands":
        try:
            strands = int(args[1])
        except ValueError:
            strands = 0
        if strands < 1:
            fail("--strands takes a whole number of at least 1")
        args = args[2:]
    if len(args) != 2:
        fail("usage: draw_rope.py [--strands N] DUMP PNG")
    source, target = args
    if importlib.util.find_spec("matplotlib") is None:
        note = ""
        if os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3"):
            note = "\n(it serves Debian's /usr/bin/python3, which tools/draw_rope.py runs; this is %s)" % sys.executable
        fail("python3-matplotlib is missing; install it with:\n  sudo apt-get install python3-matplotlib" + note, 1)

    try:
        with open(source, "rb") as f:
            data = f.read()
    except OSError as error:
        fail("cannot read %s: %s" % (source, error.strerror or error))
    if not data.strip():
        fail("%s is empty" % source)
    try:
        dump = json.loads(data.decode("utf-8"))
    except UnicodeDecodeError:
        fail("%s is not JSON: not UTF-8 text" % source)
    except json.JSONDecodeError as error:
        fail("%s is not JSON: %s (line %d, column %d)" % (source, error.msg, error.lineno, error.colno))
    except RecursionError:
        fail("%s is not a dump of vintorx-host: nested too deeply" % source)
    try:
        paths = strand_paths(dump)
        if not paths:
            raise DumpError("the rope has no strand path: nothing to draw")
        draw(paths, strands or strands_per_segment(paths), target)
    except DumpError as error:
        fail("%s: %s" % (source, error))
    except OSError as error:
        fail("cannot write %s: %s" % (target, error.strerror or error))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
