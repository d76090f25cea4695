#!/usr/bin/env bash
# Says what a test run created outside the places tests may write: their own
# temporary folders (under the system's temporary folder) and nothing else.
# Tests run with the run folder's `home` as HOME and its `work` as their
# working folder, both emptied when the run starts; so whatever a test puts
# "at home" or "here" is seen there, and nothing that earlier runs left can
# hide it. Outside them the check looks at the file system's root, the real
# home folder and the source tree, and counts every entry that is new since
# the run started or was changed since (its status change time), so a file
# that an earlier run left and this run writes again is seen too.
#
# Shared machines change some places while tests run; those are left aside:
# the temporary folder, other file systems mounted at the root (/proc, /dev),
# the system's own folders at the root (only new names count there: package
# installs change their contents), hidden entries of the real home (tools
# keep their state there), the source tree's .git and build folders, and
# files and folders that git tracks (a developer may edit them meanwhile).
set -uo pipefail

usage() {
  cat <<'TEXT'
Usage: outside_files.bash record RUN_FOLDER SOURCE_DIR
       outside_files.bash compare RUN_FOLDER SOURCE_DIR

record   empties RUN_FOLDER/home and RUN_FOLDER/work (the HOME and working
         folder the tests run with) and notes the run's start.
compare  exits 1, naming each, when the run left anything in those two, or
         created or changed anything at the file system's root, in the home
         folder or in the source tree since the run's start.
The root and the real home are / and $HOME unless TAVREL_OUTSIDE_ROOT and
TAVREL_OUTSIDE_HOME name others (for the check's own test).
Exit codes: 0 nothing left outside, 1 something left outside, 2 wrong command
line or no record of the run's start.
TEXT
}

case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -ne 3 ] || { [ "$1" != record ] && [ "$1" != compare ]; }; then
  usage >&2
  exit 2
fi
run=$2
source_dir=$(cd "$3" 2>/dev/null && pwd -P) || { echo "outside_files.bash: no source folder $3" >&2; exit 2; }
root=${TAVREL_OUTSIDE_ROOT:-/}
root=$(cd "$root" && pwd -P)
home=${TAVREL_OUTSIDE_HOME:-${HOME:-}}
[ -n "$home" ] && home=$(cd "$home" 2>/dev/null && pwd -P)
tmp=$(cd "${TMPDIR:-/tmp}" 2>/dev/null && pwd -P)
stamp=$run/start

# The names directly in a folder, sorted.
names() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort; }

if [ "$1" = record ]; then
  mkdir -p "$run/home" "$run/work" || exit 2
  find "$run/home" "$run/work" -mindepth 1 -delete
  names "$root" >"$run/root-names" && names "$home" >"$run/home-names" || exit 2
  touch "$stamp" || exit 2
  # A file system keeps times in steps (a few milliseconds on some): the
  # first test starts once a change would be seen as newer than the stamp.
  until touch "$run/probe" && [ "$run/probe" -nt "$stamp" ]; do sleep 0.001; done
  rm -f "$run/probe"
  exit 0
fi
[ -r "$stamp" ] || { echo "outside_files.bash: no record of the run's start in $run" >&2; exit 2; }

left=()
note() { left+=("$1"); }

# Anything at all in the tests' home and working folders.
while IFS= read -r -d '' entry; do note "$entry"; done \
  < <(find "$run/home" "$run/work" -mindepth 1 -print0 2>/dev/null)

# The entry directly in `folder` that holds `path`, or nothing.
top_in() {
  local folder=${1%/} path=$2
  [[ $path == "$folder"/* ]] || return 0
  local rest=${path#"$folder"/}
  echo "$folder/${rest%%/*}"
}
# The entries of the root and the home that hold the places checked on their
# own or allowed: the temporary folder, the home, the source tree, the run.
set_aside=()
for place in "$tmp" "$home" "$source_dir" "$run"; do
  [ -n "$place" ] || continue
  for folder in "$root" "$home"; do
    [ -n "$folder" ] || continue
    top=$(top_in "$folder" "$place")
    [ -n "$top" ] && set_aside+=("$top")
  done
done
is_set_aside() {
  local entry
  for entry in ${set_aside[@]+"${set_aside[@]}"}; do [ "$entry" = "$1" ] && return 0; done
  return 1
}
changed() { [ -n "$(find "$1" -maxdepth 0 -cnewer "$stamp" 2>/dev/null)" ]; }

# The root: new names anywhere; changes but in the system's own folders
# and other file systems.
system_folders=" bin boot dev etc home lib lib32 lib64 libx32 media mnt opt proc root run sbin srv sys usr var "
root_device=$(stat -c %d "$root")
while IFS= read -r name; do
  entry=${root%/}/$name
  is_set_aside "$entry" && continue
  if ! grep -qxF -- "$name" "$run/root-names"; then note "$entry"; continue; fi
  [ -d "$entry" ] && [ ! -L "$entry" ] && [[ $system_folders == *" $name "* ]] && continue
  [ "$(stat -c %d "$entry")" != "$root_device" ] && continue
  changed "$entry" && note "$entry"
done < <(names "$root")

# The real home: its entries that are not hidden.
if [ -n "$home" ]; then
  while IFS= read -r name; do
    entry=$home/$name
    [[ $name == .* ]] && continue
    is_set_aside "$entry" && continue
    if ! grep -qxF -- "$name" "$run/home-names" || changed "$entry"; then note "$entry"; fi
  done < <(names "$home")
fi

# The source tree, but for what git tracks, its .git and the build folders.
tracked=$(mktemp) || exit 2
trap 'rm -f "$tracked"' EXIT
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z | tr '\0' '\n' |
    awk -F/ '{ path = ""; for (i = 1; i <= NF; ++i) { path = path (i > 1 ? "/" : "") $i; print path } }' |
    LC_ALL=C sort -u >"$tracked"
fi
build=$(cd "$run/.." && pwd -P)
while IFS= read -r -d '' entry; do
  relative=${entry#"$source_dir"/}
  grep -qxF -- "$relative" "$tracked" || note "$entry"
done < <(find "$source_dir" -mindepth 1 \( -path "$source_dir/.git" -o -path "$source_dir/build" -o -path "$build" \) \
  -prune -o -cnewer "$stamp" -print0 2>/dev/null)

if [ ${#left[@]} -gt 0 ]; then
  echo "The test run created or changed these outside the tests' own temporary folders:" >&2
  printf '  %s\n' "${left[@]}" >&2
  exit 1
fi
exit 0
