#!/usr/bin/env bash
# Records what lies at the file system's root before a test run, and after it
# says what the run left there: no test may create anything outside its build
# and temporary folders, and a path that names a network share or a device
# would land at the root when its refusal breaks.
set -uo pipefail

usage() {
  cat <<'TEXT'
Usage: root_listing.bash record LISTING
       root_listing.bash compare LISTING

record   writes the names at / into the file LISTING.
compare  exits 1, naming each one, when / holds a name that LISTING does not.
Exit codes: 0 nothing new, 1 something new at /, 2 wrong command line or no
listing to compare with.
TEXT
}

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -ne 2 ] || { [ "$1" != record ] && [ "$1" != compare ]; }; then
  usage >&2
  exit 2
fi
listing=$2

names() { find / -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort; }

if [ "$1" = record ]; then
  names >"$listing" || { echo "root_listing.bash: cannot write $listing" >&2; exit 2; }
  exit 0
fi
[ -r "$listing" ] || { echo "root_listing.bash: no listing at $listing to compare with" >&2; exit 2; }
new=$(LC_ALL=C comm -13 "$listing" <(names))
if [ -n "$new" ]; then
  echo "The test run left these at the file system's root:" >&2
  sed 's|^|  /|' <<<"$new" >&2
  exit 1
fi
exit 0
