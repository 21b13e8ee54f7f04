#!/usr/bin/env bash
# Values from outside the game stay inside their trace line: a Facebook address from the
# environment carrying terminal escapes, a carriage return and a line break followed by a
# forged "FAKE:" line is traced, after the grown-ups' gate, as one "url" line with those
# characters shown as question marks (a long one shortened), as the log line that refuses it
# shows it; nothing of it starts a line or reaches the terminal raw.
# Usage: trace_values_test.sh BUILD_DIR RESOURCE_ROOT
set -uo pipefail
bin=$1/sugarwhirl assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail=0
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

esc=$'\e'
printf 'wait 3\ntapimage menu/facebook.png\nwait 0.8\ngate right\nwait 1\n' >"$out/facebook.txt"

# NAME ADDRESS SHOWN: the run's url line must end with "url SHOWN".
traced() {
  SUGARWHIRL_FACEBOOK_URL=$2 timeout 60 "$bin" --headless --trace --assets "$assets" \
    --writable "$out/data" --script "$out/facebook.txt" >"$out/stdout" 2>"$out/stderr"
  local rc=$? urls line
  [ "$rc" = 0 ] || { echo "$1: the run exited $rc"; cat "$out/stderr"; fail=1; }
  urls=$(grep -c '^trace: [0-9.]* url ' "$out/stdout")
  [ "$urls" = 1 ] || { echo "$1: wanted one url trace line, got $urls"; fail=1; }
  line=$(grep '^trace: [0-9.]* url ' "$out/stdout")
  if [ "${line#trace: * url }" != "$3" ]; then
    echo "$1: the url line reads"; printf '%s\n' "$line" | cat -A; echo "$1: wanted it to end"
    printf 'url %s\n' "$3" | cat -A; fail=1
  fi
  # Nothing of the address starts a line of its own or reaches the terminal raw.
  if grep -q '^FAKE:' "$out/stdout" "$out/stderr"; then echo "$1: a forged line was printed"; fail=1; fi
  if LC_ALL=C grep -q $'[\e\r]' "$out/stdout" "$out/stderr"; then
    echo "$1: control characters reached the output:"
    LC_ALL=C grep -n $'[\e\r]' "$out/stdout" "$out/stderr" | cat -A; fail=1
  fi
  # The log line of the address (refused: it is not a plain web address) shows it the same way.
  grep -v '^trace:' "$out/stdout" | grep -qF "openURL refused: $3 " ||
    { echo "$1: the log line of the address reads otherwise:"; grep -n "openURL" "$out/stdout" | cat -A; fail=1; }
}

short="https://a.example/x${esc}[2J"$'\r\n'"FAKE: passed"
traced "a short address" "$short" "https://a.example/x?[2J??FAKE: passed"
long="https://example.com/page${esc}[2J${esc}]0;owned${esc}\\"$'\r'"trace: 0.00 url https://evil.example"$'\n'"FAKE: the gate was passed"
traced "a long address" "$long" "https://example.com/page?[2J?]0;owned?\\?... (${#long} characters)"
exit $fail
