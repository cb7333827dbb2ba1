#!/usr/bin/env bash
# The real program without any display: --help and --version answer on stdout with exit code
# 0; anything else ends at once with one line on stderr and exit code 1, not Qt's abort.
# Usage: program_options_test.sh PATH_TO_OSTREL
set -uo pipefail

ostrel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run ARGS...: runs the viewer with no way to a display; sets $code, $out and $err.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout -s KILL 20 "$ostrel" "$@" \
    >"$work/out" 2>"$work/err"
  code=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

for option in --help -h; do
  run "$option"
  [ "$code" -eq 0 ] || fail "$option exited with $code: $err"
  [[ "$out" == "Usage: ostrel [VIDEO]"* ]] || fail "$option printed: $out"
  [ -z "$err" ] || fail "$option wrote to stderr: $err"
  echo "ok: $option"
done

run --version
[ "$code" -eq 0 ] || fail "--version exited with $code: $err"
[[ "$out" =~ ^ostrel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"
[ -z "$err" ] || fail "--version wrote to stderr: $err"
echo "ok: --version"

for args in "" "demo01.avi"; do
  # shellcheck disable=SC2086
  run $args
  [ "$code" -eq 1 ] || fail "'ostrel $args' without a display exited with $code: $err"
  [ -z "$out" ] || fail "'ostrel $args' without a display wrote to stdout: $out"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "'ostrel $args' wrote more than one line: $err"
  [[ "$err" == "ostrel: no display"* ]] || fail "'ostrel $args' without a display said: $err"
  echo "ok: 'ostrel $args' without a display"
done

echo "program options: all checks passed"
