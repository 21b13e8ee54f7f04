#!/usr/bin/env bash
# The frames drawn by their changes with an accelerated renderer (OpenGL, on a canvas copied to
# the window, and straight to the window while the camera moves) equal the same frames drawn
# whole: the suites' comparisons of the two, played in a window under a virtual display.
#   opengl_parts_test.sh BUILD_DIR RESOURCE_ROOT
set -uo pipefail
build=$1
root=$2
for tool in Xvfb xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "opengl parts: $tool is missing (scripts/setup installs it)"
    exit 1
  fi
done
display=":$((90 + RANDOM % 30))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xwininfo -root -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy SW_RESOURCE_ROOT=$root \
  SW_HARNESS_RENDERER=opengl "$build/tests/test_scenes" \
  --gtest_filter='ShowCelebrationFrame.*:RandomPlayer.*'
