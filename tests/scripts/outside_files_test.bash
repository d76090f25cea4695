#!/usr/bin/env bash
# The check of what a test run leaves outside the tests' folders, run against
# a root, a home and a source tree of its own: each case lays out what earlier
# runs left, records the run's start, does what a test might, and expects the
# check to pass or to fail naming the place.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

root=$work/root
run=$work/root/work/build/test-run
source=$work/root/work/source
export TAVREL_OUTSIDE_ROOT=$root TAVREL_OUTSIDE_HOME=$root/home/user TMPDIR=$root/tmp

# A fresh layout: system folders, an earlier run's leftovers at the root and
# at home, a source tree with tracked files, a build folder inside it.
lay_out() {
  rm -rf "$root"
  mkdir -p "$root"/{etc,tmp,home/user/.cache,work/build,left-folder} "$source"/{sub,build}
  echo old >"$root/left-file"
  echo old >"$root/left-folder/inner"
  echo old >"$root/home/user/notes"
  echo a >"$source/a.txt"
  echo b >"$source/sub/b.txt"
  git -C "$source" init -q && git -C "$source" add a.txt sub/b.txt || fail "cannot make a git tree"
  mkdir -p "$run/home" "$run/work"
  echo earlier >"$run/home/left-by-an-earlier-run"
}

# expect CODE WHAT ACTION: the check's exit code after ACTION ran in a run,
# and the place its message names (for 1).
expect() {
  local code=$1 what=$2 action=$3 named=${4:-}
  lay_out
  bash "$check" record "$run" "$source" || { fail "$what: record failed"; return; }
  (cd "$run/work" && HOME=$run/home eval "$action") || fail "$what: the action failed"
  local err status
  err=$(bash "$check" compare "$run" "$source" 2>&1)
  status=$?
  [ "$status" = "$code" ] || fail "$what: the check exits with $status, not $code: $err"
  [ -z "$named" ] || grep -qF -- "  $named" <<<"$err" || fail "$what: the check does not name $named: $err"
}

while IFS='|' read -r code what action named; do
  expect "$code" "$what" "$action" "$named"
done <<CASES
0|nothing written|true|
0|a file in the temporary folder|echo x >"\$TMPDIR/mine"|
0|a tracked file edited|echo edited >"$source/a.txt"|
0|a file in the source tree's build folder|echo x >"$source/build/out"|
0|a file in the run's build folder|echo x >"$run/../out"|
0|a hidden file of the real home|echo x >"$root/home/user/.cache/state"|
1|a new file at the root|echo x >"$root/NUL"|$root/NUL
1|a new folder at the root|mkdir "$root/server"|$root/server
1|a file an earlier run left at the root, written again|echo new >"$root/left-file"|$root/left-file
1|a file an earlier run left at the root, its mode changed|chmod 600 "$root/left-file"|$root/left-file
1|a new file in a folder an earlier run left at the root|echo x >"$root/left-folder/share"|$root/left-folder
1|a file in the tests' home|echo x >"\$HOME/.config"|$run/home/.config
1|a file in the tests' working folder|echo x >NUL|$run/work/NUL
1|a file an earlier run left in the tests' home, written again|echo x >"\$HOME/left-by-an-earlier-run"|$run/home/left-by-an-earlier-run
1|a new file in the real home|echo x >"$root/home/user/share"|$root/home/user/share
1|a file an earlier run left in the real home, written again|echo new >"$root/home/user/notes"|$root/home/user/notes
1|a new file in the source tree|echo x >"$source/NUL"|$source/NUL
1|a new file in a tracked folder|echo x >"$source/sub/x.mesh"|$source/sub/x.mesh
1|a new folder in the source tree|mkdir "$source/server"|$source/server
1|a file moved into the source tree, its time kept|touch -d 2000-01-01 "\$TMPDIR/old" && mv "\$TMPDIR/old" "$source/old"|$source/old
CASES

# The home the tests run with holds nothing of an earlier run once recorded.
lay_out
bash "$check" record "$run" "$source"
[ -z "$(ls -A "$run/home")" ] || fail "the tests' home keeps what an earlier run left: $(ls -A "$run/home")"

# Without a record of the run's start there is nothing to compare with.
rm -f "$run/start"
bash "$check" compare "$run" "$source" 2>/dev/null
[ $? = 2 ] || fail "a compare without a record does not exit 2"
bash "$check" --help | grep -q '^Usage: outside_files.bash record' || fail "--help shows no usage"
bash "$check" 2>/dev/null
[ $? = 2 ] || fail "a wrong command line does not exit 2"

[ "$failures" = 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "all cases passed"
