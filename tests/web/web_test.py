#!/usr/bin/python3
"""The browser version, played in headless Chromium from a loopback server by the browser's
touch events: lady 1's whole visit to her saved picture and My pictures listing it, a reload
that keeps a changed setting and the picture, a reload with the server stopped that starts from
the offline copy, the page without the isolation headers (one thread) playing the same visit,
the server's gzipped copies, the start pictures of the page's own device class only, the way
to the map waiting for the map's package, sound that starts with the first touch as a browser
allows it, frames drawn without waiting for the graphics process, and its home screen, map, spa
and show beside the desktop player's after the same steps.

    tests/web/web_test.py [--site build-web/site] [--desktop build/sugarwhirl] [--out DIR]
                          [--only TEXT]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.request
import gzip

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402
from compare import moving_share  # noqa: E402
from player import PagePlayer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Server:
    def __init__(self, site, isolation=True, port=0):
        cmd = ["/usr/bin/python3", os.path.join(ROOT, "web", "serve.py"), "--root", site,
               "--port", str(port)]
        if not isolation:
            cmd.append("--no-isolation")
        self.proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().split()
        if len(line) < 2 or line[0] != "serving":
            raise RuntimeError("the site server did not start")
        self.url = line[1]
        self.port = int(self.url.rsplit(":", 1)[1].strip("/"))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(timeout=10)


def lady1():
    """The visit script's lady 1, with shots of the home screen and the map on the way."""
    out = []
    with open(os.path.join(ROOT, "tests", "playthroughs", "visit.txt")) as f:
        for line in f:
            if line.startswith("# Lady 2"):
                break
            if line.strip() == "tapimage map/button/spa.png":
                out.append("shot map")
            out.append(line.rstrip("\n"))
            if len(out) == 2 and out[1] == "wait 3":
                out.append("shot home")
    return out


def first_frame(b, timeout=30):
    b.wait_for("!window.sugarwhirlOldPage && window.sugarwhirlFirstFrame", timeout,
               "the game's first frame")


# Every response the page itself has fetched: [file, bytes as sent, bytes as read].
FETCHED = """performance.getEntriesByType('resource').map(
  e => [e.name.split('/').pop(), e.encodedBodySize, e.decodedBodySize])"""


# Counts the page's questions whether a framebuffer is complete: each one waits for the
# graphics process to finish what was sent before it.
COUNT_FRAMEBUFFER_CHECKS = """
window.sugarwhirlFramebufferChecks = 0;
for (const gl of [WebGLRenderingContext, WebGL2RenderingContext]) {
  const own = gl.prototype.checkFramebufferStatus;
  gl.prototype.checkFramebufferStatus = function (target) {
    window.sugarwhirlFramebufferChecks++;
    return own.call(this, target);
  };
}
"""


def start_packages(b):
    return sorted(n for n, _, _ in b.eval(FETCHED) if n.startswith("start") and n.endswith(".js"))


def saved_picture(b):
    return [line for line in b.console if line.startswith("trace:") and " save /data/pictures/" in line]


def album_count(b, player):
    start = len(b.console)
    player.run(["tapimage menu/album.png", "wait 1.5"])
    line = b.wait_console("album: ", 10, start)
    player.run(["tapimage parents/close.png", "wait 1"])
    return int(line.split("album: ")[1].split()[0])


def visit_to_album(b, player, script):
    """Plays the visit: her picture is saved at the show and listed in My pictures."""
    player.run(script)
    assert saved_picture(b), "the show's picture was saved"
    assert album_count(b, player) == 1, "My pictures lists her picture"


def kept_after(b, t0, timeout=10):
    """Waits for the page to have kept in IndexedDB everything written before t0."""
    b.wait_for("(window.sugarwhirlKeptAt || 0) > %f" % t0, timeout, "the page to keep its files")


class Run:
    def __init__(self, out, only=None):
        self.out = out
        self.only = only  # runs only the cases whose names hold it
        self.passed = self.failed = 0
        self.browser = None  # whose page's last lines a failure shows

    def case(self, name, fn):
        if self.only and self.only not in name:
            return
        t = time.time()
        try:
            fn()
            self.passed += 1
            print("PASS %s (%.0f s)" % (name, time.time() - t), flush=True)
        except Exception as e:  # a failed case is reported and the next one runs
            self.failed += 1
            print("FAIL %s: %s" % (name, e), flush=True)
            traceback.print_exc()
            if self.browser:
                print("the page's last lines:\n  " + "\n  ".join(self.browser.console[-25:]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--desktop", default=os.path.join(ROOT, "build", "sugarwhirl"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build-web", "test-shots"))
    ap.add_argument("--only", help="run only the cases whose names hold this (and the cases "
                    "they need fail without them)")
    a = ap.parse_args()
    shutil.rmtree(a.out, ignore_errors=True)
    for sub in ("isolated", "plain", "desktop"):
        os.makedirs(os.path.join(a.out, sub))
    run = Run(a.out, a.only)
    script = lady1()
    state = {}

    def narrowing():
        # Where long has 32 bits (wasm32, as i386 and armhf) a picture's 32-bit sides must not
        # be narrowed: the header reader compiles there without a narrowing.
        subprocess.run(["em++", "-std=c++20", "-fsyntax-only", "-Werror=narrowing", "-Wall",
                        "-I" + ROOT, os.path.join(ROOT, "engine", "picture_header.cpp")],
                       check=True, env=dict(os.environ, NODE_PATH="/usr/share/nodejs"))

    run.case("the picture header reader compiles where long has 32 bits", narrowing)

    def gzipped_copies():
        server = Server(a.site, isolation=False)
        try:
            # (file, Accept-Encoding, sent gzipped)
            for name, accepts, gzipped in [
                    ("sugarwhirl-st.wasm", "gzip, deflate, br", True),
                    ("start.data", "gzip", True),
                    ("sugarwhirl-st.wasm", "identity", False),
                    ("sugarwhirl-st.wasm", "", False),
                    ("index.html", "gzip", False),  # small: no copy beside it
            ]:
                req = urllib.request.Request(server.url + name, headers={"Accept-Encoding": accepts})
                with urllib.request.urlopen(req) as r:
                    body, enc = r.read(), r.headers.get("Content-Encoding")
                    kind = r.headers.get("Content-Type")
                with open(os.path.join(a.site, name), "rb") as f:
                    whole = f.read()
                assert (enc == "gzip") == gzipped, "%s for %r: %s" % (name, accepts, enc)
                assert (gzip.decompress(body) if gzipped else body) == whole, name
                if gzipped:
                    assert len(body) < len(whole), name
                if name.endswith(".wasm"):
                    assert kind == "application/wasm", kind  # compiled as it streams in
        finally:
            server.stop()

    run.case("the server sends the gzipped copy to a browser that accepts gzip", gzipped_copies)

    def sound_after_first_touch():
        # As a browser plays a page: no sound until the player first touches it.
        server = Server(a.site, isolation=False)
        profile = tempfile.mkdtemp(prefix="sugarwhirl-web-")
        b = run.browser = Browser(profile, autoplay=False)
        state_of = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        try:
            b.open_page(640, 1136)
            b.go(server.url)
            first_frame(b)
            b.wait_for(state_of, 30, "the game's sound")
            time.sleep(1)
            assert b.eval(state_of) == "suspended", "sound before a touch: " + b.eval(state_of)
            # The sky beside the home screen's title: a touch that presses nothing.
            at = PagePlayer(b).canvas(600, 806)
            b.touch("touchStart", *at)
            b.touch("touchEnd")
            b.wait_for("%s === 'running'" % state_of, 10, "the sound after the first touch")
        finally:
            b.close()
            server.stop()
            shutil.rmtree(profile, ignore_errors=True)

    run.case("sound starts with the first touch", sound_after_first_touch)

    # With the isolation headers: the build with a worker thread.
    server = Server(a.site, isolation=True)
    profile = tempfile.mkdtemp(prefix="sugarwhirl-web-")
    b = run.browser = Browser(profile)
    player = PagePlayer(b, os.path.join(a.out, "isolated"))
    try:
        b.open_page(640, 1136)
        b.send("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_FRAMEBUFFER_CHECKS})

        def visit():
            b.go(server.url + "?trace=1")
            first_frame(b)
            assert b.eval("window.sugarwhirlVariant") == "mt", "an isolated page plays with threads"
            assert b.eval("crossOriginIsolated") is True
            assert any("with a worker thread" in line for line in b.console)
            sent = {n: (enc, dec) for n, enc, dec in b.eval(FETCHED)}
            enc, dec = sent["sugarwhirl-mt.wasm"]
            assert 0 < enc < dec / 2, "the game's code came gzipped: %d of %d bytes" % (enc, dec)
            assert start_packages(b) == ["start-i5.js", "start.js"], start_packages(b)
            b.wait_for("navigator.serviceWorker.ready.then(() => true)", 60, "the offline copy")
            visit_to_album(b, player, script)
            state["visited"] = True

        run.case("lady 1's visit by touch to her saved picture, listed in My pictures", visit)

        def drawing_does_not_wait():
            assert state.get("visited"), "needs the visit"
            frames = b.eval("Module.ccall('sugarwhirl_frames', 'number', [], [])")
            checks = b.eval("window.sugarwhirlFramebufferChecks")
            print("  %d frames drawn, %d framebuffer checks" % (frames, checks))
            # Once per canvas and picture drawn into, not once a frame: a check every frame made
            # the game's thread wait for the drawing and the show's celebration miss its frames.
            assert frames > 1000, "the visit drew its frames: %d" % frames
            assert checks * 20 < frames, "%d framebuffer checks in %d frames" % (checks, frames)

        run.case("drawing a frame does not wait for the graphics process", drawing_does_not_wait)

        def reload_keeps():
            assert state.get("visited"), "needs the visit"
            player.run(["tapimage menu/14.png", "wait 1"])  # the sound switch: off
            assert player.picture("menu/15.png"), "the switch shows sound off"
            kept_after(b, b.eval("performance.now()"))
            b.reload()
            first_frame(b)
            player.run(["wait 3"])
            assert player.picture("menu/15.png"), "sound is still off after the reload"
            assert album_count(b, player) == 1, "her picture is still in My pictures"
            state["kept"] = True

        run.case("a reload keeps a changed setting and the saved picture", reload_keeps)

        def download():
            assert state.get("kept"), "needs the kept picture"
            downloads = tempfile.mkdtemp(prefix="sugarwhirl-downloads-")
            b.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads},
                   session=False)
            player.run(["tapimage menu/album.png", "wait 1.5", "tapimage album/cell-large.png", "wait 1",
                        "tapimage album/download.png", "wait 1"])
            assert any("gate open downloading a picture" in x for x in b.console), \
                "the download asks the grown-ups first"
            player.run(["gate right", "wait 2"])
            name = b.wait_for("window.sugarwhirlHandedOut", 10, "the picture's download")
            path = os.path.join(downloads, name)
            end = time.time() + 10
            while not os.path.exists(path) and time.time() < end:
                time.sleep(0.1)
            with open(path, "rb") as f:
                assert f.read(3) == b"\xff\xd8\xff", "the download is her JPEG picture"
            player.run(["tapimage parents/close.png", "wait 1", "tapimage parents/close.png",
                        "wait 1"])
            shutil.rmtree(downloads, ignore_errors=True)

        run.case("a grown-up downloads her picture from My pictures, behind the gate", download)

        def offline():
            assert b.eval("!!navigator.serviceWorker.controller"), "the offline worker serves"
            server.stop()
            b.reload()
            first_frame(b, 30)
            player.run(["wait 3"])
            assert player.picture("menu/album.png"), "the home screen shows offline"
            assert album_count(b, player) == 1, "her picture is there offline too"

        run.case("with the server stopped a reload starts from the offline copy", offline)

        def new_version():
            # The same site with one file changed is a new version: once its worker is
            # installed it replaces the kept copy.
            work = tempfile.mkdtemp(prefix="sugarwhirl-site-")
            site2 = os.path.join(work, "site")
            shutil.copytree(a.site, site2)
            with open(os.path.join(site2, "index.html"), "a") as f:
                f.write("<!-- the next version -->\n")
            subprocess.run(["/usr/bin/python3", os.path.join(ROOT, "web", "make_worker.py"),
                            os.path.join(ROOT, "web", "site", "sw.js"), site2], check=True)
            old = b.eval("caches.keys()")
            server2 = Server(site2, isolation=True, port=server.port)
            try:
                b.reload()
                first_frame(b, 30)
                b.wait_for("caches.keys().then(k => k.length == 1 && k[0] != %s)" %
                           json.dumps(old[0]), 60, "the new version to replace the kept one")
                b.reload()
                first_frame(b, 30)
                # The comment stands after the page's root, in the document itself.
                assert b.eval("new XMLSerializer().serializeToString(document)"
                              ".includes('the next version')"), "the page is the new version"
                assert album_count(b, player) == 1, "her picture outlasts the new version"
            finally:
                server2.stop()
                shutil.rmtree(work, ignore_errors=True)

        run.case("a new version of the site replaces the kept one", new_version)
    finally:
        b.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)

    # Without the headers, as most static hosts serve it: one thread, jobs between frames.
    server = Server(a.site, isolation=False)
    profile = tempfile.mkdtemp(prefix="sugarwhirl-web-")
    b = run.browser = Browser(profile)
    plain = PagePlayer(b, os.path.join(a.out, "plain"))
    try:
        b.open_page(640, 1136)

        def plain_visit():
            b.go(server.url + "?trace=1")
            first_frame(b)
            assert b.eval("window.sugarwhirlVariant") == "st"
            assert b.eval("crossOriginIsolated") is False
            assert any("jobs between frames" in line for line in b.console)
            visit_to_album(b, plain, script)
            state["plain"] = True

        run.case("a page without the isolation headers plays the same visit", plain_visit)

        def fingers_and_mouse():
            b.reload()
            first_frame(b)
            plain.run(["wait 3"])
            album = plain.picture("menu/album.png")
            corner = plain.picture("parents/corner.png")
            # A second finger (on the grown-ups' corner) is refused: the first alone is the
            # touch, and it opens My pictures.
            start = len(b.console)
            b.two_fingers(album, corner)
            plain.clock = time.perf_counter()
            plain._frame()
            b.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            b.wait_console("album: ", 10, start)
            plain.run(["wait 1"])
            assert not any("gate open" in line for line in b.console[start:]), \
                "the second finger reached the grown-ups' corner"
            # The back key (Escape) closes it; the browser's back does the same.
            b.key("Escape", "Escape", 27)
            plain.run(["wait 1"])
            assert not plain.picture("parents/close.png"), "Escape closed My pictures"
            # The mouse opens it too; the browser's back closes it.
            start = len(b.console)
            b.mouse("mousePressed", *album)
            b.mouse("mouseReleased", *album)
            b.wait_console("album: ", 10, start)
            b.eval("history.back(), true")
            plain.run(["wait 1"])
            assert not plain.picture("parents/close.png"), "the browser's back closed it"

        run.case("the first finger is the touch, the mouse works, Escape and back go back",
                 fingers_and_mouse)

        def more_games():
            cat = subprocess.Popen([os.path.join(os.path.dirname(a.desktop), "sugarwhirl-catalogue"),
                                    "--assets", os.path.join(os.path.dirname(a.desktop), "assets",
                                                             "iPhone")],
                                   stdout=subprocess.PIPE, text=True)
            try:
                url = cat.stdout.readline().split()[1]
                b.go(server.url + "?trace=1&set=moregames.url=" + url)
                first_frame(b)
                line = b.wait_console("More Games HTTP code:", 20)
                assert line.endswith("200"), line
                plain.run(["wait 2"])
                failed = [x for x in b.console if "HTTP GET" in x and "failed" in x]
                assert not failed, failed
            finally:
                cat.terminate()
                cat.wait(timeout=10)

        run.case("More Games reads the catalogue server's list from the page", more_games)

        def page_is_the_frame():
            metrics = {"width": 768, "height": 1024, "deviceScaleFactor": 2, "mobile": True}
            b.send("Emulation.setDeviceMetricsOverride", metrics)
            b.go(server.url + "?trace=1")
            first_frame(b)
            b.wait_console("page 768x1024 CSS pixels plays the frame 1536x2048", 5)
            b.wait_console("window fitted 1536x2048 at 0,0 of 1536x2048", 5)
            # The tablet turns: the canvas follows the page at its pixel ratio.
            start = len(b.console)
            b.send("Emulation.setDeviceMetricsOverride", dict(metrics, width=1024, height=768))
            line = b.wait_console("window fitted", 10, start)
            assert line.endswith("of 2048x1536"), line
            plain.run(["wait 1", "shot tablet-turned"])
            b.send("Emulation.setDeviceMetricsOverride",
                   {"width": 640, "height": 1136, "deviceScaleFactor": 1, "mobile": True})

        run.case("the page is the frame: a tablet's page at its pixel ratio, turned", page_is_the_frame)

        def own_class_only():
            # (page in CSS pixels, the frame it plays, its device class)
            for w, h, frame, cls in [
                    (640, 960, "640x960", "i4"),
                    (960, 640, "960x640", "i4"),
                    (640, 1136, "640x1136", "i5"),
                    (390, 844, "640x1136", "i5"),
                    (768, 1024, "1536x2048", "ipad"),
                    (1180, 820, "2048x1536", "ipad"),
            ]:
                b.send("Emulation.setDeviceMetricsOverride",
                       {"width": w, "height": h, "deviceScaleFactor": 1, "mobile": True})
                b.go(server.url + "?trace=1")
                first_frame(b)
                b.wait_console("page %dx%d CSS pixels plays the frame %s" % (w, h, frame), 5)
                got = start_packages(b)
                assert got == ["start-%s.js" % cls, "start.js"], "%dx%d: %s" % (w, h, got)
                plain.run(["wait 2"])
                assert plain.picture("home/%s.png" % cls), "%dx%d shows its home" % (w, h)
            b.send("Emulation.setDeviceMetricsOverride",
                   {"width": 640, "height": 1136, "deviceScaleFactor": 1, "mobile": True})

        run.case("a page fetches the start pictures of its own device class only", own_class_only)

        def map_waits():
            # The map's package held back: the way from the home screen waits on the loading
            # screen for it, and shows the map once it has come.
            paused = []

            def hold(msg):
                if msg.get("method") == "Fetch.requestPaused":
                    paused.append(msg["params"]["requestId"])

            b.listeners.append(hold)
            b.send("Network.setCacheDisabled", {"cacheDisabled": True})
            b.send("Network.setBlockedURLs", {"urls": ["*sw.js*"]})  # every fetch the page's own
            b.eval("navigator.serviceWorker.getRegistrations().then("
                   "rs => Promise.all(rs.map(r => r.unregister()))).then(() => true)")
            b.send("Fetch.enable", {"patterns": [{"urlPattern": "*/map.data*"}]})
            try:
                b.go(server.url + "?trace=1")
                first_frame(b)
                end = time.time() + 10
                while not paused and time.time() < end:
                    time.sleep(0.1)
                assert paused, "the page asked for the map's package after the first frame"
                plain.run(["wait 3", "tap 250 357", "wait 1", "tap 250 357", "wait 5"])
                assert not plain.picture("map/button/spa.png"), "the map came without its package"
                for rid in paused:
                    b.send("Fetch.continueRequest", {"requestId": rid})
                plain.run(["wait 5"])
                assert plain.picture("map/button/spa.png"), "the map shows once its package came"
            finally:
                b.send("Fetch.disable")
                b.send("Network.setBlockedURLs", {"urls": []})
                b.send("Network.setCacheDisabled", {"cacheDisabled": False})
                b.listeners.remove(hold)

        run.case("the way to the map waits for the map's package", map_waits)
    finally:
        b.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)

    def beside_desktop():
        assert state.get("plain"), "needs the page's visit"
        desk = os.path.join(a.out, "desktop")
        steps = os.path.join(a.out, "steps.txt")
        with open(steps, "w") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run([a.desktop, "--headless", "--device", "desktop", "--script", steps,
                        "--shots", desk], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=600)
        worst = []
        for shot in ("home", "map", "visit-lady1-1-spa", "visit-lady1-5-show"):
            for side in ("isolated", "plain"):
                page = os.path.join(a.out, side, shot + ".png")
                share = moving_share(os.path.join(desk, shot + ".png"), page,
                                     os.path.join(a.out, "diff-%s-%s.png" % (side, shot)))
                print("  %s (%s): %.1f%% of the pixels differ" % (shot, side, share * 100))
                worst.append((share, shot, side))
        share, shot, side = max(worst)
        # Only what moves differs (the title's sparkles, the ladies' idle motion): under 3 in a
        # hundred pixels.
        assert share < 0.03, "%s (%s) differs in %.1f%% of its pixels" % (shot, side, share * 100)

    run.case("home, map, spa and show at 640 x 1136 beside the desktop player's", beside_desktop)
    print("%d passed, %d failed" % (run.passed, run.failed))
    return 0 if run.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
