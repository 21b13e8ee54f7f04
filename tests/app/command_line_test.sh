#!/usr/bin/env bash
# What the player says about itself: --version, and --help and the manual page naming the keys
# and every exit status; a wrong option stops with status 2.
# Usage: command_line_test.sh SOURCE_DIR BUILD_DIR VERSION
set -uo pipefail
src=$1 bin=$2 version=$3
fail=0
no() { echo "$*"; fail=1; }

out=$("$bin/sugarwhirl" --version); rc=$?
[ "$rc" = 0 ] || no "--version exited $rc"
[ "$out" = "sugarwhirl $version" ] || no "--version said \"$out\", not \"sugarwhirl $version\""

help=$("$bin/sugarwhirl" --help); rc=$?
[ "$rc" = 0 ] || no "--help exited $rc"
manual=$(man -l -Tutf8 "$src/packaging/sugarwhirl.6" 2>/dev/null | col -b)
[ -n "$manual" ] || no "the manual page does not read"
for text in "$help" "$manual"; do
  what=--help; [ "$text" = "$manual" ] && what="the manual page"
  for word in --version F11 Escape; do
    grep -q -- "$word" <<<"$text" || no "$what does not name $word"
  done
  grep -qi "exit status" <<<"$text" || no "$what has no exit status"
  for status in 0 1 2 3; do
    grep -qE "(^|[^0-9])$status[[:space:]]+[A-Za-z]" <<<"$text" || no "$what does not say what exit status $status means"
  done
done

for wrong in "--nonsense" "--frame 12" "--device phone" "--renderer paint"; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY "$bin/sugarwhirl" $wrong >/dev/null 2>&1; rc=$?
  [ "$rc" = 2 ] || no "sugarwhirl $wrong exited $rc, not 2"
done
exit $fail
