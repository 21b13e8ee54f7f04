#!/usr/bin/python3
"""The browser version's figures, in headless Chromium on two cores (taskset -c 0,1) from a
cold cache and a loopback server (it sends the gzipped copies, as a compressing host does): the
time to the first frame, the site's bytes on the wire before it (the home screen) and in all
(the encodedDataLength Chromium reports for each response, headers and bodies as sent; in all
counts the offline worker's copy of the site too), the sizes of the game's code and of the
start packages, and the page's frame times over lady 1's visit played by touch (p50, p99,
frames over 16.7 ms), for the isolated page (a worker thread) and the plain one (jobs between
frames).

    bench/web_bench.py [--site build-web/site] [--variant mt|st|both] [--slow MS]

--slow lists every frame over MS with its time in the visit and the game's last log lines
before it (what the game was doing then).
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
window.sugarwhirlFrameEnds = [];
window.sugarwhirlFrameWork = [];
const ownFrame = window.requestAnimationFrame.bind(window);
// How long the page's own work takes in each animation frame (the game's frame).
window.requestAnimationFrame = function (cb) {
  return ownFrame(function (t) {
    const s = performance.now();
    cb(t);
    window.sugarwhirlFrameWork.push([performance.timeOrigin + t, performance.now() - s]);
  });
};
(function tick(last) {
  ownFrame(function (t) {
    if (last !== undefined) {
      window.sugarwhirlFrameTimes.push(t - last);
      window.sugarwhirlFrameEnds.push(performance.timeOrigin + t);
    }
    tick(t);
  });
})();
true
"""

DISPLAY_FRAME = 1000.0 / 60

# The smallest step the page's clock takes, in ms.
CLOCK_STEP = """
(function () {
  let seen = [performance.now()], least = Infinity;
  while (seen.length < 40) {
    const t = performance.now();
    if (t !== seen[seen.length - 1]) {
      least = Math.min(least, t - seen[seen.length - 1]);
      seen.push(t);
    }
  }
  return least;
})()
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


class Log:
    """The page's log lines with the wall-clock time each was written."""

    def __init__(self, browser):
        self.lines = []
        browser.listeners.append(self.event)

    def event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            p = msg["params"]
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
            self.lines.append((p["timestamp"], text))

    def before(self, wall_ms, n=2):
        got = [text for t, text in self.lines if t <= wall_ms]
        return got[-n:]


def run(site, variant, slow_ms=None):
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
        log = Log(b)
        PagePlayer(b).run(lady1())
        total = wire.bytes()
        times = b.eval("window.sugarwhirlFrameTimes")
        if slow_ms is not None:
            ends = b.eval("window.sugarwhirlFrameEnds")
            work = b.eval("window.sugarwhirlFrameWork")
            start = ends[0] - times[0] if ends else 0
            for t, end in zip(times, ends):
                if t > slow_ms:
                    took = [w for at, w in work if end - t - 1 <= at <= end + 1]
                    print("  slow frame at %.2f s: %.1f ms (the game's work in it and the frame "
                          "before: %s ms); before it: %s" %
                          ((end - start) / 1000, t, ", ".join("%.1f" % w for w in took),
                           " | ".join(log.before(end - t))))
        # The page's clock counts in steps (0.1 ms on a page that is not cross-origin
        # isolated, 5 us on one that is), and each end of an interval is read to a step: one
        # display frame of 16.67 ms reads as 16.5 to 16.8 ms on the plain page. An interval
        # counts as over a frame beyond those two steps; over 25 ms a frame was missed.
        step = b.eval(CLOCK_STEP)
        within = DISPLAY_FRAME + 2 * step
        slow = sum(1 for t in times if t > within)
        missed = sum(1 for t in times if t > 25)
        p99 = percentile(times, 99)
        print("%s page (%s):" % ("isolated" if variant == "mt" else "plain", got))
        print("  first frame after %.2f s from a cold cache (target 3 s)" % (first / 1000))
        print("  on the wire before the first frame (the home screen): %.2f MB (target 5 MB); "
              "in all: %.2f MB" % (mb(before), mb(total)))
        print("  frames over the visit: %d; p50 %.1f ms, p99 %.1f ms (target 16.7 ms: %s, the "
              "page's clock in steps of %.3f ms); %d over a display frame (%.1f%%), %d over 25 ms "
              "(%.1f%%)" %
              (len(times), percentile(times, 50), p99,
               "met" if p99 <= within else "not met", step, slow,
               100.0 * slow / max(1, len(times)), missed, 100.0 * missed / max(1, len(times))))
    finally:
        b.close()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", default=os.path.join(ROOT, "build-web", "site"))
    ap.add_argument("--variant", default="both", choices=("mt", "st", "both"))
    ap.add_argument("--slow", type=float, default=None)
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
        run(a.site, v, a.slow)


if __name__ == "__main__":
    main()
