#!/usr/bin/env bash
# The player given a script that is not one (a folder, a file it cannot read, an empty one)
# says why in one line and stops with status 2; a shot name cannot leave the shots folder.
# Usage: script_checks_test.sh BUILD_DIR RESOURCE_ROOT
set -uo pipefail
bin=$1/sugarwhirl assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

refused() {  # NAME SCRIPT WORDS
  timeout 20 "$bin" --headless --assets "$assets" --writable "$out/data" --script "$2" >"$out/stdout" 2>"$out/stderr"
  local rc=$?
  if [ "$rc" != 2 ]; then echo "$1: exit status $rc, wanted 2"; fail=1; fi
  if ! grep -q -- "$3" "$out/stderr"; then
    echo "$1: wanted \"$3\" on standard error, got:"; cat "$out/stderr"; fail=1
  fi
}

mkdir -p "$out/folder"
: >"$out/empty.txt"
printf '# only a comment\n' >"$out/comments.txt"
refused folder "$out/folder" "is a folder, not a file"
refused missing "$out/missing.txt" "cannot read the script"
refused empty "$out/empty.txt" "has no commands"
refused comments "$out/comments.txt" "has no commands"

mkdir -p "$out/shots"
printf 'wait 0.1\nshot ../escaped\nshot kept\n' >"$out/shots.txt"
timeout 60 "$bin" --headless --assets "$assets" --writable "$out/data" --script "$out/shots.txt" --shots "$out/shots" \
  >"$out/stdout" 2>"$out/stderr"
rc=$?
if [ -e "$out/escaped.png" ]; then echo "shot ../escaped was written beside the shots folder"; fail=1; fi
if [ ! -e "$out/shots/kept.png" ]; then echo "shot kept is missing"; fail=1; fi
if [ "$rc" != 1 ]; then echo "a refused shot: exit status $rc, wanted 1"; fail=1; fi
if ! grep -q "has a folder part" "$out/stdout" "$out/stderr"; then
  echo "a refused shot says nothing:"; cat "$out/stdout" "$out/stderr"; fail=1
fi
exit $fail
