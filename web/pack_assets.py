#!/usr/bin/python3
"""Packs the game's art for the site: one package for the start (the home screen, the popups,
the loading screen, the fonts and the configuration) with the pictures every device class
shows, one more per device class with that class's own start pictures (the page fetches only
its own class's), one for the map and one for each room, fetched after the first frame or at
once when a loading scene asks for it. Writes NAME.data and NAME.js (emscripten's packager)
per package into the site, and packages.json: every file's package, the start packages by
device class, and the map and the rooms in the order the page fetches them after the first
frame."""
import argparse
import json
import logging
import os
import shutil
import subprocess
import sys

ROOMS = ["spa", "makeup", "dress", "chocolate", "show"]
# Fetched after the first frame in this order.
AFTER_START = ["map"] + ROOMS
# The device classes as the game names its pictures: "home/i5.png", "spa-ipad.png" and
# "iphone-spa.png" (both phones) or "ipad-spa.png".
CLASSES = ["i4", "i5", "ipad"]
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
    # The map comes right after the first frame: the home screen does not show it.
    if top == "map" or (top in ("sides", "sfx") and len(parts) > 2 and parts[1] == "map"):
        return "map"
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


def device_class_of(path):
    """The device classes a picture is drawn for, or None for one every class shows."""
    name = path.split("/")[-1]
    stem = name.rsplit(".", 1)[0]
    for c in CLASSES:
        if stem == c or stem.endswith("-" + c):
            return [c]
    if name.startswith("iphone-"):
        return ["i4", "i5"]
    if name.startswith("ipad-"):
        return ["ipad"]
    return None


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
            pkg = package_of(rel)
            classes = device_class_of(rel) if pkg == "start" else None
            for c in classes or [None]:
                files.setdefault(pkg + "-" + c if c else pkg, []).append(rel)
    start = {c: "start-" + c for c in CLASSES}
    index = {"order": AFTER_START, "start": start, "files": {}}
    for pkg in ["start"] + [start[c] for c in CLASSES] + AFTER_START:
        stage = os.path.join(a.work, pkg)
        shutil.rmtree(stage, ignore_errors=True)
        for rel in files.get(pkg, []):
            dst = os.path.join(stage, "game", "assets", "iPhone", rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(os.path.join(root, rel), dst)
            # A phone picture in both phones' packages is found in the first.
            index["files"].setdefault("assets/iPhone/" + rel, pkg)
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
