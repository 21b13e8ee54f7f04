#!/usr/bin/env bash
# The player under a virtual display of each shape (16:9, 16:10, 21:9), with and without a
# window manager: full screen fills the whole display with the game (its canvas whole, its
# backdrop around it, no black), and a window resized while playing shows the game on all of
# itself. Looked at in the display's own picture (xwd), not the player's.
#   full_screen_test.sh BUILD_DIR RESOURCE_ROOT [PICTURES_DIR]
set -uo pipefail
build=$1
root=$2
pictures=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xwd xdotool xwininfo openbox; do
  if ! command -v "$tool" >/dev/null; then
    echo "full screen: $tool is missing (scripts/setup installs it)"
    exit 1
  fi
done
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
printf 'wait 7\nquit\n' >"$work/play.txt"
failures=0
number=$((60 + RANDOM % 30))

# One case: a display of W x H, a window manager or none, full screen or a resized window.
run_case() {
  local w=$1 h=$2 wm=$3 mode=$4
  local name="${w}x${h}-${wm}-${mode}" display=":$number"
  number=$((number + 1))
  Xvfb "$display" -screen 0 "${w}x${h}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  for _ in $(seq 50); do xwininfo -root -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
  local wmpid=""
  if [ "$wm" = openbox ]; then
    DISPLAY=$display openbox >/dev/null 2>&1 &
    wmpid=$!
    sleep 1
  fi
  local options=(--assets "$root" --writable "$work/$name" --script "$work/play.txt")
  # Full screen with the renderer a player gets (the accelerated one); the resized window with
  # the software renderer, which draws on the window's own surface.
  [ "$mode" = fullscreen ] && options+=(--fullscreen)
  [ "$mode" = resized ] && options+=(--renderer software)
  DISPLAY=$display SDL_AUDIODRIVER=dummy "$build/sugarwhirl" "${options[@]}" >"$work/$name.log" 2>&1 &
  local player=$!
  sleep 3.5
  local rect=(0 0 "$w" "$h")
  if [ "$mode" = resized ]; then
    local id
    id=$(DISPLAY=$display xdotool search --name Sugarwhirl | head -1)
    DISPLAY=$display xdotool windowsize "$id" 900 380
    sleep 1.5
    local geometry
    geometry=$(xwininfo -id "$id" -display "$display")
    rect=($(echo "$geometry" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'))
    if [ "${rect[2]}" != 900 ] || [ "${rect[3]}" != 380 ]; then
      echo "$name: the window is ${rect[2]}x${rect[3]}, not 900x380"
      failures=$((failures + 1))
    fi
  fi
  xwd -root -silent -display "$display" >"$work/$name.xwd"
  local png=()
  [ -n "$pictures" ] && mkdir -p "$pictures" && png=(--png "$pictures/$name.png")
  local seen
  seen=$("$here/xwd_picture.py" "$work/$name.xwd" --rect "${rect[@]}" "${png[@]}")
  local black=${seen##* }
  if [ -z "$seen" ] || ! awk -v b="$black" 'BEGIN{exit !(b < 0.005)}'; then
    echo "$name: $black of the $( [ "$mode" = fullscreen ] && echo display || echo window ) is black"
    failures=$((failures + 1))
  else
    echo "$name: black share $black"
  fi
  wait "$player"
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "$name: the player ended with $status"
    sed 's/^/  /' "$work/$name.log" | tail -5
    failures=$((failures + 1))
  fi
  [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
}

for display in 1920x1080 1680x1050 2560x1080; do
  for wm in none openbox; do
    run_case "${display%x*}" "${display#*x}" "$wm" fullscreen
  done
done
for wm in none openbox; do
  run_case 1920 1080 "$wm" resized
done
exit $((failures > 0))
