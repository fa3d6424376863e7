#!/usr/bin/env bash
# One case of scripts/deb-src-entries.py: runs it on a copy of CASE/apt and
# compares what it wrote with CASE/expected/ (the vintorx-deb-src.* files, and
# the exit status and message in exit-status and stderr when given). Where apt
# is installed, apt itself then reads the result: it must accept it, and see a
# source index for every binary one and none for an archive it does not read.
#   tests/apt/deb_src_entries_test.sh CASE
set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
case_dir="$(cd "$1" && pwd)"
expected="$case_dir/expected"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -a "$case_dir/apt" "$tmp/apt"
apt_dir="$tmp/apt"
failures=0
fail() {
  echo "FAIL ($(basename "$case_dir")): $*" >&2
  failures=$((failures + 1))
}

run() {
  status=0
  python3 "$root/scripts/deb-src-entries.py" "$apt_dir" >"$tmp/stdout" 2>"$tmp/stderr" || status=$?
}

run
want_status="$(cat "$expected/exit-status" 2>/dev/null || echo 0)"
[ "$status" = "$want_status" ] || fail "exit status $status, expected $want_status; stderr: $(cat "$tmp/stderr")"
if [ -f "$expected/stderr" ]; then
  diff -u "$expected/stderr" <(sed "s|$apt_dir|APT_DIR|g" "$tmp/stderr") || fail "message differs"
elif [ -s "$tmp/stderr" ]; then
  fail "unexpected message: $(cat "$tmp/stderr")"
fi

for name in vintorx-deb-src.list vintorx-deb-src.sources; do
  got="$apt_dir/sources.list.d/$name"
  if [ -f "$expected/$name" ]; then
    if [ -f "$got" ]; then
      diff -u "$expected/$name" "$got" || fail "$name differs"
    else
      fail "$name not written"
    fi
  elif [ -e "$got" ]; then
    fail "$name written (or left) though nothing needs it: $(cat "$got")"
  fi
done
# Its files may be the first of sources.list.d: the folder itself is no change.
cp -a "$case_dir/apt" "$tmp/given"
mkdir -p "$tmp/given/sources.list.d"
mkdir -p "$apt_dir/sources.list.d"
diff -r --exclude='vintorx-deb-src.*' "$tmp/given" "$apt_dir" || fail "files it does not own changed"

# A second run finds its own entries in place and changes nothing.
cp -a "$apt_dir" "$tmp/first"
run
[ "$status" = "$want_status" ] || fail "second run: exit status $status, expected $want_status"
[ ! -s "$tmp/stdout" ] || fail "second run changed files: $(cat "$tmp/stdout")"
diff -r "$tmp/first" "$apt_dir" >/dev/null || fail "second run changed the files"

if command -v apt-get >/dev/null 2>&1; then
  mkdir -p "$tmp/state/lists/partial" "$tmp/cache"
  apt-get indextargets --no-release-info -o Dir::Etc="$apt_dir" -o Dir::State="$tmp/state" \
    -o Dir::State::Lists="$tmp/state/lists" -o Dir::Cache="$tmp/cache" \
    --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT) $(SOURCESENTRY)' \
    >"$tmp/targets" 2>"$tmp/apt-errors" || fail "apt-get indextargets failed"
  if grep -q '^[EW]:' "$tmp/apt-errors"; then
    fail "apt objects to the result: $(cat "$tmp/apt-errors")"
  fi
  indexes() { awk -v t="$1" '$1 == t { print $2, $3, $4 }' "$tmp/targets" | sort -u; }
  missing="$(comm -23 <(indexes deb) <(indexes deb-src))"
  [ -z "$missing" ] || fail "apt sees no source index for: $missing"
  added="$(grep ' [^ ]*/vintorx-deb-src\.[a-z]*:[0-9]*$' "$tmp/targets" | awk '{ print $2, $3, $4 }' | sort -u || true)"
  extra="$(comm -13 <(indexes deb) <(printf '%s\n' "$added" | sed '/^$/d'))"
  [ -z "$extra" ] || fail "source entries for archives apt reads no binary entry of: $extra"
  if [ "$want_status" != 0 ] && [ -s "$tmp/targets" ]; then
    fail "apt reads entries here though the derivation found none: $(cat "$tmp/targets")"
  fi
else
  echo "apt-get not installed: the result is not read back by apt"
fi

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$case_dir"): ok"
