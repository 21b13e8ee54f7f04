#!/usr/bin/env bash
# The Debian packages as a family gets them, in steps that CTest runs in order on one scratch
# folder OUT (scripts/package writes into OUT/packages):
#   package_test.sh folders   SRC OUT  scripts/package refuses every folder holding a file it did
#                                      not write, and touches nothing there (OUT of its own)
#   package_test.sh build     SRC OUT  builds both packages from a clean copy of the tree, under
#                                      umask 077, over an earlier run's output
#   package_test.sh check     SRC OUT  lintian --pedantic (no error or warning),
#                                      desktop-file-validate, appstreamcli validate
#   package_test.sh contents  SRC OUT  what each package holds and its fields
#   package_test.sh play      SRC OUT  both unpacked into one root: the player plays to the map,
#                                      moves old settings, and without a display says what to do
#   package_test.sh rebuild   SRC OUT  the packaging steps again from the same build: the same bytes
#   package_test.sh source    SRC OUT  the source package: one time and plain modes; built again
#                                      from the .dsc with the .buildinfo's environment, the same bytes
#   package_test.sh uninstall SRC OUT  cmake --install into a prefix, then scripts/uninstall
set -euo pipefail

fail() {
  echo "package test: $*" >&2
  exit 1
}

step=${1:-} src=${2:-} out=${3:-}
usage="package_test.sh folders|build|check|contents|play|rebuild|source|uninstall SRC OUT"
[ -n "$out" ] || fail "usage: $usage"
version=$(cd "$src" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
pkgs=$out/packages
game=$pkgs/sugarwhirl_${version}_${arch}.deb
data=$pkgs/sugarwhirl-data_${version}_all.deb
tree=$pkgs/sugarwhirl-$version
stamp=.sugarwhirl-package
need_packages() {
  [ -f "$game" ] && [ -f "$data" ] || fail "no packages in $pkgs (the package_build step makes them)"
}

case "$step" in
folders)
  # Each case gives scripts/package a folder holding something it did not write: it must stop
  # at once with a message naming the folder, a non-zero status, and every file left as it was.
  # A script that went on to build would still run after 60 s.
  scratch=$out/folders
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cd "$scratch"
  listing() { find "$1" -printf '%P %y %s %m %T@ %l\n' | LC_ALL=C sort; find "$1" -type f -exec md5sum {} + | sort; }
  refused() { # CASE FOLDER COMMAND...
    local case=$1 dir=$2 before said rc
    shift 2
    before=$(listing "$dir")
    said=$(timeout 60 "$@" 2>&1) && rc=0 || rc=$?
    [ "$rc" != 124 ] || fail "$case: scripts/package did not refuse $dir and went on to build"
    [ "$rc" != 0 ] || fail "$case: scripts/package took $dir: $said"
    grep -qF "package: $dir " <<<"$said" || fail "$case: the message does not name $dir: $said"
    [ "$(listing "$dir")" = "$before" ] || fail "$case: what $dir holds changed"
    echo "refused ($case): $(head -n1 <<<"$said")"
  }
  earlier() { # FOLDER NAME...: an earlier run's output, as its stamp lists it
    local dir=$1 name
    shift
    mkdir -p "$dir"
    echo "# Written by sugarwhirl's scripts/package: what it put in this folder, one name a line." >"$dir/$stamp"
    printf '%s\n' "$@" >>"$dir/$stamp"
    for name in "$@"; do
      case "$name" in */*) mkdir -p "$dir/${name%/*}" ;; esac
    done
    for name in "$@"; do
      [ -d "$dir/$name" ] || echo "an earlier package" >"$dir/$name"
    done
  }
  package=$src/scripts/package
  yours() { mkdir -p "$1" && echo "a drawing of mine" >"$1/drawing.txt"; }

  yours "$scratch/argument"
  refused "a file of yours, the folder as argument" "$scratch/argument" "$package" --build "$scratch/argument"
  yours "$scratch/by-out"
  refused "a file of yours, the folder as OUT" "$scratch/by-out" env OUT="$scratch/by-out" "$package" --build
  yours "$scratch/both"
  refused "the argument before OUT" "$scratch/both" env OUT="$scratch/not-made" "$package" --build "$scratch/both"
  [ ! -e "$scratch/not-made" ] || fail "the folder named by OUT was made, though an argument was given"
  yours "$scratch/relative"
  refused "a folder given from where the script starts" "$scratch/relative" "$package" --build relative
  yours "$scratch/with-check"
  refused "the folder with the check after the build" "$scratch/with-check" "$package" "$scratch/with-check"
  echo "not a folder" >"$scratch/a-file"
  refused "a file, not a folder" "$scratch/a-file" "$package" --build "$scratch/a-file"

  earlier "$scratch/added" "sugarwhirl_1.0.0_all.deb"
  echo "my notes" >"$scratch/added/notes.txt"
  refused "an earlier run's folder with a file added" "$scratch/added" "$package" --build "$scratch/added"
  earlier "$scratch/inside" sugarwhirl-1.0.0 sugarwhirl-1.0.0/CMakeLists.txt
  echo "my notes" >"$scratch/inside/sugarwhirl-1.0.0/notes.txt"
  refused "a file added inside the earlier copy of the tree" "$scratch/inside" "$package" --build "$scratch/inside"
  earlier "$scratch/newline" one two
  echo "my notes" >"$scratch/newline/one"$'\n'"two"
  refused "a name that reads as two listed lines" "$scratch/newline" "$package" --build "$scratch/newline"
  earlier "$scratch/through" sugarwhirl-1.0.0 sugarwhirl-1.0.0/drawing.txt
  rm -r "$scratch/through/sugarwhirl-1.0.0"
  yours "$scratch/mine"
  ln -s ../mine "$scratch/through/sugarwhirl-1.0.0"
  refused "an earlier copy of the tree turned into a link to a folder of yours" "$scratch/through" \
    "$package" --build "$scratch/through"
  [ -f "$scratch/mine/drawing.txt" ] || fail "a file was removed through a link"
  yours "$scratch/linked"
  printf '# Written\ndrawing.txt\n' >"$scratch/list.txt"
  ln -s ../list.txt "$scratch/linked/$stamp"
  refused "a stamp that is a link" "$scratch/linked" "$package" --build "$scratch/linked"
  echo "scripts/package refused every folder holding something it did not write"
  ;;

build)
  # Over an earlier run's output, as its stamp lists it (a folder and a file in it, a file):
  # the build removes that, and only that. Under umask 077 the files of the tree would be
  # private; the source package's must not be.
  mkdir -p "$pkgs/sugarwhirl-1.0.0"
  echo "an earlier package" >"$pkgs/sugarwhirl_1.0.0_all.deb"
  echo "an earlier tree" >"$pkgs/sugarwhirl-1.0.0/CMakeLists.txt"
  [ -f "$pkgs/$stamp" ] || echo "# Written by sugarwhirl's scripts/package" >"$pkgs/$stamp"
  printf '%s\n' sugarwhirl-1.0.0 sugarwhirl-1.0.0/CMakeLists.txt sugarwhirl_1.0.0_all.deb >>"$pkgs/$stamp"
  (umask 077 && OUT=$pkgs "$src/scripts/package" --build)
  need_packages
  for old in sugarwhirl_1.0.0_all.deb sugarwhirl-1.0.0; do
    [ ! -e "$pkgs/$old" ] || fail "the earlier run's $old is still there"
  done
  for f in "$(basename "$game")" "$(basename "$data")" "sugarwhirl-$version/debian/changelog"; do
    grep -qxF "$f" "$pkgs/$stamp" || fail "the stamp does not list $f"
  done
  ls -l "$pkgs"/*.deb
  ;;

check)
  need_packages
  "$src/scripts/package" --check "$pkgs"
  ;;

contents)
  need_packages
  field() { dpkg-deb -f "$1" "$2"; }
  [ "$(field "$game" Section)" = games ] || fail "sugarwhirl is in section $(field "$game" Section), not games"
  [ "$(field "$data" Section)" = games ] || fail "sugarwhirl-data is in section $(field "$data" Section)"
  [ "$(field "$game" Architecture)" = "$arch" ] || fail "sugarwhirl is not built for $arch"
  [ "$(field "$data" Architecture)" = all ] || fail "sugarwhirl-data is not Architecture: all"
  depends=$(field "$game" Depends)
  echo "Depends: $depends"
  grep -q "sugarwhirl-data (= $version)" <<<"$depends" ||
    fail "sugarwhirl does not depend on exactly sugarwhirl-data $version"
  for p in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libcurl4 \
           fonts-dejavu-core fonts-comic-neue; do
    grep -q "\b$p\b" <<<"$depends" || fail "sugarwhirl does not depend on $p"
  done
  if grep -q -- '-dev\b' <<<"$depends"; then fail "sugarwhirl depends on a development package"; fi

  files() { dpkg-deb -c "$1" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }' | sed 's|^\./|/|'; }
  game_files=$(files "$game") data_files=$(files "$data")
  for f in /usr/games/sugarwhirl /usr/share/applications/sugarwhirl.desktop \
           /usr/share/man/man6/sugarwhirl.6.gz /usr/share/doc/sugarwhirl/copyright \
           /usr/share/metainfo/com.chocolateshop.sugarwhirl.metainfo.xml; do
    grep -qx -- "$f" <<<"$game_files" || fail "sugarwhirl has no $f"
  done
  for s in 16 22 24 32 48 64 128 256 512; do
    grep -qx "/usr/share/icons/hicolor/${s}x${s}/apps/sugarwhirl.png" <<<"$game_files" ||
      fail "sugarwhirl has no ${s}x${s} icon"
  done
  for f in /usr/share/sugarwhirl/assets/iPhone/app.csv /usr/share/doc/sugarwhirl-data/copyright; do
    grep -qx -- "$f" <<<"$data_files" || fail "sugarwhirl-data has no $f"
  done
  grep -q '^/usr/share/sugarwhirl/android/assets/assets -> ../../assets$' <<<"$data_files" ||
    fail "an emulated Android device would find no assets under /usr/share/sugarwhirl/android"
  if grep -q '^/usr/share/sugarwhirl/' <<<"$game_files"; then fail "sugarwhirl holds art of its own"; fi
  if grep -qv '^/usr/share/\(sugarwhirl\|doc\)' <<<"$(grep -v '/$' <<<"$data_files")"; then
    fail "sugarwhirl-data holds more than the art: $(grep -v '/$' <<<"$data_files" | grep -v '^/usr/share/\(sugarwhirl\|doc\)' | head -3)"
  fi
  for list in "$game_files" "$data_files"; do
    if grep -q 'catalogue' <<<"$list"; then fail "a package holds the sample catalogue server: $(grep catalogue <<<"$list")"; fi
    if grep -q '^/usr/bin/' <<<"$list"; then fail "a package installs into /usr/bin"; fi
  done

  # The copyright file: machine-readable, the game under the MIT (Expat) licence, a stanza with
  # its licence text for every third-party work.
  root=$out/contents
  rm -rf "$root"
  dpkg-deb -x "$game" "$root"
  copyright=$root/usr/share/doc/sugarwhirl/copyright
  head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not machine-readable"
  grep -A2 -x 'Files: \*' "$copyright" | grep -qx 'License: Expat' || fail "the game is not under the Expat licence"
  for work in cmu_us_slt_arctic_hts FluidR3_GM dejavu-fonts comic-neue; do
    grep -qx "Files: data/notices/$work.txt" "$copyright" || fail "no stanza for $work"
  done
  licences=$(sed -n 's/^License: //p' "$copyright" | tr ' ' '\n' | grep -vx and | sort -u)
  for l in $licences; do
    # A paragraph of its own that starts with the licence's name and holds its text.
    lines=$(awk -v want="License: $l" 'BEGIN { RS = "" } $0 ~ "^" want "\n" { print split($0, a, "\n") }' "$copyright")
    [ "${lines:-0}" -gt 3 ] || fail "the licence $l has no text of its own"
  done
  cmp -s "$copyright" "$src/debian/copyright" || fail "the installed copyright file is not debian/copyright"

  # One version everywhere: the packages, the player and the metainfo's newest release.
  said=$("$root/usr/games/sugarwhirl" --version)
  [ "$said" = "sugarwhirl $version" ] || fail "--version says \"$said\", the packages $version"
  release=$(grep -o '<release version="[^"]*"' "$root"/usr/share/metainfo/*.xml | head -n1 | cut -d'"' -f2)
  [ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the packages $version"
  grep -q '<content_rating type="oars-1.1"' "$root"/usr/share/metainfo/*.xml || fail "no content rating"
  [ "$(grep -c '<screenshot' "$root"/usr/share/metainfo/*.xml)" -ge 2 ] || fail "no screenshots"

  # Every option of the README's table is in --help and in the manual page.
  help=$("$root/usr/games/sugarwhirl" --help)
  manual=$(gzip -dc "$root/usr/share/man/man6/sugarwhirl.6.gz" | sed 's/\\-/-/g')
  options=$(grep -o '^| `--[a-z]*' "$src/README.md" | sed 's/^| `//' | sort -u)
  [ -n "$options" ] || fail "no option table found in README.md"
  for o in $options --help; do
    grep -q -- "$o\b" <<<"$help" || fail "--help does not list $o"
    grep -q -- "$o\b" <<<"$manual" || fail "the manual page does not list $o"
  done
  echo "the packages hold what they should"
  ;;

play)
  need_packages
  root=$out/root home=$out/home
  rm -rf "$root" "$home"
  dpkg-deb -x "$game" "$root"
  dpkg-deb -x "$data" "$root"
  for b in "$root"/usr/games/*; do
    if ldd "$b" | grep -q 'not found'; then fail "$(basename "$b") misses a library: $(ldd "$b" | grep 'not found')"; fi
  done
  # A family's first start: a home folder with the choices an earlier version left in the data
  # folder; far from the source tree, without --assets.
  mkdir -p "$home/.local/share/sugarwhirl"
  printf 'version=1\nmusic=off\neffects=on\nads=off\nlinks=ask\ngate=on\nanalytics=on\n' \
    >"$home/.local/share/sugarwhirl/settings.txt"
  cd "$out"
  log=$out/play.log
  if ! env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_PICTURES_DIR="$home/Pictures" \
      SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$root/usr/games/sugarwhirl" --headless --trace --script "$src/tests/packaging/to_map.txt" \
      --shots "$out/shots" >"$log" 2>&1; then
    cat "$log"
    fail "the unpacked player failed"
  fi
  if grep -E 'no assets/iPhone|cannot load image' "$log"; then fail "the unpacked player misses its pictures"; fi
  grep -q '^trace: .* scene scene_map$' "$log" || { cat "$log"; fail "the unpacked player never reached the map"; }
  [ -s "$out/shots/map.png" ] || fail "no picture of the map"
  grep -qx 'music=off' "$home/.config/sugarwhirl/settings.txt" ||
    fail "the choices were not moved to ~/.config/sugarwhirl/settings.txt"
  [ ! -e "$home/.local/share/sugarwhirl/settings.txt" ] || fail "the old settings file is still there"
  echo "the unpacked player reached the map and moved the old settings"

  # Without a display: one line that names the desktop's menu, not a script it does not have.
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$home" \
    timeout 5 "$root/usr/games/sugarwhirl" 2>&1 >/dev/null) && rc=0 || rc=$?
  [ "$rc" = 3 ] || fail "without a display the player exited $rc, not 3"
  grep -q "desktop's menu" <<<"$said" || fail "without a display it said: $said"
  if grep -q 'scripts/run' <<<"$said"; then fail "the installed player offers scripts/run: $said"; fi
  ;;

rebuild)
  need_packages
  # The packaging steps again from the same compiled program, with the art made afresh
  # (no sound cache) and every file installed anew a second later: the same bytes. Together
  # with the compiler's part (the same compiler and flags, the build path mapped away by
  # dpkg-buildflags) this is what two builds of one commit do.
  [ -d "$tree/debian" ] || fail "no build tree $tree"
  first=$out/first
  rm -rf "$first"
  mkdir -p "$first"
  cp -p "$pkgs"/*.deb "$first/"
  export SOURCE_DATE_EPOCH
  SOURCE_DATE_EPOCH=$(stat -c %Y "$tree/debian/changelog")
  obj=$(ls -d "$tree"/obj-*)
  (cd "$tree" && dh_clean)
  rm -rf "$obj/assets" "$obj/icons" "$obj/art/assets.stamp" "$obj/art/icons.stamp" "$obj/art/sound-cache"
  sleep 1
  if ! (cd "$tree" && dpkg-buildpackage -b -nc -us -uc -j"${JOBS:-4}" \
      --changes-file="$pkgs/rebuild.changes" --buildinfo-file="$pkgs/rebuild.buildinfo") >"$out/rebuild.log" 2>&1; then
    tail -40 "$out/rebuild.log"
    fail "the rebuild failed"
  fi
  # They lie beside the packages, as the .changes wants; scripts/package did not write them.
  mv "$pkgs/rebuild.changes" "$pkgs/rebuild.buildinfo" "$out/"
  grep -q 'sw_art_gen --out' "$out/rebuild.log" || fail "the rebuild did not make the art again"
  status=0
  for f in "$first"/*.deb; do
    if cmp -s "$f" "$pkgs/$(basename "$f")"; then
      echo "the same bytes: $(basename "$f")"
    else
      echo "package test: $(basename "$f") differs between two builds" >&2
      status=1
    fi
  done
  # The first build's packages go back beside its .changes.
  cp -p "$first"/*.deb "$pkgs/"
  exit $status
  ;;

source)
  need_packages
  dsc=$pkgs/sugarwhirl_${version}.dsc
  tarball=$pkgs/sugarwhirl_${version}.tar.xz
  buildinfo=$pkgs/sugarwhirl_${version}_${arch}.buildinfo
  for f in "$dsc" "$tarball" "$buildinfo"; do [ -f "$f" ] || fail "no $f"; done
  # Built under umask 077 (package_build), every file of the source package still has plain
  # modes, owner 0 and the newest changelog entry's time.
  epoch=$(cd "$src" && dpkg-parsechangelog -S Timestamp)
  when=$(TZ=UTC date -d "@$epoch" '+%F %T')
  odd=$(TZ=UTC tar --numeric-owner --full-time -tvJf "$tarball" | awk -v when="$when" '
    !($1 ~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x|lrwxrwxrwx)$/ && $2 == "0/0" && $4 " " $5 == when)')
  [ -z "$odd" ] || fail "the source tarball holds other modes, owners or times than $when: $(head -n3 <<<"$odd")"
  grep -qx " SOURCE_DATE_EPOCH=\"$epoch\"" "$buildinfo" ||
    fail "the .buildinfo does not record the changelog's time $epoch"
  echo "every file of the source tarball: plain modes, owner 0, $when"

  # What anyone can do with the source package: unpack the .dsc and build it in the
  # environment the .buildinfo records (under the usual umask), far from the first build's
  # folder. The time is left for dpkg-buildpackage to take from the changelog, as it does
  # when none is given: the build must come to the same one.
  again=$out/from-source
  rm -rf "$again"
  mkdir -p "$again"
  (cd "$again" && dpkg-source -x "$dsc" tree) >/dev/null
  environment() { sed -n '/^Environment:/,/^[^ ]/s/^ \([A-Za-z_][A-Za-z0-9_]*\)="\(.*\)"$/\1=\2/p' "$1"; }
  mapfile -t recorded < <(environment "$buildinfo" | grep -v '^SOURCE_DATE_EPOCH=')
  [ ${#recorded[@]} -gt 0 ] || fail "the .buildinfo records no environment"
  echo "environment: ${recorded[*]}"
  if ! (cd "$again/tree" && umask 022 && env -i PATH="$PATH" HOME="$HOME" "${recorded[@]}" \
      dpkg-buildpackage -b -us -uc -j"${JOBS:-4}") >"$out/from-source.log" 2>&1; then
    tail -40 "$out/from-source.log"
    fail "the build from the source package failed"
  fi
  status=0
  said=$(environment "$again/$(basename "$buildinfo")" | paste -sd ' ')
  if [ "$said" != "$(environment "$buildinfo" | paste -sd ' ')" ]; then
    echo "package test: the build from the source package ran in another environment: $said" >&2
    status=1
  fi
  for f in "$pkgs"/*.deb; do
    name=$(basename "$f")
    if [ ! -f "$again/$name" ]; then
      echo "package test: the build from the source package made no $name" >&2
      status=1
    elif cmp "$f" "$again/$name"; then
      echo "the same bytes from the source package: $name"
    else
      echo "package test: $name built from the source package differs" >&2
      status=1
    fi
  done
  exit $status
  ;;

uninstall)
  [ -d "$tree" ] || fail "no build tree $tree"
  obj=$(ls -d "$tree"/obj-*)
  prefix=$out/prefix
  for before in nothing something; do
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # What was there before the install stays, folder and file.
    if [ "$before" = something ]; then
      mkdir -p "$prefix/share/applications"
      echo "[Desktop Entry]" >"$prefix/share/applications/another game's.desktop"
    fi
    rm -f "$obj/install_folders.txt"
    cmake --install "$obj" --prefix "$prefix" >/dev/null
    [ -x "$prefix/games/sugarwhirl" ] || fail "cmake --install put no player in $prefix/games"
    odd=$(grep -c "[ ']" "$obj/install_manifest.txt" || true)
    [ "$odd" -gt 0 ] || fail "the manifest names no file with a space or a quote to test with"
    "$src/scripts/uninstall" "$obj"
    left=$(cd "$prefix" && find . -mindepth 1 | sort)
    want=""
    [ "$before" = something ] && want=$(printf './share\n./share/applications\n./share/applications/another game'"'"'s.desktop')
    [ "$left" = "$want" ] || fail "after the uninstall ($before there before) the prefix holds: $(head -5 <<<"$left")"
  done
  echo "the uninstall removed exactly what the install put there ($odd names with spaces or quotes)"
  ;;

*)
  fail "usage: $usage"
  ;;
esac
