#!/usr/bin/python3
"""The browser version's figures, in headless Chromium on two cores (taskset -c 0,1) from a
cold cache and a loopback server: the time to the first frame, the bytes fetched before it and
in all, the sizes of the game's code, and the page's frame times over lady 1's visit played by
touch (p50, p99, frames over 16.7 ms), for the isolated page (a worker thread) and the plain
one (jobs between frames).

    bench/web_bench.py [--site build-web/site] [--variant mt|st|both]
"""
import argparse
import gzip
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

BYTES = """
(function () {
  var first = window.sugarwhirlFirstFrame, before = 0, all = 0;
  performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
    .forEach(function (e) {
      var n = e.transferSize || e.encodedBodySize || 0;
      all += n;
      if (e.responseEnd <= first) before += n;
    });
  return [before, all];
})()
"""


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
        b.go(server.url)
        first_frame(b)
        got = b.eval("window.sugarwhirlVariant")
        first = b.eval("window.sugarwhirlFirstFrame")
        before, _ = b.eval(BYTES)
        b.eval(FRAME_CLOCK)
        PagePlayer(b).run(lady1())
        _, total = b.eval(BYTES)
        times = b.eval("window.sugarwhirlFrameTimes")
        slow = sum(1 for t in times if t > 16.7)
        # An interval near 16.7 ms is one frame with the clock's jitter; over 25 ms a frame
        # was missed.
        missed = sum(1 for t in times if t > 25)
        print("%s page (%s):" % ("isolated" if variant == "mt" else "plain", got))
        print("  first frame after %.2f s from a cold cache (target 3 s)" % (first / 1000))
        print("  fetched before the first frame: %.2f MB (target 5 MB); in all: %.2f MB" %
              (mb(before), mb(total)))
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
    start = sum(os.path.getsize(os.path.join(a.site, f)) for f in ("start.data", "start.js"))
    print("start package %.2f MB" % mb(start))
    for v in (("mt", "st") if a.variant == "both" else (a.variant,)):
        run(a.site, v)


if __name__ == "__main__":
    main()
