#!/usr/bin/python3
"""Packs the game's art for the site: one package for the start (the home screen, the map,
the popups, the loading screen, the fonts and the configuration) and one for each room,
fetched as the loading scene asks for it. Writes NAME.data and NAME.js (emscripten's packager)
per package into the site, and packages.json: every file's package, in the order the page
fetches them after the first frame."""
import argparse
import json
import logging
import os
import shutil
import subprocess
import sys

ROOMS = ["spa", "makeup", "dress", "chocolate", "show"]
# The fonts the game opens by their system paths; the page has them at the same paths.
FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
]


# The game's own texts are plain ASCII; Latin-1, the Latin extensions, punctuation and a few
# signs cover what a catalogue may name besides. A font cut to them is a tenth of its size.
FONT_CHARACTERS = "U+0020-024F,U+0300-036F,U+2000-206F,U+20AC,U+2122,U+2190-2193,U+2212"


def copy_font(src, dst):
    """The font cut to FONT_CHARACTERS (Debian's fontTools), or whole when it cannot be cut."""
    try:
        from fontTools import subset
    except ImportError:
        print("pack_assets: no fontTools (python3-fonttools): %s goes whole" % src)
        shutil.copy2(src, dst)
        return
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, such as FFTM
    options = subset.Options()
    options.layout_features = ["*"]
    font = subset.load_font(src, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=subset.parse_unicodes(FONT_CHARACTERS))
    sub.subset(font)
    subset.save_font(font, dst, options)


def package_of(path):
    """The package a file of assets/iPhone belongs to."""
    parts = path.split("/")
    top, name = parts[0], parts[-1]
    if top in ROOMS:
        return top
    if top in ("sfx", "menu") and len(parts) > 2:
        sub = parts[1]
        if sub in ROOMS:
            return sub
        # The kitchen's loading asks for the second mode's pictures and voices.
        if sub in ("secondMod", "chocolateMake"):
            return "chocolate"
        if top == "sfx" and sub == "bgs":
            if name.startswith("2 "):
                return "spa"
            if name.startswith("3 "):
                return "show"
    if top in ("backgrounds", "sides") and len(parts) >= 2:
        stem = name
        if stem.startswith("chocolate-"):
            return "chocolate"
        if stem.startswith("dresslady"):
            return "dress"
        if stem.startswith(("s1-", "s2-", "s3-")):
            return "show"
        if stem.startswith("spa-"):
            return "spa"
    return "start"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True, help="the folder holding assets/iPhone")
    ap.add_argument("--site", required=True)
    ap.add_argument("--work", required=True, help="a scratch folder")
    ap.add_argument("--packager", default="/usr/share/emscripten/tools/file_packager.py")
    a = ap.parse_args()
    root = os.path.join(a.assets, "assets", "iPhone")
    if not os.path.isdir(root):
        sys.exit("pack_assets: no art in %s (build the desktop game first: scripts/build)" % root)
    files = {}
    for dirpath, _, names in os.walk(root):
        for n in sorted(names):
            rel = os.path.relpath(os.path.join(dirpath, n), root)
            files.setdefault(package_of(rel), []).append(rel)
    order = ["start"] + ROOMS
    index = {"order": order, "files": {}}
    for pkg in order:
        stage = os.path.join(a.work, pkg)
        shutil.rmtree(stage, ignore_errors=True)
        for rel in files.get(pkg, []):
            dst = os.path.join(stage, "game", "assets", "iPhone", rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(os.path.join(root, rel), dst)
            index["files"]["assets/iPhone/" + rel] = pkg
        if pkg == "start":
            for f in FONTS:
                if not os.path.isfile(f):
                    sys.exit("pack_assets: the font %s is missing (scripts/setup installs it)" % f)
                dst = stage + f
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                copy_font(f, dst)
        subprocess.run([sys.executable, a.packager, os.path.join(a.site, pkg + ".data"),
                        "--preload", stage + "@/", "--js-output=" + os.path.join(a.site, pkg + ".js"),
                        "--no-node", "--no-force"], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(a.site, "packages.json"), "w") as out:
        json.dump(index, out, sort_keys=True)


if __name__ == "__main__":
    main()
