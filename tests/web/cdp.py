"""A small client of headless Chromium's DevTools protocol over --remote-debugging-pipe: JSON
messages separated by NUL bytes, the browser reading commands on its fd 3 and writing answers
and events on its fd 4. No websockets, nothing beyond Python's own library."""
import base64
import json
import os
import queue
import shutil
import subprocess
import threading
import time


def chromium_path():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        p = shutil.which(name)
        if p:
            return p
    raise RuntimeError("no chromium on PATH (apt-get install chromium)")


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, profile, args=(), cpus=None, autoplay=True):
        to_browser_r, to_browser_w = os.pipe()
        from_browser_r, from_browser_w = os.pipe()
        # Out of the way of 3 and 4, which the browser is given.
        high = [os.dup2(fd, 100 + i, inheritable=True)
                for i, fd in enumerate((to_browser_r, from_browser_w))]
        for fd in (to_browser_r, from_browser_w):
            os.close(fd)

        def child():
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        cmd = [chromium_path(), "--headless=new", "--no-sandbox", "--remote-debugging-pipe",
               "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
               "--disable-extensions", "--disable-background-networking", "--mute-audio",
               "--enable-unsafe-swiftshader",
               "--use-angle=swiftshader", "--disable-renderer-backgrounding",
               "--disable-background-timer-throttling",
               "--disable-backgrounding-occluded-windows"] + list(args) + ["about:blank"]
        # Sound before any touch, unless the page is to be played as a browser plays it.
        if autoplay:
            cmd.insert(-1, "--autoplay-policy=no-user-gesture-required")
        if cpus:
            cmd = ["taskset", "-c", cpus] + cmd
        self.proc = subprocess.Popen(cmd, preexec_fn=child, pass_fds=(3, 4) + tuple(high),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for fd in high:
            os.close(fd)
        self.wfd = to_browser_w
        self.rfd = from_browser_r
        self.next_id = 0
        self.answers = {}
        self.cond = threading.Condition()
        self.events = queue.Queue()
        self.console = []
        self.listeners = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.session = None

    def _read(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self.rfd, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self.cond:
                    self.answers[-1] = {"error": {"message": "the browser went away"}}
                    self.cond.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                if "id" in msg:
                    with self.cond:
                        self.answers[msg["id"]] = msg
                        self.cond.notify_all()
                else:
                    self._event(msg)

    def _event(self, msg):
        if msg.get("method") == "Runtime.consoleAPICalled":
            parts = [str(a.get("value", a.get("description", ""))) for a in msg["params"]["args"]]
            line = " ".join(parts)
            self.console.append(line)
            if os.environ.get("SUGARWHIRL_WEB_VERBOSE"):
                print("page:", line, flush=True)
        for f in self.listeners:
            f(msg)

    def send(self, method, params=None, session=True, timeout=60):
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.wfd, json.dumps(msg).encode() + b"\0")
        end = time.time() + timeout
        with self.cond:
            while mid not in self.answers and -1 not in self.answers:
                left = end - time.time()
                if left <= 0:
                    raise CdpError("%s: no answer in %d s" % (method, timeout))
                self.cond.wait(left)
            answer = self.answers.pop(mid, None) or self.answers[-1]
        if "error" in answer:
            raise CdpError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def post(self, method, params=None, session_id=None):
        """Sends without waiting for the answer (from an event listener, on the reader)."""
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session_id:
            msg["sessionId"] = session_id
        os.write(self.wfd, json.dumps(msg).encode() + b"\0")

    def open_page(self, width, height, scale=1, mobile=True):
        targets = self.send("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.send("Target.attachToTarget",
                                 {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.send("Runtime.enable")
        self.send("Page.enable")
        self.send("Network.enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale,
                   "mobile": mobile})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def _mark_old(self):
        # What is asked of the page afterwards is asked of the new one, not of this.
        try:
            self.eval("window.sugarwhirlOldPage = true")
        except CdpError:
            pass

    def go(self, url):
        self._mark_old()
        self.console.clear()
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self._mark_old()
        self.console.clear()
        self.send("Page.reload", {"ignoreCache": False})

    def eval(self, expr, timeout=60):
        r = self.send("Runtime.evaluate", {"expression": expr, "returnByValue": True,
                                           "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in r:
            raise CdpError("page: " + json.dumps(r["exceptionDetails"])[:400])
        return r.get("result", {}).get("value")

    def wait_for(self, expr, timeout=60, what=None):
        end = time.time() + timeout
        while time.time() < end:
            try:
                v = self.eval(expr)
            except CdpError:
                v = None
            if v:
                return v
            time.sleep(0.05)
        raise CdpError("waited %d s for %s" % (timeout, what or expr))

    def wait_console(self, text, timeout=60, start=0):
        end = time.time() + timeout
        while time.time() < end:
            for line in self.console[start:]:
                if text in line:
                    return line
            time.sleep(0.05)
        raise CdpError("waited %d s for the page to say %r" % (timeout, text))

    def touch(self, kind, x=None, y=None):
        points = [] if kind in ("touchEnd", "touchCancel") else [{"x": x, "y": y, "id": 0}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def two_fingers(self, a, b):
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": a[0], "y": a[1], "id": 0}, {"x": b[0], "y": b[1], "id": 1}]})

    def mouse(self, kind, x, y):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                               "buttons": 1 if kind != "mouseReleased" else 0,
                                               "clickCount": 1})

    def key(self, code, key, vk):
        for t in ("rawKeyDown", "keyUp"):
            self.send("Input.dispatchKeyEvent", {"type": t, "code": code, "key": key,
                                                 "windowsVirtualKeyCode": vk})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.send("Browser.close", session=False, timeout=5)
        except CdpError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for fd in (self.wfd, self.rfd):
            try:
                os.close(fd)
            except OSError:
                pass
