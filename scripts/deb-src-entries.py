#!/usr/bin/env python3
"""Adds source (deb-src) entries for the binary (deb) entries of apt's own
configuration, so that `apt-get source` reaches the archives the machine
already installs from. Nothing here names an archive: every entry is taken
from one the machine has.

    scripts/deb-src-entries.py [APT_DIR]      default: /etc/apt

Reads what apt reads: APT_DIR/sources.list and the *.list and *.sources files
of APT_DIR/sources.list.d/. Writes the missing entries in the format of the
ones they come from, to sources.list.d/vintorx-deb-src.list (one-line) and
sources.list.d/vintorx-deb-src.sources (deb822), and removes either file when
it is no longer needed; it prints a line for each file it changed. Exits 1
with a message when there is no entry to derive from.
"""

import os
import re
import sys

OUTPUT = "vintorx-deb-src"
# apt reads only these names from sources.list.d (and no hidden files).
PART_NAME = re.compile(r"[A-Za-z0-9_.-]+\.(list|sources)")
FALSE_WORDS = {"no", "false", "without", "off", "disable", "0"}


def uri_key(uri):
    # apt compares archive URIs with one trailing slash.
    return uri.rstrip("/") + "/"


def triples(uri, suite, components):
    # An exact-path suite ("./", "dists/x/") has no components.
    return [(uri_key(uri), suite, c) for c in (components or [None])]


class OneLine:
    """One `deb`/`deb-src` line of a one-line file."""

    def __init__(self, kind, options, uri, suite, components):
        self.kind, self.options = kind, options
        self.uri, self.suite, self.components = uri, suite, components

    def source_line(self, components):
        options = "[%s] " % self.options if self.options is not None else ""
        return " ".join(["deb-src", options + self.uri, self.suite] + components)


def parse_one_line(text):
    entries = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        kind, rest = (line.split(None, 1) + [""])[:2]
        options = None
        if rest.startswith("["):
            inner, closed, rest = rest[1:].partition("]")
            if not closed:
                continue
            options = inner.strip()
        words = rest.split()
        if kind not in ("deb", "deb-src") or len(words) < 2:
            continue
        entries.append(OneLine(kind, options, words[0], words[1], words[2:]))
    return entries


class Stanza:
    """One deb822 stanza: its lines as written and its fields by lower-case name."""

    def __init__(self, lines):
        self.lines = lines
        self.fields = {}
        name = None
        for line in lines:
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t"):
                if name:
                    self.fields[name] += "\n" + line
                continue
            name, _, value = line.partition(":")
            name = name.strip().lower()
            self.fields[name] = value

    def words(self, name):
        return self.fields.get(name, "").split()

    def enabled(self):
        return self.fields.get("enabled", "yes").strip().lower() not in FALSE_WORDS

    def triples(self):
        found = []
        for uri in self.words("uris"):
            for suite in self.words("suites"):
                found += triples(uri, suite, self.words("components"))
        return found

    def source_text(self, replaced):
        """The stanza as deb-src, with the fields in `replaced` given new values."""
        replaced = dict(replaced, types="deb-src")
        out, skipping = [], False
        for line in self.lines:
            if line[:1] in (" ", "\t") and skipping:
                continue
            skipping = False
            if not line.startswith("#") and line[:1] not in (" ", "\t"):
                name = line.partition(":")[0].strip()
                if name.lower() in replaced:
                    out.append("%s: %s" % (name, replaced[name.lower()]))
                    skipping = True
                    continue
            out.append(line)
        return "\n".join(out) + "\n"


def parse_deb822(text):
    stanzas, lines = [], []
    for line in text.splitlines() + [""]:
        if line.strip():
            lines.append(line.rstrip())
        elif lines:
            stanza = Stanza(lines)
            if stanza.fields:
                stanzas.append(stanza)
            lines = []
    return stanzas


def read_files(apt_dir):
    """(path, format) of every file apt reads, in apt's order; our own output left out."""
    files = []
    main = os.path.join(apt_dir, "sources.list")
    if os.path.isfile(main):
        files.append((main, "list"))
    parts = os.path.join(apt_dir, "sources.list.d")
    if os.path.isdir(parts):
        for name in sorted(os.listdir(parts)):
            match = PART_NAME.fullmatch(name)
            path = os.path.join(parts, name)
            if (match and not name.startswith(".") and os.path.isfile(path)
                    and os.path.splitext(name)[0] != OUTPUT):
                files.append((path, match.group(1)))
    return files


def derive(apt_dir):
    """The missing deb-src entries as (one-line text, deb822 text), and whether
    apt's files hold any deb or deb-src entry at all."""
    one_line, deb822 = [], []
    for path, kind in read_files(apt_dir):
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if kind == "list":
            one_line += parse_one_line(text)
        else:
            deb822 += [s for s in parse_deb822(text) if s.enabled()]

    covered = set()
    any_entry = False
    for e in one_line:
        any_entry = True
        if e.kind == "deb-src":
            covered.update(triples(e.uri, e.suite, e.components))
    for s in deb822:
        types = s.words("types")
        any_entry = any_entry or bool({"deb", "deb-src"} & set(types))
        if "deb-src" in types:
            covered.update(s.triples())

    lines = []
    for e in one_line:
        if e.kind != "deb":
            continue
        missing = [t[2] for t in triples(e.uri, e.suite, e.components) if t not in covered]
        if missing:
            lines.append(e.source_line([c for c in missing if c is not None]))
        covered.update(triples(e.uri, e.suite, e.components))

    stanzas = []
    for s in deb822:
        if "deb" not in s.words("types"):
            continue
        wanted = s.triples()
        missing = [t for t in wanted if t not in covered]
        covered.update(wanted)
        if not missing:
            continue
        if len(missing) == len(wanted):
            stanzas.append(s.source_text({}))
            continue
        # Partly covered: one stanza per archive and suite with the components it lacks.
        for uri in s.words("uris"):
            for suite in s.words("suites"):
                comps = [c for (u, su, c) in missing if u == uri_key(uri) and su == suite]
                if not comps:
                    continue
                replaced = {"uris": uri, "suites": suite}
                if comps != [None]:
                    replaced["components"] = " ".join(comps)
                stanzas.append(s.source_text(replaced))

    return ("".join(l + "\n" for l in lines), "\n".join(stanzas), any_entry)


def update(path, text):
    """Writes `text` to `path`, or removes it when empty, and says so when that changes it."""
    old = None
    if os.path.isfile(path):
        with open(path, encoding="utf-8", errors="replace") as f:
            old = f.read()
    if old == (text or None):
        return
    if text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("deb-src-entries: wrote %s" % path)
    else:
        os.remove(path)
        print("deb-src-entries: removed %s" % path)


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        sys.stderr.write("usage: deb-src-entries.py [APT_DIR]\n")
        return 2
    apt_dir = argv[1] if len(argv) == 2 else "/etc/apt"
    one_line, deb822, any_entry = derive(apt_dir)
    parts = os.path.join(apt_dir, "sources.list.d")
    if not any_entry:
        sys.stderr.write(
            "deb-src-entries: %(apt)s holds no enabled deb entry to derive deb-src entries from\n"
            "(apt reads %(main)s and the *.list and *.sources files of %(parts)s/).\n"
            "Add the archive this machine installs from, either as a line\n"
            "  deb URI SUITE COMPONENT...\n"
            "in %(main)s, or as a stanza\n"
            "  Types: deb deb-src\n"
            "  URIs: URI\n"
            "  Suites: SUITE\n"
            "  Components: COMPONENT...\n"
            "in a file %(parts)s/NAME.sources.\n"
            % {"apt": apt_dir, "main": os.path.join(apt_dir, "sources.list"), "parts": parts})
        return 1
    if one_line or deb822:
        os.makedirs(parts, exist_ok=True)
    update(os.path.join(parts, OUTPUT + ".list"), one_line)
    update(os.path.join(parts, OUTPUT + ".sources"), deb822)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
