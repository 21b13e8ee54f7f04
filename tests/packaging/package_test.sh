#!/usr/bin/env bash
# The Debian package as a family gets it, in three steps that CTest runs in order:
#   package_test.sh build   BUILD_DIR SCRATCH   builds the player and packages it into SCRATCH/out
#   package_test.sh install SOURCE_DIR SCRATCH  unpacks it into SCRATCH/root, checks its menu
#                                               entry, icons, manual, dependencies and options,
#                                               and plays from the unpacked copy to the map
#   package_test.sh lintian SCRATCH             lintian finds no error in it
set -euo pipefail

fail() {
  echo "package test: $*" >&2
  exit 1
}

deb_in() { ls "$1"/out/sugarwhirl_*.deb 2>/dev/null | head -n1; }

step=${1:-}
case "$step" in
build)
  build=$2 scratch=$3
  "${CMAKE:-cmake}" --build "$build" --target sugarwhirl sugarwhirl-catalogue assets app_icons packaging_files
  rm -rf "$scratch"
  mkdir -p "$scratch/out"
  "${CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out"
  deb=$(deb_in "$scratch")
  [ -n "$deb" ] || fail "cpack made no package in $scratch/out"
  echo "package: $deb"
  ;;
install)
  src=$2 scratch=$3
  deb=$(deb_in "$scratch")
  [ -n "$deb" ] || fail "no package in $scratch/out (the package_build step makes it)"
  root=$scratch/root
  rm -rf "$root" "$scratch/home"
  dpkg-deb -x "$deb" "$root"

  # What the package holds.
  for f in usr/bin/sugarwhirl usr/bin/sugarwhirl-catalogue usr/share/applications/sugarwhirl.desktop \
           usr/share/sugarwhirl/assets/iPhone/app.csv usr/share/man/man6/sugarwhirl.6.gz \
           usr/share/doc/sugarwhirl/copyright; do
    [ -e "$root/$f" ] || fail "the package has no /$f"
  done
  [ -d "$root/usr/share/sugarwhirl/android/assets/assets/iPhone" ] ||
    fail "an emulated Android device would find no assets under /usr/share/sugarwhirl/android"
  for s in 16 22 24 32 48 64 128 256 512; do
    icon=$root/usr/share/icons/hicolor/${s}x${s}/apps/sugarwhirl.png
    [ -f "$icon" ] || fail "no ${s}x${s} icon"
    # Width and height from the PNG header.
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "the ${s}x${s} icon is ${w}x${h}"
  done

  # The menu entry.
  desktop=$root/usr/share/applications/sugarwhirl.desktop
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects sugarwhirl.desktop"
  grep -qx 'Categories=Game;KidsGame;' "$desktop" || fail "the menu entry is not in Game;KidsGame;"
  grep -qx 'Icon=sugarwhirl' "$desktop" || fail "the menu entry does not name the sugarwhirl icon"

  # Run-time libraries, never development packages.
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libcurl4 fonts-dejavu-core; do
    grep -q "\b$p\b" <<<"$depends" || fail "the package does not depend on $p"
  done
  if grep -q -- '-dev\b' <<<"$depends"; then fail "the package depends on a development package"; fi
  for b in "$root"/usr/bin/*; do
    if ldd "$b" | grep -q 'not found'; then fail "$(basename "$b") misses a library: $(ldd "$b" | grep 'not found')"; fi
  done

  # Every option of the README's table is in --help and in the manual page.
  help=$("$root/usr/bin/sugarwhirl" --help)
  manual=$(gzip -dc "$root/usr/share/man/man6/sugarwhirl.6.gz" | sed 's/\\-/-/g')
  options=$(grep -o '^| `--[a-z]*' "$src/README.md" | sed 's/^| `//' | sort -u)
  [ -n "$options" ] || fail "no option table found in README.md"
  for o in $options --help; do
    grep -q -- "$o\b" <<<"$help" || fail "--help does not list $o"
    grep -q -- "$o\b" <<<"$manual" || fail "the manual page does not list $o"
  done

  # Play from the unpacked copy, far from the build folder, without --assets.
  mkdir -p "$scratch/home"
  cd "$scratch"
  out=$scratch/play.log
  if ! HOME=$scratch/home XDG_DATA_HOME=$scratch/home/.local/share XDG_PICTURES_DIR=$scratch/home/Pictures \
      "$root/usr/bin/sugarwhirl" --headless --trace --script "$src/tests/packaging/to_map.txt" \
      --shots "$scratch/shots" >"$out" 2>&1; then
    cat "$out"
    fail "the unpacked player failed"
  fi
  if grep -E 'no assets/iPhone|cannot load image' "$out"; then fail "the unpacked player misses its pictures"; fi
  grep -q '^trace: .* scene scene_map$' "$out" || { cat "$out"; fail "the unpacked player never reached the map"; }
  [ -s "$scratch/shots/map.png" ] || fail "no picture of the map"
  echo "the unpacked player reached the map"
  ;;
lintian)
  scratch=$2
  deb=$(deb_in "$scratch")
  [ -n "$deb" ] || fail "no package in $scratch/out (the package_build step makes it)"
  # Errors fail; warnings are printed.
  lintian --fail-on error "$deb"
  ;;
*)
  fail "usage: package_test.sh build|install|lintian ..."
  ;;
esac
