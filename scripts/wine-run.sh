#!/bin/bash
# Runs a Windows program under wine in a prefix of its own, made on first use.
#   wine-run.sh win64|win32 PREFIX_DIR PROGRAM [ARGS...]
# A win32 prefix (WINEARCH=win32) runs only 32-bit programs; a win64 prefix
# runs 64-bit ones. CTest calls this as the cross-compiling emulator.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 win64|win32 PREFIX_DIR PROGRAM [ARGS...]" >&2
  exit 2
fi
arch=$1
prefix=$2
shift 2
case "$arch" in
  win64|win32) ;;
  *) echo "$0: unknown wine architecture '$arch' (win64 or win32)" >&2; exit 2 ;;
esac

export WINEPREFIX=$prefix
export WINEARCH=$arch
# Quiet wine's own diagnostics and skip the Mono/Gecko installers: the programs
# run here are console programs that print what the tests read.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY

make_prefix() {
  mkdir -p "$(dirname "$prefix")"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # A crashing test must end with a failure, not wait on a debugger dialog.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$prefix/.vintorx-ready"
}

if [ ! -e "$prefix/.vintorx-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  # Parallel tests share the prefix: only the first one makes it.
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$prefix/.vintorx-ready" ]; then
    rm -rf "$prefix"
    make_prefix
  fi
  flock -u 9
  exec 9>&-
fi

exec wine "$@"
