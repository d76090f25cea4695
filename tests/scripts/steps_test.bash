#!/usr/bin/env bash
# What the scripts print: their --help and exit codes, how the README's two
# commands configure the build they share, the build's progress lines, and a
# failed build that names its log and shows the compiler's error.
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

# Stand-ins for every command a script could run to install or build: each
# notes that it was called, so a case can show that a script did nothing.
mkdir -p "$work/bin"
for command in apt-get sudo dpkg-query cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\n' "$command" >"$work/bin/$command"
  chmod +x "$work/bin/$command"
done
echo 'echo "100% tests passed, 0 tests failed out of 0"' >>"$work/bin/ctest"
export CALLS=$work/calls

# The command line: script, arguments, exit code, first line of the output
# (standard output for 0, standard error otherwise). --help shows the usage
# and does nothing else; anything else is named, and nothing is run.
while read -r script argument code first; do
  : >"$CALLS"
  if [ "$code" = 0 ]; then
    out=$(PATH="$work/bin:$PATH" "$source_dir/scripts/$script" $argument 2>/dev/null)
  else
    out=$(PATH="$work/bin:$PATH" "$source_dir/scripts/$script" $argument 2>&1 >/dev/null)
  fi
  status=$?
  [ "$status" = "$code" ] || fail "scripts/$script $argument exits with $status, not $code"
  [ "${out%%$'\n'*}" = "$first" ] || fail "scripts/$script $argument begins '${out%%$'\n'*}', not '$first'"
  [ -s "$CALLS" ] && fail "scripts/$script $argument ran: $(cat "$CALLS")"
done <<'CASES'
export-example --help 0 Usage: scripts/export-example [--help]
export-example -h 0 Usage: scripts/export-example [--help]
export-example --fast 2 scripts/export-example: unknown option '--fast'
test --help 0 Usage: scripts/test [--help]
test --bogus 2 scripts/test: unknown option '--bogus'
test everything 2 scripts/test: takes no arguments, but was given 'everything'
setup --help 0 Usage: scripts/setup [--help]
setup -h 0 Usage: scripts/setup [--help]
setup --yes 2 scripts/setup: unknown option '--yes'
steps.bash --help 0 Usage: . scripts/steps.bash
CASES

# The README's two commands, in its order, configure build/plain alike: with
# other cache values every object's flags change, and scripts/test would
# compile the whole plug-in again right after scripts/export-example built it.
# They run in a copy of the scripts, with the stand-ins above for cmake and
# ctest, a setup that has nothing to install and a scenehost that exports
# nothing.
mkdir -p "$work/copy/scripts" "$work/copy/build/plain/bin"
cp "$source_dir/scripts/export-example" "$source_dir/scripts/test" "$source_dir/scripts/steps.bash" \
  "$work/copy/scripts/"
printf '#!/bin/sh\n' >"$work/copy/scripts/setup"
cp "$work/copy/scripts/setup" "$work/copy/build/plain/bin/scenehost"
chmod +x "$work/copy/scripts/setup" "$work/copy/build/plain/bin/scenehost"
configure_of() {
  : >"$CALLS"
  PATH="$work/bin:$PATH" "$work/copy/scripts/$1" >/dev/null 2>&1 || fail "scripts/$1 failed with the stand-ins"
  grep -E '^cmake .*-B build/plain( |$)' "$CALLS" || fail "scripts/$1 does not configure build/plain"
}
example_configure=$(configure_of export-example)
test_configure=$(configure_of test)
[ "$example_configure" = "$test_configure" ] || fail "build/plain is configured two ways:
  scripts/export-example: $example_configure
  scripts/test:           $test_configure"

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
