#!/usr/bin/python3
"""The browser version's figures, in headless Chromium on two cores (taskset -c 0,1) from a
cold cache and a loopback server (it sends the gzipped copies, as a compressing host does): the
time to the first frame, the site's bytes on the wire before it (the home screen) and in all
(the encodedDataLength Chromium reports for each response, headers and bodies as sent; in all
counts the offline worker's copy of the site too), the sizes of the game's code and of the
start packages, and the page's frame times over lady 1's visit played by touch (p50, p99,
frames over 16.7 ms), for the isolated page (a worker thread) and the plain one (jobs between
frames).

    bench/web_bench.py [--site build-web/site] [--variant mt|st|both]
"""
import argparse
import gzip
import json
import os
import sys
import tempfile
import shutil

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from cdp import Browser  # noqa: E402
from player import PagePlayer  # noqa: E402
from web_test import Server, first_frame, lady1  # noqa: E402

# Every frame the page shows, timed by the browser's own animation frames.
FRAME_CLOCK = """
window.sugarwhirlFrameTimes = [];
(function tick(last) {
  requestAnimationFrame(function (t) {
    if (last !== undefined) window.sugarwhirlFrameTimes.push(t - last);
    tick(t);
  });
})();
true
"""

class Wire:
    """The bytes on the wire as Chromium counts them: each finished response's
    encodedDataLength, by when it finished (the browser's clock turned to wall-clock time), for
    the page and every worker and service worker it starts (each attached as it starts, held
    until its network is watched; a response seen twice counts once). Only the site's own
    responses count (the browser fetches its own pages besides)."""

    def __init__(self, browser, site_url):
        self.b = browser
        self.site = site_url
        self.ours = set()     # the ids of the requests to the site
        self.done = {}        # request id: (browser's clock, bytes)
        self.offset = None    # wall-clock time minus the browser's clock
        browser.listeners.append(self.event)
        auto = {"autoAttach": True, "waitForDebuggerOnStart": True, "flatten": True}
        browser.send("Target.setAutoAttach", auto)
        browser.send("Target.setAutoAttach", auto, session=False)

    def event(self, msg):
        m, p = msg.get("method"), msg.get("params", {})
        if m == "Target.attachedToTarget":
            sid = p["sessionId"]
            if p["targetInfo"]["type"] != "page" or sid != self.b.session:
                self.b.post("Network.enable", {}, sid)
                self.b.post("Network.setCacheDisabled", {"cacheDisabled": True}, sid)
                self.b.post("Target.setAutoAttach", {"autoAttach": True,
                            "waitForDebuggerOnStart": True, "flatten": True}, sid)
            self.b.post("Runtime.runIfWaitingForDebugger", {}, sid)
        elif m == "Network.requestWillBeSent":
            if p["request"]["url"].startswith(self.site):
                self.ours.add(p["requestId"])
                if self.offset is None:
                    self.offset = p["wallTime"] - p["timestamp"]
        elif m == "Network.loadingFinished" and p["requestId"] in self.ours:
            self.done[p["requestId"]] = (p["timestamp"], p.get("encodedDataLength", 0))

    def bytes(self, until=None):
        off = self.offset or 0
        return sum(n for t, n in list(self.done.values()) if until is None or t + off <= until)


def percentile(values, p):
    s = sorted(values)
    if not s:
        return 0.0
    k = min(len(s) - 1, max(0, int(round(p / 100.0 * (len(s) - 1)))))
    return s[k]


def mb(n):
    return n / 1e6


def run(site, variant):
    server = Server(site, isolation=(variant == "mt"))
    profile = tempfile.mkdtemp(prefix="sugarwhirl-bench-")
    b = Browser(profile, cpus="0,1")
    try:
        b.open_page(640, 1136)
        b.send("Network.setCacheDisabled", {"cacheDisabled": True})
        wire = Wire(b, server.url)
        b.go(server.url)
        first_frame(b)
        got = b.eval("window.sugarwhirlVariant")
        first = b.eval("window.sugarwhirlFirstFrame")
        before = wire.bytes(b.eval("(performance.timeOrigin + window.sugarwhirlFirstFrame) / 1000"))
        b.eval(FRAME_CLOCK)
        PagePlayer(b).run(lady1())
        total = wire.bytes()
        times = b.eval("window.sugarwhirlFrameTimes")
        slow = sum(1 for t in times if t > 16.7)
        # An interval near 16.7 ms is one frame with the clock's jitter; over 25 ms a frame
        # was missed.
        missed = sum(1 for t in times if t > 25)
        print("%s page (%s):" % ("isolated" if variant == "mt" else "plain", got))
        print("  first frame after %.2f s from a cold cache (target 3 s)" % (first / 1000))
        print("  on the wire before the first frame (the home screen): %.2f MB (target 5 MB); "
              "in all: %.2f MB" % (mb(before), mb(total)))
        print("  frames over the visit: %d; p50 %.1f ms, p99 %.1f ms (target 16.7 ms); "
              "%d over 16.7 ms (%.1f%%), %d over 25 ms (%.1f%%)" %
              (len(times), percentile(times, 50), percentile(times, 99), slow,
               100.0 * slow / max(1, len(times)), missed, 100.0 * missed / max(1, len(times))))
    finally:
        b.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--variant", default="both", choices=("mt", "st", "both"))
    a = ap.parse_args()
    for v in ("mt", "st"):
        wasm = os.path.join(a.site, "sugarwhirl-%s.wasm" % v)
        js = os.path.join(a.site, "sugarwhirl-%s.js" % v)
        data = open(wasm, "rb").read()
        print("%s: wasm %.2f MB (target 3 MB), %.2f MB gzipped (target 1.2 MB); JavaScript "
              "%.2f MB" % (v, mb(len(data)), mb(len(gzip.compress(data, 9))),
                           mb(os.path.getsize(js))))
    def size(f):
        path = os.path.join(a.site, f)
        gz = os.path.getsize(path + ".gz") if os.path.isfile(path + ".gz") else os.path.getsize(path)
        return os.path.getsize(path), gz

    index = json.load(open(os.path.join(a.site, "packages.json")))
    for name in ["start"] + sorted(index.get("start", {}).values()):
        got = [size(name + ext) for ext in (".data", ".js")]
        print("package %s %.2f MB, %.2f MB as sent" % (name, mb(sum(g[0] for g in got)),
                                                         mb(sum(g[1] for g in got))))
    for v in (("mt", "st") if a.variant == "both" else (a.variant,)):
        run(a.site, v)


if __name__ == "__main__":
    main()
