#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as the tree's .clang-format says, naming
# the files (run clang-format -i on them).
set -euo pipefail
cd "$1"
mapfile -t files < <(find app art bench engine fuzz native popups scenes shell tests ui web \
  -name '*.cpp' -o -name '*.h' | sort)
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "not formatted (clang-format -i FILE): ${bad[*]}"
  exit 1
fi
echo "${#files[@]} files formatted"
