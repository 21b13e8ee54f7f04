"""Plays a script of the desktop player's commands in the page, by the browser's own touch
events, in real time: a tap is a finger down and up a frame later, a drag or a path moves the
finger once a frame, and the pictures a script names are found where the game draws them."""
import json
import os
import time

FRAME = 1.0 / 60


class ScriptFailed(RuntimeError):
    pass


class PagePlayer:
    def __init__(self, browser, shots=None):
        self.b = browser
        self.shots = shots
        self.shot_files = {}
        self.clock = None

    def _point(self, expr):
        got = self.b.eval(expr)
        if not got:
            return None
        x, y = got.split()
        return float(x), float(y)

    def picture(self, path):
        return self._point("Module.ccall('sugarwhirl_picture_at', 'string', ['string'], [%s])" %
                           json.dumps(path))

    def canvas(self, x, y):
        return self._point("Module.ccall('sugarwhirl_canvas_at', 'string', ['number', 'number'],"
                           " [%f, %f])" % (float(x), float(y)))

    def dialog_button(self, label):
        return self._point("Module.ccall('sugarwhirl_dialog_button_at', 'string', ['string'], [%s])"
                           % json.dumps(label))

    def _frame(self, n=1):
        """Waits until n frames' time after the last event."""
        self.clock += n * FRAME
        left = self.clock - time.perf_counter()
        if left > 0:
            time.sleep(left)

    def wait(self, seconds):
        self.clock += seconds
        left = self.clock - time.perf_counter()
        if left > 0:
            time.sleep(left)

    def tap_at(self, p):
        self.b.touch("touchStart", *p)
        self._frame()
        self.b.touch("touchEnd")

    def path(self, points, seconds):
        legs = len(points) - 1
        frames = max(legs, round(seconds / FRAME))
        per = max(1, frames // legs)
        self.b.touch("touchStart", *points[0])
        for i in range(legs):
            (x0, y0), (x1, y1) = points[i], points[i + 1]
            for k in range(1, per + 1):
                self._frame()
                t = k / per
                self.b.touch("touchMove", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
        self.b.touch("touchEnd")

    def run(self, lines):
        try:
            self._run(lines)
        except ScriptFailed:
            if self.shots:
                self.b.screenshot(os.path.join(self.shots, "failed.png"))
            raise

    def _run(self, lines):
        self.clock = time.perf_counter()
        for n, raw in enumerate(lines, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            w = line.split()
            c = w[0]
            if c == "wait":
                self.wait(float(w[1]))
            elif c == "tap":
                p = self.canvas(w[1], w[2])
                self.tap_at(p)
                self._frame()
            elif c == "tapimage":
                p = self.picture(w[1])
                if not p:
                    raise ScriptFailed("line %d: no visible picture draws %s" % (n, w[1]))
                self.tap_at(p)
                self._frame()
            elif c == "drag":
                a, b = self.canvas(w[1], w[2]), self.canvas(w[3], w[4])
                self.path([a, b], float(w[5]))
                self._frame()
            elif c == "path":
                nums = [float(v) for v in w[2:]]
                pts = [self.canvas(nums[i], nums[i + 1]) for i in range(0, len(nums), 2)]
                self.path(pts, float(w[1]))
                self._frame()
            elif c == "touch":
                kind = {"began": "touchStart", "moved": "touchMove", "ended": "touchEnd"}[w[1]]
                p = self.canvas(w[2], w[3])
                if kind == "touchEnd":
                    self.b.touch("touchMove", *p)
                    self.b.touch("touchEnd")
                else:
                    self.b.touch(kind, *p)
                self._frame()
            elif c == "answer":
                p = self.dialog_button(w[1])
                if not p:
                    raise ScriptFailed("line %d: no open dialog has the button %s" % (n, w[1]))
                self.tap_at(p)
                self._frame()
            elif c == "gate":
                pts = self.b.eval("Module.ccall('sugarwhirl_gate_points', 'string', ['string'], [%s])"
                                  % json.dumps(w[1]))
                if not pts:
                    raise ScriptFailed("line %d: no grown-ups' gate is open" % n)
                for p in pts.split(";"):
                    x, y = p.split()
                    self.tap_at((float(x), float(y)))
                    self._frame(2)
            elif c == "key" and w[1] == "back":
                self.b.key("Escape", "Escape", 27)
            elif c == "shot":
                if self.shots:
                    path = os.path.join(self.shots, w[1] + ".png")
                    self.b.screenshot(path)
                    self.shot_files[w[1]] = path
                self.clock = time.perf_counter()
            elif c == "quit":
                return
            else:
                raise ScriptFailed("line %d: %s is not played in the page" % (n, c))
