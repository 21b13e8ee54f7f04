#!/usr/bin/env bash
# A player started without a display says so in one line and stops with an error: the
# player itself, and scripts/run when this build is its build folder.
# Usage: no_display_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1 bin=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0

check() {  # NAME COMMAND...
  local name=$1; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 5 "$@" >"$out/stdout" 2>"$out/stderr"
  local rc=$?
  if [ "$rc" = 124 ]; then echo "$name: still running after 5 s"; fail=1; return; fi
  if [ "$rc" = 0 ]; then echo "$name: exited 0 without a display"; fail=1; fi
  local lines
  lines=$(wc -l <"$out/stderr")
  if [ "$lines" != 1 ] || ! grep -q "no display found.*--headless.*xvfb-run" "$out/stderr"; then
    echo "$name: wanted one line saying there is no display, got:"; cat "$out/stderr"; fail=1
  fi
  if grep -qiE "ALSA|XDG_RUNTIME_DIR" "$out/stdout" "$out/stderr"; then
    echo "$name: library noise shown:"; cat "$out/stdout" "$out/stderr"; fail=1
  fi
}

check player "$bin/sugarwhirl"
# scripts/run builds in the source tree's build folder; only then is it this build.
if [ "$(cd "$bin" && pwd -P)" = "$(cd "$src" && pwd -P)/build" ]; then
  # Setting up and building (nothing to do) come first; the 5 s count from the start.
  check scripts/run "$src/scripts/run"
fi
exit $fail
