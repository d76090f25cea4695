#!/usr/bin/env bash
# What the first two commands of the README print: their --help and exit
# codes, the build's progress lines, and a failed build that names its log
# and shows the compiler's error.
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# expect_output WHAT EXPECTED ACTUAL: how long a step took is left aside.
expect_output() {
  local actual
  actual=$(sed -E 's/ in [0-9]+ (min [0-9]+ )?s$/ in T/' <<<"$3")
  [ "$2" = "$actual" ] || fail "$1: expected
$2
and got
$actual"
}

# The command line: script, arguments, exit code, first line of the output
# (standard output for 0, standard error otherwise).
while read -r script argument code first; do
  if [ "$code" = 0 ]; then
    out=$("$source_dir/scripts/$script" $argument 2>/dev/null)
  else
    out=$("$source_dir/scripts/$script" $argument 2>&1 >/dev/null)
  fi
  status=$?
  [ "$status" = "$code" ] || fail "scripts/$script $argument exits with $status, not $code"
  [ "${out%%$'\n'*}" = "$first" ] || fail "scripts/$script $argument begins '${out%%$'\n'*}', not '$first'"
done <<'CASES'
export-example --help 0 Usage: scripts/export-example [--help]
export-example -h 0 Usage: scripts/export-example [--help]
export-example --fast 2 Usage: scripts/export-example [--help]
test --help 0 Usage: scripts/test [--help]
test everything 2 Usage: scripts/test [--help]
CASES

. "$source_dir/scripts/steps.bash"

# Progress off a terminal: a line at each tenth of cmake's percentages, out
# of order as parallel makes print them, and the command's own exit code.
printf '%s\n' '[  0%] Building a' '[  4%] Building b' '[ 12%] Building c' '[  9%] Building d' \
  'In file included from x.h:1:' '[ 55%] Linking e' '[100%] Built target f' >"$work/build.out"
out=$(run_logged building "$work/progress.log" bash -c "cat '$work/build.out'; exit 3")
status=$?
[ "$status" = 3 ] || fail "run_logged returned $status, not the command's 3"
expect_output "progress lines" "  building: 0%
  building: 12%
  building: 55%
  building: 100%
  building: failed in T" "$out"
expect_output "the log" "$(cat "$work/build.out")" "$(cat "$work/progress.log")"

# ctest's lines count the tests done.
out=$(run_logged testing "$work/tests.log" printf '%s\n' '1/4 Test #2: a ...   Passed' \
  '    Start 3: c' '4/4 Test #3: c ...   Passed')
expect_output "test progress" "  testing: 25%
  testing: 100%
  testing: done in T" "$out"

# A build that fails names its log and shows the compiler's error.
mkdir -p "$work/project"
printf 'cmake_minimum_required(VERSION 3.20)\nproject(Broken CXX)\nadd_executable(broken broken.cpp)\n' \
  >"$work/project/CMakeLists.txt"
printf 'int main() { return undeclared; }\n' >"$work/project/broken.cpp"
err=$(cd "$work/project" && configure_and_build build 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "a failed build returns $status, not 1"
case "$err" in
  *"The build failed. The compiler's output is in build/build.log; its first errors:"*"broken.cpp:1:"*"undeclared"*) ;;
  *) fail "a failed build says: $err" ;;
esac

[ "$failures" = 0 ] && echo "scripts: every case passed"
exit $((failures > 0))
