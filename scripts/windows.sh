#!/usr/bin/env bash
# Builds the Windows deliverables with Debian's MinGW-w64 cross compilers and runs
# their tests under wine: the windows-x64 preset (build-win64/, VintorX.cdl64) and
# the windows-x86 preset (build-win32/, VintorX.cdl), each with both flavours.
#   scripts/windows.sh [x64] [x86]      (default: both)
# Installs what it needs with apt-get when it is missing; the source entries it
# needs for Debian's tiff source come from the machine's own binary entries
# (scripts/deb-src-entries.py).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="${JOBS:-$(nproc)}"
arches=("$@")
[ ${#arches[@]} -gt 0 ] || arches=(x64 x86)

packages=(
  cmake dpkg-dev googletest nlohmann-json3-dev python3
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
  wine wine64 wine32:i386
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

apt_updated=0
apt_update() {
  if [ "$apt_updated" -eq 0 ]; then
    apt-get update -q
    apt_updated=1
  fi
}

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  echo "windows: installing ${missing[*]}"
  # wine32 comes from the i386 architecture.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt_update
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# Debian builds no libtiff for MinGW-w64: the cross builds compile it from
# Debian's own tiff source package, unpacked into build-deps/.
fetch_tiff_source() {
  if compgen -G "$root/build-deps/tiff-*/libtiff/tiffio.h" >/dev/null; then
    return 0
  fi
  # Source entries for the archives the machine's binary entries name; without any
  # entry to derive them from it stops and says what to add.
  local changed
  changed="$(python3 "$root/scripts/deb-src-entries.py")" || return 1
  if [ -n "$changed" ]; then
    echo "$changed"
    apt_updated=0
  fi
  apt_update
  mkdir -p "$root/build-deps"
  local version
  # A security update's source may be missing from the mirror: take the newest that downloads.
  for version in $(apt-cache showsrc tiff | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if (cd "$root/build-deps" && apt-get source -q "tiff=$version"); then
      return 0
    fi
    rm -rf "$root/build-deps"/tiff*
  done
  echo "windows: could not fetch Debian's tiff source package" >&2
  return 1
}

status=0
summary=()
run_preset() {
  local preset="windows-$1"
  echo "==== $preset"
  local started=$SECONDS
  if cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" &&
     ctest --preset "$preset" -j "$jobs"; then
    summary+=("$preset: passed ($((SECONDS - started)) s)")
  else
    summary+=("$preset: FAILED ($((SECONDS - started)) s)")
    status=1
  fi
}

install_packages
fetch_tiff_source
for arch in "${arches[@]}"; do
  case "$arch" in
    x64|x86) run_preset "$arch" ;;
    *) echo "windows: unknown target '$arch' (x64 or x86)" >&2; exit 2 ;;
  esac
done

printf 'windows: %s\n' "${summary[@]}"
exit "$status"
