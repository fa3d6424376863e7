#!/usr/bin/env bash
# Makes sure the Debian packages of the build and the tests are installed: as
# root it installs the missing ones, otherwise it names the command and fails.
set -euo pipefail

# python3: the icon test runs the icon's generator, the apt tests the source-entry script.
packages=(cmake g++ make pkg-config libgtest-dev libtiff-dev nlohmann-json3-dev python3)

installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed'
}

if ! command -v dpkg >/dev/null 2>&1; then
  echo "deps: not a Debian system; make sure these are installed: ${packages[*]}" >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing Debian packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
apt-get update -q
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
