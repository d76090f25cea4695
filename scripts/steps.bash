#!/usr/bin/env bash
# Sourced by the scripts beside it: their command line (only --help), numbered
# step lines, and long commands whose output goes to a log while one short
# line shows how far they are, so a first run that takes minutes shows that it
# is moving.

step_number=0
step_total=0

# take_only_help "$@": for --help (or -h) prints the calling script's usage
# (its function `usage`) and exits 0 before the script does anything; names
# any other argument it was given and exits 2.
take_only_help() {
  [ $# -eq 0 ] && return 0
  case "$1" in
    -h | --help) usage; exit 0 ;;
    -*) echo "scripts/${0##*/}: unknown option '$1'" >&2 ;;
    *) echo "scripts/${0##*/}: takes no arguments, but was given '$1'" >&2 ;;
  esac
  usage >&2
  exit 2
}

# The options of the plain build in build/plain. Both README commands build
# there, so they configure it alike: a different cache value would change
# every object's compiler flags, and the second command would compile the
# whole project again.
plain_build_options=(-DTAVREL_WERROR=ON)

# step TEXT...: prints "[n/total] TEXT".
step() {
  step_number=$((step_number + 1))
  echo "[$step_number/$step_total] $*"
}

# The parallel jobs of the build and the tests: CMake's and CTest's own
# variables when set, else one per core.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# run_logged WHAT LOG COMMAND...: runs COMMAND with both its streams appended
# to LOG and shows its progress as "  WHAT: 42%", read from the lines of
# cmake's build ("[ 42%] ..."), ninja's ("[12/345] ...") or ctest's
# ("12/345 Test #7: ..."). On a terminal one line is updated in place;
# otherwise a line is printed at each tenth. Returns COMMAND's exit code.
run_logged() {
  local what=$1 log=$2
  shift 2
  local on_terminal=0
  [ -t 1 ] && on_terminal=1
  local start=$SECONDS
  "$@" 2>&1 | tee -a "$log" | {
    local line percent shown=-1
    while IFS= read -r line; do
      if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
        percent=${BASH_REMATCH[1]}
      elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]] || [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ Test\ + ]]; then
        percent=$((100 * BASH_REMATCH[1] / BASH_REMATCH[2]))
      else
        continue
      fi
      # Parallel makes report out of order: show only what is further on.
      if [ "$on_terminal" = 1 ]; then
        [ "$percent" -gt "$shown" ] && printf '\r  %s: %3d%%' "$what" "$percent" && shown=$percent
      elif [ $((percent / 10)) -gt $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
        printf '  %s: %d%%\n' "$what" "$percent"
        shown=$percent
      fi
    done
  }
  local status=${PIPESTATUS[0]}
  # On a terminal the result takes the progress line's place.
  [ "$on_terminal" = 1 ] && printf '\r'
  echo "  $what: $(if [ "$status" = 0 ]; then echo done; else echo failed; fi) in $(elapsed $((SECONDS - start)))"
  return "$status"
}

# elapsed SECONDS: "42 s" or "3 min 5 s".
elapsed() {
  if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# configure_and_build DIR TARGET... [-- CMAKE-OPTION...]: configures DIR and
# builds TARGETs (all when none) with the output in DIR/build.log; on failure
# names the log and shows its first errors. Returns the build's exit code.
configure_and_build() {
  local dir=$1
  shift
  local targets=() options=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do targets+=(--target "$1"); shift; done
  [ "${1-}" = -- ] && shift && options=("$@")
  mkdir -p "$dir"
  local log=$dir/build.log
  : >"$log"
  if ! run_logged configuring "$log" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" ||
     ! run_logged building "$log" cmake --build "$dir" -j "$build_jobs" "${targets[@]}"; then
    if grep -q -E 'error:|Error' "$log"; then
      echo "The build failed. The compiler's output is in $log; its first errors:" >&2
      grep -m 20 -E 'error:|Error' "$log" | sed 's/^/  /' >&2
    else
      echo "The build failed. The compiler's output is in $log; it ends:" >&2
      tail -n 20 "$log" | sed 's/^/  /' >&2
    fi
    return 1
  fi
}

# Run rather than sourced, it only says what it is.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  usage() {
    cat <<'TEXT'
Usage: . scripts/steps.bash

The shared part of scripts/export-example, scripts/test and scripts/setup:
their command line, numbered step lines, long commands logged with a short
progress line, and the configure-and-build step. It is sourced by them and
does nothing when run. Exit codes: 0 for --help, 2 when run otherwise.
TEXT
  }
  take_only_help "$@"
  usage >&2
  exit 2
fi
